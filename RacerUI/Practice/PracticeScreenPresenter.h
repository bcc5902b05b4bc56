#pragma once
// Everything the practice screen decides, computed from the practice model and the screen's own
// state: which arrangement it shows, the problem on screen and its selection, the typed
// answer, the keypad keys, the card (problem, stalled or loading), the feedback and reward
// lines, the reward pop and the meter-full banner, the race panel, the choices button and
// the practice settings. It also runs the screen's reactions: the practice task that keeps a
// problem coming, speaking a new problem, and the reward sequence. The view only lays out
// and animates what it answers. Main thread only; the model and the scheduler outlive it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
#include "RavuzUzov/Practice/PracticeSelection.h"
#include "RavuzUzov/Practice/ProblemAttempt.h"

#include "RacerUI/Practice/PracticeMessage.h"
#include "RacerUI/Practice/PracticeRewardEvent.h"
#include "RacerUI/Practice/PracticeScheduler.h"
#include "RacerUI/Practice/RacerPracticeKey.h"

namespace RacerUI {

class PracticeModel;

class PracticeScreenPresenter {
public:
    enum class Arrangement { noChoices, compact, regular };
    enum class CardState { problem, stalled, loading };

    // One line of feedback under the problem.
    struct FeedbackLine {
        std::string text;
        std::string symbol;
        bool editionInk = false;  // a right answer's line; the others are cream
        friend bool operator==(const FeedbackLine&, const FeedbackLine&) = default;
    };

    // One keypad key as the keypad draws it.
    struct KeyFace {
        std::string text;    // a digit, "Check", or empty for the delete symbol
        std::string symbol;  // "delete.left.fill", "checkmark" or empty
        std::string accessibilityLabel;
        std::string identifier;
        bool hero = false;
        bool enabled = false;
        friend bool operator==(const KeyFace&, const KeyFace&) = default;
    };

    // One operation of the practice settings; absent operations have no target.
    struct OperationChoice {
        RavuzUzov::MathOperation operation = RavuzUzov::MathOperation::addition;
        RavuzUzov::PracticeSelection target;  // what a tap switches to
        std::string symbol;                   // +, −, ×, ÷
        std::string name;                     // Add, Subtract, Multiply, Divide
        std::string accessibilityLabel;       // Addition, Subtraction, …
        std::string identifier;               // choice.addition, …
        bool current = false;
        std::string badge;  // "checkmark", "bookmark.fill" or empty
        std::string hint;   // "Has a saved problem" or empty
        friend bool operator==(const OperationChoice&, const OperationChoice&) = default;
    };

    // One level of the current operation in the practice settings.
    struct LevelChoice {
        RavuzUzov::EffortLevel level = RavuzUzov::EffortLevel::easy;
        std::string name;        // Easy, Medium, Hard
        std::string identifier;  // choice.easy, …
        bool current = false;
        std::string badge;  // "bookmark.fill" or empty
        std::string hint;   // "Has a saved problem" or empty
        friend bool operator==(const LevelChoice&, const LevelChoice&) = default;
    };

    // The seconds a reward pop stays: longer when the reward filled the meter.
    static constexpr double popSeconds = 1.1;
    static constexpr double meterFullPopSeconds = 2.4;

    // The four rows of the keypad, top to bottom.
    static const std::vector<std::vector<RacerPracticeKey>>& keypadRows();

    PracticeScreenPresenter(PracticeModel& model, PracticeScheduler& scheduler);
    ~PracticeScreenPresenter();
    PracticeScreenPresenter(const PracticeScreenPresenter&) = delete;
    PracticeScreenPresenter& operator=(const PracticeScreenPresenter&) = delete;

    // Called after the presenter's own state changed (the view re-reads everything).
    std::function<void()> onChanged;

    // --- Inputs of the screen --------------------------------------------------------------
    bool inputEnabled() const { return inputEnabled_; }
    void setInputEnabled(bool value) { inputEnabled_ = value; }
    bool compact() const { return compact_; }
    void setCompact(bool value) { compact_ = value; }
    // A short window: smaller keys.
    void setShortScreen(bool value) { shortScreen_ = value; }
    // The screen's own size: a large window scales the regular arrangement (PracticeRoom).
    void setRoom(double width, double height) {
        roomWidth_ = width;
        roomHeight_ = height;
    }
    double roomScale() const;
    void setSystemReducedMotion(bool value) { systemReducedMotion_ = value; }

    // --- Life cycle --------------------------------------------------------------------------
    // The screen is shown: speaks the problem and starts the practice task.
    void appear();
    // The screen goes: stops speech, cancels the practice task and ends every reward pop.
    void disappear();
    // Something of the model changed: reacts to a new profile, problem or reward and
    // restarts the practice task when its key changed.
    void modelChanged();

    // --- What the screen works on ----------------------------------------------------------
    Arrangement arrangement() const;
    std::optional<RavuzUzov::ProblemAttempt> shownProblem() const;
    std::optional<RavuzUzov::PracticeSelection> shownSelection() const;
    std::optional<RavuzUzov::Uuid> profileID() const;
    std::optional<RavuzUzov::Uuid> problemID() const;
    std::string draftText() const;
    // Profile, shown selection, current problem, whether it is completed, how many
    // selections are allowed: the practice task restarts exactly when one of them changes.
    std::string taskKey() const;
    bool reducedMotion() const;

