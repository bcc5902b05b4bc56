import QtQuick
import QtQuick.Layouts
import RacerUI

// What comes next: which showdown, the course and its condition, the rival with his machine
// and his challenge, the racer's vehicle with the course hint and one comparison per strength
// that matters, the coins and meter, and the retry note after a start that could not be
// confirmed, all read from the race screens' model (`model`; the presenter's inputs are set
// directly without one). Without a preview nothing is drawn. Each time it comes on screen
// with a preview it asks the host to play the rival's challenge (appeared).
Item {
    id: view
    property QtObject model: null
    // The shell model, for the race items' section; none leaves the section out.
    property var shellModel: null
    property alias presenter: look
    // The racer's coins and meter for the strip.
    property RacerResourceStripModel strip: RacerResourceStripModel {
        theme: look.theme
        hasProfile: look.hasRacer
        availablePointsUnits: look.racerCoinUnits
        chargeUnits: look.racerChargeUnits
        completedWins: look.racerCompletedWins
    }
    signal appeared()
    // The item picker for a slot, or for extras at -1.
    signal chooseItems(int slot)

    readonly property var l: look.look
    readonly property bool compact: RacerEnvironment.compact
    readonly property color ink: RacerPalette.themeInk(look.theme)

    implicitWidth: 700
    implicitHeight: l.empty ? 0 : stack.implicitHeight
    visible: l.empty !== true

    RacePreviewPresenter { id: look; model: view.model; compact: view.compact }
    Component.onCompleted: if (l.empty !== true) appeared()

    ColumnLayout {
        id: stack
        width: parent.width
        spacing: view.compact ? 16 : 20

        RacerScreenHeading {
            Layout.fillWidth: true
            title: view.l.title || ""
            subtitle: view.l.subtitle || ""
            headingID: "preview.title"
        }

        Item {
            Layout.fillWidth: true
            implicitHeight: banner.implicitHeight
            RacerCourseBanner {
                id: banner
                width: parent.width
                theme: look.theme
                courseStyle: look.courseStyle
                title: view.l.bannerTitle || ""
                subtitle: view.l.bannerSubtitle || ""
                bannerHeight: view.compact ? 200 : 250
                look: look.raceLook
            }
            RacerChip {
                objectName: "preview.condition"
                // Without a condition (and its symbol) there is nothing to show.
                visible: look.condition !== "" || look.hintSymbol !== ""
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 12
                width: Math.min(implicitWidth, parent.width - 24)
                tint: RacerPalette.cream
                horizontalPadding: 14
                Accessible.name: look.condition
                RacerSymbol {
                    name: look.hintSymbol
                    pointSize: conditionText.font.pixelSize
                    color: view.ink
                    Accessible.ignored: true
                }
                RacerText {
                    id: conditionText
                    Layout.fillWidth: true
                    text: look.condition
                    base: 15
                    font.weight: Font.Bold
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
            }
        }

        RacerCard {
            Layout.fillWidth: true
            RowLayout {
                Layout.fillWidth: true
                spacing: view.compact ? 12 : 18
                AgentZeroPortrait {
                    objectName: "preview.rival"
                    mood: view.l.rivalMood || "taunt"
                    theme: look.theme
                    size: view.l.rivalPortraitSize || 0
                    Layout.alignment: Qt.AlignVCenter
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    RacerText { text: view.l.rivalName || ""; base: view.compact ? 24 : 28; font.weight: Font.ExtraBold }
                    AgentZeroLevelTag {
                        objectName: "preview.zeroLevel"
                        visible: look.hasZeroLevel
                        level: look.zeroLevel
                    }
                    RowLayout {
                        objectName: "preview.machine"
                        Layout.fillWidth: true
                        spacing: 8
                        Accessible.role: Accessible.StaticText
                        Accessible.name: view.l.machineText || ""
                        RaceZeroMachineBadge { bodyID: look.machineBodyID; Layout.preferredWidth: 40; Layout.preferredHeight: 28 }
                        RacerText {
                            Layout.fillWidth: true
                            text: view.l.machineText || ""
                            base: 16
                            font.weight: Font.Bold
                            color: RacerPalette.mist
                            wrapMode: Text.WordWrap
                            Accessible.ignored: true
                        }
                    }
                    RacerSpeechBubble {
                        objectName: "preview.line"
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        text: look.line
                    }
                }
            }
        }

        RacerCard {
            Layout.fillWidth: true

            // The racer's own vehicle.
            ColumnLayout {
                visible: view.l.ownVehicle === true
                Layout.fillWidth: true
                spacing: 14
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 14
                    RacerLookVehicleArt {
                        objectName: "preview.vehicleLook"
                        Layout.preferredWidth: view.compact ? 110 : 150
                        Layout.preferredHeight: view.compact ? 90 : 120
                        Layout.alignment: Qt.AlignVCenter
                        visible: hasPicture
                        theme: view.presenter.theme
                        vehicleID: view.presenter.vehicleID
                        look: view.presenter.vehicleLook
                        Accessible.ignored: true
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        RacerText {
                            text: view.l.yourVehicleText || ""
                            base: 15
                            font.weight: Font.Bold
                            color: RacerPalette.mist
                        }
                        RacerText {
                            objectName: view.l.ownVehicle === true ? "preview.vehicle" : ""
                            Layout.fillWidth: true
                            text: look.vehicleName
                            base: view.compact ? 24 : 28
                            font.weight: Font.ExtraBold
                            wrapMode: Text.WordWrap
                        }
                        RacerLevelBadge {
                            objectName: view.l.ownVehicle === true ? "preview.level" : ""
                            visible: look.hasExperience
                            theme: look.theme
                            level: look.level
                            label: look.levelLabel
                            experience: look.experience
                            nextLevelAt: look.nextLevelAt
                        }
                    }
                }
                RowLayout {
                    objectName: view.l.ownVehicle === true ? "preview.hint" : ""
                    visible: look.hintText !== ""
                    Layout.fillWidth: true
                    spacing: 8
                    Accessible.role: Accessible.StaticText
                    Accessible.name: look.hintText
                    RacerSymbol { name: look.hintSymbol; pointSize: hintA.font.pixelSize; color: view.ink; Layout.alignment: Qt.AlignTop }
                    RacerText {
                        id: hintA
                        Layout.fillWidth: true
                        text: look.hintText
                        base: view.compact ? 18 : 20
                        font.weight: Font.ExtraBold
                        color: view.ink
                        wrapMode: Text.WordWrap
                        Accessible.ignored: true
                    }
                }
                RowLayout {
                    objectName: "preview.turboHint"
                    visible: look.turboHint !== ""
                    Layout.fillWidth: true
                    spacing: 8
                    Accessible.role: Accessible.StaticText
                    Accessible.name: look.turboHint
                    RacerSymbol { name: "bolt.fill"; pointSize: turbo.font.pixelSize; color: RacerPalette.gold; Accessible.ignored: true }
                    RacerText {
                        id: turbo
                        Layout.fillWidth: true
                        text: look.turboHint
                        base: view.compact ? 16 : 18
                        font.weight: Font.ExtraBold
                        wrapMode: Text.WordWrap
                        Accessible.ignored: true
                    }
                }
                Repeater {
                    model: look.hintStats
                    RacerVersusBars {
                        required property string modelData
                        objectName: "preview.stat." + modelData
                        Layout.fillWidth: true
                        theme: look.theme
                        stat: modelData
                        you: look.vehicleStats[modelData] || 0
                        zero: look.rivalStats[modelData] || 0
                        youName: look.vehicleName
                        zeroName: look.machineName
                        youVehicleID: look.vehicleID
                        zeroVehicleID: look.machineBodyID
                    }
                }
            }

            // No vehicle yet (or one the catalogue does not know).
            ColumnLayout {
                visible: view.l.ownVehicle !== true
                Layout.fillWidth: true
                spacing: 10
                RowLayout {
                    objectName: view.l.ownVehicle !== true ? "preview.vehicle" : ""
                    Layout.fillWidth: true
                    spacing: 10
                    Accessible.role: Accessible.StaticText
                    Accessible.name: view.l.needVehicleText || ""
                    RaceVehicleBadge {
                        theme: look.theme
                        vehicleID: "balanced"
                        Layout.preferredWidth: 44
                        Layout.preferredHeight: 32
                        Accessible.ignored: true
                    }
                    RacerText {
                        Layout.fillWidth: true
                        text: view.l.needVehicleText || ""
                        base: 22
                        font.weight: Font.ExtraBold
                        wrapMode: Text.WordWrap
                        Accessible.ignored: true
                    }
                }
                RacerLevelBadge {
                    objectName: view.l.ownVehicle !== true ? "preview.level" : ""
                    visible: look.hasExperience
                    theme: look.theme
                    level: look.level
                    label: look.levelLabel
                    experience: look.experience
                    nextLevelAt: look.nextLevelAt
                }
                RacerText {
                    Layout.fillWidth: true
                    text: view.l.starterPriceText || ""
                    base: 17
                    font.weight: Font.DemiBold
                    color: RacerPalette.mist
                    wrapMode: Text.WordWrap
                }
                RowLayout {
                    objectName: view.l.ownVehicle !== true ? "preview.hint" : ""
                    visible: look.hintText !== ""
                    Layout.fillWidth: true
                    spacing: 8
                    Accessible.role: Accessible.StaticText
                    Accessible.name: look.hintText
                    RacerSymbol { name: look.hintSymbol; pointSize: hintB.font.pixelSize; color: view.ink; Layout.alignment: Qt.AlignTop }
                    RacerText {
                        id: hintB
                        Layout.fillWidth: true
                        text: look.hintText
                        base: 18
                        font.weight: Font.ExtraBold
                        color: view.ink
                        wrapMode: Text.WordWrap
                        Accessible.ignored: true
                    }
                }
            }
        }

        RacerPreviewItems {
            Layout.fillWidth: true
            visible: view.shellModel !== null && view.l.showsItems === true
            model: view.shellModel
            onChoose: slot => view.chooseItems(slot)
        }

        RacerResourceStrip {
            Layout.fillWidth: true
            strip: view.strip
            coinsID: "preview.coins"
        }

        RowLayout {
            objectName: "preview.retryNote"
            visible: view.l.showsRetry === true
            Layout.fillWidth: true
            spacing: 8
            Accessible.role: Accessible.StaticText
            Accessible.name: view.l.retryText || ""
            RacerSymbol { name: "arrow.clockwise.circle.fill"; pointSize: retryText.font.pixelSize; color: RacerPalette.cream }
            RacerText {
                id: retryText
                Layout.fillWidth: true
                text: view.l.retryText || ""
                base: 17
                font.weight: Font.Bold
                wrapMode: Text.WordWrap
                Accessible.ignored: true
            }
        }
    }
}
