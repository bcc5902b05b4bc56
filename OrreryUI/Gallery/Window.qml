import QtQuick
import QtQuick.Controls
import OrreryUI

ApplicationWindow {
    id: window

    property string pageName: "view"
    property bool styled: false
    property QtObject model: null
    property QtObject account: null
    property string state: ""
    readonly property bool accountPage: pageName === "account" || pageName === "support"

    visible: true
    title: "OrreryUI gallery"
    // The dark scheme comes with the application's dark palette, which the cards read.
    color: styled ? "#f6e3c3" : (OrreryUIEnvironment.darkScheme ? system.window : palette.window)

    SystemPalette { id: system }
    SampleStyle { id: sample }

    DiagnosticSupportView {
        id: view
        visible: !window.accountPage
        x: 24
        y: 24
        width: Math.min(520, window.width - 48)
        model: window.model
        style: window.styled ? sample.style : null
    }

    Loader {
        anchors.fill: parent
        active: window.accountPage
        sourceComponent: AccountPage {
            pageName: window.pageName
            account: window.account
            state: window.state
            confirmsDeletion: window.state === "deletion"
        }
    }

    Component.onCompleted: if (pageName === "sheet") view.sendSheet.open()
}
