import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import RacerUI

// A question of the Grown-ups area over whatever page is open: its title, its message, and
// Cancel and the action, in the order given. Cancel and Escape only close it.
Popup {
    id: question
    property bool open: false
    property string title: ""
    property string message: ""
    property string actionText: ""
    property string actionID: ""
    property string cancelID: ""
    // The action's button comes before Cancel (a confirmation dialog) or after it (an alert).
    property bool actionFirst: false
    // The action erases something (Delete, Sign out): it is drawn in the alert red.
    property bool destructive: false
    signal confirmed()
    signal cancelled()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(500, parent ? parent.width - 40 : 500)
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    // The window stays in view behind, dimmed.
    Overlay.modal: Rectangle { color: "#99060b14" }
    visible: open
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
        Accessible.name: question.title
        Accessible.description: question.message
        spacing: 14
        Keys.onEscapePressed: question.cancelled()
        RacerText {
            objectName: question.objectName !== "" ? question.objectName + ".title" : ""
            Layout.fillWidth: true
            text: question.title
            textFormat: Text.PlainText
            base: 22
            font.bold: true
            wrapMode: Text.WordWrap
        }
        RacerText {
            Layout.fillWidth: true
            text: question.message
            wrapMode: Text.WordWrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 12
            layoutDirection: question.actionFirst ? Qt.RightToLeft : Qt.LeftToRight
            RacerQuietButton {
                id: cancel
                objectName: question.cancelID
                text: qsTr("Cancel")
                onClicked: question.cancelled()
                Keys.onEscapePressed: question.cancelled()
            }
            RacerActionButton {
                objectName: question.actionID
                text: question.actionText
                primary: false
                destructive: question.destructive
                onClicked: question.confirmed()
            }
        }
    }
}
