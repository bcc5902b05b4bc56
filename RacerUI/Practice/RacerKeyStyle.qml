import QtQuick
import QtQuick.Templates as T
import RacerUI

// One keypad key: a rounded key with a hard shadow that sinks 3 points while pressed (the
// shadow shortens from 4 to 1), in the default dark look, in the colours of an equipped keypad
// look (`keypad`: face, digit, edge), or as the golden hero key, which ignores any look.
T.AbstractButton {
    id: key

    property bool hero: false
    property real keyHeight: 60
    property var keypad: undefined
    readonly property bool hasLook: !hero && keypad !== undefined && keypad !== null
    readonly property color labelColour: hero ? RacerPalette.night : hasLook ? keypad.digit : RacerPalette.cream
    readonly property var springing: RacerKit.spring(0.15, 0.6)

    implicitWidth: Math.max(keyHeight, implicitContentWidth + 8)
    implicitHeight: keyHeight
    opacity: enabled ? 1 : 0.4
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.Button

    // The key sinks while pressed and springs back.
    property real sink: pressed ? 3 : 0
    Behavior on sink {
        SpringAnimation { spring: key.springing.spring; damping: key.springing.damping; epsilon: 0.05 }
    }

    background: Item {
        Rectangle {
            // The hard shadow under the key.
            width: parent.width
            height: parent.height
            y: key.sink + (key.pressed ? 1 : 4)
            radius: 16
            color: Qt.rgba(0, 0, 0, 0.35)
        }
        Rectangle {
            width: parent.width
            height: parent.height
            y: key.sink
            radius: 16
            color: key.hasLook ? key.keypad.face : key.pressed ? RacerPalette.panelRaised : RacerPalette.panel
            gradient: key.hero ? heroFill : null
            border.width: key.hero ? 1 : key.hasLook ? 2 : 1
            border.color: key.hero ? Qt.rgba(1, 1, 1, 0.35) : key.hasLook ? key.keypad.edge : RacerPalette.panelEdge
            Gradient {
                id: heroFill
                GradientStop { position: 0; color: RacerPalette.paleGold }
                GradientStop { position: 1; color: RacerPalette.gold }
            }
        }
    }
}
