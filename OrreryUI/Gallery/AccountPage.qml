import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI

// The account pane's pieces as a host would place them: the account section with its
// question and the notice ("account"), or the support form ("support") over sample values.
ScrollView {
    id: page

    property string pageName: "account"
    property QtObject account: null
    property string state: ""
    property bool confirmsDeletion: false

    contentWidth: availableWidth

    PresentationAnchorReader { id: reader }

    ColumnLayout {
        x: 24
        y: 24
        width: Math.min(520, page.availableWidth - 48)
        spacing: 20

        AccountSection {
            Layout.fillWidth: true
            visible: page.pageName !== "support"
            model: page.account
            anchor: reader.anchor
            offlineHint: "Connect to the internet to sign in."
            confirmsDeletion: page.confirmsDeletion
            onConfirmsDeletionChanged: page.confirmsDeletion = confirmsDeletion
        }

        NoticeSection {
            Layout.fillWidth: true
            model: page.account
        }

        SupportSection {
            Layout.fillWidth: true
            visible: page.pageName === "support"
            model: page.account
            description: page.state === "empty" ? "" : "The garage froze after I bought the blue paint, and the race would not start."
            email: page.state === "empty" ? "" : "family@example.com"
            isSending: page.state === "sending"
            message: page.state === "message" ? "Sent to support. Reference DX-4821-KQ." : undefined
            explanation: "Your description, this device's details and the app's recent logs go to support. Nothing is sent until you press Send."
        }

        Item { Layout.preferredHeight: 24 }
    }

    AccountDeletionConfirmation {
        model: page.account
        onIsPresentedChanged: page.confirmsDeletion = isPresented
        Binding on isPresented { value: page.confirmsDeletion }
    }
}
