import QtQuick
import RacerUI

// The garage's three tabs: the vehicles, Customize and the pit stop. Of three arrangements
// it shows the first whose ideal width fits: chips with symbols and titles in a row, titles
// only in a row, titles only in a column.
Item {
    id: tabs
    readonly property string theme: RacerShellModel.looks.theme
    // The garage tab shown: "vehicles", "customize" or "pitStop".
    readonly property string current: RacerShellModel.garage.garageTabName
    readonly property var entries: RacerShellModel.looks.garageTabs()
    readonly property real rowSpacing: 8
    readonly property real symbolRowWidth: measuredSymbols.implicitWidth
    readonly property real titleRowWidth: measuredTitles.implicitWidth
    readonly property int arrangement: RacerKit.firstThatFits(width, [symbolRowWidth, titleRowWidth, 0])

    implicitWidth: symbolRowWidth
    implicitHeight: arrangement === 2 ? column.implicitHeight : (arrangement === 1 ? titlesRow.implicitHeight
                                                                                    : symbolsRow.implicitHeight)

    // The rows measured at their ideal sizes (the current tab's chip with its checkmark):
    // laid out, never seen, never reached.
    Row {
        id: measuredSymbols
        opacity: 0
        enabled: false
        z: -1
        Accessible.ignored: true
        spacing: tabs.rowSpacing
        Repeater {
            model: tabs.entries
            RacerChoiceChip {
                text: modelData.title; symbol: modelData.symbol; theme: tabs.theme
                selected: tabs.current === modelData.id; activeFocusOnTab: false
            }
        }
    }
    Row {
        id: measuredTitles
        opacity: 0
        enabled: false
        z: -1
        Accessible.ignored: true
        spacing: tabs.rowSpacing
        Repeater {
            model: tabs.entries
            RacerChoiceChip {
                text: modelData.title; theme: tabs.theme
                selected: tabs.current === modelData.id; activeFocusOnTab: false
            }
        }
    }

    component TabChip: RacerChoiceChip {
        required property var modelData
        property bool withSymbol: false
        objectName: "garage.tab." + modelData.id
        text: modelData.title
        symbol: withSymbol ? modelData.symbol : ""
        theme: tabs.theme
        selected: tabs.current === modelData.id
        onClicked: RacerShellModel.selectGarageTab(modelData.id)
    }

    Row {
        id: symbolsRow
        visible: tabs.arrangement === 0
        spacing: tabs.rowSpacing
        Repeater {
            model: symbolsRow.visible ? tabs.entries : []
            TabChip { withSymbol: true; anchors.verticalCenter: parent ? parent.verticalCenter : undefined }
        }
    }
    Row {
        id: titlesRow
        visible: tabs.arrangement === 1
        spacing: tabs.rowSpacing
        Repeater {
            model: titlesRow.visible ? tabs.entries : []
            TabChip { anchors.verticalCenter: parent ? parent.verticalCenter : undefined }
        }
    }
    Column {
        id: column
        visible: tabs.arrangement === 2
        spacing: tabs.rowSpacing
        Repeater {
            model: column.visible ? tabs.entries : []
            TabChip {}
        }
    }
}
