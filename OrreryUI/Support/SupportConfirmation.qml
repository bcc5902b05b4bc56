import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI

// A question over a support screen: its title, an optional message and two buttons, the
// first a safe choice and the second the destructive one when `destructive` says so. Escape
// or a click outside closes it and chooses nothing.
Dialog {
    id: dialog

    property string message
    property string firstText
    property string firstObjectName
    property string secondText
    property string secondObjectName
    property bool destructive: true

    signal first()
    signal second()

    parent: Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: visible && parent ? Math.max(240, Math.min(420, parent.width - 24)) : 420
    padding: 20
    topPadding: 12
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onOpened: firstButton.forceActiveFocus(Qt.TabFocusReason)

    header: Label {
        width: dialog.width
        text: dialog.title
        wrapMode: Text.Wrap
        padding: 20
        bottomPadding: 0
        font: OrreryUIEnvironment.font("headline")
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    contentItem: ColumnLayout {
        spacing: 16
        Label {
            textFormat: Text.PlainText
            visible: dialog.message.length > 0
            Layout.fillWidth: true
            text: dialog.message
            wrapMode: Text.Wrap
            font: OrreryUIEnvironment.font("body")
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Item { Layout.fillWidth: true }
            KeyButton {
                id: firstButton
                objectName: dialog.firstObjectName
                text: dialog.firstText
                font: OrreryUIEnvironment.font("body")
                Accessible.name: text
                onClicked: {
                    dialog.close()
                    dialog.first()
                }
            }
            KeyButton {
                objectName: dialog.secondObjectName
                text: dialog.secondText
                font: OrreryUIEnvironment.font("body")
                palette.buttonText: dialog.destructive ? OrreryUIEnvironment.alertColor : dialog.palette.buttonText
                Accessible.name: text
                onClicked: {
                    dialog.close()
                    dialog.second()
                }
            }
        }
    }
}
