import QtQuick
import QtQuick.Layouts
import RacerUI

// Zarov Edur's cups: bronze and silver, then every season's top cup from 1 to 11, won and not
// won, in both editions with ten named cups; and the gems on their own, large.
Window {
    id: window
    visible: true
    color: RacerPalette.night
    title: "Cups"

    ColumnLayout {
        x: 24
        y: 24
        width: window.width - 48
        spacing: 18

        Repeater {
            model: ["street", "space"]
            delegate: ColumnLayout {
                id: edition
                required property string modelData
                spacing: 8
                Repeater {
                    model: [true, false]
                    delegate: ColumnLayout {
                        id: wonRow
                        required property bool modelData
                        spacing: 4
                        Text {
                            textFormat: Text.PlainText
                            text: edition.modelData + (wonRow.modelData ? ", won" : ", not won yet")
                            color: RacerPalette.racerMist
                            font.family: "Quicksand"
                            font.pixelSize: 15
                            font.bold: true
                        }
                        RowLayout {
                            spacing: 10
                            Repeater {
                                model: ["bronze", "silver", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]
                                delegate: ColumnLayout {
                                    id: cupCell
                                    required property var modelData
                                    spacing: 2
                                    RacerCupArt {
                                        kind: typeof cupCell.modelData === "string" ? cupCell.modelData : "top"
                                        season: typeof cupCell.modelData === "number" ? cupCell.modelData : 0
                                        theme: edition.modelData
                                        named: 10
                                        won: wonRow.modelData
                                        size: 64
                                    }
                                    Text {
                                        textFormat: Text.PlainText
                                        Layout.alignment: Qt.AlignHCenter
                                        text: typeof cupCell.modelData === "string" ? cupCell.modelData : "S" + cupCell.modelData
                                        color: RacerPalette.racerMist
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

        Text {
            textFormat: Text.PlainText
            text: "Gems"
            color: RacerPalette.racerMist
            font.family: "Quicksand"
            font.pixelSize: 15
            font.bold: true
        }
        RowLayout {
            spacing: 14
            Repeater {
                model: [["brilliant", 210], ["diamond", 198], ["emerald", 145], ["oval", 218], ["heart", 352],
                        ["crystal", 172], ["rainbow", 0], ["star", 54], ["burst", 18], ["bolt", 188], ["crown", 36]]
                delegate: RacerCupGem {
                    required property var modelData
                    implicitWidth: 56
                    implicitHeight: 56
                    gem: modelData[0]
                    hue: modelData[1]
                }
            }
        }
    }
}
