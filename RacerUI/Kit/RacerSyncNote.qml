import QtQuick
import QtQuick.Layouts
import RacerUI

// A sync line boxed as a note: the row with a headline title, padded 14 on a raised rounded
// rectangle edged in gold.
Rectangle {
    id: note

    property var line: ({ symbol: "", title: "", detail: "" })
    property string rowID: ""

    Layout.fillWidth: true
    implicitWidth: noteRow.implicitWidth + 28
    implicitHeight: noteRow.implicitHeight + 28
    radius: 14
    color: RacerPalette.raised
    border.width: 1
    border.color: Qt.rgba(RacerPalette.gold.r, RacerPalette.gold.g, RacerPalette.gold.b, 0.8)

    RacerSyncRow {
        id: noteRow
        anchors.fill: parent
        anchors.margins: 14
        line: note.line
        rowID: note.rowID
    }
}
