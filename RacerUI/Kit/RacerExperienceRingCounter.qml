import QtQuick
import QtQuick.Layouts
import RacerUI

// The level ring with the level in its centre. `progress` counts levels above `baseLevel`
// plus the part of the current one; animating it runs the ring through every crossed level,
// restarting empty as the number steps up.
Item {
    id: counter
    property string theme: "street"
    property real baseLevel: 1
    property real progress: 0
    property real lineWidth: 8
    property bool compact: false
    readonly property var split: RacerKit.ringCounter(baseLevel, progress)
    readonly property real shownLevel: split.level

    implicitWidth: compact ? 72 : 88
    implicitHeight: implicitWidth

    RacerExperienceRing {
        anchors.fill: parent
        theme: counter.theme
        fraction: counter.split.fill
        lineWidth: counter.lineWidth
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 0
        Item { Layout.fillHeight: true }
        RacerText {
            Layout.alignment: Qt.AlignHCenter
            text: "Level"
            base: 11
            maxScale: 1.2
            font.weight: Font.Bold
            color: RacerPalette.mist
        }
        RacerText {
            objectName: "experienceRing.level"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent.width
            text: String(counter.shownLevel)
            base: counter.compact ? 24 : 28
            maxScale: 1.2
            font.weight: Font.Black
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.max(1, font.pixelSize / 2)
            horizontalAlignment: Text.AlignHCenter
        }
        Item { Layout.fillHeight: true }
    }
}
