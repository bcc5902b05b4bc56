import QtQuick
import QtQuick.Controls
import OrreryUI

// A capsule button of the Our Apps screen in the large size: filled with the tint when it is
// the card's prominent one, a light tint wash otherwise. Its label takes one line; a row of
// buttons shares its width. Keyboard focus draws a ring around it.
Button {
    id: button

    property bool prominent: false
    property color tint: palette.highlight
    property color tintText: "#ffffff"
    property bool redacted: false

    implicitHeight: Math.max(36, contentItem.implicitHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    font: Qt.font({family: OrreryUIEnvironment.font("body").family,
                   pixelSize: OrreryUIEnvironment.pixelSize("body"), weight: Font.Medium})
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    contentItem: Text {
        text: button.text
        font: button.font
        elide: Text.ElideRight
        maximumLineCount: 1
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: button.redacted ? "transparent" : (button.prominent ? button.tintText : button.tint)
    }
    background: Rectangle {
        radius: height / 2
        color: button.redacted ? Qt.rgba(0.5, 0.5, 0.5, 0.25)
                               : button.prominent ? Qt.darker(button.tint, button.down ? 1.25 : 1.0)
                                                  : Qt.rgba(button.tint.r, button.tint.g, button.tint.b, button.down ? 0.28 : 0.16)
        opacity: button.enabled || button.redacted ? 1 : 0.5
        Rectangle {
            // The focus ring.
            visible: button.visualFocus
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            color: "transparent"
            border.width: 2
            border.color: button.tint
        }
    }
}
