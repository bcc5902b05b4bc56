import QtQuick
import RacerUI

// The glow and the spray of stars and dots behind a won trophy, drawn for `progress` (0 to 1).
// It keeps no time of its own: the parent animates `progress` and every particle follows.
// Under reduced motion only the glow fades in.
Item {
    id: burst
    property string theme: "street"
    property real progress: 0
    property bool reducedMotion: false

    readonly property var b: RaceViewRules.burst(theme, width, height, progress, reducedMotion)

    implicitWidth: 380
    implicitHeight: 320
    enabled: false
    Accessible.ignored: true

    RaceShape {
        objectName: "burst.glow"
        shape: "radialGlow"
        color: Qt.rgba(RacerPalette.gold.r, RacerPalette.gold.g, RacerPalette.gold.b, 0.55)
        width: 2 * burst.b.radius
        height: width
        x: burst.b.centreX - burst.b.radius
        y: burst.b.centreY - burst.b.radius
        opacity: burst.b.glowOpacity
    }
    Repeater {
        model: burst.b.particles.length
        RacerSymbol {
            required property int index
            readonly property var particle: burst.b.particles[index]
            name: particle.symbol
            pointSize: particle.pointSize
            color: particle.colour
            x: particle.x - width / 2
            y: particle.y - height / 2
            opacity: particle.opacity
        }
    }
}
