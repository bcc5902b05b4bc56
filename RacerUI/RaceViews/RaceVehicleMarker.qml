import QtQuick
import RacerUI

// The racer's round marker: the vehicle badge on a night disc inside a ring in the accent.
Item {
    id: marker
    property string theme: "street"
    property string vehicleID: "balanced"
    property real size: 28

    width: size
    height: size
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: RacerPalette.night
    }
    RaceVehicleBadge {
        anchors.fill: parent
        anchors.margins: 0.1 * marker.size
        theme: marker.theme
        vehicleID: marker.vehicleID
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: RaceViewRules.ringWidth(marker.size)
        border.color: RacerPalette.themeInk(marker.theme)
    }
}
