import QtQuick
import QtQuick.Layouts
import RacerUI

// Sticker badges at the book's two sizes and the peel's: earned and still to earn, each with
// a ribbon (a ladder's rung, a long grouped one among them) and without (a single sticker),
// and one whose colour did not parse (the slate tint).
Window {
    id: window
    visible: true
    color: RacerPalette.night
    title: "Sticker badges"

    readonly property var cells: [
        {symbol: "star.fill", tint: "#FFD23F", ribbon: "10", earned: true, label: "Earned, rung 10"},
        {symbol: "trophy.fill", tint: "#FFD23F", ribbon: "1,000", earned: true, label: "Earned, rung 1,000"},
        {symbol: "paintbrush.fill", tint: "#E63946", ribbon: "", earned: true, label: "Earned, single"},
        {symbol: "leaf.fill", tint: RacerPalette.racerSlate, ribbon: "25", earned: true, label: "Earned, no colour"},
        {symbol: "star.fill", tint: "#FFD23F", ribbon: "50", earned: false, label: "To earn, rung 50"},
        {symbol: "bag.fill", tint: "#FFC300", ribbon: "100,000", earned: false, label: "To earn, rung 100,000"},
        {symbol: "car.2.fill", tint: "#3DDC6A", ribbon: "", earned: false, label: "To earn, single"}
    ]

    ColumnLayout {
        x: 24
        y: 24
        width: window.width - 48
        spacing: 28

        Repeater {
            model: [72, 62, 56, 40]
            delegate: ColumnLayout {
                id: sizeRow
                required property int modelData
                spacing: 10
                Text {
                    textFormat: Text.PlainText
                    text: "Size " + sizeRow.modelData
                    color: RacerPalette.racerMist
                    font.family: "Quicksand"
                    font.pixelSize: 15
                    font.bold: true
                }
                RowLayout {
                    spacing: 22
                    Repeater {
                        model: window.cells
                        delegate: ColumnLayout {
                            id: sample
                            required property var modelData
                            spacing: 6
                            Layout.alignment: Qt.AlignTop
                            Layout.preferredWidth: 112
                            RacerStickerBadge {
                                Layout.alignment: Qt.AlignHCenter
                                size: sizeRow.modelData
                                cell: sample.modelData
                            }
                            Text {
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                text: sample.modelData.label
                                color: RacerPalette.racerCream
                                font.family: "Quicksand"
                                font.pixelSize: 12
                            }
                        }
                    }
                }
            }
        }
    }
}
