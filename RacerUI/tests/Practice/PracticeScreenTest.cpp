/*
 * Drives the practice screen's presenter, and the QML-facing one built on the same rules, over a
 * real shell model with recording fakes for sound and speech. A rig gives the model a racer with
 * one open problem. Tests then change the profile or the practice state and read the presenter's
 * getters back. Most getters read the model afresh, while follow-ups such as the reward pop,
 * speech and the practice task start from `appear()` or `modelChanged()`. Time stands still until
 * a test advances the scheduler, so delays are checked without waiting.
 */
#include "RacerUI/Shell/RacerShellModel.h"

#include "RacerUI/Practice/PracticeScreenPresenter.h"

#include <gtest/gtest.h>

#include "RacerUI/Kit/Announcer.h"
#include "RacerUI/Practice/PracticeKeyCapture.h"
#include "RacerUI/Practice/RacerPracticePresenter.h"
#include "ShellTestSupport.h"
#include "RacerUI/Practice/PracticeModel.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"

namespace RacerUI {
namespace {

using namespace ShellTests;
using RavuzUzov::AnswerCredit;
using RavuzUzov::EffortLevel;
using RavuzUzov::MathFact;
using RavuzUzov::MathOperation;
using RavuzUzov::PracticeSelection;
using RavuzUzov::RacerTheme;
using Screen = PracticeScreenPresenter;

// Calls wait until the test lets time pass.
struct ManualScheduler final : PracticeScheduler {
    // The flag is shared with the `Call` handed to the caller, so cancelling marks the entry but
    // leaves it in the list until it falls due.
    struct Entry {
        double at;
        std::function<void()> action;
        std::shared_ptr<bool> cancelled;
    };
    struct Call final : ScheduledCall {
        explicit Call(std::shared_ptr<bool> flag) : cancelled(std::move(flag)) {}
        void cancel() override { *cancelled = true; }
        std::shared_ptr<bool> cancelled;
    };
    // Delays count from the scheduler's own `now`, not from a real clock. Nothing runs here, not
    // even for a delay of 0: the action waits for the next `advance()`.
    std::unique_ptr<ScheduledCall> after(double seconds, std::function<void()> action) override {
        auto flag = std::make_shared<bool>(false);
        entries.push_back({now + seconds, std::move(action), flag});
        ++scheduled;
        return std::make_unique<Call>(flag);
    }
    // Runs every live call due by then, in time order.
    void advance(double seconds) {
        // The clock moves to the end of the step first, so an action that schedules another call
        // during this step counts its delay from the new time.
        now += seconds;
        for (;;) {
            // The search starts again after each call, because an action may add entries that are
            // due as well. The small tolerance keeps a call from being missed when sums of decimal
            // delays differ in their last bits.
            auto due = std::find_if(entries.begin(), entries.end(), [this](const Entry& e) { return e.at <= now + 1e-9; });
            if (due == entries.end()) return;
            // The entry is moved out and erased before its action runs. The action may push into
            // `entries`, which can move the storage and leave `due` dangling.
            Entry entry = std::move(*due);
            entries.erase(due);
            if (!*entry.cancelled) entry.action();
        }
    }
    // Counts waiting calls without the cancelled ones, which stay in `entries` until their time
    // comes. The plain size would be too high.
    std::size_t live() const {
        return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !*e.cancelled; }));
    }
    double now = 0;
    // Total number of calls ever scheduled. It does not go down when calls run or are cancelled,
    // so a test can tell a replaced task from an untouched one.
    std::size_t scheduled = 0;
    std::vector<Entry> entries;
};

// Keeps speech and stops in one list, so tests can check their order. The prefix records the
// `lively` flag: plain speech of "3 plus 4" is stored as "speak 3 plus 4".
struct RecordingSpeech final : RacerSpeechOutput {
    void speak(const std::string& text, bool lively) override { calls.push_back((lively ? "lively " : "speak ") + text); }
    void stop() override { calls.push_back("stop"); }
    std::vector<std::string> calls;
};

constexpr PracticeSelection additionEasy{MathOperation::addition, EffortLevel::easy};

// A model with a racer whose current problem is 3 + 4 (addition, easy), and a screen on it.
struct ScreenRig {
    // These two pointers borrow. The objects themselves are moved into the sound host that the
    // model is given, so the pointers must not be used after the model is gone.
    RecordingAudio* audio = nullptr;
    RecordingSpeech* speech = nullptr;
    std::unique_ptr<RacerShellModel> model;
    // The scheduler and the model are declared before the screen, which is built on both, so the
    // screen is destroyed first.
    ManualScheduler scheduler;
    std::unique_ptr<Screen> screen;
    // The racer as first given to the model. `update()` changes the model's copy and not this one,
    // so later settings or problems must be read from the model, while the id stays usable
    // throughout.
    RacerStorage::ProfileState mia = racer(1);
    // Must match the number passed to `attempt()` in the constructor, because drafts, feedback and
    // rewards are tied to the problem by this id.
    Uuid problem = uuid(7);

