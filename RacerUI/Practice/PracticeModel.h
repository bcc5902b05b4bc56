#pragma once
// Practice state and commands: the typed answers and the chosen selection of every racer,
// the command waiting for confirmation, the feedback, reward and first-try streak, the busy
// flag and the stall after a failed request, and what the store is known to hold of the
// typed answers and choices. It reaches the shell through its host.
//
// The shell model owns one for its life. Main thread only. Observed fields notify only real
// changes: a value equal to the stored one is stored without a signal.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "RavuzUzov/Practice/PracticeSelection.h"
#include "RavuzUzov/Practice/ProblemAttempt.h"
#include "RacerUI/Practice/PendingPracticeAction.h"
#include "RacerUI/Practice/PracticeCommandSession.h"
#include "RacerUI/Practice/PracticeDraftKey.h"
#include "RacerUI/Practice/PracticeFeedback.h"
#include "RacerUI/Practice/PracticeHost.h"
#include "RacerUI/Practice/PracticeMessage.h"
#include "RacerUI/Practice/PracticeRewardEvent.h"
#include "RacerUI/Practice/RacerPracticeKey.h"

namespace RacerUI {

class PracticeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell model owns the practice model.")

public:
    // A racer's run of problems solved on the first try.
    struct PracticeStreak {
        RavuzUzov::Uuid profileID;
        std::int64_t count = 0;
        friend bool operator==(const PracticeStreak&, const PracticeStreak&) = default;
    };

    // The host outlives the model.
    explicit PracticeModel(PracticeHost& host, QObject* parent = nullptr);

    PracticeHost& host() const { return host_; }

    // Where practice commands go; none: the host's session.
    PracticeCommandSession* practiceCommands = nullptr;

    // --- Observed fields -----------------------------------------------------------------
    const std::map<PracticeDraftKey, std::string>& practiceDrafts() const { return practiceDrafts_; }
    void setPracticeDrafts(std::map<PracticeDraftKey, std::string> value);
    const std::map<RavuzUzov::Uuid, RavuzUzov::PracticeSelection>& practiceChoices() const { return practiceChoices_; }
    void setPracticeChoices(std::map<RavuzUzov::Uuid, RavuzUzov::PracticeSelection> value);
    const std::map<RavuzUzov::Uuid, PendingPracticeAction>& pendingPractice() const { return pendingPractice_; }
    void setPendingPractice(std::map<RavuzUzov::Uuid, PendingPracticeAction> value);
    const std::optional<PracticeFeedback>& practiceFeedback() const { return practiceFeedback_; }
    void setPracticeFeedback(std::optional<PracticeFeedback> value);
    const std::optional<PracticeRewardEvent>& practiceReward() const { return practiceReward_; }
    void setPracticeReward(std::optional<PracticeRewardEvent> value);
    const std::optional<PracticeStreak>& practiceStreak() const { return practiceStreak_; }
    void setPracticeStreak(std::optional<PracticeStreak> value);
    const bool& isPracticeBusy() const { return isPracticeBusy_; }
    void setIsPracticeBusy(bool value);
    const std::optional<RavuzUzov::Uuid>& practiceStalled() const { return practiceStalled_; }
    void setPracticeStalled(std::optional<RavuzUzov::Uuid> value);
    const std::optional<RacerStorage::LocalPracticeMetadata>& savedPracticeMetadata() const { return savedPracticeMetadata_; }
    void setSavedPracticeMetadata(std::optional<RacerStorage::LocalPracticeMetadata> value);

    // --- Practice state --------------------------------------------------------------------
    // The current racer's allowed selections; empty without a current racer.
    std::set<RavuzUzov::PracticeSelection> allowedPracticeSelections() const;
    std::optional<RavuzUzov::ProblemAttempt> currentPracticeProblem() const;
    std::optional<RavuzUzov::PracticeSelection> practiceSelection(const RacerStorage::ProfileState& racer) const;
    std::string practiceDraft(const std::optional<RavuzUzov::Uuid>& profileID,
                              const std::optional<RavuzUzov::Uuid>& problemID) const;
    std::int64_t practiceStreakCount() const;
    std::optional<PracticeMessage> practiceMessage(const std::optional<RavuzUzov::ProblemAttempt>& shown) const;

