import QtQuick
import RacerUI

// One of the rival's cups: its picture when the application has one, else a trophy in the
// tier's colour with his "0" mark. Not won, it is a faint silhouette. `multiply` tints every
// colour the drawn cup uses (its gradient and its mark); white leaves them as they are.
Item {
    id: cup
    property int tier: 3
    property bool won: true
    property real size: 140
    property color multiply: "white"

    readonly property var colours: RaceViewRules.zeroCupColours(tier, multiply)
    readonly property color lockedTint: Qt.rgba(RacerPalette.panelEdge.r, RacerPalette.panelEdge.g,
                                                RacerPalette.panelEdge.b, 0.7)

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Item {
        width: cup.size
        height: cup.size
        anchors.centerIn: parent

        RaceArtPicture {
            id: art
            pictureName: RaceViewRules.zeroCupPictureName(cup.tier)
            templated: !cup.won
            symbol: "trophy.fill"
            tint: cup.lockedTint
            gradient: cup.won ? [cup.colours.top, cup.colours.bottom] : []
            anchors.fill: parent
            anchors.margins: showsPicture ? 0 : 0.1 * cup.size
        }
        Rectangle {
            visible: cup.won && !art.showsPicture
            width: 0.28 * cup.size
            height: width
            radius: width / 2
            color: "black"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -0.12 * cup.size
            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: "0"
                font.family: "Quicksand"
                font.weight: Font.Black
                font.pixelSize: Math.max(1, 0.2 * cup.size)
                color: cup.colours.mark
            }
        }
    }
}
