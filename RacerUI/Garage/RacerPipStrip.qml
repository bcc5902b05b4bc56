import QtQuick
import RacerUI

// A vehicle card's upgrade pips: for each strength its symbol and a row of small pips, all
// four in one row when they fit, else two rows (speed and acceleration above handling and
// ruggedness). Hidden from accessibility: the card speaks for itself.
Item {
    id: strip
    // {speed, acceleration, handling, ruggedness}: the levels bought (all 0 when not owned).
    property var levels: ({})
    property string theme: "street"
    property int count: 0
    // The first Turbo level (from 1); undefined for a vehicle without Turbo levels.
    property var turboFrom: undefined
    property bool turboLocked: false

    readonly property var strengths: [
        { key: "speed", symbol: "gauge.with.dots.needle.67percent" },
        { key: "acceleration", symbol: "arrow.up.right.circle.fill" },
        { key: "handling", symbol: "steeringwheel" },
        { key: "ruggedness", symbol: "shield.lefthalf.filled" }
    ]
    // The widths of one row and of two rows at the groups' ideal sizes.
    readonly property real groupWidth: groups.count === 4
        ? Math.max(groups.itemAt(0).implicitWidth, groups.itemAt(1).implicitWidth, groups.itemAt(2).implicitWidth,
                   groups.itemAt(3).implicitWidth) : 0
    readonly property real oneRowWidth: 4 * groupWidth + 3 * grid.columnSpacing
    readonly property bool fitsOneRow: RacerKit.firstThatFits(width, [oneRowWidth,
                                                                      2 * groupWidth + grid.columnSpacing]) === 0
    // Taken after the layout pass that changed the width, so the new arrangement is laid out
    // by a pass of its own.
    property bool oneRow: true
    function arrange() { oneRow = fitsOneRow }
    onFitsOneRowChanged: Qt.callLater(arrange)
    Component.onCompleted: arrange()

    // Its ideal size is one row.
    implicitWidth: oneRowWidth
    implicitHeight: grid.implicitHeight
    Accessible.ignored: true

    Grid {
        id: grid
        columns: strip.oneRow ? 4 : 2
        columnSpacing: 8
        rowSpacing: 4
        verticalItemAlignment: Grid.AlignVCenter
        // By count, so a new reading (each focus change brings one) updates the groups in place.
        Repeater {
            id: groups
            model: (strip.strengths || []).length
            delegate: Row {
                required property int index
                readonly property var modelData: strip.strengths[index] || ({})
                objectName: "pipGroup." + modelData.key
                spacing: 3
                RacerSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: modelData.symbol
                    pointSize: 10
                    color: RacerPalette.mist
                }
                RacerPipRow {
                    anchors.verticalCenter: parent.verticalCenter
                    level: strip.levels[modelData.key] || 0
                    count: strip.count
                    turboFrom: strip.turboFrom
                    turboLocked: strip.turboLocked
                    reducedMotion: RacerEnvironment.systemReducedMotion
                    tint: RacerPalette.themeInk(strip.theme)
                    size: 6
                }
            }
        }
    }
}
