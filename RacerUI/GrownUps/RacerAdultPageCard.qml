import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// A card of the Grown-ups page list (and the saved-data page's way to the send page): the
// page's symbol, its title and a chevron over its subtitle, read as one button. The card fills
// the height it is given, its content at the top, so the cards of a row are equally tall.
T.AbstractButton {
    id: card
    property string symbol: ""
    property string title: ""
    property string subtitle: ""

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight
    padding: 0
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: subtitle
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: RacerCard {
        id: body
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Item {
                Layout.preferredWidth: 32
                Layout.preferredHeight: icon.implicitHeight
                RacerSymbol {
                    id: icon
                    anchors.centerIn: parent
                    name: card.symbol
                    pointSize: RacerKit.textStyleSize("title2", RacerEnvironment.textScale)
                    color: RacerPalette.gold
                    Accessible.ignored: true
                }
            }
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: card.title
                wrapMode: Text.WordWrap
                font.family: "Quicksand"
                font.weight: Font.Bold
                font.pixelSize: RacerKit.textStyleSize("title3", RacerEnvironment.textScale)
                color: RacerPalette.cream
                Accessible.ignored: true
            }
            RacerSymbol {
                name: "chevron.right"
                pointSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
                color: RacerPalette.mist
                Accessible.ignored: true
            }
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: card.subtitle
            wrapMode: Text.WordWrap
            font.family: "Quicksand"
            font.weight: Font.DemiBold
            font.pixelSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
            color: RacerPalette.mist
            Accessible.ignored: true
        }
        // The rest of a taller row's height lies below the content.
        Item { Layout.fillHeight: true }
    }
    background: Item {}
    RacerFocusRing { target: card; cornerRadius: 22 }
}
