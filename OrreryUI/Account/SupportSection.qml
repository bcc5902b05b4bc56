import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI

// The support section of the shared account pane: a form over the host's values while the
// service takes diagnostic reports (what happened, a reply address, the host's explanation,
// Send and the host's result line), the unavailable sentence otherwise, and the device line
// last. The host owns `description` and `email`, sets `isSending`, `isBlocked` and
// `message` around its work, and sends on `send`.
AccountPaneSection {
    id: section

    property QtObject model: null
    property alias description: presenter.description
    property string email
    property alias isSending: presenter.isSending
    property alias isBlocked: presenter.isBlocked
    property alias message: presenter.message
    property string explanation
    readonly property alias presenter: presenter

    signal send()

    objectName: "account.support"
    header: presenter.header

    SupportSectionPresenter {
        id: presenter
        model: section.model
    }

    SystemPalette { id: colours }

    ParagraphEditor {
        objectName: "account.support.description"
        Layout.fillWidth: true
        Layout.fillHeight: false
        visible: presenter.showsForm
        prompt: presenter.descriptionPrompt
        text: presenter.description
        minimumLines: 3
        maximumLines: 6
        Accessible.name: presenter.descriptionPrompt
        onEdited: text => presenter.description = text
    }

    TextField {
        objectName: "account.support.email"
        Layout.fillWidth: true
        visible: presenter.showsForm
        placeholderText: presenter.emailPrompt
        text: section.email
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        font: OrreryUIEnvironment.font("body")
        // Selected text in the window colour: the highlighted-text colour is light, for list rows.
        selectedTextColor: palette.window
        Accessible.name: presenter.emailPrompt
        onTextEdited: section.email = text
    }

    Label {
        textFormat: Text.PlainText
        objectName: "account.support.explanation"
        Layout.fillWidth: true
        visible: presenter.showsForm
        text: section.explanation
        color: colours.text
        wrapMode: Text.Wrap
        font: OrreryUIEnvironment.font("footnote")
        Accessible.name: text
    }

    Button {
        objectName: "account.support.send"
        visible: presenter.showsForm
        text: presenter.sendTitle
        enabled: presenter.sendEnabled
        highlighted: true
        font: OrreryUIEnvironment.font("body")
        Accessible.name: text
        onClicked: section.send()
    }

    Label {
        textFormat: Text.PlainText
        objectName: "account.support.message"
        Layout.fillWidth: true
        visible: presenter.showsMessage
        text: presenter.messageText
        color: colours.text
        wrapMode: Text.Wrap
        font: OrreryUIEnvironment.font("footnote")
        Accessible.name: text
    }

    Label {
        textFormat: Text.PlainText
        objectName: "account.support.unavailable"
        Layout.fillWidth: true
        visible: !presenter.showsForm
        text: presenter.unavailableText
        color: colours.text
        wrapMode: Text.Wrap
        font: OrreryUIEnvironment.font("body")
        Accessible.name: text
    }

    Label {
        textFormat: Text.PlainText
        objectName: "account.support.device"
        Layout.fillWidth: true
        text: presenter.deviceLine
        wrapMode: Text.Wrap
        color: colours.placeholderText
        font: OrreryUIEnvironment.font("footnote")
        Accessible.name: text
    }
}
