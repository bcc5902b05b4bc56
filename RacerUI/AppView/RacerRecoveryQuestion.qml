import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import RacerUI

// "Open the last local backup?", asked from the recovery screen. Recovering asks the grown-up
// question next; Cancel and Escape change nothing.
Popup {
    id: question
    objectName: "recovery.question"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(500, parent ? parent.width - 40 : 500)
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    // The window stays in view behind, dimmed.
    Overlay.modal: Rectangle { color: "#99060b14" }
    visible: RacerRoot.confirmEmergencyRecovery
    z: 60
    padding: 24
    // Cancel takes the focus with its ring showing, so Enter answers the safe way.
    onOpened: {
        cancel.forceActiveFocus(Qt.TabFocusReason)
        // Open again, the button may still hold the focus, with the reason it had then.
        cancel.focusReason = Qt.TabFocusReason
    }

    background: Rectangle { color: RacerPalette.card; radius: 16; border.color: RacerPalette.edge }

    contentItem: ColumnLayout {
        Accessible.role: Accessible.Dialog
        Accessible.name: title.text
        spacing: 14
        Keys.onEscapePressed: RacerRoot.cancelRecovery()
        RacerText {
            id: title
            Layout.fillWidth: true
            text: qsTr("Open the last local backup?")
            base: 22
            font.bold: true
            wrapMode: Text.WordWrap
        }
        RacerText {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("Recovery opens a separate copy. The original save remains on this device. Check the recovered profiles before continuing.")
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 12
            RacerQuietButton {
                id: cancel
                objectName: "recovery.cancel"
                text: qsTr("Cancel")
                onClicked: RacerRoot.cancelRecovery()
                Keys.onEscapePressed: RacerRoot.cancelRecovery()
            }
            RacerActionButton {
                objectName: "recovery.confirm"
                text: qsTr("Recover local backup")
                primary: true
                onClicked: RacerRoot.confirmRecovery()
            }
        }
    }
}
