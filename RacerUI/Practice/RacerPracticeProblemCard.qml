import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// The problem card: the problem line and the answer row while a problem is shown, else the
// stalled notice or the loading indicator; then the feedback line with its reward sentence.
// In the compact arrangement the streak chip sits at its top-trailing corner.
Rectangle {
    id: card
    required property RacerPracticePresenter presenter
    readonly property bool compact: RacerEnvironment.compact
    readonly property color ink: RacerPalette.themeInk(presenter.theme)
    // The regular arrangement's scale in a large window (1 in the compact one).
    readonly property real grow: presenter.roomScale
    readonly property real padding: compact ? 14 : 22 * grow
    // The narrowest the card may be: its answer row and padding.
    readonly property real minimumWidth: answerRow.implicitWidth + 2 * padding
    // The feedback line and its reward sentence as shown, and a signal each time they come up
    // anew, so a page that scrolls can keep them in view.
    readonly property string shownFeedback: presenter.hasFeedback
        ? presenter.feedbackText + "\n" + (presenter.hasRewardLine ? presenter.rewardLine : "") : ""
    signal feedbackShown(Item lines)
    onShownFeedbackChanged: if (shownFeedback !== "") feedbackShown(feedbackLines)

    implicitHeight: stack.implicitHeight + 2 * padding
    radius: 24
    color: RacerPalette.card

    ColumnLayout {
        id: stack
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: card.compact ? 10 : 14 * card.grow

        RacerText {
            objectName: "practice.problem"
            visible: card.presenter.cardState === "problem"
            Layout.fillWidth: true
            Layout.leftMargin: card.presenter.problemLinePadding
            Layout.rightMargin: card.presenter.problemLinePadding
            text: card.presenter.problemLine
            base: card.compact ? 46 : 62 * card.grow
            maxScale: 1.25
            font.weight: Font.ExtraBold
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(font.pixelSize / 2)
            Accessible.role: Accessible.StaticText
            Accessible.name: card.presenter.problemAccessibilityLabel
        }

        RowLayout {
            id: answerRow
            visible: card.presenter.cardState === "problem"
            Layout.alignment: Qt.AlignHCenter
            spacing: 12 * card.grow

            Rectangle {
                id: answerField
                objectName: "practice.answer"
                readonly property string text: card.presenter.answerText
                implicitWidth: Math.max(card.compact ? 140 : 190 * card.grow, answerText.implicitWidth) + 32 * card.grow
                implicitHeight: Math.max(card.compact ? 62 : 84 * card.grow, answerText.implicitHeight)
                radius: 18
                color: RacerPalette.night
                border.color: card.ink
                border.width: card.presenter.answerBorderWidth
                Accessible.role: Accessible.StaticText
                Accessible.name: "Your answer"
                Accessible.description: card.presenter.answerAccessibilityValue
                RacerText {
                    id: answerText
                    anchors.centerIn: parent
                    text: answerField.text
                    base: card.compact ? 42 : 56 * card.grow
                    maxScale: 1.25
                    font.weight: Font.ExtraBold
                    color: card.presenter.answerIsPlaceholder ? RacerPalette.mist : RacerPalette.cream
                    Accessible.ignored: true
                }
            }

            T.AbstractButton {
                id: showAnswer
                objectName: "practice.showAnswer"
                readonly property var look: RacerKit.buttonLook("quiet", card.compact, enabled, pressed, false,
                                                                card.presenter.theme)
                enabled: card.presenter.showAnswerEnabled
                // Tab reaches it; a click leaves the focus with the typed answer.
                focusPolicy: Qt.TabFocus
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                opacity: look.opacity
                scale: look.scale
                implicitWidth: Math.max(64 * card.grow, hintColumn.implicitWidth + 8)
                implicitHeight: Math.max(56 * card.grow, hintColumn.implicitHeight + 8)
                Accessible.role: Accessible.Button
                Accessible.name: "Show answer"
                onClicked: card.presenter.showAnswer()
                RacerFocusRing { target: showAnswer; cornerRadius: 14 }
                contentItem: Item {
                    Column {
                        id: hintColumn
                        anchors.centerIn: parent
                        spacing: 2
                        RacerSymbol {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: "lightbulb.fill"
                            pointSize: 20 * card.grow
                            color: showAnswer.look.foreground
                            Accessible.ignored: true
                        }
                        RacerText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "Show answer"
                            base: 13 * card.grow
                            font.weight: Font.Bold
                            color: showAnswer.look.foreground
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }

        ColumnLayout {
            visible: card.presenter.cardState === "stalled"
            Layout.fillWidth: true
            Layout.preferredWidth: stack.width
            Layout.minimumHeight: 120
            spacing: 12
            RowLayout {
                objectName: "practice.stalled"
                Layout.alignment: Qt.AlignHCenter
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: stalledText.text
                RacerSymbol {
                    id: stalledSymbol
                    Layout.alignment: Qt.AlignTop
                    name: "arrow.clockwise.circle.fill"
                    pointSize: stalledText.font.pixelSize * 1.2
                    color: RacerPalette.cream
                    Accessible.ignored: true
                }
                RacerText {
                    id: stalledText
                    Layout.preferredWidth: Math.min(implicitWidth, stack.width - stalledSymbol.implicitWidth - 8)
                    text: "Your next problem didn't load. Your coins are safe."
                    base: 18 * card.grow
                    font.weight: Font.ExtraBold
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.ignored: true
                }
            }
            RacerSecondaryButton {
                objectName: "practice.retry"
                Layout.alignment: Qt.AlignHCenter
                text: "Try again"
                symbol: "arrow.clockwise"
                focusPolicy: Qt.TabFocus
                onClicked: card.presenter.retry()
            }
        }

        RacerSpinner {
            objectName: "practice.loading"
            visible: card.presenter.cardState === "loading"
            running: visible
            Layout.alignment: Qt.AlignHCenter
            Layout.minimumHeight: 120
            implicitWidth: 48
            implicitHeight: 48
            Accessible.name: "Getting your next problem"
        }

        ColumnLayout {
            id: feedbackLines
            visible: card.presenter.hasFeedback
            Layout.fillWidth: true
            Layout.preferredWidth: stack.width
            spacing: 6
            opacity: visible ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 8
                readonly property color tone: card.presenter.feedbackEditionInk ? card.ink : RacerPalette.cream
                RacerSymbol {
                    id: feedbackSymbol
                    name: card.presenter.feedbackSymbol
                    pointSize: feedbackText.font.pixelSize * 1.2
                    color: parent.tone
                    Layout.alignment: Qt.AlignTop
                    Accessible.ignored: true
                }
                RacerText {
                    id: feedbackText
                    objectName: "practice.feedback"
                    Layout.preferredWidth: Math.min(implicitWidth, stack.width - feedbackSymbol.implicitWidth - 8)
                    text: card.presenter.feedbackText
                    textFormat: Text.PlainText
                    base: card.compact ? 18 : 20 * card.grow
                    font.weight: Font.ExtraBold
                    color: parent.tone
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                }
            }
            RacerText {
                objectName: "practice.reward"
                visible: card.presenter.hasRewardLine
                Layout.fillWidth: true
                text: card.presenter.rewardLine
                textFormat: Text.PlainText
                base: 17 * card.grow
                font.weight: Font.Bold
                color: RacerPalette.gold
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }

    // The compact arrangement has no header row: the streak chip rides on the card.
    RacerChip {
        objectName: "practice.streak"
        visible: card.compact && card.presenter.showsStreakChip
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        tint: card.ink
        symbol: "flame.fill"
        text: card.presenter.streakText
        Accessible.name: card.presenter.streakAccessibilityLabel
    }
}
