import QtQuick
import QtQuick.Layouts
import RacerUI

// The picture at the top of the Style screen: the chosen category on the racer with the free
// try-on applied, on a rounded dark panel, with "Trying it on" while a try-on is active. One
// image element labelled with what it shows.
Item {
    id: stage
    // The looks model.
    property var model: null

    readonly property alias presenter: stagePresenter
    readonly property color ink: RacerPalette.themeInk(stagePresenter.theme)
    readonly property real h: stagePresenter.stageHeight

    implicitHeight: h
    implicitWidth: 320
    objectName: "customize.profileStage"
    Accessible.role: Accessible.Graphic
    Accessible.name: stagePresenter.label

    RacerProfileStagePresenter {
        id: stagePresenter
        model: stage.model
    }

    Rectangle {
        id: panel
        anchors.fill: parent
        radius: 22
        color: RacerPalette.card
        clip: true

        Loader {
            id: content
            anchors.fill: parent
            sourceComponent: {
                switch (stagePresenter.content) {
                case "backdrop": return backdrop
                case "cabinet": return cabinet
                case "meter": return meters
                case "keypad": return keypad
                case "celebration": return celebration
                default: return avatar
                }
            }
        }

        Rectangle {
            objectName: "customize.profileStage.trying"
            visible: stagePresenter.tryingOn
            x: 10
            y: 10
            width: tryingText.implicitWidth + 24
            height: Math.max(28, tryingText.implicitHeight)
            radius: height / 2
            color: stage.ink
            Accessible.ignored: true
            RacerText {
                id: tryingText
                anchors.centerIn: parent
                text: "Trying it on"
                base: 14
                font.weight: Font.Black
                color: RacerPalette.night
                Accessible.ignored: true
            }
        }
    }

    Component {
        id: avatar
        Item {
            ColumnLayout {
                anchors.centerIn: parent
                spacing: 10
                RacerProfileAvatar {
                    objectName: "customize.profileStage.avatar"
                    Layout.alignment: Qt.AlignHCenter
                    avatarID: stagePresenter.avatarID
                    frame: stagePresenter.frame
                    badge: stagePresenter.badge
                    size: 0.62 * stage.h
                    helmet: stagePresenter.helmet
                    outfit: stagePresenter.outfit
                    theme: stagePresenter.theme
                    ink: stage.ink
                }
                RacerText {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: stage.width - 24
                    text: stagePresenter.name
                    textFormat: Text.PlainText
                    base: 22
                    font.weight: Font.Black
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
            }
        }
    }

    Component {
        id: backdrop
        Item {
            RacerPlaceBackdrop {
                anchors.fill: parent
                visible: RacerLooks.isCosmetic(stagePresenter.item)
                item: stagePresenter.item
            }
            Rectangle {
                anchors.fill: parent
                visible: !RacerLooks.isCosmetic(stagePresenter.item)
                gradient: Gradient {
                    GradientStop { position: 0; color: RacerPalette.card }
                    GradientStop { position: 1; color: RacerPalette.night }
                }
            }
            ColumnLayout {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8
                width: parent.width
                spacing: 6
                RacerText {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: stage.width - 24
                    text: stagePresenter.backdropLine
                    textFormat: Text.PlainText
                    base: 22
                    font.weight: Font.Black
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 0.55 * stage.h
                    RacerLookVehicleArt {
                        objectName: "customize.profileStage.vehicle"
                        visible: stagePresenter.vehicleID !== ""
                        anchors.fill: parent
                        theme: stagePresenter.theme
                        vehicleID: stagePresenter.vehicleID || "balanced"
                        look: stagePresenter.vehicleLook
                        thumbnail: false
                        motion: false
                        Accessible.ignored: true
                    }
                }
            }
        }
    }

    Component {
        id: cabinet
        Item {
            RacerCabinetSample {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 32)
                height: Math.min(implicitHeight, parent.height - 32)
                item: stagePresenter.item
                theme: stagePresenter.theme
            }
        }
    }

    Component {
        id: meters
        Item {
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 24
                spacing: 18
                RacerMeter {
                    Layout.fillWidth: true
                    theme: stagePresenter.theme
                    units: 3840
                    full: 6400
                    reducedMotion: false
                    skin: stagePresenter.item
                }
                RacerMeter {
                    Layout.fillWidth: true
                    theme: stagePresenter.theme
                    units: 6400
                    full: 6400
                    reducedMotion: false
                    skin: stagePresenter.item
                }
                Item { Layout.fillHeight: true }
            }
        }
    }

    Component {
        id: keypad
        Item {
            RacerKeypadSample {
                anchors.centerIn: parent
                item: stagePresenter.item
                compact: RacerEnvironment.compact
            }
        }
    }

    Component {
        id: celebration
        Item {
            RacerProfileAvatar {
                anchors.centerIn: parent
                avatarID: stagePresenter.avatarID
                frame: stagePresenter.frame
                badge: stagePresenter.badge
                size: 96
                helmet: stagePresenter.helmet
                outfit: stagePresenter.outfit
                theme: stagePresenter.theme
                ink: stage.ink
            }
            // A new run is a new item, so the celebration starts again from its beginning.
            Repeater {
                model: stagePresenter.celebrationStyle !== "" ? [stagePresenter.celebrationRun] : []
                Item {
                    objectName: "customize.profileStage.celebration"
                    required property int modelData
                    readonly property int run: modelData
                    anchors.fill: parent
                    RacerWinCelebration {
                        anchors.fill: parent
                        item: stagePresenter.item
                        theme: stagePresenter.theme
                        reducedMotion: stagePresenter.reducedMotion
                    }
                }
            }
        }
    }
}
