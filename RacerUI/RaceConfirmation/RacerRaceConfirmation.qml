import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI
import RacerUI

// The last look before a showdown costs anything: the course and season, the racer's vehicle
// against the rival's machine, what the race uses and what is packed. "Let's race!" asks the
// host to start the reviewed race (confirmRequested); the host closes the sheet once the race
// is open. The second button, and Escape, ask the host to cancel (cancelRequested). Every
// text and flag comes from `presenter`, which reads the review and the game from the
// confirmation's model (`model`; its inputs are set directly without one).
// The body of the window's sheet: the host's popup frames it.
FocusScope {
    id: sheet
    property QtObject model: null
    property alias presenter: look
    readonly property color ink: RacerPalette.themeInk(look.theme)
    signal confirmRequested()
    signal cancelRequested()

    function letsRace() {
        look.attemptedStart = true
        confirmRequested()
    }

    // "Let's race!" is the sheet's default: Enter presses it unless a focused control takes it.
    Keys.onReturnPressed: if (look.showsStart && look.startEnabled) letsRace()
    Keys.onEnterPressed: if (look.showsStart && look.startEnabled) letsRace()
    function cancel() { cancelRequested() }

    implicitWidth: 620
    implicitHeight: 760
    focus: true
    Component.onCompleted: heading.forceActiveFocus()

    RaceConfirmationPresenter { id: look; model: sheet.model }

    // The keys no control takes scroll the sheet, so the part below its last control can be read.
    KeyScroller {
        id: keyScroller
        area: summary.contentItem
    }
    Keys.onPressed: event => keyScroller.handle(event)

    Shortcut {
        sequence: StandardKey.Cancel
        enabled: sheet.visible
        onActivated: sheet.cancel()
    }

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: RacerPalette.panel
        border.width: 1
        border.color: RacerPalette.panelEdge
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        ScrollView {
            id: summary
            objectName: "raceConfirm.summary"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            // Shown while there is more to see; nothing to scroll shows no bar.
            ScrollBar.vertical.policy: summary.contentHeight > summary.availableHeight + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            contentWidth: availableWidth

            ColumnLayout {
                width: summary.availableWidth
                spacing: 16

                Item { Layout.preferredHeight: 4 }
                RacerText {
                    id: heading
                    objectName: "raceConfirm.title"
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    text: look.title
                    base: 30
                    font.weight: Font.ExtraBold
                    wrapMode: Text.WordWrap
                    focus: true
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                RacerText {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    text: look.intro
                    base: 17
                    font.weight: Font.DemiBold
                    color: RacerPalette.mist
                    wrapMode: Text.WordWrap
                }

                // The course.
                RacerCard {
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    color: RacerPalette.panelRaised
                    RowLayout {
                        objectName: "raceConfirm.course"
                        Layout.fillWidth: true
                        spacing: 12
                        Accessible.role: Accessible.StaticText
                        Accessible.name: look.seasonLine + ", " + look.courseTitleText
                        RacerSymbol {
                            visible: look.hintSymbol !== ""
                            name: look.hintSymbol
                            pointSize: 28
                            color: sheet.ink
                            Accessible.ignored: true
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            RacerText {
                                Layout.fillWidth: true
                                text: look.seasonLine
                                base: 14
                                font.weight: Font.Bold
                                color: RacerPalette.mist
                                wrapMode: Text.WordWrap
                                Accessible.ignored: true
                            }
                            RacerText {
                                Layout.fillWidth: true
                                text: look.courseTitleText
                                base: 23
                                font.weight: Font.ExtraBold
                                wrapMode: Text.WordWrap
                                Accessible.ignored: true
                            }
                        }
                    }
                    RacerText {
                        objectName: "raceConfirm.condition"
                        visible: text !== ""
                        Layout.fillWidth: true
                        text: look.hintText
                        base: 17
                        font.weight: Font.Bold
                        wrapMode: Text.WordWrap
                    }
                }

                // The two racers.
                RacerCard {
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    color: RacerPalette.panelRaised
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 16

                        ColumnLayout {
                            objectName: "raceConfirm.player"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                            spacing: 6
                            Accessible.role: Accessible.StaticText
                            Accessible.name: [look.youText, look.vehicleName, look.playerLevelText].concat(look.playerStatRows)
                                             .filter(function (t) { return t !== "" }).join(", ")
                            RacerText {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                text: look.youText
                                base: 17
                                font.weight: Font.ExtraBold
                                color: sheet.ink
                            }
                            Item {
                                Layout.fillWidth: true
                                Layout.preferredHeight: 72
                                Accessible.ignored: true
                                RacerLookVehicleArt {
                                    id: vehicleArt
                                    objectName: "raceConfirm.vehicleLook"
                                    anchors.fill: parent
                                    visible: hasPicture
                                    theme: sheet.presenter.theme
                                    vehicleID: sheet.presenter.artVehicleID
                                    look: sheet.presenter.vehicleLook
                                }
                                // No drawing of this vehicle: the edition's vehicle glyph.
                                RaceVehicleBadge {
                                    visible: !vehicleArt.hasPicture
                                    anchors.centerIn: parent
                                    width: 100
                                    height: 72
                                    theme: look.theme
                                    vehicleID: look.artVehicleID
                                }
                            }
                            RacerText {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                text: look.vehicleName
                                base: 18
                                font.weight: Font.ExtraBold
                                wrapMode: Text.WordWrap
                            }
                            RacerText {
                                visible: text !== ""
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                text: look.playerLevelText
                                base: 14
                                font.weight: Font.Bold
                                color: RacerPalette.mist
                            }
                            Repeater {
                                model: look.playerStatRows
                                RacerText {
                                    required property string modelData
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignHCenter
                                    text: modelData
                                    base: 14
                                    font.weight: Font.Bold
                                    color: RacerPalette.mist
                                    wrapMode: Text.WordWrap
                                }
                            }
                        }

                        ColumnLayout {
                            objectName: "raceConfirm.rival"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                            spacing: 6
                            Accessible.role: Accessible.StaticText
                            Accessible.name: [look.rivalText, look.machineName, look.zeroLevelText].concat(look.rivalStatRows)
                                             .filter(function (t) { return t !== "" }).join(", ")
                            RacerText {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                text: look.rivalText
                                base: 17
                                font.weight: Font.ExtraBold
                                color: RacerPalette.violet
                            }
                            RaceZeroMachineBadge {
                                Layout.fillWidth: true
                                Layout.preferredHeight: 72
                                Layout.maximumHeight: 72
                                bodyID: look.machineBodyID
                            }
                            RacerText {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                text: look.machineName
                                base: 18
                                font.weight: Font.ExtraBold
                                wrapMode: Text.WordWrap
                            }
                            RacerText {
                                visible: text !== ""
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                text: look.zeroLevelText
                                base: 14
                                font.weight: Font.Bold
                                color: RacerPalette.mist
                            }
                            Repeater {
                                model: look.rivalStatRows
                                RacerText {
                                    required property string modelData
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignHCenter
                                    text: modelData
                                    base: 14
                                    font.weight: Font.Bold
                                    color: RacerPalette.mist
                                    wrapMode: Text.WordWrap
                                }
                            }
                        }
                    }
                }

                // What the race uses.
                RacerCard {
                    objectName: "raceConfirm.supplies"
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    color: RacerPalette.panelRaised
                    RowLayout {
                        objectName: "raceConfirm.cost"
                        Layout.fillWidth: true
                        spacing: 8
                        Accessible.role: Accessible.StaticText
                        Accessible.name: look.costText
                        RacerSymbol {
                            name: look.costSymbol
                            pointSize: costLabel.font.pixelSize
                            color: sheet.ink
                            Accessible.ignored: true
                        }
                        RacerText {
                            id: costLabel
                            Layout.fillWidth: true
                            text: look.costText
                            base: 18
                            font.weight: Font.ExtraBold
                            wrapMode: Text.WordWrap
                            Accessible.ignored: true
                        }
                    }
                    RacerText {
                        objectName: look.hasItems ? "raceConfirm.items" : ""
                        Layout.fillWidth: true
                        text: look.itemsText
                        base: 16
                        font.weight: look.hasItems ? Font.Bold : Font.DemiBold
                        color: look.hasItems ? RacerPalette.cream : RacerPalette.mist
                        wrapMode: Text.WordWrap
                    }
                    RacerText {
                        Layout.fillWidth: true
                        text: look.nothingUsedText
                        base: 15
                        font.weight: Font.DemiBold
                        color: RacerPalette.mist
                        wrapMode: Text.WordWrap
                    }
                }

                RowLayout {
                    objectName: "raceConfirm.changed"
                    visible: look.showsSetupNotice
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    spacing: 8
                    Accessible.role: Accessible.StaticText
                    Accessible.name: look.setupNoticeText
                    RacerSymbol {
                        name: "arrow.triangle.2.circlepath"
                        pointSize: changedText.font.pixelSize
                        color: RacerPalette.cream
                        Accessible.ignored: true
                    }
                    RacerText {
                        id: changedText
                        Layout.fillWidth: true
                        text: look.setupNoticeText
                        base: 17
                        font.weight: Font.Bold
                        wrapMode: Text.WordWrap
                        Accessible.ignored: true
                    }
                }
                RacerText {
                    objectName: "raceConfirm.retry"
                    visible: look.showsRetryNotice
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    text: look.retryText
                    base: 17
                    font.weight: Font.Bold
                    wrapMode: Text.WordWrap
                }
                RacerText {
                    objectName: "raceConfirm.error"
                    visible: look.error !== ""
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    text: look.error
                    base: 16
                    font.weight: Font.DemiBold
                    wrapMode: Text.WordWrap
                }
                Item { Layout.preferredHeight: 4 }
            }
        }

        // The button bar.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: buttons.implicitHeight + 24
            color: RacerPalette.night
            radius: 18
            // Square top corners: only the sheet's bottom corners are round.
            Rectangle {
                width: parent.width
                height: parent.radius
                color: parent.color
            }
            ColumnLayout {
                id: buttons
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                anchors.topMargin: 12
                anchors.bottomMargin: 12
                spacing: 10
                RacerHeroButton {
                    objectName: "raceConfirm.start"
                    visible: look.showsStart
                    enabled: look.startEnabled
                    Layout.fillWidth: true
                    text: look.startText
                    symbol: "flag.checkered"
                    onClicked: sheet.letsRace()
                }
                RacerSecondaryButton {
                    objectName: "raceConfirm.cancel"
                    fill: true
                    text: look.secondText
                    onClicked: sheet.cancel()
                }
            }
        }
    }
}
