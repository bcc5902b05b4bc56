import QtQuick
import RacerUI

// A strength bar as tall as the item is high: a night capsule over the whole width and, from
// its leading edge, the value's share of it (0…100) in `tint`, never narrower than the bar is
// high, so 0 still shows a dot. No animation of its own; hidden from accessibility, as the
// rows that show it speak the value.
Item {
    id: bar
    property real value: 0
    property color tint: RacerPalette.cream

    implicitWidth: 120
    implicitHeight: 12
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: RacerPalette.night
    }
    Rectangle {
        objectName: "statBarFill"
        height: parent.height
        width: RacerKit.statBarFill(bar.value, bar.width, bar.height)
        radius: height / 2
        color: bar.tint
    }
}
