import QtQuick
import RacerUI

// One sticker as a round badge of `size` points: the disc and, for a ladder's rung, the ribbon
// tucked 0.12 × size under it with the rung on it. `cell` is a sticker cell as the collections
// give it ({symbol, tint, ribbon, earned}). Decoration only: hidden from accessibility, the
// caller speaks for it.
Item {
    id: badge
    property var cell: ({})
    property real size: 56

    readonly property bool earned: cell.earned === true
    readonly property bool hasRibbon: (cell.ribbon || "") !== ""

    implicitWidth: hasRibbon ? Math.max(size, ribbon.width) : size
    implicitHeight: hasRibbon ? ribbon.y + ribbon.height : size
    Accessible.ignored: true

    // The disc's shadow, seen only once the sticker is earned.
    RacerSoftShadow {
        visible: badge.earned
        shapeWidth: badge.size
        shapeHeight: badge.size
        cornerRadius: badge.size / 2
        blurRadius: 3
        color: Qt.rgba(0, 0, 0, 0.35)
        x: disc.x - margin
        y: disc.y + 2 - margin
        width: implicitWidth
        height: implicitHeight
    }

    RacerStickerDisc {
        id: disc
        x: (badge.width - badge.size) / 2
        width: badge.size
        height: badge.size
        symbol: badge.cell.symbol || ""
        tint: badge.cell.tint || RacerPalette.racerSlate
        earned: badge.earned
    }

    RacerStickerRibbon {
        id: ribbon
        visible: badge.hasRibbon
        earned: badge.earned
        badgeSize: badge.size
        width: 1.1 * badge.size
        height: ribbonText.implicitHeight + 0.06 * badge.size
        x: (badge.width - width) / 2
        y: badge.size - 0.12 * badge.size

        Text {
            textFormat: Text.PlainText
            id: ribbonText
            anchors.fill: parent
            anchors.leftMargin: 0.1 * badge.size
            anchors.rightMargin: 0.1 * badge.size
            anchors.topMargin: 0.03 * badge.size
            anchors.bottomMargin: 0.03 * badge.size
            text: badge.cell.ribbon || ""
            font.family: "Quicksand"
            font.weight: Font.Black
            // Whole pixels: Qt Quick sizes text in them.
            font.pixelSize: Math.round(ribbon.textSize)
            // The font's own digits: Qt 6.4 has no switch for equal-width ones.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.max(1, Math.floor(0.6 * ribbon.textSize))
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            color: badge.earned ? RacerPalette.racerDeepNavy : RacerPalette.racerMist
        }
    }
}
