/*
 * Checks what the practice part of the shell model derives from the current racer: the selection
 * to offer, the streak, the problem, the typed drafts and the message to show. The tests set
 * racers, choices and feedback directly on a bare model, with no store or session, and then read
 * the derived values. The two table tests build a fresh model for each case, so no case sees state
 * left by another. Problems carry small numbered ids, and whether feedback and the shown problem
 * share an id decides several of the results.
 */
#include "RacerUI/Shell/RacerShellModel.h"

#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "RacerUI/Practice/PracticeModel.h"

namespace RacerUI {
namespace {

using namespace ShellTests;
using RavuzUzov::AnswerCredit;
using RavuzUzov::EffortLevel;
using RavuzUzov::MathOperation;
using RavuzUzov::PracticeSelection;
using RavuzUzov::RacerTheme;

constexpr PracticeSelection additionEasy{MathOperation::addition, EffortLevel::easy};
constexpr PracticeSelection subtractionMedium{MathOperation::subtraction, EffortLevel::medium};
constexpr PracticeSelection multiplicationEasy{MathOperation::multiplication, EffortLevel::easy};
constexpr PracticeSelection divisionDifficult{MathOperation::division, EffortLevel::difficult};

// Streak, selection and problem depend on a current racer and are empty without one. Drafts are
// looked up by the racer and problem given, so "12" is still found, while a missing or unknown id
// gives an empty string.
TEST(PracticeState, WithoutACurrentRacerEverythingIsEmpty) {
    RacerShellModel model(RacerTheme::street);
    // The streak of 3 is stored for racer 1, but nobody is current, so the count reads 0.
    model.practice().setPracticeStreak(PracticeModel::PracticeStreak{uuid(1), 3});
    model.practice().setPracticeDrafts({{PracticeDraftKey{uuid(1), uuid(9)}, "12"}});
    EXPECT_FALSE(model.practice().currentPracticeProblem());
    EXPECT_TRUE(model.practice().allowedPracticeSelections().empty());
    EXPECT_FALSE(model.practice().practiceSelection(racer(1)));
    EXPECT_EQ(model.practice().practiceStreakCount(), 0);
    EXPECT_EQ(model.practice().practiceDraft(uuid(1), uuid(9)), "12");
    EXPECT_EQ(model.practice().practiceDraft(std::nullopt, uuid(9)), "");
    EXPECT_EQ(model.practice().practiceDraft(uuid(1), std::nullopt), "");
    EXPECT_EQ(model.practice().practiceDraft(uuid(2), uuid(9)), "");
}

TEST(PracticeState, SelectionPrefersAnAllowedChoiceThenTheCurrentProblemThenCatalogueOrder) {
    struct Case {
        const char* name;
        std::set<PracticeSelection> allowed;
        std::optional<PracticeSelection> choice;
        bool hasCurrentProblem;  // subtraction medium
        std::optional<PracticeSelection> expected;
    };
    // In "neither allowed" the choice (addition) and the problem (subtraction) are both outside
    // the set, so multiplication is taken ahead of division although division is written first. An
    // empty set gives no selection, whatever was chosen before.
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
        RacerShellModel model(RacerTheme::street);
        auto state = racer(1);
        state.settings.allowedSelections = c.allowed;
        if (c.hasCurrentProblem) {
            const auto problem = attempt(7, MathOperation::subtraction, EffortLevel::medium, 30, 12);
            // The attempt and the current id are both needed: an id without an attempt under it
            // counts as no current problem.
            state.problems[problem.id()] = problem;
            state.currentProblemID = problem.id();
        }
        model.setProfile(state);
        // Choices are stored by racer id, so this one applies to `state` alone.
        if (c.choice) model.practice().setPracticeChoices({{state.id, *c.choice}});
        EXPECT_EQ(model.practice().practiceSelection(state), c.expected) << c.name;
    }
}

TEST(PracticeState, StreakAndCurrentProblemBelongToTheCurrentRacer) {
    RacerShellModel model(RacerTheme::street);
    auto mia = racer(1, "Mia");
    const auto problem = attempt(7, MathOperation::addition, EffortLevel::easy, 2, 3);
    mia.problems[problem.id()] = problem;
    mia.currentProblemID = problem.id();
    auto leo = racer(2, "Leo");
    // A dangling id has to read as no problem rather than fail.
    leo.currentProblemID = uuid(8);  // no attempt under it

    // The streak is set before Mia becomes current, so it must be kept by racer id and not be
    // dropped when the racer changes.
    model.practice().setPracticeStreak(PracticeModel::PracticeStreak{mia.id, 4});
    model.setProfile(mia);
    EXPECT_EQ(model.practice().practiceStreakCount(), 4);
    EXPECT_EQ(model.practice().currentPracticeProblem(), problem);
    model.setProfile(leo);
    // Switching to Leo hides Mia's streak without clearing it; the last check of this test sees 4
    // again.
    EXPECT_EQ(model.practice().practiceStreakCount(), 0);
    EXPECT_FALSE(model.practice().currentPracticeProblem());
    model.setProfile(mia);
    EXPECT_EQ(model.practice().practiceStreakCount(), 4);
}

TEST(PracticeState, MessageTable) {
    const auto current = racer(1);
    // The solved fact is 2 + 3 = 5, while the shown problem is 4 + 5 = 9. The different answers
    // show whether a message was built from the feedback or from the problem on screen.
    const auto solvedFact = RavuzUzov::MathFact::create(MathOperation::addition, EffortLevel::easy, 2, 3);
    const auto open = attempt(7, MathOperation::addition, EffortLevel::easy, 4, 5);
    auto revealed = open;
    revealed.revealAnswer();
    // Revealed first and then answered with the right sum, 1 + 1 = 2. Such a problem is complete,
    // so its reveal no longer gives a message.
    auto finished = attempt(8, MathOperation::addition, EffortLevel::easy, 1, 1);
    finished.revealAnswer();
    finished.submit(2);

    // The shown problem has id 7, so 7 means feedback about it and 6 means feedback about another
    // one. The racer defaults to 1, the current one; 2 makes it someone else's feedback.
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
    // A revealed answer outranks praise and deferral and gives shown(9). A wrong answer on that
    // same problem keeps its own message and takes the 9 along. Praise may name another problem,
    // because it is about the one just solved, but a wrong answer counts just for the problem it
    // was given to. Praise without a fact gives nothing, and shown(5) is not repeated for an open
    // problem.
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
        RacerShellModel model(RacerTheme::street);
        model.setProfile(current);
        // The feedback is stored on the model while the problem is passed in, so the racer needs
        // no problems of their own here.
        model.practice().setPracticeFeedback(c.feedback);
        EXPECT_EQ(model.practice().practiceMessage(c.shown), c.expected) << c.name;
    }
    // With nobody current the feedback is ignored, so the wrong answer on problem 7 is not
    // mentioned. The reveal is read from the problem passed in and still gives shown(9).
    RacerShellModel noRacer(RacerTheme::street);
    noRacer.practice().setPracticeFeedback(feedback(Kind::incorrect(), 7));
    EXPECT_EQ(noRacer.practice().practiceMessage(revealed), Message::shown(9));
}

}  // namespace
}  // namespace RacerUI
