import QtQuick
import QtQuick.Layouts
import RacerUI

// The focused vehicle at full size: its name and role, price or ownership, the coins still
// needed, its four strengths (pips, bar, value and, when owned, the upgrade button or "MAX"),
// the Turbo note and the buy hint. The presenter's `detail` decides every word.
ColumnLayout {
    id: panel
    property var detail: ({})
    property string theme: "street"
    property color ink: RacerPalette.cream
    signal upgrade(string key)

    objectName: "garage.panel"
    spacing: 16

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        RacerText {
            objectName: "garage.name"
            Layout.fillWidth: true
            text: panel.detail.name || ""
            base: panel.detail.nameSize || 30
            font.weight: Font.ExtraBold
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        RacerText {
            Layout.fillWidth: true
            text: panel.detail.roleLine || ""
            base: 16
            font.weight: Font.DemiBold
            color: RacerPalette.mist
            wrapMode: Text.WordWrap
        }
    }

    RacerGarageBadges {
        Layout.fillWidth: true
        badges: panel.detail.badges || []
        shortBadges: panel.detail.badges || []
        ink: panel.ink
        panel: true
    }

    RowLayout {
        objectName: "garage.need"
        visible: (panel.detail.need || "") !== ""
        spacing: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: panel.detail.need || ""
        property string text: panel.detail.need || ""
        RacerCoin { size: 22; Accessible.ignored: true }
        RacerText {
            text: panel.detail.need || ""
            base: 18
            font.weight: Font.ExtraBold
            Accessible.ignored: true
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 14
        // By count, so a new reading restyles the rows in place.
        Repeater {
            model: (panel.detail.strengths || []).length
            delegate: RacerGarageStrengthRow {
                required property int index
                strength: panel.detail.strengths[index] || ({})
                Layout.fillWidth: true
                // The row takes the panel's width and arranges itself in it (its pips move
                // under the name when they do not fit beside it). Left to its own minimum, a
                // row with the pips beside would widen the panel past its card.
                Layout.minimumWidth: 0
                ink: panel.ink
                onUpgrade: key => panel.upgrade(key)
            }
        }
    }

    RowLayout {
        objectName: "garage.turboLocked"
        Layout.fillWidth: true
        visible: panel.detail.turboNote === true
        spacing: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: panel.detail.turboNoteText || ""
        RacerSymbol {
            Layout.alignment: Qt.AlignTop
            name: "lock.fill"
            pointSize: turboNote.font.pixelSize
            color: RacerPalette.gold
            Accessible.ignored: true
        }
        RacerText {
            id: turboNote
            Layout.fillWidth: true
            text: panel.detail.turboNoteText || ""
            base: 16
            font.weight: Font.Bold
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }

    RacerText {
        Layout.fillWidth: true
        visible: text !== ""
        text: panel.detail.buyHint || ""
        base: 15
        font.weight: Font.DemiBold
        color: RacerPalette.mist
        wrapMode: Text.WordWrap
    }
}