    explicit ScreenRig(RacerTheme theme = RacerTheme::street, bool withRacer = true) {
        auto recordingAudio = std::make_unique<RecordingAudio>(false);
        auto recordingSpeech = std::make_unique<RecordingSpeech>();
        // The addresses are taken before the moves below, which leave the local pointers empty.
        audio = recordingAudio.get();
        speech = recordingSpeech.get();
        model = std::make_unique<RacerShellModel>(
            theme, std::make_unique<RacerSoundHost>(theme, std::move(recordingAudio), std::move(recordingSpeech)));
        const auto attemptValue = attempt(7, MathOperation::addition, EffortLevel::easy, 3, 4);
        mia.problems[attemptValue.id()] = attemptValue;
        mia.currentProblemID = attemptValue.id();
        // Without a racer the model has no profile, although `mia` is still filled in. Such a rig
        // must not call `update()`, which dereferences the profile.
        if (withRacer) model->setProfile(mia);
        screen = std::make_unique<Screen>(model->practice(), scheduler);
        // Drops any sounds recorded during set-up, so `cues()` shows what the test itself caused.
        audio->calls.clear();
    }
    // Changes a copy of the profile, hands it back to the model and then tells the screen. Tests
    // that set practice state directly skip that last step and call `modelChanged()` themselves
    // when they need a follow-up.
    void update(const std::function<void(RacerStorage::ProfileState&)>& change) {
        auto state = *model->profile();
        change(state);
        model->setProfile(state);
        screen->modelChanged();
    }
    // Replaces the whole draft map, so an empty text removes the drafts of other racers and
    // problems too. The screen is not told, which shows that the answer getters read the model
    // directly.
    void draft(const std::string& text) {
        model->practice().setPracticeDrafts(text.empty() ? std::map<PracticeDraftKey, std::string>{}
                                              : std::map<PracticeDraftKey, std::string>{{{mia.id, problem}, text}});
    }
    // Keeps just the cue calls, so other traffic to the audio fake does not disturb an exact
    // comparison.
    std::vector<std::string> cues() const {
        std::vector<std::string> out;
        for (const auto& call : audio->calls) {
            if (call.starts_with("playCue")) out.push_back(call);
        }
        return out;
    }
};

// An empty result means the key is not for the practice screen. Shift and the keypad flag are
// tolerated, since some layouts need Shift for digits, while Ctrl, Alt and Meta turn down even
// keys that would otherwise count, so shortcuts keep working.
TEST(PracticeKeyCapture, KeysAndTheirPracticeKeys) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::optional<RacerPracticeKey> expected;
    };
    const auto digit = RacerPracticeKey::makeDigit;
    const Case cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, "\r", RacerPracticeKey::makeSubmit()},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", RacerPracticeKey::makeSubmit()},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", RacerPracticeKey::makeDelete()},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "", RacerPracticeKey::makeDelete()},
        {"7 on the main row", Qt::Key_7, Qt::NoModifier, "7", digit(7)},
        {"7 on the keypad", Qt::Key_7, Qt::KeypadModifier, "7", digit(7)},
        {"0", Qt::Key_0, Qt::NoModifier, "0", digit(0)},
        {"Shift does not block", Qt::Key_7, Qt::ShiftModifier, "7", digit(7)},
        {"Shift with a symbol", Qt::Key_Ampersand, Qt::ShiftModifier, "&", std::nullopt},
        {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, "1", std::nullopt},
        {"Alt+Delete", Qt::Key_Delete, Qt::AltModifier, "", std::nullopt},
        {"Meta+Return", Qt::Key_Return, Qt::MetaModifier, "\r", std::nullopt},
        {"a letter", Qt::Key_A, Qt::NoModifier, "a", std::nullopt},
        {"plus", Qt::Key_Plus, Qt::NoModifier, "+", std::nullopt},
        {"minus", Qt::Key_Minus, Qt::NoModifier, "-", std::nullopt},
        {"full stop", Qt::Key_Period, Qt::NoModifier, ".", std::nullopt},
        {"space", Qt::Key_Space, Qt::NoModifier, " ", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(practiceKeyFor(c.key, c.modifiers, c.text), c.expected) << c.name;
    }
}

// An open popup wins over `force`, and `force` means nothing while capture is off. Focus is
// released just when capture is off and the item really holds it; otherwise switching off would
// take the focus from somebody else.
TEST(PracticeKeyCapture, FocusIsForcedWhenTurnedOnTakenWhenFreeAndGivenUpWhenOff) {
    struct Case {
        bool active, force, holds, free, popup;
        CaptureFocus expected;
    };
    const Case cases[] = {
        {true, true, false, false, false, CaptureFocus::take},    // just turned on: even from a text field
        {true, false, false, true, false, CaptureFocus::take},    // stays on, nobody holds the focus
        {true, false, false, false, false, CaptureFocus::keep},   // stays on, another item holds it
        {true, true, true, false, false, CaptureFocus::keep},     // holds it already
        {true, true, false, false, true, CaptureFocus::keep},     // a click opened a menu: it keeps the keys
        {false, false, true, false, false, CaptureFocus::release},
        {false, true, false, true, false, CaptureFocus::keep},    // another item's focus is left alone
    };
    for (const Case& c : cases) {
        // The five flags print as digits in the order of the struct, so a failure in the popup row
        // reads 11001.
        EXPECT_EQ(captureFocus(c.active, c.force, c.holds, c.free, c.popup), c.expected)
            << c.active << c.force << c.holds << c.free << c.popup;
    }
}

