import QtQuick
import RacerUI

// The rival machine's thumbnail or rear picture, or his marker at 93 % of the smaller side.
Item {
    id: badge
    property string bodyID: "balanced"
    readonly property string source: RaceViewRules.zeroMachineBadgeSource(bodyID)

    implicitWidth: 72
    implicitHeight: 72
    Accessible.ignored: true

    Image {
        visible: badge.source !== ""
        anchors.fill: parent
        source: badge.source
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
    RaceZeroMarker {
        visible: badge.source === ""
        size: RaceViewRules.zeroFallbackMarkerSize(badge.width, badge.height)
        anchors.centerIn: parent
    }
}
