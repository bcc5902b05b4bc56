import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import RacerUI

// One alert: a title, the message as given and OK. Shown while `message` is not empty; OK and
// Escape acknowledge it.
Popup {
    id: alert
    property string title: ""
    property string message: ""
    signal acknowledged()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, parent ? parent.width - 40 : 440)
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    // The window stays in view behind, dimmed.
    Overlay.modal: Rectangle { color: "#99060b14" }
    visible: message !== ""
    z: 50
    padding: 24
    // OK takes the focus with its ring showing, so Enter acknowledges.
    onOpened: {
        ok.forceActiveFocus(Qt.TabFocusReason)
        // Open again, the button may still hold the focus, with the reason it had then.
        ok.focusReason = Qt.TabFocusReason
    }

    background: Rectangle { color: RacerPalette.card; radius: 16; border.color: RacerPalette.edge }

    contentItem: ColumnLayout {
        Accessible.role: Accessible.AlertMessage
        Accessible.name: alert.title
        Accessible.description: alert.message
        spacing: 14
        Keys.onEscapePressed: alert.acknowledged()
        RacerText {
            Layout.fillWidth: true
            text: alert.title
            base: 22
            font.bold: true
            wrapMode: Text.WordWrap
        }
        RacerText {
            objectName: "alert.message"
            Layout.fillWidth: true
            text: alert.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
        }
        RacerActionButton {
            id: ok
            objectName: "alert.ok"
            Layout.alignment: Qt.AlignRight
            text: qsTr("OK")
            primary: true
            onClicked: alert.acknowledged()
            Keys.onReturnPressed: alert.acknowledged()
            Keys.onEscapePressed: alert.acknowledged()
        }
    }
}
