import QtQuick
import QtQuick.Layouts
import RacerUI

// The garage's class-progress card: how far the racer is in their highest open class and what
// that work unlocks next. The garage shows it while the collections model's classProgress has
// a value and passes that value in. One accessibility element, except for a complete legend
// class, whose Customize button must be reachable.
RacerCard {
    id: card
    // {owned, total, vehicleClass} as the collections model's classProgress gives it.
    property var progress: ({})
    property string theme: "street"
    // The Customize button was pressed; the garage has switched to its Customize tab.
    signal customizeRequested()

    readonly property alias presenter: cardPresenter
    readonly property bool containsChildren: cardPresenter.showsCustomize

    objectName: "garage.classProgress"
    Accessible.role: containsChildren ? Accessible.Grouping : Accessible.StaticText
    Accessible.name: cardPresenter.accessibilityLabel

    RacerClassProgressCardPresenter {
        id: cardPresenter
        theme: card.theme
        progress: card.progress
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        RacerSymbol {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: Math.max(0, (title.lineHeightPixels - implicitHeight) / 2)
            name: cardPresenter.symbol
            pointSize: title.font.pixelSize * 0.9
            color: RacerPalette.racerMist
            Accessible.ignored: true
        }
        RacerText {
            id: title
            // The first line's height, which the symbol and the badge centre on.
            readonly property real lineHeightPixels: fontInfo.pixelSize * 1.25
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            text: cardPresenter.title
            base: 20
            font.weight: Font.ExtraBold
            wrapMode: Text.WordWrap
            Accessible.ignored: !card.containsChildren
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        // At least 4 points more between the title and the badge.
        Item { Layout.minimumWidth: 4; Layout.preferredWidth: 4 }
        Rectangle {
            id: badge
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: Math.max(0, (title.lineHeightPixels - height) / 2)
            implicitWidth: statusText.implicitWidth + 20
            implicitHeight: Math.max(26, statusText.implicitHeight)
            radius: height / 2
            color: "transparent"
            border.color: RacerPalette.racerSteel
            border.width: 1.5
            RacerText {
                id: statusText
                anchors.centerIn: parent
                text: cardPresenter.status
                base: 14
                font.weight: Font.ExtraBold
                color: RacerPalette.racerMist
                Accessible.ignored: !card.containsChildren
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    RacerText {
        Layout.fillWidth: true
        text: cardPresenter.caption
        base: 17
        font.weight: Font.Bold
        wrapMode: Text.WordWrap
        Accessible.ignored: !card.containsChildren
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    RacerStatBar {
        Layout.fillWidth: true
        value: cardPresenter.fraction
        tint: RacerPalette.racerSilver
        Layout.preferredHeight: 14
    }
    RacerText {
        Layout.fillWidth: true
        text: cardPresenter.levelsText
        base: 16
        font.weight: Font.ExtraBold
        color: RacerPalette.racerMist
        Accessible.ignored: !card.containsChildren
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    RacerQuietButton {
        objectName: "garage.completedCustomize"
        visible: cardPresenter.showsCustomize
        text: cardPresenter.customizeTitle
        onClicked: {
            RacerShellModel.selectGarageTab("customize")
            card.customizeRequested()
        }
    }
}
