// The one pattern every change of saved racers from a screen runs through, its child-facing
// members, the current-racer check and the sentence of a failure.
#include "RacerUI/Shell/RacerShellModel.h"

#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/SessionError.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerUI/Kit/RacerAvatar.h"
#include "RacerUI/Shell/ProfileActionErrors.h"
#include "RacerUI/Practice/PracticeModel.h"

namespace RacerUI {

using RacerStorage::SessionError;
using RacerStorage::StorageError;

// Runs the operation and then reloads, so screens show what was stored and not what was asked for.
// A reload that throws after a successful operation lands in the same catch: its error gives the
// sentence, and the reload is tried once more below. On success the error is not touched here.
void RacerShellModel::perform(const std::function<void()>& operation) {
    std::exception_ptr failure;
    try {
        operation();
        loadDurableState();
        return;
    } catch (...) {
        failure = std::current_exception();
    }
    // The sentence is worked out before the second reload, because errorMessage() reads the
    // current racer and the store, and a failed reload clears that racer. Anything not derived
    // from std::exception keeps the general sentence.
    const OrreryCore::OrreryLogger logger("storage");
    std::string sentence = std::string(ActionSentence::general);
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        logger.error("A racer action did not finish.", error);
        sentence = errorMessage(error);
    } catch (...) {
        logger.error("A racer action did not finish.");
    }
    // Runs after a failure too, since the operation may have changed part of the stored state
    // before it threw.
    try {
        loadDurableState();
    } catch (const std::exception& error) {
        logger.error("Profiles could not be refreshed after an action failed.", error);
        // With no readable state, the grown-ups' area is closed and the racers are emptied, so no
        // screen goes on working with old data.
        closeGrownUps();
        setProfile(std::nullopt);
        setProfiles({});
        setLoadState(LoadState::failed(std::string(ActionSentence::refreshFailed)));
    }
    // The sentence belongs to the first error, not to the reload's.
    setError(std::move(sentence));
}

// Guards against a screen acting for a racer who is no longer current. An empty ID, no current
// racer or a different one all throw. Call it inside perform(), which turns the throw into a
// sentence and a reload.
RavuzUzov::Uuid RacerShellModel::requireCurrentProfile(const std::optional<RavuzUzov::Uuid>& profileID) const {
    // Reported as the session reports a racer that changed under a request.
    if (!profileID || !profile_ || profile_->id != *profileID) throw SessionError::from(StorageError::staleRevision());
    return *profileID;
}

std::string RacerShellModel::errorMessage(const std::exception& error) const {
    // True only for a current racer that the store's index lists among its stale server profiles;
    // the same error may then be worded differently. Without a racer or a store it stays false.
    bool awaitsNewerCopy = false;
    if (profile_ && store_) {
        const auto stale = store_->index().staleServerProfiles();
        awaitsNewerCopy = stale.contains(profile_->id);
    }
    return std::string(actionErrorSentence(error, awaitsNewerCopy));
}

void RacerShellModel::savePreferences(const RacerStorage::ProfilePreferences& preferences,
                                      const std::optional<RavuzUzov::Uuid>& profileID) {
    perform([&] {
        // Checked before the session is looked at, so a wrong racer is reported even without one.
        // The goal, garage and avatar changes below return first in that case.
        const RavuzUzov::Uuid id = requireCurrentProfile(profileID);
        if (session_) session_->setPreferences(id, preferences);
    });
}

void RacerShellModel::selectProfile(const std::optional<RavuzUzov::Uuid>& profileID) {
    // Done before the switch, while the racer being left is still the current one.
    practice_->savePracticeMetadata();
    perform([&] {
        if (session_) session_->selectProfile(profileID);
        // Reached only if the session accepted the choice: a throw above skips it and leaves the
        // route alone.
        setRoute(RacerRoute::home);
    });
}

void RacerShellModel::completeIntro() {
    perform([&] {
        if (session_) session_->completeOnboarding();
    });
}

void RacerShellModel::setSavingsGoal(const std::optional<std::string>& vehicleID,
                                     const std::optional<RavuzUzov::Uuid>& profileID) {
    perform([&] {
        if (!session_) return;
        const RavuzUzov::Uuid id = requireCurrentProfile(profileID);
        session_->setSavingsGoal(id, vehicleID);
    });
}

void RacerShellModel::performGarageCommand(const std::string& vehicleID, const std::optional<RavuzUzov::Uuid>& profileID) {
    perform([&] {
        if (!session_) return;
        const RavuzUzov::Uuid id = requireCurrentProfile(profileID);
        // A new ID for each call, so two presses are two separate commands to the session.
        const RavuzUzov::Uuid commandID = RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared());
        session_->performGarage(id, commandID, RacerStorage::ProfileCommand::SelectVehicle{vehicleID});
    });
    // Judged after perform() has reloaded: the cue confirms a stored choice, not the press. If
    // racer and error are unchanged by a refused command, a different vehicle ID keeps it silent.
    if (!error_ && profile_ && profile_->selectedVehicleID == vehicleID) {
        sound().audio().playCue(RacerRendering::RacerCue::select);
    }
}

void RacerShellModel::setAvatarSymbol(const std::string& symbol, const std::optional<RavuzUzov::Uuid>& profileID) {
    if (!RacerAvatar::isKnown(symbol)) return;
    // Compared before the save, because after it the reloaded racer would already hold the new
    // symbol and no change would be seen. Choosing the same avatar again is silent.
    if (!profile_ || profile_->settings.avatar != symbol) sound().audio().playCue(RacerRendering::RacerCue::select);
    perform([&] {
        if (!session_) return;
        const RavuzUzov::Uuid id = requireCurrentProfile(profileID);
        session_->setAvatar(id, symbol);
    });
}

}  // namespace RacerUI
