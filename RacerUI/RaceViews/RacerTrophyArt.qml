import QtQuick
import QtQuick.Layouts
import RacerUI

// A course trophy: its picture when the application has one, else a gold trophy with the
// course style's symbol. Locked, both turn into a faint silhouette. With `minimumSize` (≥ 0)
// the square follows the width offered, between that minimum and `size`.
Item {
    id: trophy
    property string style: "clear"
    property real size: 240
    property bool locked: false
    property real minimumSize: -1

    readonly property real side: RaceViewRules.trophySide(size, minimumSize, width)
    readonly property color lockedTint: Qt.rgba(RacerPalette.panelEdge.r, RacerPalette.panelEdge.g,
                                                RacerPalette.panelEdge.b, 0.7)

    implicitWidth: size
    implicitHeight: minimumSize < 0 ? size : side
    Layout.minimumWidth: minimumSize < 0 ? size : Math.min(minimumSize, size)
    Layout.maximumWidth: size
    Layout.preferredWidth: size
    Accessible.ignored: true

    Item {
        width: trophy.side
        height: trophy.side
        anchors.centerIn: parent

        RaceArtPicture {
            id: art
            pictureName: RaceViewRules.trophyPictureName(trophy.style)
            templated: trophy.locked
            symbol: "trophy.fill"
            tint: trophy.lockedTint
            gradient: trophy.locked ? [] : [RacerPalette.paleGold, RacerPalette.gold, RacerPalette.amber]
            anchors.fill: parent
            anchors.margins: showsPicture ? 0 : 0.12 * trophy.side
        }
        RacerSymbol {
            visible: !trophy.locked && !art.showsPicture
            name: RaceViewRules.trophyStyleSymbol(trophy.style)
            pointSize: 0.16 * trophy.side
            color: RacerPalette.night
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -0.12 * trophy.side
        }
    }
}
