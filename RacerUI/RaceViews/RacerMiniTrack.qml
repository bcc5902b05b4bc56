import QtQuick
import RacerUI

// How far both racers have come: the rival on the upper lane, the racer on the lower one,
// the finish flag at the trailing end. Each marker glides to its new point in 0.12 s.
Item {
    id: track
    property string theme: "street"
    property string vehicleID: "balanced"
    property real progress: 0
    property real rivalProgress: 0

    readonly property var g: RaceViewRules.miniTrack(width, height, progress, rivalProgress)
    readonly property color ink: RacerPalette.themeInk(theme)

    implicitWidth: 320
    implicitHeight: 64

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Qt.rgba(RacerPalette.night.r, RacerPalette.night.g, RacerPalette.night.b, 0.85)
    }
    Rectangle {
        x: 20
        width: Math.max(0, track.width - 50)
        height: 3
        radius: 1.5
        y: track.height / 2 - 1.5 - track.g.laneOffset
        color: Qt.rgba(RacerPalette.violet.r, RacerPalette.violet.g, RacerPalette.violet.b, 0.45)
    }
    Rectangle {
        x: 20
        width: Math.max(0, track.width - 50)
        height: 3
        radius: 1.5
        y: track.height / 2 - 1.5 + track.g.laneOffset
        color: Qt.rgba(track.ink.r, track.ink.g, track.ink.b, 0.55)
    }
    RacerSymbol {
        name: "flag.checkered"
        pointSize: 18
        color: RacerPalette.cream
        x: track.g.flagX - width / 2
        y: track.g.flagY - height / 2
        Accessible.ignored: true
    }
    RaceZeroMarker {
        objectName: "miniTrack.rival"
        size: 28
        x: track.g.rivalX - size / 2
        y: track.g.rivalY - size / 2
        Behavior on x { NumberAnimation { duration: 120 } }
        Behavior on y { NumberAnimation { duration: 120 } }
    }
    RaceVehicleMarker {
        objectName: "miniTrack.player"
        theme: track.theme
        vehicleID: track.vehicleID
        size: 28
        x: track.g.playerX - size / 2
        y: track.g.playerY - size / 2
        Behavior on x { NumberAnimation { duration: 120 } }
        Behavior on y { NumberAnimation { duration: 120 } }
    }
}