// Two different states lead to the same arrangement: no racer at all, and a racer whose allowed
// selections are empty. Only the second one has a saved problem to mention.
TEST(PracticeScreen, WithoutARacerOrChoicesOnlyTheHeaderAndTheNoChoicesCard) {
    {
        ScreenRig rig(RacerTheme::street, false);
        auto& screen = *rig.screen;
        EXPECT_EQ(screen.arrangement(), Screen::Arrangement::noChoices);
        EXPECT_FALSE(screen.showsChoicesButton());
        EXPECT_FALSE(screen.showsSavedProblemNote());
        EXPECT_FALSE(screen.keyCaptureActive());
        // The key joins racer, selection, problem, completed flag and number of allowed selections
        // with bars. With no racer the first three are empty, but the bars stay.
        EXPECT_EQ(screen.taskKey(), "|||false|0");
        EXPECT_EQ(screen.coinText(), "0");
        // The mark exists without a racer too, with the same value as for a racer who has no wins
        // yet.
        EXPECT_EQ(screen.fullMark(), 1600);
        EXPECT_FALSE(screen.showsRaceButton());
        EXPECT_EQ(screen.cardState(), Screen::CardState::loading);
    }
    {
        // Nothing allowed: the unfinished problem is not shown, but the card mentions it.
        ScreenRig rig;
        rig.update([](auto& state) { state.settings.allowedSelections.clear(); });
        auto& screen = *rig.screen;
        EXPECT_EQ(screen.arrangement(), Screen::Arrangement::noChoices);
        EXPECT_TRUE(screen.showsSavedProblemNote());
        // The problem is still current in the profile. It is held back because its selection is
        // not allowed, so an empty id here does not mean that the problem was lost.
        EXPECT_FALSE(screen.problemID());
        EXPECT_FALSE(screen.keyCaptureActive());
        EXPECT_TRUE(screen.taskKey().ends_with("|false|0"));
    }
}

// A problem is shown when it is current, its selection is allowed and it is not completed. The
// test breaks the last two conditions one after the other and watches what the task key keeps.
TEST(PracticeScreen, TheProblemOnScreenAndTheTaskKey) {
    ScreenRig rig;
    auto& screen = *rig.screen;
    EXPECT_EQ(screen.arrangement(), Screen::Arrangement::regular);
    EXPECT_EQ(screen.problemID(), rig.problem);
    EXPECT_EQ(screen.problemLine(), "3 + 4 =");
    EXPECT_EQ(screen.problemAccessibilityLabel(), "3 plus 4");
    // The 12 is the four operations times the three levels, all allowed in this racer's starting
    // settings.
    EXPECT_EQ(screen.taskKey(), rig.mia.id.text() + "|addition-easy|" + rig.problem.text() + "|false|12");
    screen.setCompact(true);
    EXPECT_EQ(screen.arrangement(), Screen::Arrangement::compact);

    // A grown-up disallowed its selection: not shown, and the selection follows the choices.
    rig.update([](auto& state) { state.settings.allowedSelections.erase(additionEasy); });
    EXPECT_FALSE(screen.problemID());
    // No choice is stored and the current problem's selection is no longer allowed, so the first
    // allowed selection in catalogue order is used. With easy addition gone, that is medium
    // addition.
    EXPECT_EQ(screen.shownSelection(), (PracticeSelection{MathOperation::addition, EffortLevel::medium}));
    EXPECT_EQ(screen.cardState(), Screen::CardState::loading);

    // A completed current problem is not shown and marks the task key.
    rig.update([&](auto& state) {
        state.settings.allowedSelections.insert(additionEasy);
        // 7 is the right answer to 3 + 4, so this completes the problem. The selection is allowed
        // again first, so that completion is the sole reason for hiding it.
        state.problems.at(rig.problem).submit(7);
    });
    EXPECT_FALSE(screen.problemID());
    // The key still names the completed problem although `problemID()` is empty. The change from
    // false to true is what restarts the practice task.
    EXPECT_TRUE(screen.taskKey().ends_with("|" + rig.problem.text() + "|true|12"));
}

