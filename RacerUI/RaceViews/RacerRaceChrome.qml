import QtQuick
import QtQuick.Layouts
import RacerUI

// What lies over the race scene: who leads, the course, the mini track, the ground, the
// banners and taunts, the close-behind chip, the pause and skip controls, the countdown and
// the paused panel. It reads the playback's published values and calls its operations; the
// presenter decides every text, colour and flag.
Item {
    id: chrome
    property var playback: null
    // The items model, for the race items' chips; none leaves them out.
    property var itemsModel: null
    property string theme: "street"
    property string courseName: ""
    property string vehicleID: "balanced"
    property bool hasRacer: false
    property bool racerReducedMotion: false
    readonly property bool compact: RacerEnvironment.compact
    readonly property alias presenter: look
    readonly property bool reducedMotion: look.reducedMotion
    signal leaveRace()

    readonly property color ink: RacerPalette.themeInk(theme)

    RaceChromePresenter {
        id: look
        theme: chrome.theme
        state: chrome.playback ? chrome.playback.state : "ready"
        countingDown: chrome.playback ? chrome.playback.isCountingDown : true
        countdown: chrome.playback ? chrome.playback.countdown : 0
        showsGo: chrome.playback ? chrome.playback.showsGo : false
        lead: chrome.playback ? chrome.playback.lead : "level"
        ground: chrome.playback ? chrome.playback.ground : "straights"
        banner: chrome.playback ? chrome.playback.moments.banner : ""
        fastForwarding: chrome.playback ? chrome.playback.moments.fastForwarding : false
        zeroRightBehind: chrome.playback ? chrome.playback.moments.zeroRightBehind : false
        progress: chrome.playback ? chrome.playback.progress : 0
        rivalProgress: chrome.playback ? chrome.playback.rivalProgress : 0
        systemReducedMotion: RacerEnvironment.systemReducedMotion
        hasRacer: chrome.hasRacer
        racerReducedMotion: chrome.racerReducedMotion
    }

    Connections {
        target: chrome.playback
        ignoreUnknownSignals: true
        function onAnnouncementChanged() {
            if (chrome.playback.hasAnnouncement) Announcer.announce(chrome.playback.announcement.text)
        }
    }

    component CourseChip: Rectangle {
        implicitWidth: courseText.implicitWidth + 28
        implicitHeight: Math.max(chrome.compact ? 32 : 40, courseText.implicitHeight + 8)
        radius: height / 2
        color: Qt.rgba(RacerPalette.night.r, RacerPalette.night.g, RacerPalette.night.b, 0.85)
        objectName: "race.course"
        Accessible.role: Accessible.StaticText
        Accessible.name: chrome.courseName
        RacerText {
            id: courseText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 28)
            text: chrome.courseName
            base: chrome.compact ? 17 : 20
            font.weight: Font.ExtraBold
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(font.pixelSize * 0.75)
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }

    ColumnLayout {
        id: stack
        anchors.fill: parent
        anchors.leftMargin: chrome.compact ? 14 : 24
        anchors.rightMargin: chrome.compact ? 14 : 24
        anchors.topMargin: chrome.compact ? 10 : 18
        anchors.bottomMargin: chrome.compact ? 10 : 18
        spacing: 0

        // Top group.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: chrome.compact ? 8 : 10

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                CourseChip {
                    visible: !chrome.compact
                    Layout.maximumWidth: Math.max(0, stack.width - leadPop.implicitWidth - 14)
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: chrome.compact ? 0 : 4 }
                RacePopIn {
                    id: leadPop
                    key: look.leadText
                    fromScale: 0.85
                    reducedMotion: chrome.reducedMotion
                    Rectangle {
                        objectName: "race.chip"
                        implicitWidth: leadRow.implicitWidth + 32
                        implicitHeight: Math.max(44, leadRow.implicitHeight + 12)
                        radius: height / 2
                        color: look.leadBackground
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, 0.25)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: look.leadText
                        Row {
                            id: leadRow
                            anchors.centerIn: parent
                            spacing: 6
                            RacerSymbol {
                                name: look.leadSymbol
                                pointSize: leadText.font.pixelSize
                                color: look.leadTextColour
                                anchors.verticalCenter: parent.verticalCenter
                                Accessible.ignored: true
                            }
                            RacerText {
                                id: leadText
                                text: look.leadText
                                base: chrome.compact ? 17 : 20
                                maxScale: 1.3
                                font.weight: Font.Black
                                color: look.leadTextColour
                                maximumLineCount: 1
                                anchors.verticalCenter: parent.verticalCenter
                                Accessible.ignored: true
                            }
                        }
                    }
                }
                Item { visible: chrome.compact; Layout.fillWidth: true }
            }

            RacerMiniTrack {
                objectName: "race.progress"
                Layout.fillWidth: true
                Layout.preferredHeight: chrome.compact ? 60 : 64
                theme: chrome.theme
                vehicleID: chrome.vehicleID
                progress: look.progress
                rivalProgress: look.rivalProgress
                Accessible.role: Accessible.ProgressBar
                Accessible.name: look.progressLabel
                Accessible.description: look.progressValue
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                CourseChip {
                    visible: chrome.compact
                    Layout.fillWidth: false
                    Layout.maximumWidth: Math.max(0, stack.width - groundChip.implicitWidth - 8)
                }
                Rectangle {
                    id: groundChip
                    objectName: "race.ground"
                    opacity: look.groundOpacity
                    implicitWidth: groundRow.implicitWidth + 24
                    implicitHeight: Math.max(32, groundRow.implicitHeight + 8)
                    radius: height / 2
                    color: Qt.rgba(RacerPalette.night.r, RacerPalette.night.g, RacerPalette.night.b, 0.8)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: look.groundText
                    Row {
                        id: groundRow
                        anchors.centerIn: parent
                        spacing: 6
                        RacerSymbol {
                            name: look.groundSymbol
                            pointSize: groundText.font.pixelSize
                            color: RacerPalette.cream
                            anchors.verticalCenter: parent.verticalCenter
                            Accessible.ignored: true
                        }
                        RacerText {
                            id: groundText
                            text: look.groundText
                            base: 15
                            font.weight: Font.Bold
                            anchors.verticalCenter: parent.verticalCenter
                            Accessible.ignored: true
                        }
                    }
                }
                Item { Layout.fillWidth: true }
            }
            RacerRaceItemChips {
                Layout.fillWidth: true
                model: chrome.itemsModel
                playback: chrome.playback
                reducedMotion: chrome.reducedMotion
            }
        }

        // Moment group.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: chrome.compact ? 10 : 14
            spacing: 10

            RacePopIn {
                Layout.alignment: Qt.AlignHCenter
                visible: look.showsBanner
                key: look.bannerText
                fromScale: 0.8
                reducedMotion: chrome.reducedMotion
                Rectangle {
                    objectName: "race.banner"
                    implicitWidth: bannerRow.implicitWidth + 40
                    implicitHeight: Math.max(chrome.compact ? 52 : 60, bannerRow.implicitHeight + 12)
                    radius: height / 2
                    color: look.bannerFill
                    border.width: 2
                    border.color: look.bannerBorder
                    Accessible.role: Accessible.StaticText
                    Accessible.name: look.bannerText
                    Row {
                        id: bannerRow
                        anchors.centerIn: parent
                        spacing: 10
                        RaceHalfwayMark {
                            visible: look.bannerIcon === "halfwayMark"
                            width: 26; height: 26
                            tint: chrome.ink
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        RacerSymbol {
                            visible: look.bannerIcon === "flag"
                            name: "flag.checkered"
                            pointSize: bannerText.font.pixelSize
                            color: look.bannerTextColour
                            anchors.verticalCenter: parent.verticalCenter
                            Accessible.ignored: true
                        }
                        RaceZeroMarker {
                            visible: look.bannerIcon === "zeroMarker"
                            size: 30
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        RacerText {
                            id: bannerText
                            text: look.bannerText
                            base: chrome.compact ? 24 : 30
                            maxScale: 1.2
                            font.weight: Font.Black
                            color: look.bannerTextColour
                            maximumLineCount: 1
                            anchors.verticalCenter: parent.verticalCenter
                            Accessible.ignored: true
                        }
                        RacerSymbol {
                            visible: look.bannerFastForward
                            name: "forward.fill"
                            pointSize: bannerText.font.pixelSize
                            color: look.bannerTextColour
                            anchors.verticalCenter: parent.verticalCenter
                            Accessible.ignored: true
                        }
                    }
                }
            }

            RacePopIn {
                id: tauntPop
                Layout.fillWidth: true
                readonly property string taunt: chrome.playback ? chrome.playback.moments.taunt : ""
                visible: taunt !== ""
                key: taunt
                fromScale: 0.8
                reducedMotion: chrome.reducedMotion
                RowLayout {
                    objectName: "race.taunt"
                    width: parent.width
                    spacing: 8
                    Accessible.role: Accessible.StaticText
                    Accessible.name: tauntBubble.Accessible.name
                    Item { Layout.fillWidth: true }
                    RaceZeroMarker { size: chrome.compact ? 40 : 48 }
                    RacerSpeechBubble {
                        id: tauntBubble
                        text: tauntPop.taunt
                        Layout.maximumWidth: chrome.compact ? 250 : 340
                        Layout.preferredWidth: Math.min(implicitWidth, chrome.compact ? 250 : 340)
                    }
                }
            }
        }

        Item { Layout.fillHeight: true }

        RacePopIn {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 10
            visible: look.showsCloseBehind
            key: look.showsCloseBehind
            fromScale: 0.8
            reducedMotion: chrome.reducedMotion
            Rectangle {
                objectName: "race.zeroBehind"
                implicitWidth: behindRow.implicitWidth + 22
                implicitHeight: Math.max(44, behindRow.implicitHeight + 8)
                radius: height / 2
                color: Qt.rgba(RacerPalette.night.r, RacerPalette.night.g, RacerPalette.night.b, 0.88)
                border.width: 2
                border.color: RacerPalette.violet
                Accessible.role: Accessible.StaticText
                Accessible.name: look.closeBehindText
                Row {
                    id: behindRow
                    x: 6
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    RaceZeroMarker { size: 30; anchors.verticalCenter: parent.verticalCenter }
                    RacerText {
                        text: look.closeBehindText
                        base: chrome.compact ? 17 : 19
                        font.weight: Font.ExtraBold
                        maximumLineCount: 1
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.ignored: true
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            RacerSecondaryButton {
                objectName: "race.pause"
                text: look.pauseText
                symbol: look.pauseSymbol
                enabled: look.controlsEnabled
                onClicked: look.paused ? chrome.playback.resume() : chrome.playback.pause()
            }
            Item { Layout.fillWidth: true }
            RacerSecondaryButton {
                objectName: "race.skip"
                text: look.skipText
                symbol: "forward.end.fill"
                enabled: look.controlsEnabled
                Accessible.description: look.skipHint
                onClicked: chrome.playback.skip()
            }
        }
    }

    // Space or Escape pauses the race. The paused panel's default button, "Resume", then holds
    // the focus, so Enter or Space plays on.
    Shortcut {
        sequences: ["Space", StandardKey.Cancel]
        enabled: chrome.visible && chrome.playback !== null && look.controlsEnabled && !look.paused
        onActivated: chrome.playback.pause()
    }
    Connections {
        target: look
        function onChanged() { if (look.paused && !resumeButton.activeFocus) resumeButton.forceActiveFocus(Qt.TabFocusReason) }
    }

    // The countdown numbers, then "GO!".
    RacePopIn {
        anchors.centerIn: parent
        visible: look.showsCountdown
        key: look.countdownText
        fromScale: 1.6
        reducedMotion: chrome.reducedMotion
        Item {
            objectName: "race.countdown"
            implicitWidth: countdownText.implicitWidth
            implicitHeight: countdownText.implicitHeight
            Accessible.role: Accessible.StaticText
            Accessible.name: look.countdownLabel
            RacerText {
                x: 0
                y: 3
                text: countdownText.text
                font: countdownText.font
                color: Qt.rgba(0, 0, 0, 0.6)
                Accessible.ignored: true
            }
            RacerText {
                id: countdownText
                text: look.countdownText
                base: chrome.compact ? 110 : 150
                maxScale: 1.1
                font.weight: Font.Black
                style: Text.Outline
                styleColor: Qt.rgba(chrome.ink.r, chrome.ink.g, chrome.ink.b, 0.9)
                Accessible.ignored: true
            }
        }
    }

    // The paused panel.
    Item {
        anchors.fill: parent
        visible: opacity > 0
        opacity: look.paused ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }

        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.45)
            Accessible.ignored: true
            MouseArea { anchors.fill: parent }
        }
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(420, chrome.width - 48)
            height: panelColumn.implicitHeight + 48
            radius: 26
            color: RacerPalette.panel
            border.width: 1
            border.color: RacerPalette.panelEdge
            ColumnLayout {
                id: panelColumn
                anchors.fill: parent
                anchors.margins: 24
                spacing: 16
                RacerSymbol {
                    Layout.alignment: Qt.AlignHCenter
                    name: "pause.circle.fill"
                    pointSize: 52
                    color: chrome.ink
                    Accessible.ignored: true
                }
                RacerText {
                    objectName: "race.paused"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: look.pausedTitle
                    base: 30
                    font.weight: Font.ExtraBold
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                RacerText {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: look.pausedBody
                    base: 17
                    font.weight: Font.DemiBold
                    color: RacerPalette.mist
                    wrapMode: Text.WordWrap
                }
                RacerSecondaryButton {
                    id: resumeButton
                    objectName: "race.resume"
                    fill: true
                    text: look.resumeText
                    symbol: "play.fill"
                    onClicked: chrome.playback.resume()
                }
                RacerQuietButton {
                    objectName: "race.leave"
                    Layout.alignment: Qt.AlignHCenter
                    text: look.leaveText
                    onClicked: chrome.leaveRace()
                }
            }
        }
    }
}
