import QtQuick
import QtQuick.Layouts
import RacerUI

// One sync line: its symbol in gold beside its title, and its detail, if any, under them in the
// muted colour. `line` is {symbol, title, detail} (an empty detail shows nothing); `rowID` names
// the title for accessibility and rowID + "Detail" the detail; `titleStyle` is the title's text
// style, always bold ("headline", "title3", …).
ColumnLayout {
    id: row

    property var line: ({ symbol: "", title: "", detail: "" })
    property string rowID: ""
    property string titleStyle: "headline"

    readonly property real titleSize: RacerKit.textStyleSize(titleStyle, RacerEnvironment.textScale)

    Layout.fillWidth: true
    spacing: 4

    Item {
        Layout.fillWidth: true
        implicitWidth: 24 + 10 + titleText.implicitWidth
        implicitHeight: titleText.implicitHeight

        // Centred on the title's first line.
        RacerSymbol {
            name: row.line.symbol || ""
            pointSize: row.titleSize
            color: RacerPalette.gold
            x: (24 - width) / 2
            y: Math.max(0, (titleMetrics.height - height) / 2)
            Accessible.ignored: true
        }
        Text {
            textFormat: Text.PlainText
            id: titleText
            objectName: row.rowID
            x: 34
            width: parent.width - 34
            text: row.line.title || ""
            wrapMode: Text.WordWrap
            font.family: "Quicksand"
            font.weight: Font.Bold
            font.pixelSize: row.titleSize
            color: RacerPalette.cream
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        FontMetrics {
            id: titleMetrics
            font: titleText.font
        }
    }
    Text {
        textFormat: Text.PlainText
        objectName: row.rowID === "" ? "" : row.rowID + "Detail"
        Layout.fillWidth: true
        visible: text !== ""
        text: row.line.detail || ""
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.weight: Font.DemiBold
        font.pixelSize: RacerKit.textStyleSize("callout", RacerEnvironment.textScale)
        color: RacerPalette.mist
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
