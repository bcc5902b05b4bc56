import QtQuick
import QtQuick.Layouts
import RacerUI

// Zarov Edur in his three moods in both editions (and at two more sizes), the bar and hero
// lockups (the last hero in 130 points), both drawn backdrops, the title scenes with and
// without him, and the intro's three pictures in both editions. Every row wraps in a narrow
// window.
Window {
    id: window
    visible: true
    color: RacerPalette.night
    title: "Title art"

    component Caption: Text {
        textFormat: Text.PlainText
        font.family: "Quicksand"
        font.pixelSize: 13
        color: RacerPalette.mist
    }

    Flickable {
        anchors.fill: parent
        contentHeight: page.implicitHeight + 48
        Column {
            id: page
            x: 24
            y: 24
            width: window.width - 48
            spacing: 18

            Flow {
                width: parent.width
                spacing: 18
                Repeater {
                    model: [["street", "taunt"], ["street", "defeated"], ["street", "victory"],
                            ["space", "taunt"], ["space", "defeated"], ["space", "victory"]]
                    Column {
                        required property var modelData
                        spacing: 4
                        AgentZeroPortrait { mood: parent.modelData[1]; theme: parent.modelData[0]; size: 120 }
                        Caption { text: parent.modelData[0] + " · " + parent.modelData[1] }
                    }
                }
                AgentZeroPortrait { mood: "taunt"; theme: "street"; size: 56 }
                AgentZeroPortrait { mood: "victory"; theme: "space"; size: 180 }
            }

            Flow {
                width: parent.width
                spacing: 32
                Repeater {
                    model: ["street", "space"]
                    Column {
                        required property string modelData
                        spacing: 12
                        RacerTitleLockup { theme: parent.modelData; size: "bar" }
                        RacerTitleLockup { theme: parent.modelData; size: "hero" }
                        RacerTitleLockup { theme: parent.modelData; size: "hero"; width: Math.min(implicitWidth, 130) }
                        Caption { text: parent.modelData + ": bar, hero, hero in 130 points" }
                    }
                }
            }

            Flow {
                width: parent.width
                spacing: 18
                Repeater {
                    model: ["street", "space"]
                    RacerDrawnBackdrop {
                        required property string modelData
                        theme: modelData
                        width: page.width >= 700 ? (page.width - 18) / 2 : page.width
                        height: 160
                    }
                }
            }

            Repeater {
                model: [["street", true], ["space", false]]
                RacerTitleScene {
                    required property var modelData
                    width: page.width
                    theme: modelData[0]
                    sceneStyle: "clear"
                    showsRival: modelData[1]
                }
            }

            Flow {
                width: parent.width
                spacing: 24
                Repeater {
                    model: [["street", "answer"], ["street", "build"], ["street", "race"],
                            ["space", "answer"], ["space", "build"], ["space", "race"]]
                    RacerIntroIllustration {
                        required property var modelData
                        step: modelData[1]
                        theme: modelData[0]
                        size: 84
                    }
                }
                RacerIntroIllustration { step: "race"; theme: "street"; size: 168 }
            }
        }
    }
}
