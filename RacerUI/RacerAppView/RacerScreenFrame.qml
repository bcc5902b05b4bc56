import QtQuick
import QtQuick.Layouts
import RacerUI

// The ordinary window content: the chrome around the route's screen.
// Stands in until the shell screens exist: it shows the title, the saved data's state and the
// few buttons a person needs to reach the grown-up question and create a racer.
Item {
    id: frame

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 56, 560)
        spacing: 18

        RacerText {
            objectName: "shell.title"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: RacerRoot.windowTitle
            base: 34
            font.bold: true
            wrapMode: Text.WordWrap
        }
        RacerText {
            objectName: "shell.status"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: RacerRoot.loadState === "failed" ? RacerRoot.loadFailure
                : RacerRoot.loadState === "opening" ? qsTr("Opening your saved racers…")
                : RacerRoot.showsProfileContent ? qsTr("Racing as the current racer.")
                : qsTr("Ready to race.")
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 12
            RacerActionButton {
                objectName: "recovery.retry"
                visible: RacerRoot.loadState === "failed"
                text: qsTr("Try again")
                primary: true
                onClicked: RacerRoot.retryOpening()
            }
            RacerActionButton {
                objectName: "recovery.recover"
                visible: RacerRoot.loadState === "failed"
                text: qsTr("Recover local backup")
                onClicked: RacerRoot.askEmergencyRecovery()
            }
            RacerActionButton {
                objectName: "profiles.create"
                visible: RacerRoot.loadState === "ready"
                text: qsTr("New profile")
                primary: true
                onClicked: RacerRoot.openCreateProfile()
            }
            RacerActionButton {
                objectName: "nav.grownups"
                visible: RacerRoot.loadState === "ready"
                text: qsTr("Grown-ups")
                onClicked: RacerRoot.presentGrownUps("")
            }
        }
    }
}
