import QtQuick
import QtQuick.Layouts
import RacerUI

// The racer's Style screen: the stage of the chosen category, a wrapping row of the category
// chips, and a card with the heading, the hint and the tiles.
ColumnLayout {
    id: style
    // The looks model.
    property var model: null

    spacing: stylePresenter.spacing

    RacerProfileCustomizePresenter {
        id: stylePresenter
        model: style.model
    }
    Component.onCompleted: stylePresenter.appeared()

    RacerProfileStage {
        Layout.fillWidth: true
        model: style.model
    }
    FlowRow {
        Layout.fillWidth: true
        spacing: 8
        // Counted, so the chips stay while only the chosen one changes.
        Repeater {
            model: stylePresenter.chips.length
            RacerChoiceChip {
                required property int index
                readonly property var entry: stylePresenter.chips[index] || ({})
                objectName: entry.identifier || ""
                theme: stylePresenter.theme
                text: entry.title || ""
                symbol: entry.symbol || ""
                selected: entry.selected === true
                Accessible.selected: selected
                onClicked: stylePresenter.selectCategory(entry.slot)
            }
        }
    }
    RacerCard {
        RacerText {
            objectName: "customize.panel"
            Layout.fillWidth: true
            text: stylePresenter.heading
            textFormat: Text.PlainText
            base: stylePresenter.headingBase
            font.weight: Font.Black
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        RacerText {
            Layout.fillWidth: true
            text: stylePresenter.hint
            base: 16
            font.weight: Font.DemiBold
            color: RacerPalette.mist
            wrapMode: Text.WordWrap
        }
        RacerCosmeticTiles {
            Layout.fillWidth: true
            model: style.model
            items: stylePresenter.choices
            slot: stylePresenter.slot
        }
    }
}
