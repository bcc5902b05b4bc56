import QtQuick
import QtQuick.Layouts
import RacerUI

// The class-progress card in all six states, street on the left and space on the right, then
// rows of upgrade pips at the garage's two sizes.
Window {
    id: window
    visible: true
    color: RacerPalette.night
    title: "Class progress and upgrade pips"

    readonly property var states: [
        {owned: 12, total: 48, vehicleClass: "standard"},
        {owned: 80, total: 80, vehicleClass: "standard"},
        {owned: 37, total: 80, vehicleClass: "pro"},
        {owned: 90, total: 80, vehicleClass: "pro"},
        {owned: 0, total: 0, vehicleClass: "legend"},
        {owned: 80, total: 80, vehicleClass: "legend"}
    ]
    // level, count, turboFrom, turboLocked, labelled, size, what the row shows
    readonly property var pipRows: [
        [3, 5, 4, true, true, 10, "Level 3 of 5, Turbo locked"],
        [4, 5, 4, false, true, 10, "Level 4 of 5, Turbo open"],
        [5, 5, 4, false, true, 10, "Every level bought"],
        [0, 5, undefined, false, true, 10, "No Turbo levels"],
        [2, 5, 4, true, false, 10, "Unlabelled, Turbo locked"],
        [3, 5, 4, true, true, 6, "Size 6, Turbo locked"],
        [4, 5, 4, false, false, 6, "Size 6, Turbo open"]
    ]

    Flickable {
        anchors.fill: parent
        contentHeight: page.implicitHeight + 48
        ColumnLayout {
            id: page
            x: 24
            y: 24
            width: window.width - 48
            spacing: 24

            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 20
                rowSpacing: 20
                Repeater {
                    model: window.states.length * 2
                    RacerClassProgressCard {
                        required property int index
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        theme: index % 2 === 0 ? "street" : "space"
                        progress: window.states[Math.floor(index / 2)]
                    }
                }
            }

            RacerCard {
                Repeater {
                    model: window.pipRows
                    RowLayout {
                        required property var modelData
                        spacing: 16
                        RacerText {
                            Layout.preferredWidth: 240
                            text: modelData[6]
                            base: 15
                            color: RacerPalette.racerMist
                        }
                        RacerPips {
                            level: modelData[0]
                            count: modelData[1]
                            turboFrom: modelData[2]
                            turboLocked: modelData[3]
                            labelled: modelData[4]
                            size: modelData[5]
                            tint: RacerPalette.themeInk("street")
                        }
                        RacerPips {
                            level: modelData[0]
                            count: modelData[1]
                            turboFrom: modelData[2]
                            turboLocked: modelData[3]
                            labelled: modelData[4]
                            size: modelData[5]
                            tint: RacerPalette.themeInk("space")
                        }
                    }
                }
            }
        }
    }
}
