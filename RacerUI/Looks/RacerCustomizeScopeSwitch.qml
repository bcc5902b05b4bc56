import QtQuick
import RacerUI

// The two chips that switch the Customize tab between the vehicle and the racer: side by side
// when their ideal widths fit the width offered, else in a leading column.
Item {
    id: scopeSwitch
    // The looks model.
    property var model: null

    readonly property real rowWidth: chips.count === 2 && chips.itemAt(0) && chips.itemAt(1)
        ? chips.itemAt(0).implicitWidth + grid.spacing + chips.itemAt(1).implicitWidth : 0
    readonly property bool sideBySide: rowWidth <= width

    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight

    RacerScopeSwitchPresenter {
        id: scopePresenter
        model: scopeSwitch.model
    }

    Grid {
        id: grid
        columns: scopeSwitch.sideBySide ? 2 : 1
        spacing: 8
        Repeater {
            id: chips
            model: scopePresenter.chips
            RacerChoiceChip {
                required property var modelData
                objectName: modelData.identifier
                theme: scopePresenter.theme
                text: modelData.title
                symbol: modelData.symbol
                selected: modelData.selected
                enabled: modelData.enabled
                Accessible.selected: modelData.selected
                onClicked: scopePresenter.select(modelData.scope)
            }
        }
    }
}