TEST(PracticeScreen, KeysAnswerFieldAndCard) {
    ScreenRig rig;
    auto& screen = *rig.screen;
    const auto check = RacerPracticeKey::makeSubmit();
    const auto del = RacerPracticeKey::makeDelete();
    const auto five = RacerPracticeKey::makeDigit(5);

    EXPECT_EQ(screen.answerText(), "?");
    EXPECT_TRUE(screen.answerIsPlaceholder());
    EXPECT_EQ(screen.answerAccessibilityValue(), "empty");
    EXPECT_TRUE(screen.keyFace(five).enabled);
    // Delete and Check need something typed, while digits are ready at once.
    EXPECT_FALSE(screen.keyFace(del).enabled);
    EXPECT_FALSE(screen.keyFace(check).enabled);
    // The values are title, symbol, accessibility label, identifier, hero flag and enabled flag. A
    // digit has no symbol and is not a hero key.
    EXPECT_EQ(screen.keyFace(check),
              (Screen::KeyFace{"Check", "checkmark", "Check answer", "practice.check", true, false}));
    EXPECT_EQ(screen.keyFace(five), (Screen::KeyFace{"5", "", "5", "key.5", false, true}));
    EXPECT_EQ(screen.keyFace(del).identifier, "key.delete");
    EXPECT_EQ(screen.keyFace(del).accessibilityLabel, "Delete");

    // Zero is a real answer. The draft is held as text, so "0" must enable Delete and Check and
    // must not be taken for the empty placeholder.
    rig.draft("0");
    EXPECT_EQ(screen.answerText(), "0");
    EXPECT_FALSE(screen.answerIsPlaceholder());
    EXPECT_EQ(screen.answerAccessibilityValue(), "0");
    EXPECT_TRUE(screen.keyFace(del).enabled);
    EXPECT_TRUE(screen.keyFace(check).enabled);
    EXPECT_EQ(screen.answerBorderWidth(), 3);
    EXPECT_TRUE(screen.showAnswerEnabled());

    // A draft is present at this point, so Delete and Check would be enabled if busy did not
    // override everything.
    rig.model->practice().setIsPracticeBusy(true);
    for (const auto& row : Screen::keypadRows()) {
        for (const auto& key : row) EXPECT_FALSE(screen.keyFace(key).enabled);
    }
    EXPECT_FALSE(screen.showAnswerEnabled());
    EXPECT_FALSE(screen.choicesEnabled());
    rig.model->practice().setIsPracticeBusy(false);

    // Turning input off differs from being busy: the keys keep their enabled look, but the border
    // drops from 3 to 2 and the keyboard is no longer captured.
    screen.setInputEnabled(false);
    EXPECT_EQ(screen.answerBorderWidth(), 2);
    EXPECT_FALSE(screen.keyCaptureActive());
    EXPECT_TRUE(screen.keyFace(five).enabled);  // presses are ignored instead

    // Key sizes: short, compact, regular.
    EXPECT_EQ(screen.keyHeight(), 60);
    screen.setCompact(true);
    EXPECT_EQ(screen.keyHeight(), 52);
    EXPECT_EQ(screen.keySpacing(), 7);
    // A short screen wins over compact: 46 instead of 52. Both flags are set here, and clearing
    // the short one below brings 52 back.
    screen.setShortScreen(true);
    EXPECT_EQ(screen.keyHeight(), 46);
    // A full HD room grows the regular keys only.
    screen.setRoom(1920, 1000);
    EXPECT_EQ(screen.keyHeight(), 46);
    screen.setShortScreen(false);
    EXPECT_EQ(screen.keyHeight(), 52);
    screen.setCompact(false);
    // The regular height of 60 grows by a factor of 1.5 in this room.
    EXPECT_DOUBLE_EQ(screen.keyHeight(), 90);
    EXPECT_DOUBLE_EQ(screen.keySpacing(), 18);
    screen.setRoom(0, 0);

    // The answer was shown: no second reveal.
    rig.update([&](auto& state) { state.problems.at(rig.problem).revealAnswer(); });
    EXPECT_FALSE(screen.showAnswerEnabled());

    // Stalled: the notice for this racer, loading for another.
    rig.update([](auto& state) { state.problems.clear(); });
    rig.model->practice().setPracticeStalled(rig.mia.id);
    EXPECT_EQ(screen.cardState(), Screen::CardState::stalled);
    for (const auto& row : Screen::keypadRows()) {
        for (const auto& key : row) EXPECT_FALSE(screen.keyFace(key).enabled);
    }
    // The stall is stored with a racer's id. One that belongs to racer 2 must not show its notice
    // to Mia, who sees loading instead.
    rig.model->practice().setPracticeStalled(uuid(2));
    EXPECT_EQ(screen.cardState(), Screen::CardState::loading);
}

// The chip appears from a streak of 2. The problem line gets its padding of 66 only when the
// layout is compact and the chip is visible; either one alone leaves 0.
TEST(PracticeScreen, StreakChipAndTheCompactPadding) {
    struct Case {
        bool compact;
        std::int64_t streak;
        bool chip;
        double padding;
    };
    const Case cases[] = {{true, 2, true, 66}, {true, 1, false, 0}, {false, 2, true, 0}, {false, 1, false, 0}};
    for (const Case& c : cases) {
        ScreenRig rig;
        rig.screen->setCompact(c.compact);
        rig.model->practice().setPracticeStreak(PracticeModel::PracticeStreak{rig.mia.id, c.streak});
        EXPECT_EQ(rig.screen->showsStreakChip(), c.chip);
        EXPECT_EQ(rig.screen->problemLinePadding(), c.padding);
    }
    ScreenRig rig;
    rig.model->practice().setPracticeStreak(PracticeModel::PracticeStreak{rig.mia.id, 5});
    EXPECT_EQ(rig.screen->streakAccessibilityLabel(), "Streak 5");
}

// The line is built from the message alone, without a screen. An incorrect message has two forms:
// without a number it invites another try, and with one it gives the answer away and asks the
// racer to type it.
TEST(PracticeScreen, FeedbackLines) {
    const auto division = MathFact::create(MathOperation::division, EffortLevel::easy, 12, 4);
    struct Case {
        PracticeMessage message;
        Screen::FeedbackLine expected;
    };
    const Case cases[] = {
        {PracticeMessage::correct(AnswerCredit::firstAttempt, division),
         {"Correct! 12 \u00F7 4 = 3", "checkmark.circle.fill", true}},
        {PracticeMessage::correct(AnswerCredit::correction, division),
         {"You fixed it! 12 \u00F7 4 = 3", "checkmark.circle.fill", true}},
        {PracticeMessage::incorrect(std::nullopt),
         {"Not quite. Try again!", "arrow.counterclockwise.circle.fill", false}},
        {PracticeMessage::incorrect(3),
         {"Not quite. The answer is 3. Type it, then press Check.", "arrow.counterclockwise.circle.fill", false}},
        {PracticeMessage::shown(7), {"The answer is 7. Type it, then press Check.", "lightbulb.fill", false}},
        {PracticeMessage::deferred(),
         {"A grown-up changed your math. That problem is saved for later.", "bookmark.fill", false}},
    };
    for (const Case& c : cases) EXPECT_EQ(Screen::feedbackLine(c.message), c.expected);
}

