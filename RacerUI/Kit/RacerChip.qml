import QtQuick
import QtQuick.Layouts
import RacerUI

// A capsule holding an icon and a short text (a status or a count), in `tint`.
Rectangle {
    id: chip
    property color tint: RacerPalette.cream
    property real horizontalPadding: 14
    property string symbol: ""
    property string text: ""
    default property alias content: row.data
    readonly property real fontSize: RacerKit.fontSize(15, 1.6, RacerEnvironment.textScale, RacerEnvironment.largerText)

    implicitWidth: row.implicitWidth + 2 * horizontalPadding
    implicitHeight: Math.max(36, row.implicitHeight + 12)
    radius: height / 2
    color: RacerPalette.card
    border.color: RacerPalette.edge
    border.width: 1
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    RowLayout {
        id: row
        anchors.centerIn: parent
        width: Math.min(implicitWidth, chip.width - 2 * chip.horizontalPadding)
        spacing: 6
        RacerSymbol {
            visible: chip.symbol !== ""
            name: chip.symbol
            pointSize: chip.fontSize
            color: chip.tint
            Accessible.ignored: true
        }
        Text {
            textFormat: Text.PlainText
            visible: chip.text !== ""
            text: chip.text
            Layout.fillWidth: true
            font.family: "Quicksand"
            font.weight: Font.Bold
            font.pixelSize: chip.fontSize
            color: chip.tint
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