    // --- Saved practice input ----------------------------------------------------------------
    // At most this many drafts and this many choices are saved: the store refuses more.
    static constexpr std::size_t savedPracticeLimit = 512;
    // Writes the usable drafts and the choices of live racers when they differ from what
    // the store is known to hold. Failures are logged; the input stays in memory.
    void savePracticeMetadata();
    // Merges the saved drafts and choices into memory without replacing what is there.
    void loadPracticeMetadata();
    // Drafts ordered by the upper-case text of the profile ID, then of the problem ID.
    static bool practiceDraftOrder(const RacerStorage::PracticeDraft& a, const RacerStorage::PracticeDraft& b);

    // --- Practice commands, keys and answers ---------------------------------------------------
    // Sends one practice command for the racer. An unconfirmed command stays pending, and the
    // same command for the same problem is sent again under the same operation ID. Answers
    // the receipt when the command is known to be applied and the racers were reloaded.
    std::optional<RacerStorage::MutationReceipt> runPractice(const RacerStorage::ProfileCommand& command,
                                                             const RavuzUzov::Uuid& profileID,
                                                             const std::optional<RavuzUzov::Uuid>& problemID, bool quiet);
    // Asks for a problem of the chosen selection unless the current racer has one to work
    // on; with `retry`, an unconfirmed request is sent once more at once.
    void ensurePracticeProblem(const std::optional<RavuzUzov::Uuid>& profileID, bool retry);
    // Ends the racer's stall and asks again.
    void retryPractice(const std::optional<RavuzUzov::Uuid>& profileID);
    void updatePracticeSelection(const RavuzUzov::PracticeSelection& selection,
                                 const std::optional<RavuzUzov::Uuid>& profileID);
    // A keypad key for the problem the screen shows.
    void pressPracticeKey(const RacerPracticeKey& key, const std::optional<RavuzUzov::Uuid>& profileID,
                          const std::optional<RavuzUzov::Uuid>& problemID);
    void submitPracticeAnswer(const std::optional<RavuzUzov::Uuid>& profileID,
                              const std::optional<RavuzUzov::Uuid>& problemID);
    void showPracticeAnswer(const std::optional<RavuzUzov::Uuid>& profileID,
                            const std::optional<RavuzUzov::Uuid>& problemID);
    // Coin sounds for a reward of this many sixteenths of a coin: 1 below 3 coins, 2 below
    // 10, 3 below 30, else 4.
    static int practiceCoinHits(std::int64_t pointsUnits);

signals:
    void practiceDraftsChanged();
    void practiceChoicesChanged();
    void pendingPracticeChanged();
    void practiceFeedbackChanged();
    void practiceRewardChanged();
    void practiceStreakChanged();
    void isPracticeBusyChanged();
    void practiceStalledChanged();
    void savedPracticeMetadataChanged();
    // The current racer or the route changed: what the practice screen reads of the shell.
    // The shell sends it.
    void surroundingsChanged();

private:
    const RacerStorage::ProfileState* profile() const { return host_.currentProfile(); }
    // The open attempt of the current racer's current problem that the screen names, or none
    // when the screen is out of date, the problem is finished or a practice command runs.
    std::optional<RavuzUzov::ProblemAttempt> openPracticeAttempt(const std::optional<RavuzUzov::Uuid>& profileID,
                                                                 const std::optional<RavuzUzov::Uuid>& problemID) const;
    void erasePendingPractice(const RavuzUzov::Uuid& profileID);
    void erasePracticeDraft(const PracticeDraftKey& key);

    template <class T>
    void assign(T& slot, T value, void (PracticeModel::*changed)()) {
        if (slot == value) return;
        slot = std::move(value);
        emit(this->*changed)();
    }

    PracticeHost& host_;
    std::map<PracticeDraftKey, std::string> practiceDrafts_;
    std::map<RavuzUzov::Uuid, RavuzUzov::PracticeSelection> practiceChoices_;
    std::map<RavuzUzov::Uuid, PendingPracticeAction> pendingPractice_;
    std::optional<PracticeFeedback> practiceFeedback_;
    std::optional<PracticeRewardEvent> practiceReward_;
    std::optional<PracticeStreak> practiceStreak_;
    bool isPracticeBusy_{false};
    std::optional<RavuzUzov::Uuid> practiceStalled_;
    std::optional<RacerStorage::LocalPracticeMetadata> savedPracticeMetadata_;
};

}  // namespace RacerUI
