import QtQuick
import RacerUI

// The race confirmation in the window's sheet: it shows the review the sheet was opened with
// (the confirmation's model, which the sheet host gives it, holds it while the sheet is up) and
// hands its two buttons to the window.
RacerRaceConfirmation {
    objectName: "raceConfirm.sheet"
    onConfirmRequested: RacerRoot.confirmRaceReview()
    onCancelRequested: RacerRoot.cancelRaceReview()
}
