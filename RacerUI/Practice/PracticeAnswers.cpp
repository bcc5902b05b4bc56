// The child's actions on a problem: keys that edit the typed answer, "Check" and "Show
// answer". Drafts live per racer and problem on the model, so they survive screen changes;
// a confirmed receipt becomes the feedback, the reward, the first-try streak, the cues and
// the request for the next problem.
#include "RacerUI/Practice/PracticeModel.h"

#include <charconv>

namespace RacerUI {

using RacerRendering::RacerCue;
using RacerStorage::ProfileCommand;
using RavuzUzov::AnswerCredit;
using RavuzUzov::Uuid;

namespace {

// A draft holds at most this many digits.
constexpr std::size_t kDraftDigits = 6;

}  // namespace

std::optional<RavuzUzov::ProblemAttempt> PracticeModel::openPracticeAttempt(const std::optional<Uuid>& profileID,
                                                                             const std::optional<Uuid>& problemID) const {
    if (!profile() || !profileID || profile()->id != *profileID) return std::nullopt;
    if (!problemID || profile()->currentProblemID != problemID) return std::nullopt;
    const auto attempt = profile()->problems.find(*problemID);
    if (attempt == profile()->problems.end() || attempt->second.isCompleted() || isPracticeBusy_) return std::nullopt;
    return attempt->second;
}

void PracticeModel::erasePracticeDraft(const PracticeDraftKey& key) {
    if (!practiceDrafts_.contains(key)) return;
    auto drafts = practiceDrafts_;
    drafts.erase(key);
    setPracticeDrafts(std::move(drafts));
}

int PracticeModel::practiceCoinHits(std::int64_t pointsUnits) {
    // Sixteenths of a coin: 3, 10 and 30 coins.
    if (pointsUnits < 48) return 1;
    if (pointsUnits < 160) return 2;
    if (pointsUnits < 480) return 3;
    return 4;
}

void PracticeModel::pressPracticeKey(const RacerPracticeKey& key, const std::optional<Uuid>& profileID,
                                       const std::optional<Uuid>& problemID) {
    if (!openPracticeAttempt(profileID, problemID)) return;
    if (key.kind == RacerPracticeKey::Case::submit) {
        submitPracticeAnswer(profileID, problemID);
        return;
    }
    const PracticeDraftKey draftKey{*profileID, *problemID};
    std::string draft = practiceDraft(profileID, problemID);
    if (key.kind == RacerPracticeKey::Case::deleteKey) {
        if (!draft.empty()) draft.pop_back();
    } else {
        if (key.digit < 0 || key.digit > 9 || draft.size() >= kDraftDigits) return;
        const char digit = static_cast<char>('0' + key.digit);
        // No leading zero: a lone "0" is replaced by the next digit.
        if (draft == "0") {
            draft = std::string(1, digit);
        } else {
            draft.push_back(digit);
        }
    }
    if (draft.empty()) {
        erasePracticeDraft(draftKey);
        return;
    }
    auto drafts = practiceDrafts_;
    drafts.insert_or_assign(draftKey, std::move(draft));
    setPracticeDrafts(std::move(drafts));
}

void PracticeModel::submitPracticeAnswer(const std::optional<Uuid>& profileID, const std::optional<Uuid>& problemID) {
    const auto before = openPracticeAttempt(profileID, problemID);
    if (!before) return;
    const Uuid racerID = *profileID;
    const Uuid problem = *problemID;
    const PracticeDraftKey draftKey{racerID, problem};
    const auto draft = practiceDrafts_.find(draftKey);
    if (draft == practiceDrafts_.end()) return;
    std::int64_t answer = 0;
    const std::string& text = draft->second;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), answer, 10);
    if (text.empty() || status != std::errc() || end != text.data() + text.size()) return;

    const auto receipt = runPractice(ProfileCommand::SubmitAnswer{problem, answer}, racerID, problem, false);
    // Without a receipt the draft stays, so the child can press Check again.
    if (!receipt) return;
    erasePracticeDraft(draftKey);

    if (receipt->kind == "reward") {
        // The credit is the one the store settled, read from the reloaded racer.
        AnswerCredit credit = AnswerCredit::correction;
        if (profile()) {
            const auto settled = profile()->problems.find(problem);
            if (settled != profile()->problems.end()) credit = settled->second.expectedCredit().value_or(credit);
        }
        setPracticeFeedback(PracticeFeedback{racerID, problem, PracticeFeedback::Kind::correct(credit), before->fact()});
        const PracticeRewardEvent reward{receipt->commandID, racerID,           problem,
                                         receipt->pointsDelta, receipt->chargeDelta, receipt->chargeDelta >= 1 && host_.isMeterFull()};
        setPracticeReward(reward);
        const bool firstTry = credit == AnswerCredit::firstAttempt;
        setPracticeStreak(PracticeStreak{racerID, firstTry ? practiceStreakCount() + 1 : 0});
        host_.playCue(firstTry ? RacerCue::correct : RacerCue::correctionDone);
        if (receipt->pointsDelta > 0) {
            host_.playCoinBurst(RacerRendering::RacerCoinBurst::withHits(practiceCoinHits(receipt->pointsDelta)));
        }
        if (reward.filledMeter) host_.playCue(RacerCue::meterFull);
        ensurePracticeProblem(racerID, true);
    } else if (receipt->kind == "incorrect") {
        // The problem stays current; nothing new is asked for.
        setPracticeFeedback(PracticeFeedback{racerID, problem, PracticeFeedback::Kind::incorrect(), before->fact()});
        setPracticeStreak(PracticeStreak{racerID, 0});
        host_.playCue(RacerCue::wrong);
    }
}

void PracticeModel::showPracticeAnswer(const std::optional<Uuid>& profileID, const std::optional<Uuid>& problemID) {
    const auto before = openPracticeAttempt(profileID, problemID);
    if (!before || before->hasShownAnswer()) return;
    const Uuid racerID = *profileID;
    const Uuid problem = *problemID;
    if (!runPractice(ProfileCommand::ShowAnswer{problem}, racerID, problem, false)) return;
    erasePracticeDraft(PracticeDraftKey{racerID, problem});
    // No cue: the child now types the shown answer, which counts as a correction.
    setPracticeFeedback(
        PracticeFeedback{racerID, problem, PracticeFeedback::Kind::shown(before->fact().answer()), before->fact()});
    setPracticeStreak(PracticeStreak{racerID, 0});
}

}  // namespace RacerUI
