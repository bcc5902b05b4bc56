import QtQuick
import QtQuick.Shapes
import RacerUI

// The stage behind a vehicle's picture: a rounded rectangle filled with a radial glow of the
// edition accent at 22 % in its centre fading to the card face `endRadius` away.
Shape {
    id: stage
    property color accent: RacerPalette.cream
    property real cornerRadius: 22
    property real endRadius: 180
    readonly property real r: Math.min(cornerRadius, width / 2, height / 2)

    ShapePath {
        strokeWidth: -1
        fillGradient: RadialGradient {
            centerX: stage.width / 2
            centerY: stage.height / 2
            centerRadius: stage.endRadius
            focalX: centerX
            focalY: centerY
            focalRadius: 10
            GradientStop { position: 0; color: Qt.rgba(stage.accent.r, stage.accent.g, stage.accent.b, 0.22) }
            GradientStop { position: 1; color: RacerPalette.card }
        }
        startX: stage.r
        startY: 0
        PathLine { x: stage.width - stage.r; y: 0 }
        PathArc { x: stage.width; y: stage.r; radiusX: stage.r; radiusY: stage.r }
        PathLine { x: stage.width; y: stage.height - stage.r }
        PathArc { x: stage.width - stage.r; y: stage.height; radiusX: stage.r; radiusY: stage.r }
        PathLine { x: stage.r; y: stage.height }
        PathArc { x: 0; y: stage.height - stage.r; radiusX: stage.r; radiusY: stage.r }
        PathLine { x: 0; y: stage.r }
        PathArc { x: stage.r; y: 0; radiusX: stage.r; radiusY: stage.r }
    }
}
