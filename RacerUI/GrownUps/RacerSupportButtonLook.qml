import QtQuick
import QtQuick.Controls
import RacerUI

// A support screen's button in one of the game's button looks (`kind`, RacerKit.buttonLook):
// the real button keeps its text, action, shortcut, focus and identifier, and takes the look's
// shape, fill, outline, padding, label colour and the rounded font, with the kit's focus ring.
Item {
    id: frame

    required property Item content
    property string kind: "actionPrimary"
    readonly property var look: RacerKit.buttonLook(kind, RacerEnvironment.compact, content.enabled, content.pressed,
                                                   false, "street")
    readonly property real radius: look.shape === "roundedRectangle" ? look.cornerRadius : height / 2

    implicitWidth: Math.max(content.implicitWidth, look.minimumWidth)
    implicitHeight: Math.max(content.implicitHeight, look.minimumHeight)
    opacity: look.opacity

    Component {
        id: body
        Rectangle {
            radius: frame.radius
            color: frame.look.hasFill ? Qt.rgba(frame.look.fill.r, frame.look.fill.g, frame.look.fill.b,
                                                frame.look.fillOpacity) : "transparent"
            border.width: frame.look.hasStroke ? 1 : 0
            border.color: Qt.rgba(frame.look.stroke.r, frame.look.stroke.g, frame.look.stroke.b, frame.look.strokeOpacity)
            // The kit's focus ring, while the keyboard moved to the button.
            Rectangle {
                anchors.fill: parent
                anchors.margins: -4
                radius: frame.radius + 4
                color: "transparent"
                border.width: 3
                border.color: RacerPalette.goldLight
                visible: frame.content.visualFocus === true
                Accessible.ignored: true
            }
        }
    }

    Component.onCompleted: {
        content.parent = frame
        content.width = Qt.binding(() => frame.width)
        content.height = Qt.binding(() => frame.height)
        content.background = body.createObject(content)
        content.leftPadding = Qt.binding(() => frame.look.horizontalPadding)
        content.rightPadding = Qt.binding(() => frame.look.horizontalPadding)
        content.topPadding = Qt.binding(() => frame.look.verticalPadding)
        content.bottomPadding = Qt.binding(() => frame.look.verticalPadding)
        content.font.family = "Quicksand"
        content.font.bold = true
        content.font.pixelSize = RacerKit.textStyleSize("headline", RacerEnvironment.textScale)
        content.palette.buttonText = Qt.binding(() => frame.look.foreground)
        content.palette.brightText = Qt.binding(() => frame.look.foreground)
        content.palette.windowText = Qt.binding(() => frame.look.foreground)
    }
}
