import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import RacerUI

// The two message alerts: "Please try again" with the model's error and "Saved" with its
// notice, each with OK. An error raised under a sheet waits until the sheet closes.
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
}
