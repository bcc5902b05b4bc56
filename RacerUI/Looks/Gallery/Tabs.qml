import QtQuick
import RacerUI

// The tab switch in a wide row, a row too narrow for symbols, and a width only a column fits.
Item {
    Column {
        anchors.fill: parent
        anchors.margins: 4
        spacing: 28
        Repeater {
            model: [660, 360, 200]
            Column {
                required property var modelData
                spacing: 8
                Text {
                    textFormat: Text.PlainText
                    text: "Offered " + modelData + " points"
                    color: RacerPalette.mist
                    font.family: "Quicksand"
                    font.pixelSize: 14
                }
                Rectangle {
                    width: modelData
                    height: tabs.implicitHeight + 12
                    color: "transparent"
                    border.color: RacerPalette.edge
                    RacerGarageTabs {
                        id: tabs
                        x: 6
                        y: 6
                        width: parent.width - 12
                    }
                }
            }
        }
    }
}
