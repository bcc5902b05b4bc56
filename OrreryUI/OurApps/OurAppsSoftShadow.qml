import QtQuick

// A soft shadow under a rounded shape, for the screens of this module: black at `strength`
// under the shape, fading out over `spread` points around it, moved down by `yOffset`. Qt
// 6.4 has no blur effect of its own, so the fall-off is a stack of widening, fainter rounded
// rectangles.
Item {
    id: shadow

    property real radius: 0
    property real spread: 4
    property real yOffset: 0
    property real strength: 0.1
    readonly property int steps: 6

    Repeater {
        model: shadow.strength > 0 ? shadow.steps : 0
        delegate: Rectangle {
            required property int index
            // From the widest and faintest to the shape itself.
            readonly property real grow: shadow.spread * (shadow.steps - index) / shadow.steps
            x: -grow
            y: shadow.yOffset - grow
            width: shadow.width + 2 * grow
            height: shadow.height + 2 * grow
            radius: shadow.radius + grow
            color: Qt.rgba(0, 0, 0, shadow.strength / shadow.steps)
        }
    }
}