// The line needs a reward and a right-answer feedback for the same problem. The test takes away
// one condition at a time, so a leftover reward cannot appear beside a message it does not belong
// to.
TEST(PracticeScreen, TheRewardLineBelongsToTheFeedbackOfARightAnswer) {
    ScreenRig rig;
    auto& screen = *rig.screen;
    const auto fact = rig.mia.problems.at(rig.problem).fact();
    // After the three ids come the coin units, the charge units and whether this reward filled the
    // meter. Sixteen units make one shown point, so 80 reads as 5 coins and 40 as 2.5 Fuel.
    const PracticeRewardEvent reward{uuid(50), rig.mia.id, rig.problem, 80, 40, false};
    rig.model->practice().setPracticeReward(reward);
    EXPECT_FALSE(screen.rewardLine());  // no feedback
    rig.model->practice().setPracticeFeedback(
        PracticeFeedback{rig.mia.id, rig.problem, PracticeFeedback::Kind::correct(AnswerCredit::firstAttempt), fact});
    EXPECT_EQ(screen.rewardLine(), "+5 coins \u00B7 +2.5 Fuel");
    EXPECT_EQ(screen.feedbackLine()->text, "Correct! 3 + 4 = 7");
    // Another problem's reward.
    rig.model->practice().setPracticeReward(PracticeRewardEvent{uuid(51), rig.mia.id, uuid(8), 80, 40, false});
    EXPECT_FALSE(screen.rewardLine());
    // A wrong answer's feedback.
    rig.model->practice().setPracticeReward(reward);
    rig.model->practice().setPracticeFeedback(PracticeFeedback{rig.mia.id, rig.problem, PracticeFeedback::Kind::incorrect(), fact});
    EXPECT_FALSE(screen.rewardLine());
    EXPECT_EQ(screen.feedbackLine()->text, "Not quite. Try again!");
}

// "Fuel full!" comes from the event's own flag, for the reward that filled the meter. "Fuel is
// full" is for a reward with no charge while the meter is already full, and no charge with room
// left shows coins alone. In the space theme 40 and 20 units give 40 / 16 = 2.5 and 20 / 16 =
// 1.25, and the meter is called Energy.
TEST(PracticeScreen, RewardSentences) {
    struct Case {
        RacerTheme theme;
        PracticeRewardEvent reward;
        bool meterFull;
        std::string expected;
    };
    const Case cases[] = {
        {RacerTheme::street, {uuid(1), uuid(1), uuid(7), 80, 40, true}, true, "+5 coins \u00B7 Fuel full!"},
        {RacerTheme::street, {uuid(1), uuid(1), uuid(7), 80, 40, false}, false, "+5 coins \u00B7 +2.5 Fuel"},
        {RacerTheme::street, {uuid(1), uuid(1), uuid(7), 80, 0, false}, true, "+5 coins \u00B7 Fuel is full"},
        {RacerTheme::street, {uuid(1), uuid(1), uuid(7), 80, 0, false}, false, "+5 coins"},
        {RacerTheme::space, {uuid(1), uuid(1), uuid(7), 40, 20, false}, false, "+2.5 coins \u00B7 +1.25 Energy"},
    };
    for (const Case& c : cases) {
        ScreenRig rig(c.theme);
        // 1600 is the full mark for a racer without wins, which the rig's racer is.
        if (c.meterFull) rig.update([](auto& state) { state.economy.chargeUnits = 1600; });
        EXPECT_EQ(rig.screen->rewardSentence(c.reward), c.expected);
    }
}

TEST(PracticeScreen, TheRewardPopRisesAnnouncesAndEnds) {
    ScreenRig rig;
    auto& screen = *rig.screen;
    screen.appear();
    // The announcer is shared by the whole process, so text left by another test could otherwise
    // satisfy the check on `lastText()`.
    Announcer::shared().clear();
    const PracticeRewardEvent first{uuid(50), rig.mia.id, rig.problem, 80, 40, false};
    const PracticeRewardEvent second{uuid(51), rig.mia.id, rig.problem, 48, 24, false};

    rig.model->practice().setPracticeReward(first);
    screen.modelChanged();
    EXPECT_EQ(screen.pop(), first);
    EXPECT_TRUE(screen.popRaised());
    EXPECT_EQ(screen.popText(), "+5");
    // Start and end of the movement: the pop travels from -16 up to -52. Once raised, the getters
    // give the values the animation runs towards, so an opacity of 0 means it fades out on the
    // way.
    EXPECT_EQ(screen.popStartOffset(), -16);
    EXPECT_EQ(screen.popOffset(), -52);
    EXPECT_EQ(screen.popOpacity(), 0);
    EXPECT_EQ(screen.popRiseSeconds(), 1.0);
    EXPECT_FALSE(screen.celebrating());
    EXPECT_EQ(Announcer::shared().lastText(), "+5 coins \u00B7 +2.5 Fuel");

    // A second reward within 1.1 s keeps its pop when the first one's time is up.
    rig.scheduler.advance(0.5);
    rig.model->practice().setPracticeReward(second);
    screen.modelChanged();
    // The clock is now 1.2 s after the first reward, past its end at 1.1 s, but 0.7 s after the
    // second. The first timer must not clear the newer pop, which ends at 1.6 s and is gone at the
    // next check at 1.7 s.
    rig.scheduler.advance(0.7);
    EXPECT_EQ(screen.pop(), second);
    rig.scheduler.advance(0.5);
    EXPECT_FALSE(screen.pop());

    // A reward that fills the meter celebrates for 2.4 s.
    const PracticeRewardEvent filling{uuid(52), rig.mia.id, rig.problem, 80, 40, true};
    rig.model->practice().setPracticeReward(filling);
    screen.modelChanged();
    EXPECT_TRUE(screen.celebrating());
    EXPECT_EQ(screen.meterFullText(), "Fuel full! Ready to race!");
    EXPECT_EQ(screen.meterFullSymbol(), "fuelpump.fill");
    // 2.3 s is just short of the celebration's 2.4 s, and the next step takes it to 2.5 s. The pop
    // itself has ended long before that.
    rig.scheduler.advance(2.3);
    EXPECT_TRUE(screen.celebrating());
    rig.scheduler.advance(0.2);
    EXPECT_FALSE(screen.celebrating());
    EXPECT_FALSE(screen.pop());

    // Leaving the screen still ends a pop and its celebration.
    rig.model->practice().setPracticeReward(PracticeRewardEvent{uuid(53), rig.mia.id, rig.problem, 80, 40, true});
    screen.modelChanged();
    // The clock is not advanced here, so the pop and the celebration must end at once and not wait
    // for their timers.
    screen.disappear();
    EXPECT_FALSE(screen.pop());
    EXPECT_FALSE(screen.celebrating());

    // Another racer's reward changes nothing; reduced motion only fades in place.
    rig.model->practice().setPracticeReward(PracticeRewardEvent{uuid(54), uuid(2), rig.problem, 80, 40, true});
    screen.modelChanged();
    EXPECT_FALSE(screen.pop());
    EXPECT_FALSE(screen.celebrating());
    screen.setSystemReducedMotion(true);
    EXPECT_EQ(screen.popStartOffset(), -28);
    // Start and end are equal under reduced motion, so the pop does not move, and its time is 0.6
    // s instead of 1.0 s.
    EXPECT_EQ(screen.popOffset(), -28);
    EXPECT_EQ(screen.popRiseSeconds(), 0.6);
}

