import QtQuick
import RacerUI

// The halfway sign: a ring with its left half filled, in `tint`.
Item {
    id: mark
    property color tint: RacerPalette.cream

    implicitWidth: 26
    implicitHeight: 26
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 3
        border.color: mark.tint
    }
    RaceShape {
        anchors.fill: parent
        anchors.margins: 3
        shape: "halfDisc"
        color: mark.tint
    }
}
