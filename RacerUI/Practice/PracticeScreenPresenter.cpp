/*
 * Turns the practice model and its host into the texts, flags and sizes of the practice screen,
 * and passes the screen's input back as model calls. Most answers are computed afresh from the
 * model on each call; the presenter itself keeps the choices, pop and celebration state and the
 * last racer, problem and reward seen. The owner calls modelChanged() after a model change, which
 * compares those IDs, then speaks, shows a reward or asks for a problem. Delayed work runs through
 * the scheduler and captures this object, so it is cancelled when the screen disappears or the
 * presenter is destroyed.
 */
#include "RacerUI/Practice/PracticeScreenPresenter.h"

#include <array>
#include <set>

#include <QLocale>

#include "RacerUI/Kit/Announcer.h"
#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Practice/PracticeModel.h"
#include "RacerUI/Practice/PracticeRoom.h"
#include "RacerUI/Practice/ProblemText.h"

namespace RacerUI {

using RavuzUzov::EffortLevel;
using RavuzUzov::MathOperation;
using RavuzUzov::PracticeSelection;
using RavuzUzov::Uuid;

namespace {

// Shared by the operation and the level choices, so both describe a parked problem in the same
// words.
constexpr std::string_view kSavedProblemHint = "Has a saved problem";

// The shown name can differ from the enumerator: difficult reads "Hard". Identifiers are built
// from the raw value instead, so rewording a name here leaves them unchanged.
std::string levelName(EffortLevel level) {
    switch (level) {
    case EffortLevel::easy: return "Easy";
    case EffortLevel::medium: return "Medium";
    case EffortLevel::difficult: return "Hard";
    }
    return "Easy";
}

std::string operationShortName(MathOperation operation) {
    switch (operation) {
    case MathOperation::addition: return "Add";
    case MathOperation::subtraction: return "Subtract";
    case MathOperation::multiplication: return "Multiply";
    case MathOperation::division: return "Divide";
    }
    // Reached only by a value outside the four enumerators, since each case returns.
    return "Add";
}

// The raw name with its first letter upper case: "Addition".
std::string capitalized(std::string_view raw) {
    std::string out(raw);
    // Changes an ASCII letter only; an empty name or one that already starts with a capital passes
    // through unchanged.
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

// Sets the order in which operationChoices() lists the operations.
constexpr std::array<MathOperation, 4> kOperations = {MathOperation::addition, MathOperation::subtraction,
                                                      MathOperation::multiplication, MathOperation::division};

}  // namespace

// A reward pop waiting for its end.
struct PracticeScreenPresenter::PendingPop {
    // A copy, so the pop can end correctly after the model already holds a newer reward or none.
    PracticeRewardEvent reward;
    std::unique_ptr<ScheduledCall> call;
};

// Built once on the first call and shared by all callers, so the returned reference stays valid.
// The last row puts 0 between delete and submit.
const std::vector<std::vector<RacerPracticeKey>>& PracticeScreenPresenter::keypadRows() {
    using K = RacerPracticeKey;
    static const std::vector<std::vector<RacerPracticeKey>> rows = {
        {K::makeDigit(1), K::makeDigit(2), K::makeDigit(3)},
        {K::makeDigit(4), K::makeDigit(5), K::makeDigit(6)},
        {K::makeDigit(7), K::makeDigit(8), K::makeDigit(9)},
        {K::makeDelete(), K::makeDigit(0), K::makeSubmit()},
    };
    return rows;
}

PracticeScreenPresenter::PracticeScreenPresenter(PracticeModel& model, PracticeScheduler& scheduler)
    : model_(model), scheduler_(scheduler) {
    // Whatever the model holds now counts as already seen. Without these starting values the first
    // modelChanged() would show an old reward again and speak the problem as if it were new.
    lastProfileID_ = profileID();
    lastProblemID_ = problemID();
    if (model_.practiceReward()) lastRewardID_ = model_.practiceReward()->id;
}

// The scheduled closures capture this object, and dropping a ScheduledCall does not cancel its
// timer, so each call has to be cancelled by name.
PracticeScreenPresenter::~PracticeScreenPresenter() {
    if (task_) task_->cancel();
    for (auto& pending : pendingPops_) pending->call->cancel();
}

void PracticeScreenPresenter::changed() {
    if (onChanged) onChanged();
}

const RacerStorage::ProfileState* PracticeScreenPresenter::profile() const {
    return model_.host().currentProfile();
}

// --- Life cycle ------------------------------------------------------------------------------

void PracticeScreenPresenter::appear() {
    // Must be set before restartTask(), which does nothing while the screen is hidden.
    shown_ = true;
    speakProblem();
    restartTask();
}

void PracticeScreenPresenter::disappear() {
    shown_ = false;
    model_.host().stopSpeaking();
    if (task_) task_->cancel();
    // Clearing the handle matters as well as cancelling: restartTask() skips a key it has a task
    // for, so the next appear() would otherwise not ask for a problem.
    task_.reset();
    // A cancelled pop still ends: neither it nor the celebration may stay on screen.
    auto pending = std::move(pendingPops_);
    // The list is emptied before any pop ends, because finishPop() notifies the listener and the
    // loop must not depend on a list that a nested call could alter.
    pendingPops_.clear();
    for (auto& entry : pending) {
        entry->call->cancel();
        finishPop(entry->reward);
    }
}

void PracticeScreenPresenter::modelChanged() {
    // The choices opened by one racer must not stay open for the next, since choose() acts for
    // whoever is current when it is called.
    if (const auto id = profileID(); id != lastProfileID_) {
        lastProfileID_ = id;
        closeChoices();
    }
    if (const auto id = problemID(); id != lastProblemID_) {
        // Stored before the reaction, so a modelChanged() reached from inside it sees no
        // difference and does not react twice.
        lastProblemID_ = id;
        speakProblem();
    }
    const auto& reward = model_.practiceReward();
    // Compared by reward ID, not by amount: two equal rewards in a row each get a pop, while a
    // cleared reward only resets the memory, because showReward() returns on none.
    if (const auto id = reward ? std::optional(reward->id) : std::nullopt; id != lastRewardID_) {
        lastRewardID_ = id;
        showReward();
    }
    restartTask();
}

void PracticeScreenPresenter::restartTask() {
    if (!shown_) return;
    const std::string key = taskKey();
    // The handle stays set after its call has run, so an unchanged key asks only once. The model
    // changes that the request itself causes come back through here and would otherwise start it
    // over and over.
    if (task_ && key == runningTaskKey_) return;
    if (task_) task_->cancel();
    runningTaskKey_ = key;
    const auto racer = profileID();
    // A delay of 0 moves the request out of the current model notification to the next turn of the
    // event loop. The racer is the one current at scheduling time, so the model can tell when that
    // has changed.
    task_ = scheduler_.after(0, [this, racer] { model_.ensurePracticeProblem(racer, true); });
}

void PracticeScreenPresenter::speakProblem() {
    const auto problem = shownProblem();
    // Silent while the choices are open; closeChoices() speaks the problem afterwards, including
    // one that changed in the meantime.
    if (showsChoices_ || !problem || !profile() || !profile()->settings.spokenProblems) return;
    const std::string text = spokenText(problem->fact());
    if (model_.host().isAudioMuted()) return;
    model_.host().speak(text);
}

// --- What the screen works on ----------------------------------------------------------------

PracticeScreenPresenter::Arrangement PracticeScreenPresenter::arrangement() const {
    // Also the answer without a current racer, since the set is empty then. It takes precedence
    // over the compact arrangement.
    if (model_.allowedPracticeSelections().empty()) return Arrangement::noChoices;
    return compact_ ? Arrangement::compact : Arrangement::regular;
}

std::optional<RavuzUzov::ProblemAttempt> PracticeScreenPresenter::shownProblem() const {
    auto current = model_.currentPracticeProblem();
    // A finished problem, or one whose selection is no longer allowed, counts as not shown. The
    // problem ID is then none too, which turns the keys off and sends the card to loading or
    // stalled.
    if (!current || current->isCompleted() || !model_.allowedPracticeSelections().contains(current->fact().selection())) {
        return std::nullopt;
    }
    return current;
}

std::optional<PracticeSelection> PracticeScreenPresenter::shownSelection() const {
    // The problem on screen decides before the racer's choice does, so the choices button matches
    // the card even when the two differ.
    if (const auto problem = shownProblem()) return problem->fact().selection();
    if (!profile()) return std::nullopt;
    return model_.practiceSelection(*profile());
}

std::optional<Uuid> PracticeScreenPresenter::profileID() const {
    return profile() ? std::optional(profile()->id) : std::nullopt;
}

std::optional<Uuid> PracticeScreenPresenter::problemID() const {
    const auto problem = shownProblem();
    return problem ? std::optional(problem->id()) : std::nullopt;
}

std::string PracticeScreenPresenter::draftText() const { return model_.practiceDraft(profileID(), problemID()); }

// Joins what decides whether a problem must be requested: racer, selection, current problem,
// whether it is finished, and the number of allowed selections. With none of these present it is
// "|||false|0". Typed digits are left out, so typing never restarts the task.
std::string PracticeScreenPresenter::taskKey() const {
    std::string key = profileID() ? profileID()->text() : std::string();
    key += "|";
    if (const auto selection = shownSelection()) {
        key += std::string(RavuzUzov::Json::rawValue(selection->operation)) + "-" +
               std::string(RavuzUzov::Json::rawValue(selection->level));
    }
    key += "|";
    // Reads the model's problem, not shownProblem(), so that finishing a problem changes the key
    // by its flag although the ID stays the same.
    const auto current = model_.currentPracticeProblem();
    if (current) key += current->id().text();
    key += "|";
    key += current && current->isCompleted() ? "true" : "false";
    key += "|" + std::to_string(model_.allowedPracticeSelections().size());
    return key;
}

bool PracticeScreenPresenter::reducedMotion() const {
    // Either source is enough: the system setting applies even when the racer's own setting is
    // off.
    return systemReducedMotion_ || (profile() && profile()->settings.reducedMotion);
}

// --- Header and no-choices card ------------------------------------------------------------

bool PracticeScreenPresenter::showsStreakChip() const { return model_.practiceStreakCount() >= 2; }

std::string PracticeScreenPresenter::streakText() const {
    // Formatted by the default locale, so a long streak gets its digit grouping: 1234 reads
    // "1,234" in US English.
    return QLocale().toString(static_cast<qlonglong>(model_.practiceStreakCount())).toStdString();
}

std::string PracticeScreenPresenter::streakAccessibilityLabel() const { return "Streak " + streakText(); }

bool PracticeScreenPresenter::showsSavedProblemNote() const {
    const auto current = model_.currentPracticeProblem();
    // Asks the model directly because shownProblem() hides a problem whose selection is not
    // allowed, and with no allowed choices that would hide every one.
    return current && !current->isCompleted();
}

// --- Problem card ----------------------------------------------------------------------------

PracticeScreenPresenter::CardState PracticeScreenPresenter::cardState() const {
    if (shownProblem()) return CardState::problem;
    // A stall belongs to one racer: another racer's stall, or none, leaves this card loading. A
    // shown problem wins over both.
    if (profile() && model_.practiceStalled() == profile()->id) return CardState::stalled;
    return CardState::loading;
}

std::string PracticeScreenPresenter::problemLine() const {
    const auto problem = shownProblem();
    return problem ? displayText(problem->fact()) + " =" : std::string();
}

std::string PracticeScreenPresenter::problemAccessibilityLabel() const {
    const auto problem = shownProblem();
    return problem ? spokenText(problem->fact()) : std::string();
}

// Uses the same threshold as showsStreakChip(), as more than 1 means at least 2 for a whole count.
// The two have to change together.
double PracticeScreenPresenter::problemLinePadding() const {
    // The streak chip then sits on the card's corner, beside the line.
    return compact_ && model_.practiceStreakCount() > 1 ? 66 : 0;
}

std::string PracticeScreenPresenter::answerText() const {
    const std::string draft = draftText();
    return draft.empty() ? "?" : draft;
}

// Tests the draft, not the displayed text, so the question mark stays a matter of answerText()
// alone.
bool PracticeScreenPresenter::answerIsPlaceholder() const { return draftText().empty(); }

std::string PracticeScreenPresenter::answerAccessibilityValue() const {
    const std::string draft = draftText();
    return draft.empty() ? "empty" : draft;
}

double PracticeScreenPresenter::answerBorderWidth() const { return inputEnabled_ ? 3 : 2; }

bool PracticeScreenPresenter::showAnswerEnabled() const {
    const auto problem = shownProblem();
    // Goes off once the answer has been revealed for this problem, and while a practice command
    // runs.
    return problem && !problem->hasShownAnswer() && !model_.isPracticeBusy();
}

// --- Keypad ----------------------------------------------------------------------------------------

double PracticeScreenPresenter::roomScale() const {
    return PracticeRoom::scale(roomWidth_, roomHeight_, compact_, shortScreen_);
}

double PracticeScreenPresenter::keyHeight() const {
    if (shortScreen_) return 46;
    // The short-screen height comes first and is not scaled. A regular room of 1431 × 700 has
    // ratios (1431 - 56) / 1100 = 1.25 and 700 / 560 = 1.25, so keys are 60 × 1.25 = 75 high;
    // compact keys stay at 52 because their scale is 1.
    return (compact_ ? 52 : 60) * roomScale();
}

double PracticeScreenPresenter::keySpacing() const { return (compact_ ? 7 : 12) * roomScale(); }

PracticeScreenPresenter::KeyFace PracticeScreenPresenter::keyFace(const RacerPracticeKey& key) const {
    KeyFace face;
    // Digits need a shown problem and an idle model; delete and submit also need a draft to work
    // on, so an empty answer cannot be sent from an enabled key.
    const bool usable = problemID() && !model_.isPracticeBusy();
    const bool hasDraft = !draftText().empty();
    switch (key.kind) {
    case RacerPracticeKey::Case::digit:
        face.text = std::to_string(key.digit);
        face.accessibilityLabel = face.text;
        face.identifier = "key." + face.text;
        face.enabled = usable;
        break;
    case RacerPracticeKey::Case::deleteKey:
        face.symbol = "delete.left.fill";
        face.accessibilityLabel = "Delete";
        face.identifier = "key.delete";
        face.enabled = usable && hasDraft;
        break;
    case RacerPracticeKey::Case::submit:
        face.text = "Check";
        face.symbol = "checkmark";
        face.accessibilityLabel = "Check answer";
        face.identifier = "practice.check";
        face.hero = true;
        face.enabled = usable && hasDraft;
        break;
    }
    return face;
}

std::string PracticeScreenPresenter::keypadAccessibilityLabel() const {
    const auto look = model_.host().keypadLookName();
    return look ? "Keypad, " + *look : "Keypad";
}

bool PracticeScreenPresenter::keyCaptureActive() const {
    // A running command is not asked about here, so it does not by itself end the capture and lose
    // the keyboard focus between two problems.
    return inputEnabled_ && !showsChoices_ && problemID().has_value();
}

void PracticeScreenPresenter::press(const RacerPracticeKey& key, const std::optional<Uuid>& profileID,
                                    const std::optional<Uuid>& problemID) {
    // Checked again at the press, since a key event can arrive after the choices opened or input
    // was turned off.
    if (!inputEnabled_ || showsChoices_) return;
    if (key.kind != RacerPracticeKey::Case::submit) model_.host().playCue(RacerRendering::RacerCue::keyTap);
    // The IDs come from the caller and are not looked up here: they name the problem the key was
    // meant for, which lets the model ignore a key from an outdated screen.
    model_.pressPracticeKey(key, profileID, problemID);
}

void PracticeScreenPresenter::showAnswer() { model_.showPracticeAnswer(profileID(), problemID()); }

void PracticeScreenPresenter::retry() { model_.retryPractice(profileID()); }

// --- Feedback and rewards ----------------------------------------------------------------------

std::optional<PracticeScreenPresenter::FeedbackLine> PracticeScreenPresenter::feedbackLine() const {
    const auto message = model_.practiceMessage(shownProblem());
    if (!message) return std::nullopt;
    return feedbackLine(*message);
}

PracticeScreenPresenter::FeedbackLine PracticeScreenPresenter::feedbackLine(const PracticeMessage& message) {
    constexpr const char* again = "arrow.counterclockwise.circle.fill";
    switch (message.kind) {
    case PracticeMessage::Case::correct: {
        const std::string equation = displayText(message.fact) + " = " + std::to_string(message.fact.answer());
        // Every credit other than the first attempt gets the second wording.
        const std::string opening =
            message.credit == RavuzUzov::AnswerCredit::firstAttempt ? "Correct! " : "You fixed it! ";
        return {opening + equation, "checkmark.circle.fill", true};
    }
    case PracticeMessage::Case::incorrect:
        // Without a revealed answer the racer simply tries again; with one, the sentence gives it
        // and asks for it to be typed, because the problem stays current.
        if (!message.answer) return {"Not quite. Try again!", again, false};
        return {"Not quite. The answer is " + std::to_string(*message.answer) + ". Type it, then press Check.", again,
                false};
    case PracticeMessage::Case::shown:
        // PracticeMessage::shown() always fills the answer in, so the 0 is used only for a message
        // put together without one.
        return {"The answer is " + std::to_string(message.answer.value_or(0)) + ". Type it, then press Check.",
                "lightbulb.fill", false};
    case PracticeMessage::Case::deferred:
        return {"A grown-up changed your math. That problem is saved for later.", "bookmark.fill", false};
    }
    return {};
}

std::optional<std::string> PracticeScreenPresenter::rewardLine() const {
    const auto message = model_.practiceMessage(shownProblem());
    const auto& feedback = model_.practiceFeedback();
    const auto& reward = model_.practiceReward();
    if (!message || message->kind != PracticeMessage::Case::correct || !feedback || !reward) return std::nullopt;
    // Feedback and reward are separate model fields and can change at different times. Both IDs
    // must match, or the line could credit this answer with another problem's coins.
    if (reward->profileID != feedback->profileID || reward->problemID != feedback->problemID) return std::nullopt;
    return rewardSentence(*reward);
}

std::string PracticeScreenPresenter::meterWord() const {
    // Only the street theme has fuel; any other theme says energy. meterFullSymbol() splits the
    // same way, so word and symbol agree.
    return model_.host().theme() == RavuzUzov::RacerTheme::street ? "Fuel" : "Energy";
}

std::string PracticeScreenPresenter::rewardSentence(const PracticeRewardEvent& reward) const {
    std::string sentence = "+" + coinAmountText(reward.pointsUnits).toStdString() + " coins";
    const std::string dot = " \u00B7 ";
    // The cases run from most to least specific: a reward that fills the meter says so even if it
    // also carries charge, a plain gain shows its amount, and a reward without charge mentions the
    // meter only when it is already full. Otherwise the sentence ends with the coins.
    if (reward.filledMeter) {
        sentence += dot + meterWord() + " full!";
    } else if (reward.chargeUnits > 0) {
        sentence += dot + "+" + coinAmountText(reward.chargeUnits).toStdString() + " " + meterWord();
    } else if (model_.host().isMeterFull()) {
        sentence += dot + meterWord() + " is full";
    }
    return sentence;
}

std::string PracticeScreenPresenter::popText() const {
    return pop_ ? "+" + coinAmountText(pop_->pointsUnits).toStdString() : std::string();
}

double PracticeScreenPresenter::popOffset() const {
    // One fixed offset for both phases, so raising the pop does not move it. With motion it goes
    // from -16 to -52.
    if (reducedMotion()) return -28;
    return popRaised_ ? -52 : -16;
}

std::string PracticeScreenPresenter::meterFullText() const { return meterWord() + " full! Ready to race!"; }

std::string PracticeScreenPresenter::meterFullSymbol() const {
    return model_.host().theme() == RavuzUzov::RacerTheme::street ? "fuelpump.fill" : "bolt.fill";
}

void PracticeScreenPresenter::showReward() {
    const auto& reward = model_.practiceReward();
    // A reward that arrives after a switch to another racer is not this screen's.
    if (!reward || !profileID() || reward->profileID != *profileID()) return;
    // Copied because the reference points into the model, and a listener called by changed() below
    // may replace the reward there.
    const PracticeRewardEvent shown = *reward;
    pop_ = shown;
    popRaised_ = false;
    // Goes up for each pop, including one that replaces a pop still on screen.
    ++popRun_;
    changed();
    // The first notification published the pop in its low position and this change is published by
    // the second. With a single notification the listener would never see where the rise begins.
    popRaised_ = true;
    if (shown.filledMeter) celebrating_ = true;
    changed();
    Announcer::shared().announce(QString::fromStdString(rewardSentence(shown)));

    auto pending = std::make_unique<PendingPop>();
    pending->reward = shown;
    PendingPop* entry = pending.get();
    // Each reward keeps its own end, so a newer pop does not cancel an older one. The closure
    // finds its entry by address, which holds steady because the list stores owning pointers.
    pending->call = scheduler_.after(shown.filledMeter ? meterFullPopSeconds : popSeconds, [this, entry] {
        // Copied out first, since the next line destroys the entry that holds it.
        const PracticeRewardEvent ended = entry->reward;
        std::erase_if(pendingPops_, [entry](const auto& p) { return p.get() == entry; });
        finishPop(ended);
    });
    // Added after scheduling, which works because the Qt scheduler never runs an action from
    // inside after(); the entry is in the list by the time its end looks for it.
    pendingPops_.push_back(std::move(pending));
}

void PracticeScreenPresenter::finishPop(const PracticeRewardEvent& reward) {
    // A newer reward's pop stays.
    if (pop_ && pop_->id == reward.id) pop_.reset();
    // Only the end of a meter-filling reward stops the celebration. If an ordinary reward follows
    // one, its pop takes over the screen, and its end leaves the celebration running until the
    // first reward's own time is up.
    if (reward.filledMeter) celebrating_ = false;
    changed();
}

// --- Race panel -------------------------------------------------------------------------------------

std::int64_t PracticeScreenPresenter::coinUnits() const {
    // Without a current racer the amount is 0, so the texts built on it need no case of their own.
    return profile() ? profile()->economy.availablePointsUnits : 0;
}

std::string PracticeScreenPresenter::coinText() const { return coinAmountText(coinUnits()).toStdString(); }

std::string PracticeScreenPresenter::coinAccessibilityLabel() const { return coinText() + " coins"; }

std::int64_t PracticeScreenPresenter::chargeUnits() const { return profile() ? profile()->economy.chargeUnits : 0; }

std::int64_t PracticeScreenPresenter::fullMark() const {
    // The mark is 1600 until the racer has completed a win and 6400 from the first one on.
    return profile() && profile()->completedWins >= 1 ? 6400 : 1600;
}

// Takes the host's word on a full meter instead of comparing chargeUnits() with fullMark(), so the
// button follows the same answer as the reward sentence.
bool PracticeScreenPresenter::showsRaceButton() const { return model_.host().isMeterFull(); }

std::string PracticeScreenPresenter::raceHint() const { return "Your " + meterWord() + " is full"; }

void PracticeScreenPresenter::race() {
    model_.host().showRacePreview();
}

// --- Choices button and practice settings ----------------------------------------------------

bool PracticeScreenPresenter::choicesEnabled() const { return !model_.isPracticeBusy(); }

std::string PracticeScreenPresenter::choicesSymbol() const {
    const auto selection = shownSelection();
    return selection ? operationSign(selection->operation) : std::string();
}

std::string PracticeScreenPresenter::choicesName() const {
    const auto selection = shownSelection();
    return selection ? capitalized(RavuzUzov::Json::rawValue(selection->operation)) : std::string();
}

std::string PracticeScreenPresenter::choicesLevel() const {
    const auto selection = shownSelection();
    return selection ? levelName(selection->level) : std::string();
}

std::string PracticeScreenPresenter::choicesAccessibilityValue() const {
    return shownSelection() ? choicesName() + ", " + choicesLevel() : std::string();
}

void PracticeScreenPresenter::openChoices() {
    // A call while the choices are open, without their button or during a practice command changes
    // nothing and sends no notification.
    if (showsChoices_ || !showsChoicesButton() || !choicesEnabled()) return;
    showsChoices_ = true;
    // Ends a sentence already being spoken; the flag set above keeps speakProblem() from starting
    // another.
    model_.host().stopSpeaking();
    changed();
}

void PracticeScreenPresenter::closeChoices() {
    // Returning early keeps modelChanged() from notifying and speaking on a racer change when no
    // choices were open.
    if (!showsChoices_) return;
    showsChoices_ = false;
    changed();
    speakProblem();
}

bool PracticeScreenPresenter::settingsEnabled() const { return !model_.isPracticeBusy(); }

std::optional<PracticeSelection> PracticeScreenPresenter::targetSelection(MathOperation operation) const {
    const auto allowed = model_.allowedPracticeSelections();
    if (const auto selected = shownSelection()) {
        const PracticeSelection sameLevel{operation, selected->level};
        // Changing the operation keeps the level where it is allowed. From medium addition, with
        // only difficult division allowed, division leads to difficult through the loop below.
        if (allowed.contains(sameLevel)) return sameLevel;
    }
    for (const EffortLevel level : RavuzUzov::allEffortLevels) {
        if (allowed.contains(PracticeSelection{operation, level})) return PracticeSelection{operation, level};
    }
    // No allowed level at all: operationChoices() then leaves the operation out.
    return std::nullopt;
}

std::vector<PracticeScreenPresenter::OperationChoice> PracticeScreenPresenter::operationChoices() const {
    std::vector<OperationChoice> out;
    const auto selected = shownSelection();
    if (!selected) return out;
    std::set<MathOperation> parkedOperations;
    if (profile()) {
        // Collected by operation alone, so a parked problem at any level marks its operation.
        for (const auto& [selection, problem] : profile()->parkedProblemIDs) parkedOperations.insert(selection.operation);
    }
    for (const MathOperation operation : kOperations) {
        const auto target = targetSelection(operation);
        if (!target) continue;
        OperationChoice choice;
        choice.operation = operation;
        choice.target = *target;
        choice.symbol = operationSign(operation);
        choice.name = operationShortName(operation);
        choice.accessibilityLabel = capitalized(RavuzUzov::Json::rawValue(operation));
        choice.identifier = "choice." + std::string(RavuzUzov::Json::rawValue(operation));
        choice.current = operation == selected->operation;
        // The current operation gets its checkmark even when it has a parked problem at another
        // level; the bookmark is for the others.
        const bool saved = !choice.current && parkedOperations.contains(operation);
        choice.badge = choice.current ? "checkmark" : saved ? "bookmark.fill" : "";
        choice.hint = saved ? std::string(kSavedProblemHint) : std::string();
        out.push_back(std::move(choice));
    }
    return out;
}

std::vector<PracticeScreenPresenter::LevelChoice> PracticeScreenPresenter::levelChoices() const {
    std::vector<LevelChoice> out;
    const auto selected = shownSelection();
    if (!selected) return out;
    const auto allowed = model_.allowedPracticeSelections();
    for (const EffortLevel level : RavuzUzov::allEffortLevels) {
        const PracticeSelection selection{selected->operation, level};
        // Levels not allowed for this operation are left out, not shown as disabled, so the list
        // can be shorter than three.
        if (!allowed.contains(selection)) continue;
        LevelChoice choice;
        choice.level = level;
        choice.name = levelName(level);
        choice.identifier = "choice." + std::string(RavuzUzov::Json::rawValue(level));
        choice.current = level == selected->level;
        // Looked up by operation and level together, unlike the operation list: a parked hard
        // problem marks only the hard level.
        const bool parked = profile() && profile()->parkedProblemIDs.contains(selection);
        choice.badge = parked && !choice.current ? "bookmark.fill" : "";
        choice.hint = parked ? std::string(kSavedProblemHint) : std::string();
        out.push_back(std::move(choice));
    }
    return out;
}

void PracticeScreenPresenter::choose(const PracticeSelection& selection) {
    // Leaves the choices open, so operation and level can be picked one after the other; closing
    // them is up to closeChoices().
    model_.updatePracticeSelection(selection, profileID());
}

}  // namespace RacerUI
