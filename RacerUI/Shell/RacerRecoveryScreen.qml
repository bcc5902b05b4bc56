import QtQuick
import QtQuick.Layouts
import RacerUI

// After a failed opening: what happened, that nothing was lost, and two ways on.
RacerCard {
    id: recovery
    property string message: ""
    signal retry()
    signal unlock()

    objectName: "shell.recovery"

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        Accessible.role: Accessible.Heading
        Accessible.name: heading.text
        RacerSymbol {
            name: "externaldrive.badge.exclamationmark"
            pointSize: heading.font.pixelSize
            color: RacerPalette.cream
            Layout.alignment: Qt.AlignTop
            Accessible.ignored: true
        }
        Text {
            textFormat: Text.PlainText
            id: heading
            text: qsTr("Let’s protect your progress")
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            font.family: "Quicksand"
            font.weight: Font.Bold
            font.pixelSize: RacerKit.textStyleSize("title", RacerEnvironment.textScale)
            color: RacerPalette.cream
            Accessible.ignored: true
        }
    }
    Text {
        objectName: "recovery.message"
        text: recovery.message
        textFormat: Text.PlainText
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.family: "Quicksand"
        font.pixelSize: RacerKit.textStyleSize("body", RacerEnvironment.textScale)
        color: RacerPalette.cream
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    RacerActionButton {
        objectName: "recovery.retry"
        primary: true
        text: qsTr("Retry opening profiles")
        onClicked: recovery.retry()
    }
    RacerActionButton {
        objectName: "recovery.unlock"
        primary: false
        text: qsTr("Grown-up recovery")
        onClicked: recovery.unlock()
    }
}
