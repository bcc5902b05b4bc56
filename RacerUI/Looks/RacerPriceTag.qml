import QtQuick
import RacerUI

// A coin, the amount and one to three sparkles that say how special the item is; one line,
// hidden from accessibility (the tile says the price).
Row {
    id: tag
    // coinAmountText of the price.
    property string amount: ""
    property int sparkles: 1

    spacing: 3
    Accessible.ignored: true

    RacerCoin {
        size: 16
        width: 16
        height: 16
        anchors.verticalCenter: parent.verticalCenter
    }
    RacerText {
        anchors.verticalCenter: parent.verticalCenter
        text: tag.amount
        base: 14
        font.weight: Font.Black
        maximumLineCount: 1
        Accessible.ignored: true
    }
    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
        Repeater {
            model: Math.max(1, Math.min(3, tag.sparkles))
            RacerSymbol {
                name: "sparkle"
                pointSize: 9
                color: RacerPalette.gold
            }
        }
    }
}
