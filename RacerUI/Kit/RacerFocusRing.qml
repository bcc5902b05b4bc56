import QtQuick
import RacerUI

// The kit's focus ring: a light-gold outline just outside `target` while the keyboard has
// moved focus to it, so a child using Tab sees where Enter and Space will go.
Rectangle {
    property Item target: parent
    property real cornerRadius: 12

    anchors.fill: target
    anchors.margins: -4
    radius: cornerRadius + 4
    color: "transparent"
    border.width: 3
    border.color: RacerPalette.goldLight
    visible: target !== null && target.visualFocus === true
    Accessible.ignored: true
}
