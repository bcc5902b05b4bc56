import QtQuick
import QtQuick.Layouts
import RacerUI

// One step of the intro: its drawing beside its title and body, or above them at an
// accessibility text size. One grid holds both arrangements, so a change of text size keeps
// the card's children.
RacerCard {
    id: card
    property string step: ""
    property string title: ""
    property string body: ""
    property string theme: "street"

    objectName: "intro.step." + step

    GridLayout {
        Layout.fillWidth: true
        columns: RacerEnvironment.accessibilityTextSize ? 1 : 2
        columnSpacing: 14
        rowSpacing: 14

        RacerIntroIllustration {
            step: card.step
            theme: card.theme
            size: 84
            Layout.alignment: RacerEnvironment.accessibilityTextSize ? Qt.AlignLeft : Qt.AlignVCenter
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Text {
                text: card.title
                textFormat: Text.PlainText
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font.family: "Quicksand"
                font.weight: Font.Bold
                font.pixelSize: RacerKit.textStyleSize("title3", RacerEnvironment.textScale)
                color: RacerPalette.gold
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                text: card.body
                textFormat: Text.PlainText
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font.family: "Quicksand"
                font.pixelSize: RacerKit.textStyleSize("body", RacerEnvironment.textScale)
                color: RacerPalette.cream
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
