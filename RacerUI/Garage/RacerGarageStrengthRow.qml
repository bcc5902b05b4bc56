import QtQuick
import QtQuick.Layouts
import RacerUI

// One strength of the focused vehicle: its symbol, name and "Helps!" chip with the level pips
// beside them (under them when they do not fit), then its bar, its value and, for an owned
// vehicle, the upgrade button or "MAX".
ColumnLayout {
    id: row
    // A strength of the presenter's detail.
    property var strength: ({})
    property color ink: RacerPalette.cream
    signal upgrade(string key)

    // The first that fits, taken after the layout pass that changed the width, so the new
    // arrangement is laid out by a pass of its own.
    readonly property bool fitsBeside: RacerKit.firstThatFits(width, [header.implicitWidth + 4 + pips.implicitWidth,
                                                                      Math.max(header.implicitWidth, pips.implicitWidth)]) === 0
    property bool pipsBeside: true
    function arrange() { pipsBeside = fitsBeside }
    onFitsBesideChanged: Qt.callLater(arrange)
    Component.onCompleted: arrange()
    spacing: 6

    GridLayout {
        Layout.fillWidth: true
        columns: row.pipsBeside ? 3 : 1
        columnSpacing: 8
        rowSpacing: 6
        RowLayout {
            id: header
            spacing: 8
            RacerSymbol {
                Layout.preferredWidth: Math.max(24, implicitWidth)
                name: row.strength.symbol
                pointSize: strengthName.font.pixelSize
                color: row.ink
                Accessible.ignored: true
            }
            RacerText {
                id: strengthName
                text: row.strength.name
                base: 17
                font.weight: Font.Bold
            }
            Rectangle {
                objectName: "garage.helps." + row.strength.key
                visible: row.strength.helps === true
                implicitWidth: helps.implicitWidth + 16
                implicitHeight: helps.implicitHeight + 4
                radius: height / 2
                color: "transparent"
                border.color: row.ink
                border.width: 1.5
                Accessible.role: Accessible.StaticText
                Accessible.name: row.strength.helpsLabel
                RacerText {
                    id: helps
                    anchors.centerIn: parent
                    text: "Helps!"
                    base: 13
                    font.weight: Font.ExtraBold
                    color: row.ink
                    Accessible.ignored: true
                }
            }
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 4; visible: row.pipsBeside }
        RacerPips {
            id: pips
            objectName: "garage.level." + row.strength.key
            level: row.strength.level || 0
            count: row.strength.count || 0
            turboFrom: row.strength.turboFrom
            turboLocked: row.strength.turboLocked
            labelled: true
            tint: row.ink
            size: 10
            Accessible.ignored: false
            Accessible.role: Accessible.StaticText
            Accessible.name: row.strength.name
            Accessible.description: row.strength.levelLabel
            property string text: row.strength.levelLabel
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        RacerStatBar {
            Layout.fillWidth: true
            Layout.preferredHeight: 14
            value: row.strength.value
            tint: row.ink
        }
        RacerText {
            objectName: "garage.stat." + row.strength.key
            Layout.minimumWidth: 40
            horizontalAlignment: Text.AlignRight
            text: row.strength.valueText
            base: 17
            font.weight: Font.ExtraBold
            Accessible.role: Accessible.StaticText
            Accessible.name: row.strength.valueLabel
        }
        RacerUpgradeButton {
            objectName: "garage.upgrade." + row.strength.key
            visible: row.strength.control === "upgrade"
            turbo: row.strength.turboUpgrade === true
            price: row.strength.price
            enabled: row.strength.upgradeEnabled === true
            Accessible.name: row.strength.upgradeLabel
            onClicked: row.upgrade(row.strength.key)
        }
        Rectangle {
            objectName: "garage.max." + row.strength.key
            visible: row.strength.control === "max"
            implicitWidth: Math.max(72, maxText.implicitWidth + 24)
            implicitHeight: 36
            radius: height / 2
            color: row.ink
            Accessible.role: Accessible.StaticText
            Accessible.name: row.strength.maxLabel
            property string text: "MAX"
            RacerText {
                id: maxText
                anchors.centerIn: parent
                text: "MAX"
                base: 15
                font.weight: Font.Black
                color: RacerPalette.night
                Accessible.ignored: true
            }
        }
    }
}