TEST(PracticeScreen, TheRacePanel) {
    ScreenRig rig;
    auto& screen = *rig.screen;
    // 40 units at sixteen to a coin make 2.5 coins.
    rig.update([](auto& state) { state.economy.availablePointsUnits = 40; });
    EXPECT_EQ(screen.coinText(), "2.5");
    EXPECT_EQ(screen.coinAccessibilityLabel(), "2.5 coins");
    EXPECT_FALSE(screen.showsRaceButton());
    rig.update([](auto& state) { state.economy.chargeUnits = 1600; });
    EXPECT_EQ(screen.fullMark(), 1600);
    EXPECT_TRUE(screen.showsRaceButton());
    EXPECT_EQ(screen.raceHint(), "Your Fuel is full");

    int routeChanges = 0;
    QObject::connect(rig.model.get(), &RacerShellModel::routeChanged, [&] { ++routeChanges; });
    screen.race();
    // The second call finds the preview already open. The route must not change again, so a double
    // press gives one signal.
    screen.race();
    EXPECT_EQ(rig.model->route(), RacerRoute::preview);
    EXPECT_EQ(routeChanges, 1);

    // The first win raises the mark from 1600 to 6400. The charge of 1600 that was full a moment
    // ago no longer is, and the race button goes away.
    rig.update([](auto& state) { state.completedWins = 1; });
    EXPECT_EQ(screen.fullMark(), 6400);
    EXPECT_FALSE(screen.showsRaceButton());
    ScreenRig space(RacerTheme::space);
    EXPECT_EQ(space.screen->raceHint(), "Your Energy is full");
}

TEST(PracticeScreen, PressesSpeechAndTheChoicesPopover) {
    ScreenRig rig;
    auto& screen = *rig.screen;
    // The setting is changed before the screen appears, so the single spoken line below shows that
    // nothing is read out while the screen is hidden.
    rig.update([](auto& state) { state.settings.spokenProblems = true; });
    screen.appear();
    EXPECT_EQ(rig.speech->calls, std::vector<std::string>{"speak 3 plus 4"});

    // Digits and delete tap; Check does not.
    screen.press(RacerPracticeKey::makeDigit(7));
    screen.press(RacerPracticeKey::makeDelete());
    screen.press(RacerPracticeKey::makeDigit(7));
    EXPECT_EQ(rig.model->practice().practiceDraft(rig.mia.id, rig.problem), "7");
    screen.press(RacerPracticeKey::makeSubmit());  // no session: nothing is sent
    // Four presses gave three cues: two digits and one delete, with Check left silent.
    EXPECT_EQ(rig.cues(), (std::vector<std::string>{"playCue keyTap", "playCue keyTap", "playCue keyTap"}));

    // The choices button and the popover.
    EXPECT_TRUE(screen.showsChoicesButton());
    EXPECT_EQ(screen.choicesSymbol(), "+");
    EXPECT_EQ(screen.choicesName(), "Addition");
    EXPECT_EQ(screen.choicesLevel(), "Easy");
    EXPECT_EQ(screen.choicesAccessibilityValue(), "Addition, Easy");
    screen.openChoices();
    EXPECT_TRUE(screen.showsChoices());
    EXPECT_FALSE(screen.keyCaptureActive());
    EXPECT_EQ(rig.speech->calls.back(), "stop");
    // With the popover open the press must be dropped. If it got through, the draft would become
    // "71".
    screen.press(RacerPracticeKey::makeDigit(1));
    EXPECT_EQ(rig.model->practice().practiceDraft(rig.mia.id, rig.problem), "7");
    screen.closeChoices();
    EXPECT_EQ(rig.speech->calls.back(), "speak 3 plus 4");

    // Switching racers closes the popover; a muted racer hears nothing.
    screen.openChoices();
    rig.audio->setMuted(true);
    auto leo = racer(2, "Leo");
    // Leo gets the same problem under the same id, so what changes on screen comes from the racer
    // alone. His draft is still empty because drafts are kept by racer and problem together.
    leo.problems = rig.mia.problems;
    leo.currentProblemID = rig.problem;
    leo.settings.spokenProblems = true;
    rig.model->setProfile(leo);
    // Cleared after the profile change and before the screen hears of it, so the list shows just
    // what `modelChanged()` causes.
    rig.speech->calls.clear();
    screen.modelChanged();
    EXPECT_FALSE(screen.showsChoices());
    EXPECT_TRUE(rig.speech->calls.empty());

    // Keys wait while input is off.
    screen.setInputEnabled(false);
    screen.press(RacerPracticeKey::makeDigit(4));
    EXPECT_EQ(rig.model->practice().practiceDraft(leo.id, rig.problem), "");

    // While busy the button cannot open the popover.
    rig.model->practice().setIsPracticeBusy(true);
    screen.openChoices();
    EXPECT_FALSE(screen.showsChoices());
}

