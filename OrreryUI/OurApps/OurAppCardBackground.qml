import QtQuick
import OrreryUI

// A card's background: a frosted rounded panel (a translucent fill: Qt 6.4 offers no backdrop
// blur), washed from the top with the icon's glow, or with the tint when there is no glow; a
// faint inner border; a soft shadow in the light scheme. It takes no input.
Item {
    id: background

    property string iconURL: ""
    property bool hasGlow: false
    property bool iconArrived: false
    property color tint: "#0a84ff"
    property color primaryText: "#000000"
    // glowOpacity, tintWashOpacity, borderOpacity, shadowOpacity of the scheme.
    property var look: ({glowOpacity: 0.32, tintWashOpacity: 0.1, borderOpacity: 0.07, shadowOpacity: 0.07})
    readonly property real radius: 18

    OurAppsSoftShadow {
        anchors.fill: parent
        visible: background.look.shadowOpacity > 0
        radius: background.radius
        spread: 14
        yOffset: 6
        strength: background.look.shadowOpacity
    }
    Rectangle {
        anchors.fill: parent
        radius: background.radius
        color: OrreryUIEnvironment.darkScheme ? Qt.rgba(0.16, 0.17, 0.2, 0.78) : Qt.rgba(0.98, 0.98, 0.99, 0.82)
    }
    // The tint wash, strongest along the top edge and gone at the bottom.
    Rectangle {
        id: wash
        anchors.fill: parent
        radius: background.radius
        visible: !background.hasGlow
        readonly property real strength: background.look.tintWashOpacity
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(background.tint.r, background.tint.g, background.tint.b, wash.strength) }
            GradientStop { position: 0.45; color: Qt.rgba(background.tint.r, background.tint.g, background.tint.b, wash.strength * 0.35) }
            GradientStop { position: 1; color: Qt.rgba(background.tint.r, background.tint.g, background.tint.b, 0) }
        }
    }
    OurAppPicture {
        objectName: "ourApps.glow"
        anchors.fill: parent
        visible: background.hasGlow
        iconURL: background.iconURL
        picture: "glow"
        cornerRadius: background.radius
        revision: background.hasGlow ? 1 : 0
        opacity: visible ? background.look.glowOpacity : 0
        Behavior on opacity {
            enabled: background.iconArrived
            NumberAnimation { duration: 250; easing.type: Easing.OutQuad }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: background.radius
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(background.primaryText.r, background.primaryText.g, background.primaryText.b,
                              background.look.borderOpacity)
    }
}
