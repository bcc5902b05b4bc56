import QtQuick
import QtQuick.Controls
import OrreryUI

// A host's look for the gallery: warm cards, framed inputs, a pill-shaped primary button
// drawn in the real button's place, a quiet secondary button and a cream sheet.
QtObject {
    id: root

    readonly property var style: SupportStyles.make(panel, field, primary, secondary, sheet)

    property Component panel: Component {
        Rectangle {
            id: frame
            required property Item content
            implicitWidth: content.implicitWidth + 36
            implicitHeight: content.implicitHeight + 36
            radius: 18
            color: "#fffaf0"
            border.color: "#f2b25c"
            border.width: 2
            Component.onCompleted: {
                content.parent = frame
                content.x = 18
                content.y = 18
                content.width = Qt.binding(() => frame.width - 36)
            }
        }
    }

    property Component field: Component {
        Rectangle {
            id: frame
            required property Item content
            implicitWidth: content.implicitWidth + 16
            implicitHeight: content.implicitHeight + 12
            radius: 12
            color: "white"
            border.color: content.activeFocus ? "#f76707" : "#e0c9a6"
            border.width: 2
            Component.onCompleted: {
                content.parent = frame
                content.x = 8
                content.y = 6
                content.width = Qt.binding(() => frame.width - 16)
                content.height = Qt.binding(() => frame.height - 12)
            }
        }
    }

    property Component primary: Component {
        Rectangle {
            id: pill
            required property Item content
            implicitWidth: label.implicitWidth + 44
            implicitHeight: 42
            radius: 21
            color: !content.enabled ? "#f3c7a5" : mouse.pressed ? "#d9480f" : "#f76707"
            border.width: activeFocus ? 3 : 0
            border.color: "#7c2d12"
            activeFocusOnTab: content.enabled
            Accessible.role: Accessible.Button
            Accessible.name: content.text
            Text {
                textFormat: Text.PlainText
                id: label
                anchors.centerIn: parent
                text: pill.content.text
                color: "white"
                font.bold: true
                font.pixelSize: 16 * OrreryUIEnvironment.textScale
            }
            MouseArea {
                id: mouse
                anchors.fill: parent
                enabled: pill.content.enabled
                onClicked: pill.content.clicked()
            }
            Keys.onReturnPressed: if (content.enabled) content.clicked()
            Keys.onEnterPressed: if (content.enabled) content.clicked()
            Keys.onSpacePressed: if (content.enabled) content.clicked()
            Component.onCompleted: content.visible = false
        }
    }

    property Component secondary: Component {
        Rectangle {
            id: frame
            required property Item content
            implicitWidth: content.implicitWidth + 8
            implicitHeight: content.implicitHeight + 8
            radius: 21
            color: "transparent"
            border.color: "#e0c9a6"
            border.width: 2
            Component.onCompleted: {
                content.parent = frame
                content.x = 4
                content.y = 4
                content.flat = true
            }
        }
    }

    property Component sheet: Component {
        Rectangle {
            id: frame
            required property Item content
            implicitWidth: content.implicitWidth
            implicitHeight: content.implicitHeight
            color: "#fdf1dc"
            Component.onCompleted: {
                content.parent = frame
                content.width = Qt.binding(() => frame.width)
                content.height = Qt.binding(() => frame.height)
            }
        }
    }
}