// `scheduled` tells whether a new task was started, and `live()` whether the old one was
// cancelled. Both are needed: a restart that forgot to cancel would look right in the first count
// alone.
TEST(PracticeScreen, ThePracticeTaskRestartsExactlyWhenItsKeyChanges) {
    ScreenRig rig;
    auto& screen = *rig.screen;
    screen.modelChanged();
    EXPECT_EQ(rig.scheduler.scheduled, 0u);  // not shown yet
    screen.appear();
    EXPECT_EQ(rig.scheduler.live(), 1u);
    // The task has no delay but still goes through the scheduler, so it needs this step to run.
    // Afterwards it leaves nothing waiting, so it does not repeat itself under an unchanged key.
    rig.scheduler.advance(0);  // asks the model (which has no session) once
    EXPECT_EQ(rig.scheduler.live(), 0u);

    // A draft is not part of the key.
    rig.draft("3");
    screen.modelChanged();
    EXPECT_EQ(rig.scheduler.scheduled, 1u);

    // The problem completes: a new task; a change before it runs replaces it.
    rig.update([&](auto& state) { state.problems.at(rig.problem).submit(7); });
    EXPECT_EQ(rig.scheduler.scheduled, 2u);
    // Division is not on screen, but the number of allowed selections falls from 12 to 11 and that
    // is part of the key. The task still waiting is cancelled and replaced, which gives three
    // scheduled and one live.
    rig.update([](auto& state) { state.settings.allowedSelections.erase(PracticeSelection{MathOperation::division, EffortLevel::easy}); });
    EXPECT_EQ(rig.scheduler.scheduled, 3u);
    EXPECT_EQ(rig.scheduler.live(), 1u);

    screen.disappear();
    EXPECT_EQ(rig.scheduler.live(), 0u);
}

// An operation is offered when at least one of its levels is allowed, and the levels offered are
// those of the current operation. Choosing an operation keeps the present level if it can.
TEST(PracticeSettings, TargetsMarksAndHints) {
    using Op = MathOperation;
    {
        // Only subtraction at medium and difficult, while addition easy is current.
        ScreenRig rig;
        rig.update([](auto& state) {
            state.settings.allowedSelections = {additionEasy, {Op::subtraction, EffortLevel::medium},
                                                {Op::subtraction, EffortLevel::difficult}};
        });
        const auto choices = rig.screen->operationChoices();
        ASSERT_EQ(choices.size(), 2u);
        EXPECT_EQ(choices[0].identifier, "choice.addition");
        EXPECT_EQ(choices[0].badge, "checkmark");
        EXPECT_EQ(choices[1].name, "Subtract");
        EXPECT_EQ(choices[1].accessibilityLabel, "Subtraction");
        // The present level is easy, which subtraction does not allow here, so the target falls to
        // its first allowed level, medium.
        EXPECT_EQ(choices[1].target, (PracticeSelection{Op::subtraction, EffortLevel::medium}));
        EXPECT_EQ(choices[1].badge, "");
        const auto levels = rig.screen->levelChoices();
        ASSERT_EQ(levels.size(), 1u);
        // The current level is marked by its flag and has no badge, unlike the current operation,
        // which carries a checkmark.
        EXPECT_EQ(levels[0], (Screen::LevelChoice{EffortLevel::easy, "Easy", "choice.easy", true, "", ""}));
    }
    {
        // The level stays when it is allowed; saved problems are marked.
        ScreenRig rig;
        rig.model->practice().setPracticeChoices({{rig.mia.id, PracticeSelection{Op::multiplication, EffortLevel::difficult}}});
        rig.update([&](auto& state) {
            state.problems.clear();
            state.currentProblemID.reset();
            // Both saved problems lie away from the difficult level in use. Division is still
            // marked, since a saved problem at another level of that operation counts, while
            // multiplication shows its checkmark instead because it is current.
            state.parkedProblemIDs[{Op::division, EffortLevel::easy}] = uuid(20);
            state.parkedProblemIDs[{Op::multiplication, EffortLevel::medium}] = uuid(21);
        });
        EXPECT_EQ(rig.screen->targetSelection(Op::multiplication), (PracticeSelection{Op::multiplication, EffortLevel::difficult}));
        const auto choices = rig.screen->operationChoices();
        ASSERT_EQ(choices.size(), 4u);
        EXPECT_EQ(choices[2].badge, "checkmark");  // multiplication: current, no hint
        EXPECT_EQ(choices[2].hint, "");
        EXPECT_EQ(choices[3].badge, "bookmark.fill");
        EXPECT_EQ(choices[3].hint, "Has a saved problem");
        // The target keeps the difficult level although division's saved problem is at easy. The
        // bookmark does not steer the choice.
        EXPECT_EQ(choices[3].target, (PracticeSelection{Op::division, EffortLevel::difficult}));
        const auto levels = rig.screen->levelChoices();
        ASSERT_EQ(levels.size(), 3u);
        EXPECT_EQ(levels[1].badge, "bookmark.fill");
        EXPECT_EQ(levels[1].hint, "Has a saved problem");
        EXPECT_EQ(levels[2].identifier, "choice.difficult");
        EXPECT_EQ(levels[2].name, "Hard");
        EXPECT_TRUE(levels[2].current);
        rig.model->practice().setIsPracticeBusy(true);
        EXPECT_FALSE(rig.screen->settingsEnabled());
    }
}

