import QtQuick
import RacerUI

// A strength bar: a night track and, from its leading edge, the value's share of it in
// `tint`, never narrower than the bar is high.
// Stands in until the garage's strength bar exists; it draws only what the race screens need.
Item {
    id: bar
    property real value: 0
    property color tint: RacerPalette.cream
    property real barHeight: 12

    implicitWidth: 120
    implicitHeight: barHeight
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: RacerPalette.night
    }
    Rectangle {
        objectName: "statBarFill"
        height: parent.height
        width: RaceViewRules.statBarFill(bar.value, bar.width, bar.height)
        radius: height / 2
        color: bar.tint
    }
}
