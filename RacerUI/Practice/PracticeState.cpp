// The practice queries: the current problem, the chosen selection, the
// typed answer, the first-try streak and the message under the problem. None changes state.
#include "RacerUI/Practice/PracticeModel.h"

namespace RacerUI {

// These queries filter stale state when they read it. The streak and the feedback each carry a
// profile ID and count only while it matches the loaded profile, and a remembered selection counts
// only while it is allowed. The attempt returned here is a copy, and is absent when the current ID
// has no entry in the problems map. practiceMessage takes its attempt from the caller, so feedback
// can be weighed against whichever problem is shown.
std::optional<RavuzUzov::ProblemAttempt> PracticeModel::currentPracticeProblem() const {
    if (!profile() || !profile()->currentProblemID) return std::nullopt;
    const auto attempt = profile()->problems.find(*profile()->currentProblemID);
    if (attempt == profile()->problems.end()) return std::nullopt;
    return attempt->second;
}

std::optional<RavuzUzov::PracticeSelection> PracticeModel::practiceSelection(
    const RacerStorage::ProfileState& racer) const {
    const auto allowed = allowedPracticeSelections();
    const auto choice = practiceChoices_.find(racer.id);
    // A remembered choice that is no longer allowed is passed over, not erased, so it takes effect
    // again if it becomes allowed later.
    if (choice != practiceChoices_.end() && allowed.contains(choice->second)) return choice->second;
    if (racer.currentProblemID) {
        const auto attempt = racer.problems.find(*racer.currentProblemID);
        if (attempt != racer.problems.end() && allowed.contains(attempt->second.fact().selection())) {
            return attempt->second.fact().selection();
        }
    }
    // Last resort: the first allowed selection in allCases order, or none when the allowed set is
    // empty.
    for (const auto& selection : RavuzUzov::PracticeSelection::allCases()) {
        if (allowed.contains(selection)) return selection;
    }
    return std::nullopt;
}

std::string PracticeModel::practiceDraft(const std::optional<RavuzUzov::Uuid>& profileID,
                                           const std::optional<RavuzUzov::Uuid>& problemID) const {
    if (!profileID || !problemID) return {};
    // Both IDs form the key, so text typed for one problem never appears under another.
    const auto draft = practiceDrafts_.find(PracticeDraftKey{*profileID, *problemID});
    return draft != practiceDrafts_.end() ? draft->second : std::string();
}

std::int64_t PracticeModel::practiceStreakCount() const {
    if (!practiceStreak_ || !profile() || practiceStreak_->profileID != profile()->id) return 0;
    return practiceStreak_->count;
}

std::optional<PracticeMessage> PracticeModel::practiceMessage(
    const std::optional<RavuzUzov::ProblemAttempt>& shown) const {
    std::optional<std::int64_t> revealed;
    // Completing the problem clears this even if its answer was shown. For an unfinished 12 − 5
    // with its answer shown, it holds 7.
    if (shown && shown->hasShownAnswer() && !shown->isCompleted()) revealed = shown->fact().answer();
    const std::optional<PracticeMessage> fallback =
        revealed ? std::optional(PracticeMessage::shown(*revealed)) : std::nullopt;

    if (!practiceFeedback_ || !profile() || practiceFeedback_->profileID != profile()->id) return fallback;
    const PracticeFeedback& feedback = *practiceFeedback_;
    using Case = PracticeFeedback::Kind::Case;
    switch (feedback.kind.kind) {
    case Case::correct:
        // The praise for a solved problem stays while the next one is already current.
        if (!feedback.fact) return fallback;
        // A shown answer on the unfinished problem outranks praise for an earlier one.
        if (revealed) return PracticeMessage::shown(*revealed);
        return PracticeMessage::correct(feedback.kind.credit, *feedback.fact);
    case Case::shown: return fallback;
    case Case::deferred: return revealed ? PracticeMessage::shown(*revealed) : PracticeMessage::deferred();
    case Case::incorrect:
        // A wrong-answer message is tied to its problem, so it gives way to the fallback once
        // another is shown.
        if (shown && feedback.problemID == shown->id()) return PracticeMessage::incorrect(revealed);
        return fallback;
    }
    return fallback;
}

}  // namespace RacerUI
