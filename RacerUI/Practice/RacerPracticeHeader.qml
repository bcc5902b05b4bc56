import QtQuick
import QtQuick.Layouts
import RacerUI

// The header row: the title (with its subtitle outside the compact arrangement) and, from a
// streak of 2, the streak chip at the end.
RowLayout {
    id: header
    required property RacerPracticePresenter presenter
    spacing: 12

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: 4
        RacerText {
            objectName: "practice.title"
            Layout.fillWidth: true
            text: "Earn coins!"
            base: RacerEnvironment.compact ? 22 : 34 * header.presenter.roomScale
            font.weight: Font.ExtraBold
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        RacerText {
            visible: header.presenter.showsSubtitle
            Layout.fillWidth: true
            text: "Take your time. Speed never changes your coins."
            base: 16 * header.presenter.roomScale
            font.weight: Font.DemiBold
            color: RacerPalette.mist
            wrapMode: Text.WordWrap
        }
    }

    RacerChip {
        objectName: "practice.streak"
        visible: header.presenter.showsStreakChip
        Layout.alignment: Qt.AlignTop
        Layout.leftMargin: 8
        tint: RacerPalette.themeInk(header.presenter.theme)
        symbol: "flame.fill"
        text: header.presenter.streakText
        Accessible.name: header.presenter.streakAccessibilityLabel
    }
}
