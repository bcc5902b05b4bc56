import QtQuick
import QtQuick.Layouts
import RacerUI

// What the race added to the racer's experience: the level ring filling from where the racer
// stood before the race (running on through every crossed level), the count-up of the points
// and the distance to the next level; a level reached in this race adds a banner and is
// announced. The card starts when it first comes on screen and never replays.
RacerCard {
    id: card
    property QtObject model: null
    property alias presenter: look
    property bool reducedMotion: false
    readonly property bool compact: RacerEnvironment.compact
    readonly property color ink: RacerPalette.themeInk(look.theme)
    property real shownPoints: 0
    property real ringProgress: look.initialRing

    ExperienceCardPresenter {
        id: look
        model: card.model
        compact: card.compact
        reducedMotion: card.reducedMotion
    }

    function start() {
        if (!visible || !look.hasGain || !look.start()) return
        if (reducedMotion) {
            shownPoints = look.points
            ringProgress = look.ringTarget
            return
        }
        countUp.to = look.points
        countUp.start()
        sweep.from = look.initialRing
        sweep.to = look.ringTarget
        sweep.start()
    }
    Component.onCompleted: start()
    onVisibleChanged: start()
    // A gain that arrives after the card came on screen (a sample, a settled retry) starts it.
    Connections { target: look; function onChanged() { card.start() } }

    NumberAnimation {
        id: countUp
        target: card; property: "shownPoints"
        duration: look.countMilliseconds
        easing.type: Easing.OutCubic
    }
    NumberAnimation {
        id: sweep
        target: card; property: "ringProgress"
        duration: look.ringMilliseconds
        easing.type: Easing.InOutCubic
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: card.compact ? 14 : 18
        RacerExperienceRingCounter {
            objectName: "result.levelRing"
            Layout.preferredWidth: look.ringSize
            Layout.preferredHeight: look.ringSize
            Layout.alignment: Qt.AlignVCenter
            theme: look.theme
            baseLevel: look.baseLevel
            progress: card.ringProgress
            lineWidth: look.ringLineWidth
            compact: card.compact
            Accessible.role: Accessible.StaticText
            Accessible.name: look.ringLabel
            Accessible.description: look.ringValue
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            RacerCountUpText {
                objectName: "result.experience"
                Layout.fillWidth: true
                value: card.shownPoints
                suffix: " experience"
                base: card.compact ? 24 : 28
                maxScale: 1.3
                font.weight: Font.ExtraBold
                color: card.ink
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: look.experienceLabel
            }
            RacerText {
                objectName: "result.toNextLevel"
                Layout.fillWidth: true
                text: look.toNextLevel
                base: 16
                font.weight: Font.DemiBold
                color: RacerPalette.mist
                wrapMode: Text.WordWrap
            }
        }
    }

    Rectangle {
        id: banner
        objectName: "result.levelUp"
        readonly property bool wanted: look.showsBanner
        readonly property var springing: RacerKit.spring(0.5, 0.6)
        Layout.fillWidth: true
        visible: wanted || opacity > 0
        implicitHeight: bannerRow.implicitHeight + 28
        radius: 16
        color: RacerPalette.night
        border.color: card.ink
        border.width: 2
        opacity: 0
        scale: card.reducedMotion ? 1 : 0.7
        Accessible.role: Accessible.StaticText
        Accessible.name: look.newTitleLine === "" ? look.bannerTitle : look.bannerTitle + " " + look.newTitleLine

        onWantedChanged: {
            if (wanted) {
                leave.stop()
                if (card.reducedMotion) fadeIn.start(); else springIn.start()
            } else {
                fadeIn.stop(); springIn.stop()
                leave.start()
            }
        }
        Component.onCompleted: if (wanted) { opacity = 1; scale = 1 }

        NumberAnimation { id: fadeIn; target: banner; property: "opacity"; to: 1; duration: 300; easing.type: Easing.InOutCubic }
        SequentialAnimation {
            id: springIn
            PauseAnimation { duration: look.bannerDelayMilliseconds }
            ParallelAnimation {
                SpringAnimation { target: banner; property: "scale"; to: 1; spring: banner.springing.spring; damping: banner.springing.damping; epsilon: 0.002 }
                SpringAnimation { target: banner; property: "opacity"; to: 1; spring: banner.springing.spring; damping: banner.springing.damping; epsilon: 0.002 }
            }
        }
        ParallelAnimation {
            id: leave
            NumberAnimation { target: banner; property: "opacity"; to: 0; duration: 300 }
            NumberAnimation { target: banner; property: "scale"; to: card.reducedMotion ? 1 : 0.7; duration: 300 }
        }

        RowLayout {
            id: bannerRow
            anchors.fill: parent
            anchors.margins: 14
            spacing: 12
            RacerSymbol {
                name: "sparkles"
                pointSize: card.compact ? 28 : 34
                color: card.ink
                Accessible.ignored: true
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                RacerText {
                    Layout.fillWidth: true
                    text: look.bannerTitle
                    base: card.compact ? 22 : 26
                    font.weight: Font.Black
                    wrapMode: Text.WordWrap
                    Accessible.ignored: true
                }
                RacerText {
                    objectName: "result.newTitle"
                    visible: look.newTitleLine !== ""
                    Layout.fillWidth: true
                    text: look.newTitleLine
                    base: 17
                    font.weight: Font.Bold
                    color: card.ink
                    wrapMode: Text.WordWrap
                    Accessible.ignored: true
                }
            }
        }
    }
}
