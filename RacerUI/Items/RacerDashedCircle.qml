import QtQuick
import QtQuick.Shapes
import RacerUI

// A dashed circle drawn inside the item's frame: the outline of an empty or locked item slot.
Item {
    id: circle
    property color stroke: RacerPalette.edge
    property real lineWidth: 1.5
    property real dash: 4
    property real gap: 3
    readonly property real radius: Math.max(0, (Math.min(width, height) - lineWidth) / 2)
    Accessible.ignored: true

    Shape {
        anchors.fill: parent
        ShapePath {
            fillColor: "transparent"
            strokeColor: circle.stroke
            strokeWidth: circle.lineWidth
            strokeStyle: ShapePath.DashLine
            // The pattern counts in line widths.
            dashPattern: [circle.dash / circle.lineWidth, circle.gap / circle.lineWidth]
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: circle.width / 2; centerY: circle.height / 2
                radiusX: circle.radius; radiusY: circle.radius
                startAngle: -90; sweepAngle: 360
            }
        }
    }
}
