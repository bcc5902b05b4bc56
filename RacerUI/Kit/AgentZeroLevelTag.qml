import QtQuick
import RacerUI

// Zarov Edur's level on a violet capsule.
Rectangle {
    id: tag
    property real level: 1
    readonly property var texts: RacerKit.agentZeroLevelTag(level)

    implicitWidth: label.implicitWidth + 20
    implicitHeight: Math.max(26, label.implicitHeight)
    radius: height / 2
    color: RacerPalette.violet
    Accessible.role: Accessible.StaticText
    Accessible.name: texts.accessibleLabel

    RacerText {
        id: label
        anchors.centerIn: parent
        text: tag.texts.text
        base: 15
        maxScale: 1.4
        font.weight: Font.ExtraBold
        maximumLineCount: 1
        color: RacerPalette.cream
        Accessible.ignored: true
    }
}
