import QtQuick
import QtQuick.Controls
import OrreryUI

// The sign-in button: a plain button for a build distributed directly, otherwise the drawn
// one, white on the dark scheme and black on the light one, at most 280 points wide and 44
// high; a change of scheme builds it anew. Either starts the browser sign-in anchored at
// `anchor`, the window a PresentationAnchorReader reports.
Item {
    id: control

    property QtObject model: null
    property QtObject anchor: null
    readonly property alias presenter: presenter
    readonly property Item button: loader.item

    objectName: "account.signIn"
    implicitWidth: loader.item ? loader.item.implicitWidth : 0
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    SignInControlPresenter {
        id: presenter
        model: control.model
        anchor: control.anchor
        darkScheme: OrreryUIEnvironment.darkScheme
    }

    Loader {
        id: loader
        sourceComponent: presenter.look === "plain" ? plainButton
                         : presenter.look === "white" ? whiteButton : blackButton
    }

    Component {
        id: plainButton
        Button {
            objectName: "account.signIn.button"
            readonly property string look: "plain"
            text: presenter.title
            enabled: presenter.enabled
            font: OrreryUIEnvironment.font("body")
            Accessible.name: text
            onClicked: presenter.signIn()
        }
    }

    component DrawnButton: Button {
        id: drawn
        property bool white: false
        readonly property string look: white ? "white" : "black"
        readonly property color ink: white ? "#000000" : "#ffffff"
        objectName: "account.signIn.button"
        text: presenter.title
        enabled: presenter.enabled
        implicitWidth: 280
        implicitHeight: 44
        width: Math.min(280, control.width > 0 ? control.width : 280)
        height: 44
        x: Math.max(0, (control.width - width) / 2)
        font.pixelSize: 17
        font.weight: Font.Medium
        Accessible.name: text
        onClicked: presenter.signIn()

        background: Rectangle {
            radius: 6
            color: drawn.white ? "#ffffff" : "#000000"
            opacity: drawn.enabled ? (drawn.down ? 0.8 : 1) : 0.45
            border.width: drawn.visualFocus ? 3 : (drawn.white ? 1 : 0)
            border.color: drawn.visualFocus ? drawn.palette.highlight : "#000000"
        }
        contentItem: Item {
            implicitWidth: row.implicitWidth
            implicitHeight: row.implicitHeight
            Row {
                id: row
                anchors.centerIn: parent
                spacing: 6
                opacity: drawn.enabled ? 1 : 0.7
                SupportSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "apple.logo"
                    pointSize: 18
                    color: drawn.ink
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: drawn.text
                    color: drawn.ink
                    font: drawn.font
                    elide: Text.ElideRight
                }
            }
        }
    }

    Component {
        id: whiteButton
        DrawnButton { white: true }
    }

    Component {
        id: blackButton
        DrawnButton { white: false }
    }
}
