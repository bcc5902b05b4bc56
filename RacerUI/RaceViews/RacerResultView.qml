import QtQuick
import QtQuick.Layouts
import RacerUI

// What the child sees after a showdown: who won, the trophy, the rival's line, a cup, the
// new season and why the race went that way. The presenter reads the result on show and the
// racer from the race screens' model (`model`; its inputs are set directly without one);
// `seasonLine` is the season start's line (the presenter's by default). The trophy is revealed once the result is settled,
// the cup and season cards a moment later; leaving the screen asks the host to clear the
// result's one-shot events.
Item {
    id: view
    // The shell model, for the items card; none leaves it out.
    property var shellModel: null
    property QtObject model: null
    property alias presenter: look
    // The experience card's presenter, for a sample without a model.
    property alias experience: experienceCard.presenter
    property string seasonLine: look.seasonLine
    property int cupTier: 3
    property real chargeUnits: look.racerChargeUnits
    signal practiceRequested()
    signal leaving()

    readonly property var l: look.look
    readonly property bool reducedMotion: l.reducedMotion === true
    readonly property bool compact: RacerEnvironment.compact
    property bool revealed: false
    property bool cupRevealed: false

    implicitWidth: 700
    implicitHeight: l.empty ? emptyCard.implicitHeight : stack.implicitHeight

    RaceResultPresenter {
        id: look
        model: view.model
        compact: view.compact
        onChanged: view.reveal()
    }

    function reveal() {
        if (l.empty || !look.isSettled || revealed) return
        revealed = true
        cupTimer.interval = reducedMotion ? 300 : 900
        cupTimer.restart()
        Announcer.announce(l.announcement)
    }
    Timer { id: cupTimer; onTriggered: view.cupRevealed = true }

    // The racer's win celebration, over the whole window rather than the scrolling result,
    // played once for each won result.
    Repeater {
        model: look.celebrationKey !== "" ? [look.celebrationKey] : []
        delegate: RacerWinCelebration {
            parent: view.Window.contentItem
            anchors.fill: parent
            z: 1000
            item: look.celebration
            theme: look.theme
            reducedMotion: view.reducedMotion
        }
    }
    Component.onCompleted: reveal()
    Component.onDestruction: leaving()

    RacerCard {
        id: emptyCard
        visible: view.l.empty === true
        width: parent.width
        RowLayout {
            spacing: 8
            RacerSymbol { name: "flag.checkered"; pointSize: emptyTitle.font.pixelSize; color: RacerPalette.cream }
            RacerText { id: emptyTitle; text: view.l.emptyTitle || ""; base: 22; font.weight: Font.ExtraBold }
        }
        RacerText {
            Layout.fillWidth: true
            text: view.l.emptyBody || ""
            color: RacerPalette.mist
            wrapMode: Text.WordWrap
        }
    }

    ColumnLayout {
        id: stack
        visible: view.l.empty !== true
        width: parent.width
        spacing: view.compact ? 16 : 22

        RacerText {
            objectName: "result.title"
            Layout.fillWidth: true
            text: view.l.title || ""
            base: view.compact ? 34 : 44
            font.weight: Font.Black
            color: view.l.titleColour || RacerPalette.cream
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        // In a short window the car and the won trophy stand side by side, so the trophy and its
        // words stay above the hero button without scrolling.
        GridLayout {
            id: winnings
            readonly property bool sideBySide: view.Window.height > 0 && view.Window.height < 800
            readonly property bool trophyShown: view.l.showsTrophy === true
            Layout.fillWidth: true
            columns: sideBySide ? 2 : 1
            columnSpacing: 16
            rowSpacing: 10

            RacerLookVehicleArt {
                objectName: "result.vehicle"
                visible: view.presenter.racerVehicleID !== "" && hasPicture
                Layout.fillWidth: true
                // Side by side, the car and the trophy share the row equally.
                Layout.preferredWidth: winnings.sideBySide ? 1 : -1
                Layout.preferredHeight: view.compact ? 120 : 160
                Layout.bottomMargin: winnings.sideBySide ? 0 : stack.spacing - winnings.rowSpacing
                theme: view.presenter.theme
                vehicleID: view.presenter.racerVehicleID
                look: view.presenter.racerVehicleLook
                motion: !view.reducedMotion
                Accessible.role: Accessible.Graphic
                Accessible.name: view.presenter.racerVehicleName
            }

            Item {
                visible: winnings.trophyShown
                Layout.fillWidth: true
                Layout.preferredWidth: winnings.sideBySide ? 1 : -1
                Layout.preferredHeight: winnings.sideBySide ? 230 : view.compact ? 260 : 320
                RacerCelebrationBurst {
                    anchors.centerIn: parent
                    width: Math.min(parent.width, view.compact || winnings.sideBySide ? 300 : 380)
                    height: winnings.sideBySide ? 230 : view.compact ? 260 : 320
                    theme: look.theme
                    reducedMotion: view.reducedMotion
                    progress: view.revealed ? 1 : 0
                    Behavior on progress { NumberAnimation { duration: view.reducedMotion ? 400 : 700; easing.type: Easing.OutBack } }
                }
                RacerTrophyArt {
                    anchors.centerIn: parent
                    style: look.style
                    size: view.compact ? 190 : winnings.sideBySide ? 180 : 240
                    scale: view.reducedMotion || view.revealed ? 1 : 0.3
                    opacity: view.revealed ? 1 : 0
                    Behavior on scale { SpringAnimation { spring: 3; damping: 0.25; epsilon: 0.002 } }
                    Behavior on opacity { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }
                }
            }
            RacerText {
                objectName: "result.trophy"
                visible: winnings.trophyShown
                Layout.columnSpan: winnings.columns
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: view.l.trophyText || ""
                base: view.compact ? 22 : 26
                font.weight: Font.ExtraBold
                wrapMode: Text.WordWrap
                opacity: view.revealed ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 400 } }
            }
        }

        RacerExperienceResultCard {
            id: experienceCard
            visible: view.l.showsExperience === true
            Layout.fillWidth: true
            model: view.model
            reducedMotion: view.reducedMotion
        }

        RacerRollupCard {
            visible: view.l.showsRollups === true
            Layout.fillWidth: true
            collections: view.shellModel ? view.shellModel.collections : null
            raceID: look.raceID
            reducedMotion: view.reducedMotion
        }

        RacerResultItemsCard {
            Layout.fillWidth: true
            model: view.shellModel ? view.shellModel.items : null
            result: look.itemsResult
            reducedMotion: view.reducedMotion
        }

        RacerCard {
            Layout.fillWidth: true
            RowLayout {
                Layout.fillWidth: true
                spacing: view.compact ? 12 : 18
                AgentZeroPortrait {
                    objectName: "result.rival"
                    mood: view.l.rivalMood || "taunt"
                    theme: look.theme
                    size: view.l.rivalPortraitSize || 0
                    Layout.alignment: Qt.AlignVCenter
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    RacerText { text: view.l.rivalName || ""; base: view.compact ? 22 : 26; font.weight: Font.ExtraBold }
                    RacerSpeechBubble {
                        objectName: "result.line"
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        text: look.line
                    }
                }
            }
        }

        RacerCard {
            visible: view.l.showsCup === true
            Layout.fillWidth: true
            opacity: view.cupRevealed ? 1 : 0
            transform: Translate { y: view.cupRevealed || view.reducedMotion ? 0 : 24 }
            Behavior on opacity { NumberAnimation { duration: 400 } }
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                RacerCupArt {
                    kind: look.cup || "top"
                    season: look.cupSeason
                    theme: look.theme
                    named: view.shellModel && view.shellModel.collections ? view.shellModel.collections.namedTopCups : 1
                    won: true
                    size: view.compact ? 110 : 140
                    scale: view.reducedMotion || view.cupRevealed ? 1 : 0.4
                    Behavior on scale { SpringAnimation { spring: 3; damping: 0.25; epsilon: 0.002 } }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    RacerText {
                        objectName: "result.cup"
                        Layout.fillWidth: true
                        text: view.l.cupTitle || ""
                        base: view.compact ? 22 : 26
                        font.weight: Font.ExtraBold
                        wrapMode: Text.WordWrap
                    }
                    RacerText {
                        Layout.fillWidth: true
                        text: view.l.cupHeadline || ""
                        base: 17
                        font.weight: Font.DemiBold
                        color: RacerPalette.mist
                        wrapMode: Text.WordWrap
                    }
                    RacerSpeechBubble {
                        objectName: "result.cupLine"
                        visible: view.l.hasCupLine === true
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        text: look.cupLine
                    }
                }
            }
        }

        RacerCard {
            visible: view.l.showsSeason === true
            Layout.fillWidth: true
            opacity: view.cupRevealed ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 400 } }
            onVisibleChanged: if (visible) Announcer.announce(view.seasonLine)
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                RacerSymbol { name: "star.circle.fill"; pointSize: seasonTitle.font.pixelSize; color: RacerPalette.themeInk(look.theme) }
                RacerText {
                    id: seasonTitle
                    Layout.fillWidth: true
                    text: view.l.seasonFinished || ""
                    base: 22
                    font.weight: Font.ExtraBold
                    color: RacerPalette.themeInk(look.theme)
                    wrapMode: Text.WordWrap
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                AgentZeroPortrait {
                    objectName: "result.seasonRival"
                    mood: view.l.seasonMood || "defeated"
                    theme: look.theme
                    size: view.l.seasonPortraitSize || 0
                    Layout.alignment: Qt.AlignVCenter
                }
                RacerSpeechBubble {
                    objectName: "result.season"
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    text: view.seasonLine
                }
            }
            RacerText {
                objectName: "result.seasonNext"
                Layout.fillWidth: true
                text: view.l.seasonNext || ""
                base: 17
                font.weight: Font.DemiBold
                color: RacerPalette.mist
                wrapMode: Text.WordWrap
            }
        }

        RacerCard {
            Layout.fillWidth: true
            RowLayout {
                objectName: "result.explanation"
                Layout.fillWidth: true
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: look.explanationText
                RacerSymbol {
                    name: look.explanationSymbol
                    pointSize: explanation.font.pixelSize
                    color: view.l.explanationColour || RacerPalette.cream
                    Layout.alignment: Qt.AlignTop
                    Accessible.ignored: true
                }
                RacerText {
                    id: explanation
                    Layout.fillWidth: true
                    text: look.explanationText
                    base: view.compact ? 19 : 22
                    font.weight: Font.ExtraBold
                    color: view.l.explanationColour || RacerPalette.cream
                    wrapMode: Text.WordWrap
                    Accessible.ignored: true
                }
            }
            RacerVersusBars {
                objectName: "result.stat"
                visible: view.l.showsVersusBars === true
                Layout.fillWidth: true
                theme: look.theme
                stat: look.explanationStat
                you: look.statYou
                zero: look.statZero
                youName: look.youName
                zeroName: look.zeroName
                youVehicleID: look.youVehicleID
                zeroVehicleID: look.zeroVehicleID
            }
            RacerText {
                visible: view.l.showsLossBlock === true
                Layout.fillWidth: true
                text: view.l.meterUsedText || ""
                base: 17
                font.weight: Font.DemiBold
                color: RacerPalette.mist
                wrapMode: Text.WordWrap
            }
            RacerQuietButton {
                objectName: "result.practice"
                visible: view.l.showsLossBlock === true
                text: view.l.practiceText || ""
                symbol: "plus.forwardslash.minus"
                onClicked: view.practiceRequested()
            }
            RowLayout {
                objectName: "result.refund"
                visible: view.l.showsRefund === true
                Layout.fillWidth: true
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: view.l.refundText || ""
                RacerSymbol { name: view.l.meterSymbol || ""; pointSize: refund.font.pixelSize; color: RacerPalette.themeInk(look.theme) }
                RacerText {
                    id: refund
                    Layout.fillWidth: true
                    text: view.l.refundText || ""
                    base: 18
                    font.weight: Font.ExtraBold
                    color: RacerPalette.themeInk(look.theme)
                    wrapMode: Text.WordWrap
                }
            }
            RacerMeter {
                visible: view.l.showsMeter === true
                Layout.fillWidth: true
                theme: look.theme
                units: view.chargeUnits
                full: view.l.meterFull || 1600
                valueID: "result.charge"
            }
            RacerText {
                objectName: "result.record"
                visible: view.l.showsRecord === true
                Layout.fillWidth: true
                text: look.recordText
                base: 17
                font.weight: Font.ExtraBold
                color: RacerPalette.mist
                wrapMode: Text.WordWrap
            }
            RowLayout {
                objectName: "result.biggerMeter"
                visible: view.l.showsBiggerMeter === true
                Layout.fillWidth: true
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: view.l.biggerMeterText || ""
                RacerSymbol { name: view.l.meterSymbol || ""; pointSize: bigger.font.pixelSize; color: RacerPalette.themeInk(look.theme) }
                RacerText {
                    id: bigger
                    Layout.fillWidth: true
                    text: view.l.biggerMeterText || ""
                    base: 18
                    font.weight: Font.ExtraBold
                    color: RacerPalette.themeInk(look.theme)
                    wrapMode: Text.WordWrap
                }
            }
            RowLayout {
                objectName: "result.retryNote"
                visible: view.l.showsRetryNote === true
                Layout.fillWidth: true
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: view.l.retryNoteText || ""
                RacerSymbol { name: "arrow.clockwise.circle.fill"; pointSize: retry.font.pixelSize; color: RacerPalette.cream }
                RacerText {
                    id: retry
                    Layout.fillWidth: true
                    text: view.l.retryNoteText || ""
                    base: 17
                    font.weight: Font.Bold
                    wrapMode: Text.WordWrap
                }
            }
        }
    }
}
