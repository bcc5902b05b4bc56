import QtQuick
import RacerUI

// The wide banner at the top of the intro and the profile chooser: the course's far view (or
// the drawn backdrop), a dark scrim on the left, the player's vehicle (and, with `showsRival`,
// Zarov Edur behind it) at the bottom right and the large title lockup at the top left. Only
// the lockup is reachable by accessibility. `fixedHeight` counts when positive.
Item {
    id: scene
    property string theme: "street"
    property string sceneStyle: "clear"
    property bool showsRival: false
    property real fixedHeight: -1

    readonly property var l: RacerTitleArt.sceneLayout(RacerEnvironment.compact, showsRival, fixedHeight, width)

    implicitWidth: 320
    implicitHeight: l.height
    clip: true

    RacerTitleFarView {
        anchors.fill: parent
        theme: scene.theme
        sceneStyle: scene.sceneStyle
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(RacerPalette.night.r, RacerPalette.night.g, RacerPalette.night.b, 0.88) }
            GradientStop { position: 0.45; color: Qt.rgba(RacerPalette.night.r, RacerPalette.night.g, RacerPalette.night.b, 0.55) }
            GradientStop { position: 0.8; color: Qt.rgba(RacerPalette.night.r, RacerPalette.night.g, RacerPalette.night.b, 0) }
        }
    }
    Item {
        id: vehicles
        objectName: "title.vehicles"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: scene.l.trailingPadding
        anchors.bottomMargin: scene.l.bottomPadding
        width: Math.max(scene.l.portraitSide, scene.l.vehicleFrameWidth)
        height: Math.max(scene.l.portraitSide, scene.l.vehicleHeight)
        enabled: false

        AgentZeroPortrait {
            objectName: "title.rival"
            visible: scene.l.showsRival
            exposed: false
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            mood: "taunt"
            theme: scene.theme
            size: scene.l.portraitSide
            transform: Translate { x: scene.l.portraitX; y: scene.l.portraitY }
        }
        RacerVehicleArt {
            objectName: "title.vehicle"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: scene.l.vehicleFrameWidth
            height: scene.l.vehicleHeight
            theme: scene.theme
            vehicleID: "balanced"
            artHeight: scene.l.vehicleHeight
            thumbnail: false
            shadowColor: scene.l.vehicleShadowColor
            shadowRadius: scene.l.vehicleShadowRadius
            shadowOffsetY: scene.l.vehicleShadowOffset
            transform: Translate { x: scene.l.vehicleOffsetX }
        }
    }
    RacerTitleLockup {
        x: scene.l.lockupPadding
        y: scene.l.lockupPadding
        width: Math.min(implicitWidth, scene.l.lockupWidth)
        theme: scene.theme
        size: "hero"
        identifier: "shell.title"
    }
}
