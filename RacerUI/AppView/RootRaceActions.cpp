// The window's side of the race screens: the heroes' actions, the confirmation sheet opened
// with a review and its two buttons, and the result screen's leaving.
//
// The rule headers come before any Qt header (Qt's keyword macro `slots`).
#include "RacerUI/RaceModel/RacerRaceFlow.h"
#include "RacerUI/RaceViews/PreviewRules.h"
#include "RacerUI/RaceViews/ResultRules.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Home/HomeModel.h"
#include "RacerUI/Items/ItemsModel.h"
#include "RacerUI/RaceConfirmation/RaceConfirmationModel.h"

namespace RacerUI {

namespace {

// None while no racer is loaded. The id is copied out, so the result stays usable even if the call
// it is passed to replaces the model's profile.
std::optional<RavuzUzov::Uuid> currentRacer(const RacerShellModel& model) {
    return model.profile() ? std::optional(model.profile()->id) : std::nullopt;
}

}  // namespace

// The course comes from the timeline being played, and the race flow turns its id into a name.
// Without a playback the text is empty, so a binding can read it at any time.
QString RootController::raceCourseName() const {
    const auto* playback = racePlayback();
    return playback ? QString::fromStdString(model_.raceFlow().courseName(playback->timeline().track.courseID)) : QString();
}

// Taken from the timeline, not from the racer's garage, so it names the vehicle that drives in
// this playback.
QString RootController::raceVehicleID() const {
    const auto* playback = racePlayback();
    return playback ? QString::fromStdString(playback->timeline().playerVehicleID) : QString();
}

bool RootController::racerReducedMotion() const {
    return model_.profile() && model_.profile()->settings.reducedMotion;
}

bool RootController::hasRacer() const { return model_.profile().has_value(); }

bool RootController::hasCapturedRace() const { return model_.activeRace() != nullptr; }

// Without a racer this is 0, the same as an empty balance; `hasRacer` tells the two apart. The
// same holds for the charge and the wins below. As a double the value is exact for whole numbers
// up to 2^53.
double RootController::racerCoinUnits() const {
    return model_.profile() ? static_cast<double>(model_.profile()->economy.availablePointsUnits) : 0;
}

double RootController::racerChargeUnits() const {
    return model_.profile() ? static_cast<double>(model_.profile()->economy.chargeUnits) : 0;
}

double RootController::racerCompletedWins() const {
    return model_.profile() ? static_cast<double>(model_.profile()->completedWins) : 0;
}

void RootController::previewAction(const QString& action) {
    if (action == QLatin1String("reviewRace")) {
        // The false result is dropped on purpose: with no review there is no sheet, and the
        // preview stays as it is.
        openRaceConfirmation(currentRacer(model_));
    } else if (action == QLatin1String("openCapturedRace")) {
        model_.openActiveRace();
    } else if (action == QLatin1String("practice")) {
        model_.setRoute(RacerRoute::practice);
    } else if (action == QLatin1String("showStarterInGarage")) {
        model_.garage().showStarterInGarage();
    }
}

void RootController::resultAction(const QString& action) {
    if (action == QLatin1String("backHome")) {
        model_.setRoute(RacerRoute::home);
    } else if (action == QLatin1String("settleAgain")) {
        model_.settleShownResult();
    } else if (action == QLatin1String("collectTrophy")) {
        model_.setRoute(RacerRoute::trophies);
    } else if (action == QLatin1String("powerUp")) {
        model_.garage().showSelectedVehicleInGarage();
    } else if (action == QLatin1String("raceAgain")) {
        // Without a ready showdown the model has moved to the preview and no sheet opens.
        if (auto review = model_.raceAgainReview(currentRacer(model_))) setSheet(RacerSheet::raceConfirmation(std::move(*review)));
    }
}

// The review is built before the sheet is touched, so a failure leaves a sheet that is already
// open in place. On success the review moves into the sheet, which then owns it.
bool RootController::openRaceConfirmation(const std::optional<RavuzUzov::Uuid>& profileID) {
    auto review = model_.raceStartReview(profileID);
    if (!review) return false;
    setSheet(RacerSheet::raceConfirmation(std::move(*review)));
    return true;
}

// Does nothing unless the confirmation sheet is open, so a second press arriving after the first
// one closed the sheet does not confirm again.
void RootController::confirmRaceReview() {
    if (!sheet_ || sheet_->kind != RacerSheet::Kind::raceConfirmation) return;
    if (model_.raceConfirmation().confirm()) closeSheet();
}

void RootController::cancelRaceReview() {
    if (!sheet_ || sheet_->kind != RacerSheet::Kind::raceConfirmation) return;
    // The model cancels first, because closing the sheet runs the dismiss reaction, which should
    // find the review already cancelled.
    model_.raceConfirmation().cancel();
    closeSheet();
}

void RootController::leaveRaceResult() {
    // The screen can go away while the route is still the result; the events then stay, ready for
    // the screen to show again.
    if (!leavingResultClearsEvents(model_.route() == RacerRoute::result)) return;
    model_.raceFlow().cancelResultCues();
    model_.home().setLevelUp(std::nullopt);
    model_.collections().setSeasonStart(std::nullopt);
    model_.items().setSlotEvent(std::nullopt);
    model_.collections().setRollups({});
}

}  // namespace RacerUI
