import QtQuick
import QtQuick.Layouts
import RacerUI

// While the saved profiles open: a progress indicator with its label, across the full
// width, padded by 60. It shows for as long as opening takes.
Item {
    id: loading
    objectName: "shell.loading"
    implicitHeight: content.implicitHeight + 120
    Accessible.role: Accessible.ProgressBar
    Accessible.name: label.text

    ColumnLayout {
        id: content
        anchors.centerIn: parent
        width: Math.max(0, parent.width - 120)
        spacing: 12
        RacerSpinner {
            running: true
            Layout.alignment: Qt.AlignHCenter
            Accessible.ignored: true
        }
        Text {
            textFormat: Text.PlainText
            id: label
            text: qsTr("Opening your profiles…")
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.family: "Quicksand"
            font.pixelSize: RacerKit.textStyleSize("body", RacerEnvironment.textScale)
            color: RacerPalette.cream
            Accessible.ignored: true
        }
    }
}
