import QtQuick
import QtQuick.Shapes
import RacerUI

// The level ring: a night track with a hairline on its centre line, and the part of the level
// filled in the edition's accent from twelve o'clock clockwise, with round ends; at 0 a dot
// stays at the top.
Item {
    id: ring
    property string theme: "street"
    property real fraction: 0
    property real lineWidth: 8
    readonly property real fill: RacerKit.ringFill(fraction)
    readonly property real radius: Math.max(0, (Math.min(width, height) - lineWidth) / 2)

    implicitWidth: 88
    implicitHeight: 88

    Shape {
        anchors.fill: parent
        ShapePath {
            fillColor: "transparent"
            strokeColor: RacerPalette.night
            strokeWidth: ring.lineWidth
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: ring.width / 2; centerY: ring.height / 2
                radiusX: ring.radius; radiusY: ring.radius
                startAngle: -90; sweepAngle: 360
            }
        }
        ShapePath {
            fillColor: "transparent"
            strokeColor: RacerPalette.edge
            strokeWidth: 1
            PathAngleArc {
                centerX: ring.width / 2; centerY: ring.height / 2
                radiusX: ring.radius; radiusY: ring.radius
                startAngle: -90; sweepAngle: 360
            }
        }
        ShapePath {
            fillColor: "transparent"
            strokeColor: RacerPalette.themeInk(ring.theme)
            strokeWidth: ring.lineWidth
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2; centerY: ring.height / 2
                radiusX: ring.radius; radiusY: ring.radius
                // Qt's angles grow clockwise on screen: -90 is twelve o'clock.
                startAngle: -90; sweepAngle: 360 * ring.fill
            }
        }
    }
}
