import QtQuick
import RacerUI

// The circular badge of one race item: the item's symbol on a filled circle with a thin ring
// inside its edge, bright or dimmed. The element around it carries the words.
Item {
    id: badge
    property string theme: "street"
    property string itemID: ""
    property real size: 44
    property bool dimmed: false
    readonly property var look: RacerKit.itemBadge(theme, itemID, size, dimmed)

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: badge.look.fill
    }
    Rectangle {
        objectName: "itemBadge.ring"
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.color: badge.look.ring
        border.width: badge.look.ringWidth
    }
    RacerSymbol {
        objectName: "itemBadge.symbol"
        anchors.centerIn: parent
        name: badge.look.symbol
        pointSize: badge.look.symbolSize
        color: badge.look.symbolColor
    }
}
