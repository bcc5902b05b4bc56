import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import OrreryUI

// The QR code sheet: "<app> · <destination>", the code of the link 240 points square on a
// white rounded square (white in both schemes, its modules kept sharp), how to use it, the
// link itself in at most three lines, and "Done". Without a code the texts close up. It shows
// while the screen's presenter holds a code; closing it in any way clears that.
Popup {
    id: sheet

    property QtObject presenter: null
    property color tint: palette.highlight
    property color tintText: "#ffffff"
    readonly property real side: 240
    readonly property bool dark: OrreryUIEnvironment.darkScheme

    objectName: "ourApps.codeSheet"
    parent: Overlay.overlay
    modal: true
    focus: true
    padding: 0
    visible: presenter !== null && presenter.showsCode
    width: parent ? Math.min(parent.width - 24, 460) : 460
    height: parent ? Math.min(parent.height - 24, form.implicitHeight) : 400
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: if (presenter && presenter.showsCode) presenter.dismissCode()

    background: Rectangle {
        color: sheet.dark ? "#1c1c1e" : "#ffffff"
        radius: 14
        border.width: 1
        border.color: sheet.dark ? "#3a3a3c" : "#d1d1d6"
    }

    contentItem: Flickable {
        id: flick
        clip: true
        contentWidth: width
        contentHeight: form.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: flick.contentHeight > flick.height + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
        // The keys no control takes scroll the sheet.
        KeyScroller {
            id: keyScroller
            area: flick
        }
        Keys.onPressed: event => keyScroller.handle(event)

        Item {
            id: form
            width: flick.width
            implicitWidth: rows.implicitWidth + 96
            implicitHeight: rows.implicitHeight + 96

        ColumnLayout {
            id: rows
            x: 48
            y: 48
            width: form.width - 96
            spacing: 28

            Label {
                objectName: "ourApps.codeTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: sheet.presenter ? sheet.presenter.codeTitle : ""
                color: sheet.dark ? "#ffffff" : "#000000"
                font: Qt.font({family: OrreryUIEnvironment.font("title2").family,
                               pixelSize: OrreryUIEnvironment.pixelSize("title2"), weight: Font.DemiBold})
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Rectangle {
                objectName: "ourApps.code"
                visible: sheet.presenter !== null && sheet.presenter.hasCodeImage
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: sheet.side + 2 * sheet.side / 14
                implicitHeight: implicitWidth
                radius: 20
                color: "#ffffff"
                Accessible.role: Accessible.Graphic
                Accessible.name: sheet.presenter ? sheet.presenter.codeLabel : ""
                Image {
                    x: sheet.side / 14
                    y: sheet.side / 14
                    width: sheet.side
                    height: sheet.side
                    source: sheet.presenter ? sheet.presenter.codeSource : ""
                    fillMode: Image.PreserveAspectFit
                    smooth: false
                    mipmap: false
                    sourceSize: Qt.size(0, 0)
                    Accessible.ignored: true
                }
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: sheet.presenter ? sheet.presenter.codeInstruction : ""
                color: sheet.dark ? Qt.rgba(0.92, 0.92, 0.96, 0.6) : Qt.rgba(0.24, 0.24, 0.26, 0.6)
                font: OrreryUIEnvironment.font("body")
                Accessible.name: text
            }
            Label {
                objectName: "ourApps.codeURL"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 3
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: sheet.presenter ? sheet.presenter.codeURL : ""
                color: sheet.dark ? "#ffffff" : "#000000"
                font: Qt.font({family: "monospace", pixelSize: OrreryUIEnvironment.pixelSize("callout")})
                Accessible.name: text
            }
            OurAppButton {
                objectName: "ourApps.codeDone"
                Layout.alignment: Qt.AlignHCenter
                text: sheet.presenter ? sheet.presenter.doneTitle : "Done"
                prominent: true
                tint: sheet.tint
                tintText: sheet.tintText
                onClicked: sheet.close()
            }
        }
        }
    }
}
