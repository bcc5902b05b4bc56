import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import RacerUI

// The question before every grown-up grant: a number written in words, typed in digits.
// Continue (or Return) answers; a wrong answer brings a new number; Cancel and Escape give up.
// Keyboard only works, and a screen reader reads the question, the field and the buttons.
Popup {
    id: question
    objectName: "grownups.question"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(520, parent ? parent.width - 40 : 520)
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    // The window stays in view behind, dimmed.
    Overlay.modal: Rectangle { color: "#99060b14" }
    visible: RacerRoot.challengeOpen
    z: 100
    padding: 24
    onOpened: {
        answer.text = ""
        answer.forceActiveFocus()
    }

    background: Rectangle { color: RacerPalette.card; radius: 16; border.color: RacerPalette.gold; border.width: 2 }

    function submit() {
        if (!RacerRoot.submitChallenge(answer.text) && RacerRoot.challengeWrong) {
            answer.text = ""
            Announcer.announce(qsTr("That was not the number. Here is a new one: %1").arg(RacerRoot.challengeQuestion))
        }
    }

    contentItem: ColumnLayout {
        Accessible.role: Accessible.Dialog
        Accessible.name: heading.text
        spacing: 12
        Keys.onEscapePressed: RacerRoot.cancelChallenge()
        RacerText {
            id: heading
            Layout.fillWidth: true
            text: qsTr("For grown-ups")
            base: 24
            font.bold: true
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        RacerText {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("Type this number in digits:")
        }
        RacerText {
            objectName: "grownups.question.words"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: RacerRoot.challengeQuestion
            base: 22
            font.bold: true
            color: RacerPalette.gold
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        RacerText {
            objectName: "grownups.question.wrong"
            Layout.fillWidth: true
            visible: RacerRoot.challengeWrong
            wrapMode: Text.WordWrap
            text: qsTr("That was not the number. Here is a new one.")
            color: RacerPalette.goldLight
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        TextField {
            id: answer
            objectName: "grownups.question.answer"
            Layout.fillWidth: true
            placeholderText: qsTr("Number in digits")
            inputMethodHints: Qt.ImhDigitsOnly
            font.family: "Quicksand"
            font.pixelSize: 20
            color: RacerPalette.night
            selectedTextColor: RacerPalette.night
            placeholderTextColor: RacerPalette.edge
            background: Rectangle { radius: 10; color: RacerPalette.cream }
            Accessible.name: qsTr("The number in digits")
            Accessible.description: RacerRoot.challengeQuestion
            onAccepted: question.submit()
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 12
            RacerQuietButton {
                objectName: "grownups.question.cancel"
                text: qsTr("Cancel")
                Accessible.name: text
                onClicked: RacerRoot.cancelChallenge()
                Keys.onEscapePressed: RacerRoot.cancelChallenge()
            }
            RacerActionButton {
                objectName: "grownups.question.continue"
                text: qsTr("Continue")
                primary: true
                Accessible.name: text
                onClicked: question.submit()
            }
        }
    }
}
