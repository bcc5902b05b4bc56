// A host's pane for the tests: the anchor reader, the account section with its question, the
// notice and the support form over host-owned values; `sends` counts Send.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI

ApplicationWindow {
    id: window
    width: 520; height: 900
    visible: true
    property QtObject account: null
    property bool confirmsDeletion: false
    property string description: ""
    property string email: ""
    property bool sending: false
    property var message: undefined
    property int sends: 0

    PresentationAnchorReader { id: reader; objectName: "reader" }

    ColumnLayout {
        id: pane
        objectName: "pane"
        x: 12; y: 12
        width: window.width - 24
        spacing: 16
        AccountSection {
            Layout.fillWidth: true
            model: window.account
            anchor: reader.anchor
            offlineHint: "Connect to the internet to sign in."
            confirmsDeletion: window.confirmsDeletion
            onConfirmsDeletionChanged: window.confirmsDeletion = confirmsDeletion
        }
        NoticeSection {
            Layout.fillWidth: true
            model: window.account
        }
        SupportSection {
            Layout.fillWidth: true
            model: window.account
            description: window.description
            onDescriptionChanged: window.description = description
            email: window.email
            onEmailChanged: window.email = email
            isSending: window.sending
            message: window.message
            explanation: "Your description and the app's recent logs go to support."
            onSend: window.sends += 1
        }
    }

    // Both ways: the question writes the flag back when it closes, and a Binding element
    // (unlike a plain binding) still follows the flag after that write.
    AccountDeletionConfirmation {
        model: window.account
        onIsPresentedChanged: window.confirmsDeletion = isPresented
        Binding on isPresented { value: window.confirmsDeletion }
    }
}
