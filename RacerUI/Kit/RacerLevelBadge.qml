import QtQuick
import QtQuick.Layouts
import RacerUI

// The racer's level chip: a star and "Level 12 · Rookie"; read as one element with the
// distance to the next level as its value.
RacerChip {
    id: badge
    property string theme: "street"
    property real level: 1
    property string label: ""
    property real experience: 0
    property real nextLevelAt: 0
    readonly property var texts: RacerKit.levelBadge(level, label, experience, nextLevelAt)

    tint: RacerPalette.cream
    horizontalPadding: 14
    Accessible.role: Accessible.StaticText
    Accessible.name: texts.accessibleLabel
    Accessible.description: texts.accessibleValue

    RacerSymbol {
        name: "star.circle.fill"
        pointSize: badgeText.font.pixelSize
        color: RacerPalette.themeInk(badge.theme)
        Accessible.ignored: true
    }
    RacerText {
        id: badgeText
        objectName: "levelBadge.text"
        text: badge.texts.text
        base: 15
        font.weight: Font.Bold
        wrapMode: Text.WordWrap
        Accessible.ignored: true
    }
}
