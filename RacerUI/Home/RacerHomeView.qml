import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the launch pad until that subsystem exists: it shows the racer's name and a way to practice, and asks for nothing else.
ColumnLayout {
    id: home
    property string racerName: ""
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
    RacerHeroButton {
        objectName: "nav.practice"
        text: "Practice"
        symbol: "pencil"
        onClicked: home.practiceRequested()
    }
}
