import QtQuick
import QtQuick.Window
import RacerUI

// The tab switch in a wide row, a row too narrow for symbols, and a width only a column fits.
Window {
    id: window
    visible: true
    color: RacerPalette.night
    title: "Garage tabs"

    Column {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 28
        Repeater {
            model: [660, 360, 200]
            Column {
                required property var modelData
                spacing: 8
                Text {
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
