import QtQuick
import QtQuick.Layouts
import RacerUI

// Roll-up trophies: the five levels (a single trophy, 10×, 100×, 1,000×, 10,000×) for a course
// and for a cup; shelves in place-value rows (0, 7, 23, 120); and, with the sample roll-ups the
// gallery holds (`sampleCollections`, `sampleRaceID`), the roll-up card as the result shows it,
// regular and compact.
Window {
    id: window
    visible: true
    color: RacerPalette.night
    title: "Roll-up trophies"

    Component {
        id: courseArt
        RacerTrophyArt {
            style: "turns"
            size: 32
        }
    }
    Component {
        id: cupArt
        RacerCupArt {
            property bool locked: false
            kind: "top"
            season: 4
            named: 10
            won: !locked
            size: 32
        }
    }

    ColumnLayout {
        x: 24
        y: 24
        width: window.width - 48
        spacing: 18

        Repeater {
            model: [courseArt, cupArt]
            delegate: RowLayout {
                id: levels
                required property var modelData
                spacing: 20
                Repeater {
                    model: [[0, 1], [1, 10], [2, 100], [3, 1000], [4, 10000]]
                    delegate: RacerRollupTrophy {
                        required property var modelData
                        Layout.alignment: Qt.AlignBottom
                        Layout.preferredWidth: 72
                        Layout.preferredHeight: implicitHeight
                        place: modelData[0]
                        value: modelData[1]
                        art: levels.modelData
                    }
                }
            }
        }

        RowLayout {
            spacing: 28
            Repeater {
                model: [0, 7, 23, 120]
                delegate: ColumnLayout {
                    id: shelf
                    required property int modelData
                    spacing: 6
                    Text {
                        textFormat: Text.PlainText
                        text: shelf.modelData + " on the shelf"
                        color: RacerPalette.racerMist
                        font.family: "Quicksand"
                        font.pixelSize: 14
                    }
                    RacerPlaceValueRows {
                        Layout.preferredWidth: 220
                        count: shelf.modelData
                        maximumWidth: 30
                        art: Component {
                            RacerTrophyArt {
                                style: "clear"
                                size: 30
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            spacing: 24
            Layout.fillWidth: true
            Rectangle {
                color: RacerPalette.racerNavy
                radius: 22
                Layout.preferredWidth: 560
                Layout.preferredHeight: regular.implicitHeight + 40
                RacerRollupCard {
                    id: regular
                    x: 20
                    y: 20
                    width: parent.width - 40
                    collections: typeof sampleCollections === "undefined" ? null : sampleCollections
                    raceID: typeof sampleRaceID === "undefined" ? "" : sampleRaceID
                }
            }
            Rectangle {
                color: RacerPalette.racerNavy
                radius: 22
                Layout.preferredWidth: 340
                Layout.preferredHeight: calm.implicitHeight + 40
                RacerRollupCard {
                    id: calm
                    x: 20
                    y: 20
                    width: parent.width - 40
                    reducedMotion: true
                    collections: typeof sampleCollections === "undefined" ? null : sampleCollections
                    raceID: typeof sampleRaceID === "undefined" ? "" : sampleRaceID
                }
            }
        }
    }
}
