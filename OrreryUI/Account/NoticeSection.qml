import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI

// The account model's notice: nothing without one; otherwise its title as the header, its
// text, and "Dismiss Message", which clears it.
AccountPaneSection {
    id: section

    property QtObject model: null
    readonly property alias presenter: presenter

    objectName: "account.notice"
    visible: presenter.shown
    header: presenter.title

    NoticeSectionPresenter {
        id: presenter
        model: section.model
    }

    SystemPalette { id: colours }

    Label {
        textFormat: Text.PlainText
        objectName: "account.notice.text"
        Layout.fillWidth: true
        text: presenter.text
        color: colours.text
        wrapMode: Text.Wrap
        font: OrreryUIEnvironment.font("body")
        Accessible.name: text
    }

    Button {
        objectName: "account.notice.dismiss"
        text: presenter.dismissTitle
        font: OrreryUIEnvironment.font("body")
        Accessible.name: text
        onClicked: presenter.dismiss()
    }
}
