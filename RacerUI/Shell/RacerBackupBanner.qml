import QtQuick
import QtQuick.Layouts
import RacerUI

// The callout that the save's backup needs a grown-up. It has no action.
RowLayout {
    id: banner
    property string text: ""

    objectName: "shell.backupAttention"
    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    RacerSymbol {
        name: "exclamationmark.triangle"
        pointSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
        color: RacerPalette.gold
        Layout.alignment: Qt.AlignTop
        Layout.margins: 8
        Accessible.ignored: true
    }
    Text {
        textFormat: Text.PlainText
        text: banner.text
        Layout.fillWidth: true
        Layout.margins: 8
        Layout.leftMargin: 0
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.pixelSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
        color: RacerPalette.cream
        Accessible.ignored: true
    }
}
