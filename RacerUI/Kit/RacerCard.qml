import QtQuick
import QtQuick.Layouts
import RacerUI

// A card of the grown-up pages: its content stacked from the top left, 16 apart, padded 20.
Rectangle {
    id: card
    default property alias content: stack.data
    Layout.fillWidth: true
    implicitWidth: stack.implicitWidth + 40
    implicitHeight: stack.implicitHeight + 40
    radius: 22
    color: RacerPalette.card

    ColumnLayout {
        id: stack
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16
    }
}
