import QtQuick
import RacerUI

// A vehicle in its look: the plain catalogue art for a standard look (or when the edition has
// no drawing of it), otherwise the dressed picture with its trail, underglow, Shine sparkles,
// glint and Shine badge. The picture fits the item; the trail, sparkles and glint move while
// `motion` is on, at most 30 frames a second, and stand still otherwise (the glint then hides).
Item {
    id: art
    property string theme: "street"
    property string vehicleID: "balanced"
    // A RaceVehicleLook; anything else counts as the standard look.
    property var look: undefined
    property bool thumbnail: false
    property bool motion: false
    // The edition has a drawing of this vehicle.
    readonly property bool hasPicture: picture.hasPicture
    readonly property alias layers: picture

    implicitWidth: height * 1.6
    implicitHeight: 120

    RacerVehicleArt {
        objectName: "lookArt.plain"
        visible: picture.plain
        anchors.fill: parent
        theme: art.theme
        vehicleID: art.vehicleID
        artHeight: art.height
        thumbnail: art.thumbnail
        Accessible.ignored: true
    }
    RacerLookTrail {
        id: trail
        objectName: "lookArt.trail"
        visible: picture.trail
        x: picture.pictureRect.x
        y: picture.pictureRect.y
        width: picture.pictureRect.width
        height: picture.pictureRect.height
        look: art.look
        origin: picture.trailOrigin
        motion: art.motion
        Accessible.ignored: true
    }
    RacerLookPicture {
        id: picture
        objectName: "lookArt.picture"
        anchors.fill: parent
        theme: art.theme
        vehicleID: art.vehicleID
        look: art.look
        thumbnail: art.thumbnail
        motion: art.motion
        Accessible.ignored: true
    }
    RacerShineSparkles {
        id: sparkles
        objectName: "lookArt.sparkles"
        visible: picture.sparkles
        anchors.fill: parent
        size: art.height
        motion: art.motion
        Accessible.ignored: true
    }
    RacerGlintSweep {
        id: glint
        objectName: "lookArt.glint"
        visible: picture.glint
        anchors.fill: parent
        size: art.height
        mask: picture
        motion: art.motion
        Accessible.ignored: true
    }
    RacerShineBadge {
        objectName: "lookArt.badge"
        visible: picture.shine > 0
        anchors.top: parent.top
        anchors.right: parent.right
        level: picture.shine
        size: picture.badgeSize
        Accessible.ignored: true
    }
    FrameAnimation {
        running: art.motion && art.visible && (picture.trail || picture.sparkles || picture.glint)
        onTriggered: {
            if (picture.trail) trail.advance()
            if (picture.sparkles) sparkles.advance()
            if (picture.glint) glint.advance()
        }
    }
}
