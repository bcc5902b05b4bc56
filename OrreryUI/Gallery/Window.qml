import QtQuick
import QtQuick.Controls
import OrreryUI

ApplicationWindow {
    id: window

    property string pageName: "view"
    property bool styled: false
    property QtObject model: null

    visible: true
    title: "OrreryUI gallery"
    color: styled ? "#f6e3c3" : palette.window

    SampleStyle { id: sample }

    DiagnosticSupportView {
        id: view
        x: 24
        y: 24
        width: Math.min(520, window.width - 48)
        model: window.model
        style: window.styled ? sample.style : null
    }

    Component.onCompleted: if (pageName === "sheet") view.sendSheet.open()
}
