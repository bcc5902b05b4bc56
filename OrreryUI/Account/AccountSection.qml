import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI

// The account section of the shared account pane: the state of the optional account and its
// actions, as the presenter decides. The host owns `confirmsDeletion` (the question is an
// AccountDeletionConfirmation bound to it) and `offlineHint`, and gives the window the
// browser sign-in is anchored at.
AccountPaneSection {
    id: section

    property QtObject model: null
    property QtObject anchor: null
    property alias offlineHint: presenter.offlineHint
    property alias confirmsDeletion: presenter.confirmsDeletion
    readonly property alias presenter: presenter

    objectName: "account.section"
    header: presenter.header

    AccountSectionPresenter {
        id: presenter
        model: section.model
    }

    SystemPalette { id: colours }

    component TextRow: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        color: colours.text
        wrapMode: Text.Wrap
        font: OrreryUIEnvironment.font("body")
        Accessible.name: text
    }

    TextRow {
        objectName: "account.optional"
        text: presenter.optionalText
    }
    TextRow {
        objectName: "account.name"
        visible: presenter.showsName
        text: presenter.name
    }
    TextRow {
        objectName: "account.email"
        visible: presenter.showsEmail
        text: presenter.email
    }
    TextRow {
        objectName: "account.sessionExpired"
        visible: presenter.showsSessionExpired
        text: presenter.sessionExpiredText
    }
    TextRow {
        objectName: "account.offline"
        visible: presenter.showsOffline
        text: presenter.offlineText
        color: colours.placeholderText
    }
    TextRow {
        objectName: "account.unavailable"
        visible: presenter.showsUnavailable
        text: presenter.unavailableText
    }

    SignInWithAppleControl {
        Layout.fillWidth: true
        visible: presenter.showsSignIn
        model: section.model
        anchor: section.anchor
    }

    Flow {
        Layout.fillWidth: true
        visible: presenter.showsSignOut
        spacing: 10
        Button {
            objectName: "account.signOut"
            text: presenter.signOutTitle
            enabled: presenter.signOutEnabled
            font: OrreryUIEnvironment.font("body")
            Accessible.name: text
            onClicked: presenter.signOut()
        }
        Button {
            objectName: "account.delete"
            visible: presenter.showsDelete
            text: presenter.deleteTitle
            enabled: presenter.deleteEnabled
            font: OrreryUIEnvironment.font("body")
            // Faded while it can't be pressed (busy, offline), as the other buttons are. The
            // colour is given for every state: a colour given to all of a palette's groups
            // replaces the one given to its disabled group.
            palette.buttonText: enabled ? OrreryUIEnvironment.alertColor : OrreryUIEnvironment.disabledAlertColor
            Accessible.name: text
            onClicked: presenter.requestDeletion()
        }
    }

    RowLayout {
        objectName: "account.working"
        Layout.fillWidth: true
        visible: presenter.showsWorking
        spacing: 8
        BusyIndicator {
            running: parent.visible
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
            Accessible.ignored: true
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: presenter.workingTitle
            color: colours.text
            wrapMode: Text.Wrap
            font: OrreryUIEnvironment.font("body")
            Accessible.name: text
        }
    }
}
