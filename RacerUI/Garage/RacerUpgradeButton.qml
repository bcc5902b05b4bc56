import QtQuick
import RacerUI

// The garage's upgrade button: a price on a small night capsule with a hairline border, at
// least 72 × 44, slate while pressed, at 45 % when disabled. It shows a gold bolt for a Turbo
// level, else a cream plus, then a coin and the price.
RacerButtonBase {
    id: upgradeButton
    property bool turbo: false
    property string price: ""

    kind: "upgrade"
    text: price

    contentItem: Item {
        implicitWidth: priceRow.implicitWidth
        implicitHeight: priceRow.implicitHeight
        Row {
            id: priceRow
            anchors.centerIn: parent
            spacing: 4
            RacerSymbol {
                anchors.verticalCenter: parent.verticalCenter
                name: upgradeButton.turbo ? "bolt.fill" : "plus"
                pointSize: 13
                color: upgradeButton.turbo ? RacerPalette.gold : RacerPalette.cream
                Accessible.ignored: true
            }
            RacerCoin { anchors.verticalCenter: parent.verticalCenter; size: 18; Accessible.ignored: true }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: upgradeButton.price
                font.family: "Quicksand"
                font.weight: Font.ExtraBold
                font.pixelSize: upgradeButton.labelSize
                color: upgradeButton.look.foreground
                Accessible.ignored: true
            }
        }
    }
}
