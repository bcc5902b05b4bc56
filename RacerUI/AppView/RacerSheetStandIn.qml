import QtQuick
import QtQuick.Layouts
import RacerUI

// The body of a sheet whose screen is not built yet: its title, one line and Close.
// Stands in until each sheet's own screen exists.
Item {
    id: standIn
    property string title: ""
    property var done: function() {}

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 18
        RacerText {
            objectName: "sheet.title"
            Layout.fillWidth: true
            text: standIn.title
            base: 28
            font.bold: true
            wrapMode: Text.WordWrap
        }
        RacerText {
            Layout.fillWidth: true
            text: qsTr("This part of the game is on its way.")
            color: RacerPalette.mist
            wrapMode: Text.WordWrap
        }
        Item { Layout.fillHeight: true }
        RacerActionButton {
            objectName: "sheet.close"
            Layout.alignment: Qt.AlignRight
            text: qsTr("Close")
            primary: true
            onClicked: standIn.done()
        }
    }
}
