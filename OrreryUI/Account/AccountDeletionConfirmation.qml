import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI

// The question before the account is deleted, shown while the host's `isPresented` holds
// (the same flag as the account section's `confirmsDeletion`). Only "Delete Account" starts
// the deletion; Cancel, Escape or closing it otherwise change nothing. Closing writes
// `isPresented` back to false, so a host keeps its flag both ways with a Binding element
// (`Binding on isPresented { value: flag }`) and `onIsPresentedChanged`.
Dialog {
    id: dialog

    property QtObject model: null
    property bool isPresented: false
    readonly property alias presenter: presenter

    objectName: "account.deleteConfirmation"
    parent: Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    // At most 420 points, and 12 points clear of each side of the window; worked out only
    // while shown, so a window resized while it is closed does not lay it out again.
    width: visible && parent ? Math.max(240, Math.min(420, parent.width - 24)) : 420
    padding: 20
    topPadding: 12
    modal: true
    closePolicy: Popup.CloseOnEscape
    title: presenter.title

    onIsPresentedChanged: isPresented ? open() : close()
    onClosed: isPresented = false
    onOpened: cancelButton.forceActiveFocus(Qt.TabFocusReason)
    Component.onCompleted: if (isPresented) open()

    AccountDeletionPresenter {
        id: presenter
        model: dialog.model
    }

    header: Label {
        objectName: "account.deleteConfirmation.title"
        width: dialog.width
        text: dialog.title
        wrapMode: Text.Wrap
        padding: 20
        bottomPadding: 0
        font: OrreryUIEnvironment.font("headline")
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    contentItem: Label {
        objectName: "account.deleteConfirmation.message"
        width: dialog.availableWidth
        text: presenter.message
        wrapMode: Text.Wrap
        font: OrreryUIEnvironment.font("body")
        Accessible.name: text
    }

    footer: DialogButtonBox {
        padding: 14
        Button {
            id: cancelButton
            objectName: "account.deleteConfirmation.cancel"
            text: presenter.cancelTitle
            font: OrreryUIEnvironment.font("body")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            Accessible.name: text
        }
        Button {
            objectName: "account.deleteConfirmation.delete"
            text: presenter.deleteTitle
            font: OrreryUIEnvironment.font("body")
            palette.buttonText: OrreryUIEnvironment.alertColor
            DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
            Accessible.name: text
            onClicked: {
                presenter.confirm()
                dialog.close()
            }
        }
    }
}
