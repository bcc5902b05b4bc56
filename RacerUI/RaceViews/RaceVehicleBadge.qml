import QtQuick
import RacerUI

// A vehicle's thumbnail or showroom picture fitted into the badge, or the edition's vehicle
// drawing in the accent, 1.4 times as wide as high.
Item {
    id: badge
    property string theme: "street"
    property string vehicleID: "balanced"
    readonly property string source: RaceViewRules.vehicleBadgeSource(vehicleID)

    implicitWidth: 44
    implicitHeight: 32

    Image {
        visible: badge.source !== ""
        anchors.fill: parent
        source: badge.source
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
    RaceVehicleGlyph {
        visible: badge.source === ""
        theme: badge.theme
        color: RacerPalette.themeInk(badge.theme)
        width: Math.min(badge.width, badge.height * 1.4)
        height: width / 1.4
        anchors.centerIn: parent
    }
}
