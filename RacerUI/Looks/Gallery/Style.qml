import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import RacerUI

// Every piece of the racer's style: frame rings, badge pins, place backdrops, cabinet walls,
// shelves and samples, meter patterns, keypad samples, one swatch per slot, and each win
// celebration at two moments.
Window {
    id: window
    visible: true
    color: RacerPalette.night
    title: "Style pieces"
    // Filled by the gallery: lists of {name, item} per piece.
    property var pieces: ({})
    property string theme: "street"

    component Label: Text {
        textFormat: Text.PlainText
        color: RacerPalette.mist
        font.family: "Quicksand"
        font.pixelSize: 13
        horizontalAlignment: Text.AlignHCenter
    }
    component Heading: Text {
        textFormat: Text.PlainText
        color: RacerPalette.cream
        font.family: "Quicksand"
        font.pixelSize: 20
        font.weight: Font.Bold
    }

    Flow {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        Heading { width: parent.width; text: "Frame rings and badge pins" }
        Repeater {
            model: window.pieces.frames || []
            delegate: Column {
                required property var modelData
                spacing: 4
                RacerFrameRing { size: 72; item: modelData.item; anchors.horizontalCenter: parent.horizontalCenter }
                Label { text: modelData.name; width: 80 }
            }
        }
        Repeater {
            model: window.pieces.badges || []
            delegate: Column {
                required property var modelData
                spacing: 4
                Item {
                    width: 80; height: 72
                    RacerBadgePin { size: 56; item: modelData.item; anchors.centerIn: parent }
                }
                Label { text: modelData.name; width: 80 }
            }
        }

        Heading { width: parent.width; text: "Place backdrops" }
        Repeater {
            model: window.pieces.backdrops || []
            delegate: Column {
                required property var modelData
                spacing: 4
                RacerPlaceBackdrop { width: 150; height: 90; item: modelData.item }
                Label { text: modelData.name; width: 150 }
            }
        }

        Heading { width: parent.width; text: "Cabinet walls, shelves and samples" }
        Repeater {
            model: window.pieces.cabinets || []
            delegate: Column {
                required property var modelData
                spacing: 4
                Item {
                    width: 150; height: 90
                    RacerCabinetWall { anchors.fill: parent; item: modelData.item }
                    RacerCabinetShelf { x: 10; width: 130; y: 60; item: modelData.item }
                }
                Label { text: modelData.name; width: 150 }
            }
        }
        RacerCabinetSample { width: 280; height: 190; item: (window.pieces.cabinets || [{}])[1].item; theme: window.theme }
        RacerCabinetSample { width: 280; height: 190; theme: window.theme }

        Heading { width: parent.width; text: "Meter patterns and keypad samples" }
        Repeater {
            model: window.pieces.meters || []
            delegate: Column {
                required property var modelData
                spacing: 4
                RacerMeter { width: 190; theme: window.theme; units: 1000; full: 1600; skin: modelData.item }
                Label { text: modelData.name; width: 190 }
            }
        }
        RacerKeypadSample { width: 300; item: (window.pieces.keypads || [{}])[0].item }
        RacerKeypadSample { width: 300 }

        Heading { width: parent.width; text: "Style swatches" }
        Repeater {
            model: window.pieces.swatches || []
            delegate: Column {
                required property var modelData
                spacing: 4
                Rectangle {
                    width: 64; height: 64; radius: 14
                    color: RacerPalette.card
                    anchors.horizontalCenter: parent.horizontalCenter
                    RacerStyleSwatch { anchors.centerIn: parent; size: 64; theme: window.theme; item: modelData.item }
                }
                Label { text: modelData.name; width: 110; elide: Text.ElideRight }
            }
        }

        Heading { width: parent.width; text: "Win celebrations at 0.2 and 0.5" }
        Repeater {
            model: window.pieces.celebrations || []
            delegate: Column {
                required property var modelData
                spacing: 4
                Rectangle {
                    width: 210; height: 130
                    color: RacerPalette.card
                    clip: true
                    RacerWinCelebration {
                        anchors.fill: parent
                        theme: window.theme
                        item: modelData.item
                        fixedProgress: modelData.progress
                    }
                }
                Label { text: modelData.name; width: 210 }
            }
        }
    }
}
