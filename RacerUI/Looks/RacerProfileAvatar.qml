import QtQuick
import RacerUI

// A racer's avatar in style: the picture (recoloured into its helmet and outfit) on a navy
// disc, the frame cosmetic's ring around it (a thin plain ring without one) and the badge
// cosmetic's pin in the top-trailing corner. Decoration: the screens that show it name the
// racer themselves. `frame`, `badge`, `helmet` and `outfit` hold the cosmetic or nothing.
Item {
    id: avatar
    property string avatarID: ""
    property var frame: undefined
    property var badge: undefined
    property real size: 44
    property var helmet: undefined
    property var outfit: undefined
    property string theme: "street"
    // The colour of the avatar's symbol when it has no picture.
    property color ink: RacerPalette.cream

    readonly property var geometry: RacerLooks.avatarGeometry(size)
    readonly property bool framed: RacerLooks.isCosmetic(frame)
    readonly property bool badged: RacerLooks.isCosmetic(badge)

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        anchors.centerIn: parent
        width: avatar.size
        height: avatar.size
        radius: width / 2
        color: RacerPalette.card
    }
    RacerAvatarGlyph {
        anchors.centerIn: parent
        avatarID: avatar.avatarID
        size: avatar.size
        symbolScale: 0.46
        helmet: avatar.helmet
        outfit: avatar.outfit
        theme: avatar.theme
        symbolColor: avatar.ink
    }
    RacerFrameRing {
        objectName: "avatar.frame"
        visible: avatar.framed
        anchors.centerIn: parent
        width: avatar.size
        height: avatar.size
        item: avatar.frame
        size: avatar.size
    }
    Rectangle {
        objectName: "avatar.plainRing"
        visible: !avatar.framed
        anchors.centerIn: parent
        width: avatar.size
        height: avatar.size
        radius: width / 2
        color: "transparent"
        border.width: 1
        border.color: RacerPalette.edge
    }
    RacerBadgePin {
        objectName: "avatar.badge"
        visible: avatar.badged
        x: avatar.geometry.pinX
        y: avatar.geometry.pinY
        width: avatar.geometry.pinSize
        height: avatar.geometry.pinSize
        item: avatar.badge
        size: avatar.geometry.pinSize
    }
}
