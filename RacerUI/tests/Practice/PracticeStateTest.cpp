/*
 * Checks how the practice model answers questions about the current racer, using a scripted host
 * in place of the shell. Each case sets the host's current racer and the model's stored choices,
 * drafts, streak or feedback, then reads the derived value. Stored state carries racer ids, and
 * most answers depend on whether those match the current racer. Two tables fix the order of
 * preference for selections and for messages.
 */
#include <gtest/gtest.h>

#include "RacerUI/Practice/PracticeModel.h"
#include "ScriptedPracticeHost.h"
#include "ShellTestSupport.h"

// Its own namespace: the practice tests build merged, and their fixtures share names.
namespace RacerUI::PracticeStateTests {
namespace {

using namespace ShellTests;
using PracticeTests::ScriptedPracticeHost;
using RavuzUzov::AnswerCredit;
using RavuzUzov::EffortLevel;
using RavuzUzov::MathOperation;
using RavuzUzov::PracticeSelection;

constexpr PracticeSelection additionEasy{MathOperation::addition, EffortLevel::easy};
constexpr PracticeSelection subtractionMedium{MathOperation::subtraction, EffortLevel::medium};
constexpr PracticeSelection multiplicationEasy{MathOperation::multiplication, EffortLevel::easy};
constexpr PracticeSelection divisionDifficult{MathOperation::division, EffortLevel::difficult};

// A streak and a draft are stored first, so the empty answers come from the missing racer and not
// from missing data. Drafts are the exception: they are looked up by the ids passed in and need no
// current racer.
TEST(PracticeState, WithoutACurrentRacerEverythingIsEmpty) {
    ScriptedPracticeHost modelHost;
    PracticeModel model{modelHost};
    model.setPracticeStreak(PracticeModel::PracticeStreak{uuid(1), 3});
    model.setPracticeDrafts({{PracticeDraftKey{uuid(1), uuid(9)}, "12"}});
    EXPECT_FALSE(model.currentPracticeProblem());
    EXPECT_TRUE(model.allowedPracticeSelections().empty());
    // A racer is passed in, yet the result is empty, because the selection also depends on the
    // host having a current one.
    EXPECT_FALSE(model.practiceSelection(racer(1)));
    EXPECT_EQ(model.practiceStreakCount(), 0);
    EXPECT_EQ(model.practiceDraft(uuid(1), uuid(9)), "12");
    // A missing racer or problem id gives an empty text, as does a pair under which nothing is
    // stored.
    EXPECT_EQ(model.practiceDraft(std::nullopt, uuid(9)), "");
    EXPECT_EQ(model.practiceDraft(uuid(1), std::nullopt), "");
    EXPECT_EQ(model.practiceDraft(uuid(2), uuid(9)), "");
}

// A stored choice counts only while it is allowed. In "neither allowed" the choice is easy
// addition and the problem medium subtraction, both outside the set, so the first allowed in
// catalogue order wins: multiplication comes before division, however the row lists them.
TEST(PracticeState, SelectionPrefersAnAllowedChoiceThenTheCurrentProblemThenCatalogueOrder) {
    struct Case {
        const char* name;
        std::set<PracticeSelection> allowed;
        std::optional<PracticeSelection> choice;
        bool hasCurrentProblem;  // subtraction medium
        std::optional<PracticeSelection> expected;
    };
    const Case cases[] = {
        {"allowed choice", {additionEasy, subtractionMedium, divisionDifficult}, divisionDifficult, true,
         divisionDifficult},
        {"choice no longer allowed, problem allowed", {additionEasy, subtractionMedium}, divisionDifficult, true,
         subtractionMedium},
        {"nothing chosen", {multiplicationEasy, subtractionMedium}, std::nullopt, true, subtractionMedium},
        {"neither allowed", {divisionDifficult, multiplicationEasy}, additionEasy, true, multiplicationEasy},
        {"no problem", {divisionDifficult, subtractionMedium}, std::nullopt, false, subtractionMedium},
        {"nothing allowed", {}, additionEasy, true, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new host and model for each row keep a choice from one case out of the next.
        ScriptedPracticeHost modelHost;
        PracticeModel model{modelHost};
        auto state = racer(1);
        state.settings.allowedSelections = c.allowed;
        if (c.hasCurrentProblem) {
            const auto problem = attempt(7, MathOperation::subtraction, EffortLevel::medium, 30, 12);
            state.problems[problem.id()] = problem;
            state.currentProblemID = problem.id();
        }
        // The host must know the racer as current as well. Passing `state` to the call below is
        // not enough.
        modelHost.current = state;
        if (c.choice) model.setPracticeChoices({{state.id, *c.choice}});
        EXPECT_EQ(model.practiceSelection(state), c.expected) << c.name;
    }
}

TEST(PracticeState, StreakAndCurrentProblemBelongToTheCurrentRacer) {
    ScriptedPracticeHost modelHost;
    PracticeModel model{modelHost};
    auto mia = racer(1, "Mia");
    const auto problem = attempt(7, MathOperation::addition, EffortLevel::easy, 2, 3);
    mia.problems[problem.id()] = problem;
    mia.currentProblemID = problem.id();
    auto leo = racer(2, "Leo");
    // An id without an attempt behind it must read as no problem.
    leo.currentProblemID = uuid(8);  // no attempt under it

    model.setPracticeStreak(PracticeModel::PracticeStreak{mia.id, 4});
    modelHost.current = mia;
    EXPECT_EQ(model.practiceStreakCount(), 4);
    EXPECT_EQ(model.currentPracticeProblem(), problem);
    modelHost.current = leo;
    EXPECT_EQ(model.practiceStreakCount(), 0);
    EXPECT_FALSE(model.currentPracticeProblem());
    // Switching to Leo hid Mia's streak without clearing it, so it is back when she returns.
    modelHost.current = mia;
    EXPECT_EQ(model.practiceStreakCount(), 4);
}

// The facts differ on purpose, so an expected value shows its source: 9 comes from the problem on
// screen (4 + 5), while praise carries the solved 2 + 3 = 5. Praise may outlive its problem, but a
// wrong answer counts only for the problem shown.
TEST(PracticeState, MessageTable) {
    const auto current = racer(1);
    const auto solvedFact = RavuzUzov::MathFact::create(MathOperation::addition, EffortLevel::easy, 2, 3);
    const auto open = attempt(7, MathOperation::addition, EffortLevel::easy, 4, 5);
    // A copy with the same id 7, so feedback for problem 7 fits both and only the reveal differs.
    auto revealed = open;
    revealed.revealAnswer();
    // Revealed and then answered with 1 + 1 = 2. Being completed, it must no longer show its
    // answer.
    auto finished = attempt(8, MathOperation::addition, EffortLevel::easy, 1, 1);
    finished.revealAnswer();
    finished.submit(2);

    // Problem 7 is the one on screen and 6 an earlier one. The defaults give a fact and racer 1,
    // so a row names them only when it tests their absence or another racer.
    auto feedback = [&](PracticeFeedback::Kind kind, int problem, bool withFact = true, int racerID = 1) {
        return PracticeFeedback{uuid(racerID), uuid(problem), kind,
                                withFact ? std::optional(solvedFact) : std::nullopt};
    };
    using Message = PracticeMessage;
    using Kind = PracticeFeedback::Kind;
    struct Case {
        const char* name;
        std::optional<PracticeFeedback> feedback;
        std::optional<RavuzUzov::ProblemAttempt> shown;
        std::optional<Message> expected;
    };
    const Case cases[] = {
        {"nothing", std::nullopt, open, std::nullopt},
        {"revealed, no feedback", std::nullopt, revealed, Message::shown(9)},
        {"completed after a reveal", std::nullopt, finished, std::nullopt},
        {"praise stays on the next problem", feedback(Kind::correct(AnswerCredit::firstAttempt), 6), open,
         Message::correct(AnswerCredit::firstAttempt, solvedFact)},
        {"praise gives way to a reveal", feedback(Kind::correct(AnswerCredit::correction), 6), revealed,
         Message::shown(9)},
        {"praise without a fact", feedback(Kind::correct(AnswerCredit::firstAttempt), 6, false), open, std::nullopt},
        {"shown feedback falls back", feedback(Kind::shown(5), 7), open, std::nullopt},
        {"deferred", feedback(Kind::deferred(), 7, false), open, Message::deferred()},
        {"deferred, revealed", feedback(Kind::deferred(), 7, false), revealed, Message::shown(9)},
        {"wrong on the shown problem", feedback(Kind::incorrect(), 7), open, Message::incorrect(std::nullopt)},
        {"wrong, answer revealed", feedback(Kind::incorrect(), 7), revealed, Message::incorrect(9)},
        {"wrong on another problem", feedback(Kind::incorrect(), 6), open, std::nullopt},
        {"wrong on another problem, revealed", feedback(Kind::incorrect(), 6), revealed, Message::shown(9)},
        {"wrong, nothing shown", feedback(Kind::incorrect(), 7), std::nullopt, std::nullopt},
        {"another racer's praise", feedback(Kind::correct(AnswerCredit::firstAttempt), 6, true, 2), open,
         std::nullopt},
    };
    for (const Case& c : cases) {
        ScriptedPracticeHost modelHost;
        PracticeModel model{modelHost};
        modelHost.current = current;
        model.setPracticeFeedback(c.feedback);
        EXPECT_EQ(model.practiceMessage(c.shown), c.expected) << c.name;
    }
    // Without a current racer the feedback belongs to nobody and is ignored. The same input gives
    // `incorrect(9)` for racer 1 in the table, but here just the revealed answer is left.
    ScriptedPracticeHost noRacerHost;
    PracticeModel noRacer{noRacerHost};
    noRacer.setPracticeFeedback(feedback(Kind::incorrect(), 7));
    EXPECT_EQ(noRacer.practiceMessage(revealed), Message::shown(9));
}

}  // namespace
}  // namespace RacerUI::PracticeStateTests
