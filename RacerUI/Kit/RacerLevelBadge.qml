import QtQuick
import RacerUI

// The racer's level chip: a star and "Level 12 · Rookie" on the kit's chip capsule; read as
// one element with the distance to the next level as its value. Its width follows the words
// (a plain row, so a title that changes later widens it at once); in a narrower place the
// words wrap and the chip grows taller.
Rectangle {
    id: badge
    property string theme: "street"
    property real level: 1
    property string label: ""
    property real experience: 0
    property real nextLevelAt: 0
    readonly property var texts: RacerKit.levelBadge(level, label, experience, nextLevelAt)
    readonly property real horizontalPadding: 14

    implicitWidth: star.implicitWidth + row.spacing + badgeText.implicitWidth + 2 * horizontalPadding
    implicitHeight: Math.max(36, row.implicitHeight + 12)
    radius: height / 2
    color: RacerPalette.card
    border.color: RacerPalette.edge
    border.width: 1
    Accessible.role: Accessible.StaticText
    Accessible.name: texts.accessibleLabel
    Accessible.description: texts.accessibleValue

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        RacerSymbol {
            id: star
            anchors.verticalCenter: parent.verticalCenter
            name: "star.circle.fill"
            pointSize: badgeText.font.pixelSize
            color: RacerPalette.themeInk(badge.theme)
            Accessible.ignored: true
        }
        RacerText {
            id: badgeText
            objectName: "levelBadge.text"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, badge.width - 2 * badge.horizontalPadding - star.width - row.spacing))
            text: badge.texts.text
            base: 15
            font.weight: Font.Bold
            color: RacerPalette.cream
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }
}
