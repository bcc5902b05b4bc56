import QtQuick
import RacerUI

// The rival's visor in the largest centred square that fits: dark glass with a steel rim and
// two glowing violet eyes.
Item {
    id: visor
    readonly property real side: Math.min(width, height)
    readonly property var v: RaceViewRules.visor(side)
    Accessible.ignored: true

    Item {
        width: visor.side
        height: visor.side
        anchors.centerIn: parent
        Rectangle {
            x: visor.v.glassX
            y: visor.v.glassY
            width: visor.v.glassWidth
            height: visor.v.glassHeight
            radius: height / 2
            color: Qt.rgba(0.06, 0.06, 0.09, 1)
            border.width: visor.v.rimWidth
            border.color: Qt.rgba(RacerPalette.steel.r, RacerPalette.steel.g, RacerPalette.steel.b, 0.85)
        }
        RaceShape {
            // The eyes' frame, grown by the glow on every side so the glow is not cut off.
            shape: "visorEyes"
            color: RacerPalette.violet
            glowRadius: visor.v.glowRadius
            glowOpacity: 0.9
            inset: visor.v.glowRadius
            x: visor.v.eyesX - inset
            y: visor.v.eyesY - inset
            width: visor.v.eyesWidth + 2 * inset
            height: visor.v.eyesHeight + 2 * inset
        }
    }
}
