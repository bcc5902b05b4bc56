import QtQuick
import RacerUI

// The trophies of a shelf of `count` in place-value rows, nine across at most `maximumWidth`:
// one row per place value, highest first (23: two 10× trophies above three single ones); an
// empty shelf shows one locked single trophy. `art` draws each picture as RacerRollupTrophy
// asks; only the empty shelf's trophy is locked.
Item {
    id: rows
    property real count: 0
    property real maximumWidth: 32
    property Component art: null

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight
    Accessible.ignored: true

    RacerNineAcross {
        id: layout
        width: rows.width > 0 ? rows.width : undefined
        maximum: rows.maximumWidth
        spacing: 4

        Repeater {
            model: RacerRollupRules.placeValueEntries(rows.count)
            delegate: Item {
                required property var modelData
                RacerNineAcross.rowBreak: modelData.rowBreak
                implicitHeight: modelData.rowBreak ? 0 : trophy.implicitHeight
                RacerRollupTrophy {
                    id: trophy
                    visible: !parent.modelData.rowBreak
                    width: parent.width
                    place: parent.modelData.place
                    value: parent.modelData.value
                    locked: parent.modelData.locked
                    art: rows.art
                }
            }
        }
    }
}
