import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the launch pad until that subsystem exists: it shows the racer's name, the line
// that says a captured race waits, and a way to practice, and asks for nothing else.
ColumnLayout {
    id: home
    property string racerName: ""
    property bool offersSavedRace: false
    property string theme: "street"
    signal editSymbol()
    signal practiceRequested()

    objectName: "home.standIn"
    spacing: 16

    Text {
        objectName: "home.name"
        text: home.racerName
        textFormat: Text.PlainText
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.Bold
        font.pixelSize: RacerKit.textStyleSize("largeTitle", RacerEnvironment.textScale)
        color: RacerPalette.cream
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    // The status line while a captured race waits to be finished.
    RacerChip {
        objectName: "home.hint"
        visible: home.offersSavedRace
        Layout.maximumWidth: home.width
        symbol: "flag.checkered"
        tint: RacerPalette.themeInk(home.theme)
        text: "Your race is saved. Finish it to see who won!"
    }
    RacerHeroButton {
        objectName: "nav.practice"
        text: "Practice"
        symbol: "pencil"
        onClicked: home.practiceRequested()
    }
}
