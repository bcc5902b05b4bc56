import QtQuick
import QtQuick.Layouts
import RacerUI

// The title and subtitle at the top of a screen. The subtitle wraps onto as many lines as it
// needs.
ColumnLayout {
    id: heading
    property string title: ""
    property string subtitle: ""
    property string headingID: ""

    spacing: 6

    Text {
        textFormat: Text.PlainText
        objectName: heading.headingID
        text: heading.title
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.Bold
        font.pixelSize: RacerKit.fontSize(RacerKit.headingTitleBase(RacerEnvironment.compact), 1.6,
                                          RacerEnvironment.textScale, RacerEnvironment.largerText)
        color: RacerPalette.cream
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        textFormat: Text.PlainText
        visible: text !== ""
        text: heading.subtitle
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.Bold
        font.pixelSize: RacerKit.fontSize(17, 1.6, RacerEnvironment.textScale, RacerEnvironment.largerText)
        color: RacerPalette.mist
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
