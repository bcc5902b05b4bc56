import QtQuick
import QtQuick.Layouts
import RacerUI

// The current racer's coins beside the race meter; below it when the width is too narrow.
// `strip` carries the edition and the racer's balances (RacerResourceStripModel).
Rectangle {
    id: root
    property RacerResourceStripModel strip: RacerResourceStripModel {}
    property string coinsID: ""

    readonly property bool wide: RacerKit.resourceStripFitsWide(width - 28, coinLabel.implicitWidth, meter.implicitWidth)
    implicitWidth: coinLabel.implicitWidth + 16 + Math.max(120, meter.implicitWidth) + 28
    implicitHeight: arrangement.implicitHeight + 28
    radius: 20
    color: RacerPalette.card

    GridLayout {
        id: arrangement
        anchors.fill: parent
        anchors.margins: 14
        columns: root.wide ? 2 : 1
        columnSpacing: 16
        rowSpacing: 12

        RowLayout {
            id: coinLabel
            spacing: 8
            Layout.alignment: root.wide ? Qt.AlignVCenter : Qt.AlignLeft
            Layout.minimumWidth: root.wide ? implicitWidth : 0
            objectName: root.coinsID
            Accessible.role: Accessible.StaticText
            Accessible.name: root.strip.coinsAccessibilityLabel
            RacerCoin { size: 30 }
            Text {
                textFormat: Text.PlainText
                text: root.strip.coinsText
                font.family: "Quicksand"
                font.weight: Font.Bold
                font.pixelSize: RacerKit.fontSize(26, 1.6, RacerEnvironment.textScale, RacerEnvironment.largerText)
                color: RacerPalette.cream
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.floor(font.pixelSize * 0.75)
                Accessible.ignored: true
            }
        }
        RacerMeter {
            id: meter
            Layout.fillWidth: true
            Layout.minimumWidth: 120
            theme: root.strip.theme
            units: root.strip.meterUnits
            full: root.strip.meterFull
        }
    }
}