// What QML binds to: the same rules as properties, keyboard keys taken only while active.
TEST(RacerPracticePresenter, CarriesTheRulesToQml) {
    ScreenRig rig;
    RacerPracticePresenter presenter(rig.model->practice(), rig.scheduler);
    int changes = 0;
    QObject::connect(&presenter, &RacerPracticePresenter::changed, [&] { ++changes; });

    EXPECT_EQ(presenter.arrangement(), "regular");
    EXPECT_EQ(presenter.cardState(), "problem");
    EXPECT_EQ(presenter.problemLine(), "3 + 4 =");
    const auto rows = presenter.keypadRows();
    ASSERT_EQ(rows.size(), 4);
    // Rows and keys reach QML as plain lists and maps, so Check is found by position: last row,
    // third key.
    const auto check = rows[3].toList()[2].toMap();
    EXPECT_EQ(check["identifier"].toString(), "practice.check");
    EXPECT_TRUE(check["hero"].toBool());
    EXPECT_FALSE(check["enabled"].toBool());

    // Keyboard keys: a digit is taken, a letter and Ctrl+1 pass on.
    EXPECT_TRUE(presenter.pressKeyEvent(Qt::Key_7, Qt::KeypadModifier, "7"));
    EXPECT_FALSE(presenter.pressKeyEvent(Qt::Key_A, Qt::NoModifier, "a"));
    EXPECT_FALSE(presenter.pressKeyEvent(Qt::Key_1, Qt::ControlModifier, "1"));
    EXPECT_EQ(presenter.answerText(), "7");
    // The capture key joins the problem id and the draft, so it changes with each edit as well as
    // with a new problem.
    EXPECT_EQ(presenter.captureKey(), QString::fromStdString(rig.problem.text() + "|7"));
    EXPECT_GT(changes, 0);
    // The rows are fetched again because `check` above is a copy from before the digit was typed
    // and keeps its old state.
    EXPECT_TRUE(presenter.keypadRows()[3].toList()[2].toMap()["enabled"].toBool());
    presenter.pressKey("delete");
    presenter.pressKey("digit", 9);
    EXPECT_EQ(presenter.answerText(), "9");

    // The settings carry raw names back; while the popover is open the keyboard passes on.
    const auto operations = presenter.operationChoices();
    ASSERT_EQ(operations.size(), 4);
    EXPECT_EQ(operations[1].toMap()["identifier"].toString(), "choice.subtraction");
    // Subtraction allows the present level, so the button carries easy along with the operation's
    // raw name.
    EXPECT_EQ(operations[1].toMap()["level"].toString(), "easy");
    presenter.openChoices();
    EXPECT_TRUE(presenter.showsChoices());
    EXPECT_FALSE(presenter.pressKeyEvent(Qt::Key_5, Qt::NoModifier, "5"));
    // The choice goes into the practice state under the racer's id even though no session is
    // running.
    presenter.choose("subtraction", "medium");
    EXPECT_EQ(rig.model->practice().practiceChoices().at(rig.mia.id), (PracticeSelection{MathOperation::subtraction, EffortLevel::medium}));
    // A name that matches no operation is dropped, so a wrong string from QML cannot overwrite the
    // choice just made.
    presenter.choose("nonsense", "easy");  // ignored
    presenter.closeChoices();

    presenter.setInputEnabled(false);
    EXPECT_EQ(presenter.answerBorderWidth(), 2);
    EXPECT_FALSE(presenter.pressKeyEvent(Qt::Key_Return, Qt::NoModifier, "\r"));
}

// The equipped keypad look colours the keys and the equipped meter skin reaches the meter.
TEST(RacerPracticePresenter, CarriesTheEquippedKeypadAndMeterLooks) {
    ScreenRig rig;
    RacerPracticePresenter presenter(rig.model->practice(), rig.scheduler);
    // An invalid variant tells QML that no look is equipped, so it can keep its usual colours.
    EXPECT_FALSE(presenter.keypadColours().isValid());
    EXPECT_FALSE(presenter.meterSkin().isValid());

    // The profile stores ids only. The colours and the meter skin are looked up in this content,
    // so it has to be loaded before they can be found.
    rig.model->setContent(RavuzUzov::loadCurrentContent());
    rig.update([](RacerStorage::ProfileState& state) {
        // The looks are both owned and equipped here. `equipped` maps a slot name to the id of the
        // item in it.
        state.ownedCosmetics.insert({"keypad-ocean", "meter-stripes"});
        state.profileLook.equipped["keypad"] = "keypad-ocean";
        state.profileLook.equipped["meter"] = "meter-stripes";
    });
    const auto colours = presenter.keypadColours().toMap();
    EXPECT_EQ(colours["face"].value<QColor>(), QColor("#1D4E89"));
    EXPECT_EQ(colours["digit"].value<QColor>(), QColor("#FFFFFF"));
    EXPECT_EQ(colours["edge"].value<QColor>(), QColor("#5CE1F0"));
    EXPECT_TRUE(presenter.keypadAccessibilityLabel().startsWith("Keypad, "));
    EXPECT_EQ(presenter.meterSkin().value<RavuzUzov::CosmeticDefinition>().id, "meter-stripes");

    // Without a keypad look the keys are the usual ones.
    rig.update([](RacerStorage::ProfileState& state) { state.profileLook.equipped.erase("keypad"); });
    EXPECT_FALSE(presenter.keypadColours().isValid());
}

}  // namespace
}  // namespace RacerUI
