import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import RacerUI

// The two message alerts: "Please try again" with the model's error and "Saved" with its
// notice, each with OK. An error raised under a sheet waits until the sheet closes. Over the
// save choice sheet, the question that confirms the save a grown-up keeps.
Item {
    RacerMessageAlert {
        objectName: "alert.error"
        title: qsTr("Please try again")
        message: RacerRoot.errorAlert
        onAcknowledged: RacerRoot.acknowledgeError()
    }
    RacerMessageAlert {
        objectName: "alert.notice"
        title: qsTr("Saved")
        message: RacerRoot.errorAlert === "" ? RacerRoot.noticeAlert : ""
        onAcknowledged: RacerRoot.acknowledgeNotice()
    }
    RacerAdultQuestion {
        readonly property var choice: RacerRoot.saveChoice
        objectName: "choice.confirmation"
        open: !!choice && choice.confirming
        title: choice ? choice.confirmationTitle : ""
        message: choice ? choice.confirmationMessage : ""
        actionText: qsTr("Keep this save")
        actionID: "choice.confirm"
        cancelID: "choice.confirmCancel"
        actionFirst: true
        onConfirmed: choice.confirmKeep()
        onCancelled: choice.cancelKeep()
    }
}
