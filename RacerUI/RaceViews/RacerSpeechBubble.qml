import QtQuick
import RacerUI

// The rival's line in quotes, in a night bubble with a violet rim. It wraps when its parent
// gives it less than its one-line width.
Item {
    id: bubble
    property string text: ""

    implicitWidth: label.implicitWidth + 28
    implicitHeight: label.implicitHeight + 20
    Accessible.role: Accessible.StaticText
    Accessible.name: RaceViewRules.bubbleLabel(text)

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: RacerPalette.night
        border.width: 2
        border.color: Qt.rgba(RacerPalette.violet.r, RacerPalette.violet.g, RacerPalette.violet.b, 0.8)
    }
    RacerText {
        id: label
        x: 14
        y: 10
        width: Math.max(0, bubble.width - 28)
        text: RaceViewRules.bubbleText(bubble.text)
        base: 17
        font.weight: Font.Bold
        font.italic: true
        wrapMode: Text.WordWrap
        color: RacerPalette.cream
        Accessible.ignored: true
    }
}
