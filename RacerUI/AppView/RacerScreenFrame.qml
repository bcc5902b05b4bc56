import QtQuick
import RacerUI

// The ordinary window content: the shell's top bar and overlays around the screen of the load
// state and route. The shell's screens read the model and this window's own state; what
// belongs to the window (the grown-up gate, sheets, the recovery question, the open
// grown-up page) goes back to RacerRoot.
RacerShellFrame {
    id: frame

    // The result screen and its hero are made apart (route and hero area); the model fills
    // whichever of the two is on screen.
    property Item resultView: null
    property Item resultHero: null
    function bindResult() {
        RacerRoot.model.bindRaceResult(resultView ? resultView.presenter : null,
                                       resultHero ? resultHero.presenter : null)
    }

    screens: RacerShellScreens {
        model: RacerRoot.model
        width: RacerRoot.windowWidth
        sheetShown: RacerRoot.sheetKind !== ""
        grownUpsPage: RacerRoot.grownUpsPage
        hasGrownUps: RacerRoot.grownUpsPresent
        confirmEmergencyRecovery: RacerRoot.confirmEmergencyRecovery
        onGrownUpsRequested: RacerRoot.presentGrownUps("")
        onCreateProfileRequested: RacerRoot.openCreateProfile()
        onEmergencyRecoveryRequested: RacerRoot.askEmergencyRecovery()
        onGrownUpsPageCloseRequested: RacerRoot.closeGrownUpsPage()
    }
    onSheetRequested: (kind, payload) => {
        if (kind === "items")
            RacerRoot.openItemsSheet(payload === null || payload === undefined ? -1 : payload)
        else
            RacerRoot.openSheet(kind, payload ? String(payload) : "")
    }

    // The race screens: the model fills their presenters, the window takes their actions.
    onScreenLoaded: (name, item) => {
        switch (name) {
        case "preview":
            // The view shows itself once filled; the strip is bound after, while it is on
            // screen (a row layout under a hidden parent misses its children's visibility).
            RacerRoot.showRacePreview(item.presenter)
            item.strip.hasProfile = Qt.binding(() => RacerRoot.hasRacer)
            item.strip.availablePointsUnits = Qt.binding(() => RacerRoot.racerCoinUnits)
            item.strip.chargeUnits = Qt.binding(() => RacerRoot.racerChargeUnits)
            item.strip.completedWins = Qt.binding(() => RacerRoot.racerCompletedWins)
            break
        case "previewHero":
            item.presenter.theme = RacerRoot.theme
            item.presenter.readiness = Qt.binding(() => RacerRoot.model.raceReadiness)
            item.presenter.busy = Qt.binding(() => RacerRoot.model.isRaceBusy)
            item.presenter.starterPriceUnits = Qt.binding(() => RacerRoot.model.starterVehiclePriceUnits)
            item.actionRequested.connect(action => RacerRoot.previewAction(action))
            break
        case "raceWaiting":
            item.hasCapturedRace = Qt.binding(() => RacerRoot.hasCapturedRace)
            item.openRace.connect(() => RacerRoot.model.openActiveRace())
            item.showPreview.connect(() => frame.screens.showRoute("preview"))
            break
        case "result":
            item.practiceRequested.connect(() => frame.screens.showRoute("practice"))
            item.leaving.connect(() => RacerRoot.leaveRaceResult())
            resultView = item
            bindResult()
            item.chargeUnits = Qt.binding(() => RacerRoot.racerChargeUnits)
            break
        case "resultHero":
            item.actionRequested.connect(action => RacerRoot.resultAction(action))
            resultHero = item
            bindResult()
            break
        }
    }
}
