import QtQuick
import RacerUI

// Eight dots that fly out from behind an active chip's badge and fade, once, when the spark
// comes on screen: cream and the accent in turn, from 6 to 24 points out over 0.6 s.
Item {
    id: spark
    property string theme: "street"
    property bool out: false
    Accessible.ignored: true

    Repeater {
        model: 8
        delegate: Rectangle {
            required property int index
            readonly property real angle: index * Math.PI / 4
            readonly property real reach: spark.out ? 24 : 6
            width: 4
            height: 4
            radius: 2
            x: Math.cos(angle) * reach - 2
            y: Math.sin(angle) * reach - 2
            color: index % 2 === 1 ? RacerPalette.cream : RacerPalette.themeInk(spark.theme)
            opacity: spark.out ? 0 : 1
            Behavior on x { NumberAnimation { duration: 600; easing.type: Easing.OutQuad } }
            Behavior on y { NumberAnimation { duration: 600; easing.type: Easing.OutQuad } }
            Behavior on opacity { NumberAnimation { duration: 600; easing.type: Easing.OutQuad } }
        }
    }
    Component.onCompleted: out = true
}
