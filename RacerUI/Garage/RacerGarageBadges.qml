import QtQuick
import QtQuick.Layouts
import RacerUI

// A vehicle's price and goal badges, or its ownership chips, in the first arrangement that
// fits: a row, else a column, else (for a price) a column with the bare amount.
Item {
    id: badges
    // The presenter's badges (price with " coins", goal; or owned, selected) and the same with
    // the bare amount.
    property var badges: []
    property var shortBadges: []
    property color ink: RacerPalette.cream
    // The detail panel's variant: larger coin and price, wider chips, identifiers.
    property bool panel: false

    readonly property bool owned: badges.length > 0 && (badges[0].kind === "owned" || badges[0].kind === "selected")
    // The arrangements' ideal widths, measured from the badges' texts.
    RacerGarageBadgeWidths {
        id: measured
        badges: badges.badges
        shortBadges: badges.shortBadges
        panel: badges.panel
        textScale: RacerEnvironment.textScale
        largerText: RacerEnvironment.largerText
    }
    readonly property real rowWidth: measured.rowWidth
    readonly property real columnWidth: measured.columnWidth
    readonly property real shortWidth: measured.shortWidth
    // 0: a row; 1: a column; 2: a column with the bare amount (a card's price only).
    readonly property int fitting: RacerKit.firstThatFits(width, owned ? [rowWidth, columnWidth]
                                                                      : [rowWidth, columnWidth, shortWidth])
    // Taken after the layout pass that changed the width, so the new arrangement is laid out
    // by a pass of its own.
    property int arrangement: 0
    function arrange() { arrangement = fitting }
    onFittingChanged: Qt.callLater(arrange)
    Component.onCompleted: arrange()

    implicitWidth: rowWidth
    implicitHeight: shown.implicitHeight

    component Badge: Loader {
        property var modelData: ({})
        property real chipPadding: badges.panel ? 14 : (modelData.kind === "goal" ? 10 : 14)
        sourceComponent: modelData.kind === "price" ? price : chip
        Component {
            id: price
            RowLayout {
                objectName: badges.panel ? "garage.price" : ""
                spacing: 6
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.accessibilityLabel
                RacerCoin { size: badges.panel ? 26 : 20; Accessible.ignored: true }
                RacerText {
                    text: modelData.text
                    base: badges.panel ? 20 : 16
                    font.weight: Font.ExtraBold
                    wrapMode: Text.NoWrap
                    Accessible.ignored: true
                }
            }
        }
        Component {
            id: chip
            RacerChip {
                objectName: badges.panel ? "garage.badge." + modelData.kind : ""
                tint: badges.ink
                horizontalPadding: chipPadding
                symbol: modelData.symbol
                text: modelData.text
                Accessible.name: modelData.accessibilityLabel
            }
        }
    }

    GridLayout {
        id: shown
        columns: badges.arrangement === 0 ? Math.max(1, badges.badges.length) : 1
        columnSpacing: 8
        rowSpacing: 6
        Repeater {
            readonly property var shownBadges: badges.arrangement === 2 ? badges.shortBadges : badges.badges
            id: shownRepeater
            model: shownBadges.length
            delegate: Badge {
                required property int index
                modelData: shownRepeater.shownBadges[index] || ({})
                Layout.alignment: badges.arrangement === 0 ? Qt.AlignVCenter : Qt.AlignLeft
            }
        }
    }
}