    // --- Header and no-choices card --------------------------------------------------------
    bool showsSubtitle() const { return !compact_; }
    // From a streak of 2; in the header (regular) or on the card's corner (compact).
    bool showsStreakChip() const;
    std::string streakText() const;
    std::string streakAccessibilityLabel() const;
    // The no-choices card's third sentence, shown while an unfinished problem waits.
    bool showsSavedProblemNote() const;

    // --- Problem card ----------------------------------------------------------------------------
    CardState cardState() const;
    std::string problemLine() const;   // "12 − 5 ="; empty without a shown problem
    std::string problemAccessibilityLabel() const;  // "12 minus 5"
    double problemLinePadding() const;  // 66 in the compact layout beside a streak chip
    std::string answerText() const;     // the draft, or "?"
    bool answerIsPlaceholder() const;
    std::string answerAccessibilityValue() const;  // the draft, or "empty"
    double answerBorderWidth() const;
    bool showAnswerEnabled() const;

    // --- Keypad -------------------------------------------------------------------------------------
    double keyHeight() const;
    double keySpacing() const;
    KeyFace keyFace(const RacerPracticeKey& key) const;
    std::string keypadAccessibilityLabel() const;
    // The hardware key capture takes keys and focus only while this holds.
    bool keyCaptureActive() const;
    // A key from the keypad or the keyboard for the problem that was on screen.
    void press(const RacerPracticeKey& key, const std::optional<RavuzUzov::Uuid>& profileID,
               const std::optional<RavuzUzov::Uuid>& problemID);
    // The same for the problem on screen now.
    void press(const RacerPracticeKey& key) { press(key, profileID(), problemID()); }
    void showAnswer();
    void retry();

    // --- Feedback and rewards -----------------------------------------------------------------
    std::optional<FeedbackLine> feedbackLine() const;
    static FeedbackLine feedbackLine(const PracticeMessage& message);
    // The reward line under a right answer; none when it does not belong to the feedback.
    std::optional<std::string> rewardLine() const;
    std::string rewardSentence(const PracticeRewardEvent& reward) const;
    std::string meterWord() const;

    const std::optional<PracticeRewardEvent>& pop() const { return pop_; }
    bool popRaised() const { return popRaised_; }
    // Counts the rewards shown, so the view restarts its rise for each one.
    std::int64_t popRun() const { return popRun_; }
    std::string popText() const;
    double popOffset() const;
    // The offset a pop shows before it rises: the same as popOffset under reduced motion.
    double popStartOffset() const { return reducedMotion() ? -28 : -16; }
    double popOpacity() const { return popRaised_ ? 0 : 1; }
    double popRiseSeconds() const { return reducedMotion() ? 0.6 : 1.0; }
    bool celebrating() const { return celebrating_; }
    std::string meterFullText() const;
    std::string meterFullSymbol() const;

    // --- Race panel ---------------------------------------------------------------------------------
    std::int64_t coinUnits() const;
    std::string coinText() const;
    std::string coinAccessibilityLabel() const;
    std::int64_t chargeUnits() const;
    std::int64_t fullMark() const;
    bool showsRaceButton() const;
    std::string raceHint() const;
    void race();

    // --- Choices button and practice settings -------------------------------------------------
    bool showsChoicesButton() const { return shownSelection().has_value(); }
    bool choicesEnabled() const;
    std::string choicesSymbol() const;
    std::string choicesName() const;   // Addition
    std::string choicesLevel() const;  // Easy
    std::string choicesAccessibilityValue() const;  // "Addition, Easy"
    bool showsChoices() const { return showsChoices_; }
    void openChoices();
    void closeChoices();
    std::vector<OperationChoice> operationChoices() const;
    std::vector<LevelChoice> levelChoices() const;
    bool settingsEnabled() const;
    void choose(const RavuzUzov::PracticeSelection& selection);
    // The selection a tap on an operation switches to; none when no level of it is allowed.
    std::optional<RavuzUzov::PracticeSelection> targetSelection(RavuzUzov::MathOperation operation) const;

private:
    struct PendingPop;

    const RacerStorage::ProfileState* profile() const;
    void speakProblem();
    void showReward();
    void finishPop(const PracticeRewardEvent& reward);
    void restartTask();
    void changed();

    PracticeModel& model_;
    PracticeScheduler& scheduler_;
    bool inputEnabled_ = true;
    bool compact_ = false;
    bool shortScreen_ = false;
    double roomWidth_ = 0;
    double roomHeight_ = 0;
    bool systemReducedMotion_ = false;

    bool showsChoices_ = false;
    std::optional<PracticeRewardEvent> pop_;
    bool popRaised_ = false;
    std::int64_t popRun_ = 0;
    bool celebrating_ = false;

    bool shown_ = false;
    std::string runningTaskKey_;
    std::unique_ptr<ScheduledCall> task_;
    std::vector<std::unique_ptr<PendingPop>> pendingPops_;
    // What the reactions compare with; they never run for the initial values.
    std::optional<RavuzUzov::Uuid> lastProfileID_;
    std::optional<RavuzUzov::Uuid> lastProblemID_;
    std::optional<RavuzUzov::Uuid> lastRewardID_;
};

}  // namespace RacerUI
