import QtQuick
import QtQuick.Layouts
import RacerUI

// Stands in for the launch pad's card of a racer whose saves wait for a choice until that
// subsystem exists: the paused screen's sentence on a card.
Rectangle {
    property QtObject model: null

    objectName: "paused.card"
    implicitHeight: words.implicitHeight + 28
    radius: 18
    color: RacerPalette.card
    border.width: 1
    border.color: RacerPalette.edge
    RacerText {
        id: words
        anchors.fill: parent
        anchors.margins: 14
        text: "This racer has two saves. Ask a grown-up to choose one."
        base: 15
        font.weight: Font.Bold
        wrapMode: Text.WordWrap
    }
}
