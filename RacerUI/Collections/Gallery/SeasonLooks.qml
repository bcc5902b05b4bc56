import QtQuick
import QtQuick.Layouts
import RacerUI

// The showdown preview's course banner in every race look, street and space side by side.
Window {
    id: window
    visible: true
    color: RacerPalette.night
    title: "Season looks"

    GridLayout {
        x: 24
        y: 24
        width: window.width - 48
        columns: 2
        columnSpacing: 20
        rowSpacing: 16

        Repeater {
            model: [["day", "clear"], ["night", "turns"], ["sunset", "rough"], ["ion-storm", "mixed"],
                    ["rain", "clear"], ["nebula", "turns"], ["snow", "rough"]]
            delegate: Repeater {
                id: lookRow
                required property var modelData
                model: ["street", "space"]
                delegate: RacerCourseBanner {
                    required property string modelData
                    Layout.fillWidth: true
                    theme: modelData
                    courseStyle: lookRow.modelData[1]
                    look: lookRow.modelData[0]
                    bannerHeight: 200
                    title: lookRow.modelData[0]
                    subtitle: modelData.toUpperCase()
                }
            }
        }
    }
}
