import QtQuick
import RacerUI

// A vehicle's picture no taller than `artHeight`, or, without a picture, a badge of that side:
// a circle in the edition accent at 18 % with the body's symbol at 0.38 of the side. With a
// shadow colour it casts a soft shadow of its own shape, `shadowOffsetY` down.
Item {
    id: art
    property string theme: "street"
    property string vehicleID: ""   // "" stands for the balanced body
    property real artHeight: 120
    property bool thumbnail: false
    property color shadowColor: "transparent"
    property real shadowRadius: 0
    property real shadowOffsetY: 0

    readonly property string source: RacerKit.vehicleArtSource(vehicleID, thumbnail)
    readonly property color ink: RacerPalette.themeInk(theme)

    implicitWidth: source !== "" ? Math.max(picture.paintedWidth, 1) : artHeight
    implicitHeight: artHeight

    RacerVehicleArtShadow {
        visible: art.shadowColor.a > 0
        x: -margin
        y: -margin + art.shadowOffsetY
        width: art.width + 2 * margin
        height: art.height + 2 * margin
        theme: art.theme
        vehicleID: art.vehicleID
        artHeight: art.artHeight
        thumbnail: art.thumbnail
        color: art.shadowColor
        blurRadius: art.shadowRadius
        Accessible.ignored: true
    }
    Image {
        id: picture
        visible: art.source !== ""
        source: art.source
        anchors.centerIn: parent
        width: parent.width
        height: Math.min(parent.height, art.artHeight)
        fillMode: Image.PreserveAspectFit
        smooth: true
        Accessible.ignored: true
    }
    Rectangle {
        visible: art.source === ""
        anchors.centerIn: parent
        width: art.artHeight
        height: art.artHeight
        radius: width / 2
        color: Qt.rgba(art.ink.r, art.ink.g, art.ink.b, 0.18)
        RacerSymbol {
            anchors.centerIn: parent
            name: RacerKit.vehicleFallbackSymbol(art.theme, art.vehicleID)
            pointSize: art.artHeight * 0.38
            color: art.ink
            Accessible.ignored: true
        }
    }
}
