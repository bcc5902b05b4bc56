import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import RacerUI

// Zarov Edur's "WANTED" poster of the next showdown: his portrait, his level, the showdown,
// his machine, one taunt and the head-to-head record. The whole card is one button; `card` is
// the presenter's wanted map.
T.AbstractButton {
    id: wanted
    property string theme: "street"
    property var card: ({})

    readonly property real inset: card.inset ?? 18
    padding: inset
    implicitWidth: row.implicitWidth + 2 * inset
    implicitHeight: row.implicitHeight + 2 * inset
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.name: card.accessibilityLabel ?? ""
    Accessible.description: "Shows the next showdown"

    background: Rectangle {
        radius: 22
        color: RacerPalette.card
        border.width: 2
        border.color: Qt.rgba(RacerPalette.violet.r, RacerPalette.violet.g, RacerPalette.violet.b, 0.75)
    }
    contentItem: Item {
        RowLayout {
            id: row
            anchors.fill: parent
            spacing: wanted.card.rowSpacing ?? 18
            AgentZeroPortrait {
                Layout.alignment: Qt.AlignVCenter
                mood: "taunt"
                theme: wanted.theme
                size: wanted.card.portraitSize ?? 120
                Accessible.ignored: true
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 5
                RacerText {
                    text: "WANTED"
                    base: 14
                    font.weight: Font.Black
                    font.letterSpacing: 3
                    color: RacerPalette.violet
                    Accessible.ignored: true
                }
                // The name with the level tag beside it, or under it when they do not fit.
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    RacerText {
                        id: name
                        text: "Zarov Edur"
                        base: wanted.card.nameBase ?? 28
                        font.weight: Font.ExtraBold
                        Accessible.ignored: true
                    }
                    AgentZeroLevelTag {
                        objectName: "wanted.level"
                        visible: wanted.card.hasZeroLevel === true
                        level: wanted.card.zeroLevel ?? 1
                    }
                }
                RacerText {
                    objectName: "wanted.next"
                    Layout.fillWidth: true
                    text: wanted.card.headline ?? ""
                    base: wanted.card.headlineBase ?? 17
                    font.weight: Font.Bold
                    wrapMode: Text.WordWrap
                    Accessible.ignored: true
                }
                RacerText {
                    visible: wanted.card.hasShowdownLine === true
                    Layout.fillWidth: true
                    text: wanted.card.showdownLine ?? ""
                    base: 14
                    font.weight: Font.Bold
                    color: RacerPalette.mist
                    wrapMode: Text.WordWrap
                    Accessible.ignored: true
                }
                RacerText {
                    Layout.fillWidth: true
                    text: wanted.card.machineLine ?? ""
                    base: 15
                    font.weight: Font.DemiBold
                    color: RacerPalette.mist
                    wrapMode: Text.WordWrap
                    Accessible.ignored: true
                }
                RacerText {
                    Layout.fillWidth: true
                    text: wanted.card.quotedLine ?? ""
                    base: 15
                    font.weight: Font.DemiBold
                    font.italic: true
                    wrapMode: Text.WordWrap
                    Accessible.ignored: true
                }
                RacerText {
                    objectName: "wanted.record"
                    visible: wanted.card.hasRecord === true
                    Layout.fillWidth: true
                    text: wanted.card.record ?? ""
                    base: 15
                    font.weight: Font.ExtraBold
                    color: RacerPalette.mist
                    Accessible.ignored: true
                }
            }
            RacerSymbol {
                Layout.alignment: Qt.AlignVCenter
                name: "chevron.right"
                pointSize: RacerKit.textStyleSize("headline", RacerEnvironment.textScale)
                color: RacerPalette.mist
                Accessible.ignored: true
            }
        }
    }
    RacerFocusRing { target: wanted; cornerRadius: 22 }
}
