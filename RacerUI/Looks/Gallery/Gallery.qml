import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import RacerUI

// The looks' gallery: one page of samples at a time (LooksGallery.cpp says which).
Window {
    id: window
    property string page: "tabs"
    property var models: ({})
    property var stages: []
    property var art: []
    property var paintChoices: []
    property var frameChoices: []
    property var swatches: []
    property var frames: []
    property var badge: undefined
    property string theme: "street"

    visible: true
    color: RacerPalette.night
    title: "Looks"

    component Caption: Text {
        textFormat: Text.PlainText
        color: RacerPalette.mist
        font.family: "Quicksand"
        font.pixelSize: 13
        elide: Text.ElideRight
    }

    // Only the width is given: each page is as tall as its content.
    Loader {
        x: 20
        y: 20
        width: parent.width - 40
        sourceComponent: {
            switch (window.page) {
            case "art": return artPage
            case "tiles": return tilesPage
            case "swatches": return swatchPage
            case "hero": return heroPage
            case "avatars": return avatarPage
            case "stage": return stagePage
            default: return tabsPage
            }
        }
    }

    Component {
        id: tabsPage
        Tabs { height: window.height - 40 }
    }

    Component {
        id: artPage
        GridLayout {
            columns: Math.max(1, Math.floor(width / 230))
            columnSpacing: 12
            rowSpacing: 10
            Repeater {
                model: window.art
                ColumnLayout {
                    required property var modelData
                    spacing: 2
                    RacerLookVehicleArt {
                        Layout.preferredWidth: 210
                        Layout.preferredHeight: modelData.thumbnail ? 70 : 130
                        theme: window.theme
                        vehicleID: modelData.vehicle
                        look: modelData.look
                        thumbnail: modelData.thumbnail
                        motion: false
                    }
                    Caption { text: modelData.title; Layout.maximumWidth: 210 }
                }
            }
        }
    }

    Component {
        id: tilesPage
        Item {
            implicitHeight: tilesColumn.implicitHeight
            ColumnLayout {
                id: tilesColumn
                width: parent.width
                spacing: 14
                Caption { text: "Paint (tried on: Ocean; on the car: Mint)" }
                RacerCosmeticTiles {
                    Layout.fillWidth: true
                    model: window.models["tiles"]
                    items: window.paintChoices
                    slot: "paint"
                }
                Caption { text: "Frame (using: Dashed)" }
                RacerCosmeticTiles {
                    Layout.fillWidth: true
                    model: window.models["tiles"]
                    items: window.frameChoices
                    slot: "frame"
                }
            }
        }
    }

    Component {
        id: swatchPage
        GridLayout {
            columns: 7
            columnSpacing: 14
            rowSpacing: 10
            Repeater {
                model: window.swatches
                ColumnLayout {
                    required property var modelData
                    spacing: 4
                    RacerCosmeticSwatch {
                        Layout.alignment: Qt.AlignHCenter
                        theme: window.theme
                        cosmetic: modelData.item
                        size: 46
                    }
                    Caption {
                        Layout.preferredWidth: 120
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.title
                    }
                }
            }
        }
    }

    Component {
        id: heroPage
        ColumnLayout {
            spacing: 18
            Repeater {
                model: ["none", "locked", "buy", "needsMore", "shine", "useIt", "pill"]
                ColumnLayout {
                    required property string modelData
                    Layout.fillWidth: true
                    Layout.topMargin: modelData === "pill" ? 62 : 0
                    spacing: 4
                    Caption { text: modelData }
                    RacerCustomizeHero {
                        Layout.fillWidth: true
                        model: window.models[modelData]
                    }
                }
            }
        }
    }

    Component {
        id: avatarPage
        GridLayout {
            columns: 5
            columnSpacing: 24
            rowSpacing: 16
            Repeater {
                model: window.frames
                ColumnLayout {
                    required property var modelData
                    required property int index
                    spacing: 6
                    RacerProfileAvatar {
                        Layout.alignment: Qt.AlignHCenter
                        avatarID: "avatar-" + (index % 6 + 1)
                        frame: modelData.item
                        badge: index % 2 === 0 ? window.badge : undefined
                        size: index < 5 ? 96 : 30
                        theme: window.theme
                        ink: RacerPalette.themeInk(window.theme)
                    }
                    Caption { Layout.alignment: Qt.AlignHCenter; text: modelData.title }
                }
            }
            ColumnLayout {
                spacing: 6
                RacerProfileAvatar {
                    Layout.alignment: Qt.AlignHCenter
                    avatarID: "avatar-2"
                    size: 96
                    theme: window.theme
                    ink: RacerPalette.themeInk(window.theme)
                }
                Caption { Layout.alignment: Qt.AlignHCenter; text: "no frame, no badge" }
            }
        }
    }

    Component {
        id: stagePage
        GridLayout {
            columns: Math.max(1, Math.floor(width / 340))
            columnSpacing: 16
            rowSpacing: 16
            Repeater {
                model: window.stages
                ColumnLayout {
                    required property var modelData
                    spacing: 4
                    RacerProfileStage {
                        id: stageView
                        Layout.preferredWidth: 320
                        model: modelData
                    }
                    Caption { text: stageView.presenter.label; Layout.maximumWidth: 320 }
                }
            }
        }
    }
}
