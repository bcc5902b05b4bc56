import QtQuick
import RacerUI

// The ordinary window content: the shell's top bar and overlays around the screen of the load
// state and route. The shell's screens read the model and this window's own state; what
// belongs to the window (the grown-up gate, sheets, the recovery question, the open
// grown-up page, the race heroes' buttons and the result's leaving) goes back to RacerRoot.
RacerShellFrame {
    id: frame

    screens: RacerShellScreens {
        model: RacerRoot.model
        width: RacerRoot.windowWidth
        sheetShown: RacerRoot.sheetKind !== ""
        grownUpsPage: RacerRoot.grownUpsPage
        hasGrownUps: RacerRoot.grownUpsPresent
        confirmEmergencyRecovery: RacerRoot.confirmEmergencyRecovery
        grownUpQuestionShown: RacerRoot.challengeOpen
        onGrownUpsRequested: RacerRoot.presentGrownUps("")
        onCreateProfileRequested: RacerRoot.openCreateProfile()
        onEmergencyRecoveryRequested: RacerRoot.askEmergencyRecovery()
        onGrownUpsPageCloseRequested: RacerRoot.closeGrownUpsPage()
        onGrownUpsPageRequested: page => RacerRoot.showGrownUpsPage(page)
        onGrownUpsBindRequested: presenter => RacerRoot.bindGrownUps(presenter)
        onFileChooserChanged: open => open ? RacerRoot.beginFileChooser() : RacerRoot.endFileChooser()
        onPreviewActionRequested: action => RacerRoot.previewAction(action)
        onResultActionRequested: action => RacerRoot.resultAction(action)
        onResultLeft: RacerRoot.leaveRaceResult()
    }
    // Escape goes back one screen, as the top bar's back button does, while nothing stands over
    // the screen (a sheet, an alert or a question takes Escape as its own).
    Shortcut {
        sequence: StandardKey.Cancel
        enabled: frame.chrome.leading === "backButton" && RacerRoot.sheetKind === "" && !RacerRoot.challengeOpen
                 && !RacerRoot.confirmEmergencyRecovery && RacerRoot.errorAlert === "" && RacerRoot.noticeAlert === ""
                 && RacerRoot.modelError === ""
        onActivated: frame.screens.back()
    }
    onSheetRequested: (kind, payload) => {
        if (kind === "items")
            RacerRoot.openItemsSheet(payload === null || payload === undefined ? -1 : payload)
        else
            RacerRoot.openSheet(kind, payload ? String(payload) : "")
    }
}
