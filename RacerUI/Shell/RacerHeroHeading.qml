import QtQuick
import QtQuick.Layouts
import RacerUI

// The eyebrow and title of a title card (the intro's and the chooser's). The title wraps
// instead of being cut.
ColumnLayout {
    id: heading
    property string eyebrow: ""
    property string title: ""
    property string theme: "street"

    spacing: 8

    Text {
        text: heading.eyebrow
        textFormat: Text.PlainText
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.Bold
        font.letterSpacing: 1.5
        font.pixelSize: RacerKit.textStyleSize("caption", RacerEnvironment.textScale)
        color: RacerPalette.themeInk(heading.theme)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        text: heading.title
        textFormat: Text.PlainText
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.Bold
        font.pixelSize: RacerKit.textStyleSize("title", RacerEnvironment.textScale)
        color: RacerPalette.cream
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
