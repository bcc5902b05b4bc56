import QtQuick
import RacerUI

// The race confirmation in the window's sheet: it shows the review the sheet was opened with
// (kept in step with the game by the model) and hands its two buttons to the window.
RacerRaceConfirmation {
    id: confirmation
    objectName: "raceConfirm.sheet"
    Component.onCompleted: RacerRoot.showRaceReview(confirmation.presenter)
    onConfirmRequested: RacerRoot.confirmRaceReview()
    onCancelRequested: RacerRoot.cancelRaceReview()
}
