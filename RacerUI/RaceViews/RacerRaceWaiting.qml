import QtQuick
import QtQuick.Layouts
import RacerUI

// The race route without a playback of the current racer on show: finish the captured race,
// or go and look at the next showdown, as the race screens' model (`model`) says. The
// application view places the two elements.
ColumnLayout {
    id: waiting
    property QtObject model: null
    property bool hasCapturedRace: model ? model.hasCapturedRace : false
    readonly property var look: RaceViewRules.waiting(hasCapturedRace)
    signal openRace()
    signal showPreview()

    spacing: 20

    RowLayout {
        objectName: "race.title"
        Layout.fillWidth: true
        spacing: 10
        Accessible.role: Accessible.Heading
        Accessible.name: waiting.look.title
        RacerSymbol {
            name: waiting.look.titleSymbol
            pointSize: title.font.pixelSize
            color: RacerPalette.cream
            Accessible.ignored: true
        }
        RacerText {
            id: title
            Layout.fillWidth: true
            text: waiting.look.title
            base: 24
            font.weight: Font.ExtraBold
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }
    RacerSecondaryButton {
        objectName: waiting.look.buttonID
        fill: true
        text: waiting.look.button
        symbol: waiting.look.buttonSymbol
        onClicked: waiting.hasCapturedRace ? waiting.openRace() : waiting.showPreview()
    }
}
