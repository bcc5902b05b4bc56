import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI
import RacerUI

// The practice screen: header, choices button, race panel, problem card and keypad (side by
// side or stacked on a wide window, the keypad docked under the scrolling page in the compact
// arrangement), or the card that sends the child to a grown-up when no math is allowed. Keys
// typed on the keyboard and clicked on the keypad reach the same presenter; everything shown
// comes from RacerPracticePresenter.
Item {
    id: view
    property QtObject model: null
    // The home model, for the goal chip.
    property QtObject home: null
    property bool inputEnabled: true
    // While the window shows a notice in `noticeSlot` (the place of the header and the choices
    // button, null in the other arrangements), those two step aside for it, keeping their
    // place so nothing else moves.
    property bool showsNotice: false
    property Item noticeSlot: null
    // A short screen has smaller keys, so the keypad's bottom row stays in a window of the
    // smallest size the game allows ("short" is a reserved word in QML).
    property bool isShort: height > 0 && height < 500
    signal openGrownUps()

    readonly property alias presenter: practice
    readonly property bool compact: RacerEnvironment.compact
    readonly property color ink: RacerPalette.themeInk(practice.theme)
    // How much the regular arrangement grows in a large window.
    readonly property real roomScale: practice.roomScale

    objectName: "practice.screen"

    RacerPracticePresenter {
        id: practice
        model: view.model
        inputEnabled: view.inputEnabled
        compact: RacerEnvironment.compact
        shortScreen: view.isShort
        roomWidth: view.width
        roomHeight: view.height
        systemReducedMotion: RacerEnvironment.systemReducedMotion
    }
    Component.onCompleted: practice.appear()
    Component.onDestruction: practice.disappear()

    // Practice keys from the keyboard while a problem is shown and the popover is closed.
    RacerKeyCapture {
        width: 0
        height: 0
        presenter: practice
        active: practice.keyCaptureActive
        updateKey: practice.captureKey
    }

    Loader {
        anchors.fill: parent
        sourceComponent: practice.arrangement === "regular" ? regular
                       : practice.arrangement === "compact" ? compactArrangement : noChoices
    }

    // The meter-full banner over the top centre while a reward that filled the meter shows.
    Rectangle {
        id: banner
        objectName: "practice.meterFull"
        readonly property bool shown: practice.celebrating
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        z: 2
        width: Math.min(bannerRow.implicitWidth + 44, view.width - 16)
        height: bannerRow.implicitHeight + 28
        radius: height / 2
        color: view.ink
        visible: opacity > 0
        opacity: shown ? 1 : 0
        scale: shown || practice.reducedMotion ? 1 : 0.6
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
        Behavior on scale {
            enabled: !practice.reducedMotion
            SpringAnimation { readonly property var s: RacerKit.spring(0.45, 0.6); spring: s.spring; damping: s.damping; epsilon: 0.01 }
        }
        Accessible.role: Accessible.StaticText
        Accessible.name: practice.meterFullText
        RacerSoftShadow {
            z: -1
            shapeWidth: banner.width
            shapeHeight: banner.height
            cornerRadius: banner.radius
            blurRadius: 18
            color: Qt.rgba(view.ink.r, view.ink.g, view.ink.b, 0.6)
            x: -margin
            y: -margin
            width: implicitWidth
            height: implicitHeight
        }
        Row {
            id: bannerRow
            anchors.centerIn: parent
            spacing: 8
            RacerSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: practice.meterFullSymbol
                pointSize: bannerText.font.pixelSize
                color: RacerPalette.night
            }
            RacerText {
                id: bannerText
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, view.width - 16 - 44 - 8 - font.pixelSize)
                text: practice.meterFullText
                base: view.compact ? 20 : 24
                font.weight: Font.Black
                color: RacerPalette.night
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(font.pixelSize * 0.6)
                elide: Text.ElideRight
            }
        }
    }

    // The scrolling page: padded, at most 1100 wide (more in a large window) and centred. It
    // keeps the control the keys reach in view, and the feedback on an answer: in a short
    // window that line stands below the fold, where a child typing answers would never see it.
    component Page: Flickable {
        id: page
        default property alias content: stack.data
        function reveal(line) { follower.reveal(line) }
        FocusFollower { id: follower; area: page }
        contentWidth: width
        contentHeight: stack.implicitHeight + 2 * stack.y
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: RacerScrollBar {}
        ColumnLayout {
            id: stack
            readonly property real inset: RacerEnvironment.compact ? 16 : 28
            x: Math.max(inset, (page.width - width) / 2)
            y: RacerEnvironment.compact ? 10 : 20
            width: Math.min(1100 * view.roomScale, page.width - 2 * inset)
            spacing: RacerEnvironment.compact ? 10 : 16 * view.roomScale
        }
    }

    Component {
        id: regular
        Page {
            id: regularPage
            Item {
                Layout.fillWidth: true
                implicitHeight: top.implicitHeight
                ColumnLayout {
                    id: top
                    width: parent.width
                    spacing: 16 * view.roomScale
                    opacity: view.showsNotice ? 0 : 1
                    enabled: !view.showsNotice
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                    RacerPracticeHeader { Layout.fillWidth: true; presenter: practice }
                    RacerPracticeChoicesButton {
                        visible: practice.showsChoicesButton
                        Layout.maximumWidth: parent.width
                        presenter: practice
                    }
                }
                Item {
                    id: slot
                    objectName: "practice.noticeSlot"
                    anchors.fill: parent
                    Component.onCompleted: view.noticeSlot = slot
                    Component.onDestruction: if (view.noticeSlot === slot) view.noticeSlot = null
                }
            }
            RacerPracticeRacePanel { Layout.fillWidth: true; presenter: practice }
            RacerCockpitLayout {
                Layout.fillWidth: true
                spacing: 24 * view.roomScale
                problemMinimumWidth: problemCard.minimumWidth
                keypadMaximumWidth: 440 * view.roomScale
                ColumnLayout {
                    spacing: 16 * view.roomScale
                    RacerPracticeProblemCard {
                        id: problemCard
                        Layout.fillWidth: true
                        presenter: practice
                        onFeedbackShown: (lines) => regularPage.reveal(lines)
                    }
                    RacerGoalChip { model: view.home; chipID: "practice.goal"; Layout.fillWidth: true }
                }
                RacerPracticeKeypad { presenter: practice }
            }
        }
    }

    Component {
        id: compactArrangement
        ColumnLayout {
            spacing: 0
            Page {
                id: compactPage
                Layout.fillWidth: true
                Layout.fillHeight: true
                RacerPracticeChoicesButton {
                    visible: practice.showsChoicesButton
                    Layout.maximumWidth: parent.width
                    presenter: practice
                }
                RacerPracticeRacePanel { Layout.fillWidth: true; presenter: practice }
                RacerPracticeProblemCard {
                    Layout.fillWidth: true
                    presenter: practice
                    onFeedbackShown: (lines) => compactPage.reveal(lines)
                }
                RacerGoalChip { model: view.home; chipID: "practice.goal"; Layout.fillWidth: true }
            }
            // The keypad docked under the page, on the night colour with a shadow above it.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: dockedKeypad.implicitHeight + 18
                color: RacerPalette.night
                Rectangle {
                    anchors.bottom: parent.top
                    width: parent.width
                    height: 8
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.4) }
                    }
                }
                RacerPracticeKeypad {
                    id: dockedKeypad
                    presenter: practice
                    x: 16
                    y: 8
                    width: parent.width - 32
                }
            }
        }
    }

    Component {
        id: noChoices
        Page {
            RacerPracticeHeader { Layout.fillWidth: true; presenter: practice }
            RacerCard {
                RacerText {
                    objectName: "practice.noChoices"
                    Layout.fillWidth: true
                    text: "Ask a grown-up to turn on your math"
                    base: 22
                    font.weight: Font.Bold
                    wrapMode: Text.WordWrap
                    leftPadding: noChoicesSymbol.width + 8
                    RacerSymbol {
                        id: noChoicesSymbol
                        name: "gearshape.fill"
                        pointSize: parent.font.pixelSize
                        color: RacerPalette.cream
                        y: (parent.font.pixelSize * 1.2 - height) / 2
                    }
                }
                RacerText {
                    Layout.fillWidth: true
                    text: "Your math is turned off right now. A grown-up can turn it back on."
                    wrapMode: Text.WordWrap
                }
                RacerText {
                    Layout.fillWidth: true
                    visible: practice.showsSavedProblemNote
                    text: "Your unfinished problem is saved for later."
                    color: RacerPalette.mist
                    wrapMode: Text.WordWrap
                }
                RacerHeroButton {
                    objectName: "practice.adult"
                    text: "Open Grown-ups"
                    symbol: "gearshape.fill"
                    onClicked: view.openGrownUps()
                }
            }
        }
    }
}
