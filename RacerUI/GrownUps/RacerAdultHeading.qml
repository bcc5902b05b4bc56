import QtQuick
import QtQuick.Layouts
import RacerUI

// The heading of a grown-up page's card: its symbol and its title, title-2 and bold. The symbol
// stands centred on the title's first line, also when a large text size wraps the title.
RowLayout {
    id: heading
    property string symbol: ""
    property string text: ""
    Layout.fillWidth: true
    spacing: 10
    FontMetrics { id: metrics; font: title.font }
    RacerSymbol {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: Math.max(0, (metrics.height - pointSize) / 2)
        name: heading.symbol
        pointSize: title.font.pixelSize
        color: RacerPalette.cream
        Accessible.ignored: true
    }
    Text {
        textFormat: Text.PlainText
        id: title
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        text: heading.text
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.Bold
        font.pixelSize: RacerKit.textStyleSize("title2", RacerEnvironment.textScale)
        color: RacerPalette.cream
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
