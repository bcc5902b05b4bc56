// The one runner every practice command passes through, and the practice logic built on
// it: keeping a problem in front of the racer, the stall after a failed request and its
// retry, and the change of operation and level.
//
// A command whose outcome is unknown stays pending for its racer under its operation ID;
// the same command for the same problem is sent again under that ID, and the store's
// ledger answers a repeat with the receipt of the first application. Everything runs on the
// main thread and the store call is synchronous, so two practice commands never overlap;
// `isPracticeBusy` only guards against work a command starts itself.
#include "RacerUI/Practice/PracticeModel.h"

#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Session/SessionError.h"

namespace RacerUI {

using RacerStorage::MutationReceipt;
using RacerStorage::ProfileCommand;
using RacerStorage::SessionError;
using RavuzUzov::Uuid;

namespace {

constexpr std::string_view kPracticeKeptForRetry = "A practice action could not be confirmed; its operation is kept for retry.";

// What the runner makes of an error of the store call.
struct PracticeFailure {
    bool refused = false;  // the store will never apply this command as sent
    std::optional<SessionError::Kind> kind;
    std::string sentence;  // the child-facing sentence of the error
};

// Made where a line is written: a command that goes through writes none.
OrreryCore::OrreryLogger practiceLogger() { return OrreryCore::OrreryLogger("racer.practice"); }

}  // namespace

void PracticeModel::erasePendingPractice(const Uuid& profileID) {
    if (!pendingPractice_.contains(profileID)) return;
    auto pending = pendingPractice_;
    pending.erase(profileID);
    setPendingPractice(std::move(pending));
}

std::optional<MutationReceipt> PracticeModel::runPractice(const ProfileCommand& command, const Uuid& profileID,
                                                            const std::optional<Uuid>& problemID, bool quiet) {
    if (!host_.hasSession()) return std::nullopt;

    // The same command for the same problem keeps its operation; anything else starts anew.
    PendingPracticeAction action;
    const auto existing = pendingPractice_.find(profileID);
    if (existing != pendingPractice_.end() && existing->second.command == command &&
        existing->second.problemID == problemID) {
        action = existing->second;
    } else {
        action = PendingPracticeAction{Uuid::v4(OrreryCore::SecureRandomSource::shared()), profileID, problemID, command};
    }
    auto pending = pendingPractice_;
    pending.insert_or_assign(profileID, action);
    setPendingPractice(std::move(pending));
    setIsPracticeBusy(true);

    std::optional<MutationReceipt> receipt;
    PracticeFailure failure;
    try {
        receipt = practiceCommands ? practiceCommands->performPractice(profileID, action.operationID, command)
                                   : host_.performPractice(profileID, action.operationID, command);
    } catch (const SessionError& error) {
        // A refusal would be refused again if sent as it is, so it is not kept for a retry.
        failure.refused = !error.retryable;
        failure.kind = error.kind;
        failure.sentence = host_.errorMessage(error);
        if (!failure.refused) practiceLogger().error(kPracticeKeptForRetry, error);
    } catch (const std::exception& error) {
        failure.sentence = host_.errorMessage(error);
        practiceLogger().error(kPracticeKeptForRetry, error);
    } catch (...) {
        failure.sentence = host_.generalErrorMessage();
        practiceLogger().error(kPracticeKeptForRetry);
    }

    if (receipt) {
        erasePendingPractice(profileID);
        const bool reloaded = host_.reloadDurableState();
        setIsPracticeBusy(false);
        return reloaded ? receipt : std::nullopt;
    }

    if (!host_.reloadDurableState()) {
        // The reload reported its own failure; the command stays pending.
        setIsPracticeBusy(false);
        return std::nullopt;
    }
    // The store may have applied the command and failed afterwards: its ledger tells.
    if (profile() && profile()->id == profileID) {
        const auto applied = profile()->transactions.find(action.operationID);
        if (applied != profile()->transactions.end()) {
            const MutationReceipt found = applied->second;
            erasePendingPractice(profileID);
            setIsPracticeBusy(false);
            return found;
        }
    }
    if (failure.refused) erasePendingPractice(profileID);

    if (failure.kind == SessionError::Kind::restrictedChoice) {
        // A grown-up changed which operations and levels may be practised: the problem is
        // set aside and a problem of an allowed selection is asked for, without a sentence.
        if (problemID) {
            setPracticeFeedback(PracticeFeedback{profileID, *problemID, PracticeFeedback::Kind::deferred(), std::nullopt});
        }
        if (command.kind() != ProfileCommand::Kind::nextProblem) {
            setIsPracticeBusy(false);
            ensurePracticeProblem(profileID, true);
        }
    } else if (failure.refused || quiet) {
        if (failure.kind == SessionError::Kind::conflictRequiresAdult) host_.setError(failure.sentence);
    } else {
        host_.setError(failure.sentence);
    }
    setIsPracticeBusy(false);
    return std::nullopt;
}

void PracticeModel::ensurePracticeProblem(const std::optional<Uuid>& profileID, bool retry) {
    if (!profile() || !profileID || profile()->id != *profileID || isPracticeBusy_ || host_.isLoadFailed() ||
        practiceStalled_ == profileID) {
        return;
    }
    const auto chosen = practiceSelection(*profile());
    if (!chosen) return;
    const Uuid racerID = *profileID;

    const auto current = currentPracticeProblem();
    const bool currentOpen = current && !current->isCompleted();
    if (currentOpen && current->fact().selection() == *chosen) return;
    // An unfinished problem whose selection a grown-up removed is parked by the request.
    std::optional<Uuid> setAside;
    if (currentOpen && !allowedPracticeSelections().contains(current->fact().selection())) setAside = current->id();

    const ProfileCommand request = ProfileCommand::NextProblem{*chosen};
    const std::optional<Uuid> requestProblem = profile()->currentProblemID;
    if (runPractice(request, racerID, requestProblem, true)) {
        if (setAside) {
            setPracticeFeedback(PracticeFeedback{racerID, *setAside, PracticeFeedback::Kind::deferred(), std::nullopt});
        }
        return;
    }

    if (!profile() || profile()->id != racerID || host_.isLoadFailed()) return;
    if (retry) {
        const auto pending = pendingPractice_.find(racerID);
        if (pending != pendingPractice_.end() && pending->second.command == request &&
            pending->second.problemID == requestProblem) {
            ensurePracticeProblem(racerID, false);
            return;
        }
    }
    const auto after = currentPracticeProblem();
    if (after && !after->isCompleted() && allowedPracticeSelections().contains(after->fact().selection())) return;
    if (allowedPracticeSelections().contains(*chosen)) setPracticeStalled(racerID);
}

void PracticeModel::retryPractice(const std::optional<Uuid>& profileID) {
    if (!profileID || practiceStalled_ != profileID || isPracticeBusy_) return;
    setPracticeStalled(std::nullopt);
    ensurePracticeProblem(profileID, false);
}

void PracticeModel::updatePracticeSelection(const RavuzUzov::PracticeSelection& selection,
                                              const std::optional<Uuid>& profileID) {
    if (!profile() || !profileID || profile()->id != *profileID || isPracticeBusy_ ||
        !allowedPracticeSelections().contains(selection)) {
        return;
    }
    const Uuid racerID = *profileID;
    if (practiceSelection(*profile()) != selection) host_.playCue(RacerRendering::RacerCue::select);

    auto choices = practiceChoices_;
    choices.insert_or_assign(racerID, selection);
    setPracticeChoices(std::move(choices));
    if (practiceFeedback_ && practiceFeedback_->profileID == racerID) setPracticeFeedback(std::nullopt);
    if (practiceStalled_ == racerID) setPracticeStalled(std::nullopt);
    // The choice belongs to this device only: it is kept locally, no command is sent, and
    // the open problem of the previous selection stays parked in the racer's state.
    savePracticeMetadata();
    ensurePracticeProblem(racerID, true);
}

}  // namespace RacerUI
