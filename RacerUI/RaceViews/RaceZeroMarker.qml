import QtQuick
import RacerUI

// The rival's round marker: his visor on a black disc inside a violet ring.
Item {
    id: marker
    property real size: 28

    width: size
    height: size
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "black"
    }
    RaceZeroVisor {
        anchors.fill: parent
        anchors.margins: 0.12 * marker.size
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: RaceViewRules.ringWidth(marker.size)
        border.color: RacerPalette.violet
    }
}
