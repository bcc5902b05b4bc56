/*
 * Follows a practice answer from the typed draft through the check to the feedback, reward, streak
 * and sounds it causes. The tests type an answer, check it, and compare the commands sent with
 * what the practice model then shows. A right answer moves on to a new problem by itself, so the
 * problem's ID, fact and answer must be read before the check if they are needed after it. A
 * wrong, refused or unconfirmed check stays on the same problem. The last test reopens the store
 * to compare the saved racer with the one shown.
 */
#include "RacerUI/Shell/RacerShellModel.h"

#include <gtest/gtest.h>

#include "PracticeTestSupport.h"
#include "RacerUI/Shell/ProfileActionErrors.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RacerUI/Practice/PracticeModel.h"

namespace RacerUI {
namespace {

using namespace PracticeTests;
using RavuzUzov::AnswerCredit;

// Builds the sound entry expected for a reward, for example "playCoinBurst 2" for 48 units. The
// number of hits comes from the model, so these tests check that the burst fits the reward, while
// the thresholds have a test of their own.
std::string burst(std::int64_t pointsUnits) {
    return "playCoinBurst " + std::to_string(PracticeModel::practiceCoinHits(pointsUnits));
}

TEST(PracticeAnswers, AFirstTryAnswerGrowsTheStreakPaysAndAsksForTheNextProblem) {
    PracticeRig rig;
    rig.startPractice();
    // Saved now, because the check replaces the current problem.
    const Uuid problem = *rig.problemID();
    const auto fact = rig.problem().fact();
    const auto coinsBefore = rig.racer().economy.availablePointsUnits;
    // Starting from 4 tells growth apart from a reset: a streak begun afresh would read 1, not 5.
    rig.model.practice().setPracticeStreak(PracticeModel::PracticeStreak{rig.mia, 4});

    rig.type(rig.answer());
    rig.check();

    // One press of check leads to two commands, the answer and then the request for the next
    // problem.
    ASSERT_EQ(rig.commands.sent.size(), 2u);
    EXPECT_EQ(rig.commands.sent[1].command.kind(), ProfileCommand::Kind::nextProblem);
    EXPECT_EQ(rig.model.practice().practiceStreak(), (PracticeModel::PracticeStreak{rig.mia, 5}));
    EXPECT_EQ(rig.model.practice().practiceFeedback(),
              (PracticeFeedback{rig.mia, problem, PracticeFeedback::Kind::correct(AnswerCredit::firstAttempt), fact}));
    const auto& reward = rig.model.practice().practiceReward();
    ASSERT_TRUE(reward);
    // The reward takes over the ID of the command that earned it, so two rewards can be told apart
    // even if they pay the same.
    EXPECT_EQ(reward->id, rig.commands.sent[0].commandID);
    EXPECT_EQ(reward->problemID, problem);
    // The reward shown must equal what really reached the balance, not a separately computed
    // amount.
    EXPECT_EQ(reward->pointsUnits, rig.racer().economy.availablePointsUnits - coinsBefore);
    EXPECT_GT(reward->chargeUnits, 0);
    EXPECT_FALSE(reward->filledMeter);
    EXPECT_EQ(rig.sounds(), (std::vector<std::string>{"playCue correct", burst(reward->pointsUnits)}));
    EXPECT_EQ(rig.model.practice().practiceDraft(rig.mia, problem), "");
    // The draft's entry is removed, not merely blanked. The line above would read "" in either
    // case.
    EXPECT_TRUE(rig.model.practice().practiceDrafts().empty());
    // The next problem is current and open; the praise stays on screen for it.
    EXPECT_NE(rig.problemID(), problem);
    EXPECT_FALSE(rig.problem().isCompleted());
    // The feedback names the answered problem, yet the message is asked for with the new one. The
    // praise therefore has to carry over to a problem it wasn't given for.
    EXPECT_EQ(rig.model.practice().practiceMessage(rig.model.practice().currentPracticeProblem()),
              PracticeMessage::correct(AnswerCredit::firstAttempt, fact));
}

TEST(PracticeAnswers, AWrongAnswerKeepsTheProblemAndTheCorrectionResetsTheStreak) {
    PracticeRig rig;
    rig.startPractice();
    const Uuid problem = *rig.problemID();
    rig.model.practice().setPracticeStreak(PracticeModel::PracticeStreak{rig.mia, 3});

    // One more than the answer is wrong for any problem.
    rig.type(rig.answer() + 1);
    rig.check();
    EXPECT_EQ(rig.commands.sent.size(), 1u);  // nothing further asked for
    EXPECT_EQ(rig.problemID(), problem);
    // The wrong entry is cleared so the racer can type again, while the problem stays.
    EXPECT_EQ(rig.draft(), "");
    EXPECT_EQ(rig.model.practice().practiceFeedback(),
              (PracticeFeedback{rig.mia, problem, PracticeFeedback::Kind::incorrect(), rig.problem().fact()}));
    EXPECT_EQ(rig.model.practice().practiceStreakCount(), 0);
    EXPECT_EQ(rig.sounds(), std::vector<std::string>{"playCue wrong"});
    EXPECT_FALSE(rig.model.practice().practiceReward());

    rig.type(rig.answer());
    rig.check();
    EXPECT_EQ(rig.model.practice().practiceFeedback()->kind, PracticeFeedback::Kind::correct(AnswerCredit::correction));
    // A correction earns credit but doesn't count towards the streak, which stays at 0 instead of
    // rising to 1.
    EXPECT_EQ(rig.model.practice().practiceStreakCount(), 0);
    ASSERT_GE(rig.sounds().size(), 2u);
    // The list still holds the earlier "wrong" cue at index 0. A correction has a cue of its own,
    // different from a first-try answer's.
    EXPECT_EQ(rig.sounds()[1], "playCue correctionDone");
    EXPECT_NE(rig.problemID(), problem);
}

TEST(PracticeAnswers, ShowingTheAnswerPlaysNothingAndTheLaterAnswerIsACorrection) {
    PracticeRig rig;
    rig.startPractice();
    const Uuid problem = *rig.problemID();
    rig.model.practice().setPracticeStreak(PracticeModel::PracticeStreak{rig.mia, 2});
    // A leftover draft, there to prove that showing the answer clears it.
    rig.type(9);

    rig.model.practice().showPracticeAnswer(rig.mia, problem);
    EXPECT_TRUE(rig.sounds().empty());
    EXPECT_EQ(rig.draft(), "");
    EXPECT_EQ(rig.model.practice().practiceFeedback()->kind, PracticeFeedback::Kind::shown(rig.answer()));
    EXPECT_EQ(rig.model.practice().practiceStreakCount(), 0);
    EXPECT_EQ(rig.model.practice().practiceMessage(rig.model.practice().currentPracticeProblem()), PracticeMessage::shown(rig.answer()));
    EXPECT_EQ(rig.problemID(), problem);

    // Shown already: a second press sends nothing.
    rig.model.practice().showPracticeAnswer(rig.mia, problem);
    // The single command is the one from the first press.
    EXPECT_EQ(rig.commands.sent.size(), 1u);

    rig.type(rig.answer());
    rig.check();
    EXPECT_EQ(rig.model.practice().practiceFeedback()->kind, PracticeFeedback::Kind::correct(AnswerCredit::correction));
    // Showing the answer made no sound, so the correction's cue is the first in the list.
    EXPECT_EQ(rig.sounds().front(), "playCue correctionDone");
}

TEST(PracticeAnswers, ARefusedOrUnconfirmedCheckKeepsTheDraft) {
    // Both failures keep the draft and give no feedback, reward or sound. They differ in what is
    // known afterwards: a refusal is final, while an unconfirmed check may still have to be
    // settled.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "unconfirmed");
        PracticeRig rig;
        rig.startPractice();
        if (refused) {
            rig.commands.failBefore(RavuzUzov::GameRuleError::overflow());
        } else {
            rig.commands.failBefore(StorageError::injectedFailure());
        }
        rig.type(rig.answer());
        rig.check();
        EXPECT_EQ(rig.draft(), std::to_string(rig.answer()));
        EXPECT_FALSE(rig.model.practice().practiceFeedback());
        EXPECT_FALSE(rig.model.practice().practiceReward());
        EXPECT_TRUE(rig.sounds().empty());
        // Only the unconfirmed check stays pending for the racer. A refused one leaves nothing to
        // repeat.
        EXPECT_EQ(rig.model.practice().pendingPractice().contains(rig.mia), !refused);
        // The general error sentence appears for the unconfirmed check alone. After a refusal the
        // model's error stays empty.
        EXPECT_EQ(rig.model.error(), refused ? std::nullopt : std::optional(std::string(ActionSentence::general)));
    }
}

TEST(PracticeAnswers, CoinSoundsGrowWithTheReward) {
    // The cases sit on both sides of each step: 47 and 48, 159 and 160, 479 and 480. The last,
    // 1920, shows that four hits is still the answer far above the final step.
    const std::pair<std::int64_t, int> cases[] = {{1, 1},   {40, 1},  {47, 1},  {48, 2},   {159, 2},
                                                  {160, 3}, {479, 3}, {480, 4}, {1920, 4}};
    for (const auto& [units, hits] : cases) EXPECT_EQ(PracticeModel::practiceCoinHits(units), hits) << units;
}

TEST(PracticeAnswers, OnlyARewardWithChargeCanFillTheMeter) {
    PracticeRig rig;
    rig.startPractice();
    // First-try answers until one fills the meter.
    int answers = 0;
    while (!rig.model.isMeterFull()) {
        // The limit turns a meter that never fills into a failure instead of an endless loop.
        ASSERT_LT(++answers, 200);
        // Cleared each round, so after the loop the list holds only the sounds of the answer that
        // filled the meter.
        rig.recorded.audio->calls.clear();
        rig.type(rig.answer());
        rig.check();
        ASSERT_TRUE(rig.model.practice().practiceReward());
        // The flag must be false on every answer before the filling one and true on that one.
        EXPECT_EQ(rig.model.practice().practiceReward()->filledMeter, rig.model.isMeterFull());
    }
    // Copied, because the next answer replaces the model's reward.
    const auto filling = *rig.model.practice().practiceReward();
    EXPECT_EQ(rig.sounds(), (std::vector<std::string>{"playCue correct", burst(filling.pointsUnits),
                                                      "playCue meterFull"}));

    // The meter is full: the next reward carries no charge and fills nothing.
    rig.recorded.audio->calls.clear();
    rig.type(rig.answer());
    rig.check();
    const auto after = *rig.model.practice().practiceReward();
    // A new ID proves this is a fresh reward and not the old one still on show.
    EXPECT_NE(after.id, filling.id);
    // A full meter takes no more charge, but the answer still pays points. Without charge the
    // reward can't claim to have filled the meter, even though the meter is full.
    EXPECT_EQ(after.chargeUnits, 0);
    EXPECT_GT(after.pointsUnits, 0);
    EXPECT_FALSE(after.filledMeter);
    EXPECT_EQ(rig.sounds(), (std::vector<std::string>{"playCue correct", burst(after.pointsUnits)}));
}

// A racer answers wrong, then right, then right at once; the store holds what the screen
// showed after it is opened again.
TEST(PracticeAnswers, AnswersSurviveReopeningTheStore) {
    PracticeRig rig;
    rig.startPractice();
    // The wrong entry turns the next right answer into a correction. The problem after that is
    // answered at once and counts as a first try.
    rig.type(rig.answer() + 1);
    rig.check();
    rig.type(rig.answer());
    rig.check();
    const auto correction = *rig.model.practice().practiceReward();
    rig.type(rig.answer());
    rig.check();
    const auto firstTry = *rig.model.practice().practiceReward();
    // The correction left the streak at 0, so the first try after it makes 1.
    EXPECT_EQ(rig.model.practice().practiceStreakCount(), 1);
    EXPECT_GT(firstTry.pointsUnits, correction.pointsUnits);  // a first try pays more

    const auto shown = rig.racer();
    // The two rewards add up to the whole balance, so the racer began with none and the wrong
    // answer paid nothing. The same holds for the charge.
    EXPECT_EQ(shown.economy.availablePointsUnits, correction.pointsUnits + firstTry.pointsUnits);
    EXPECT_EQ(shown.economy.chargeUnits, correction.chargeUnits + firstTry.chargeUnits);
    // The model lets go of its session before the store beneath it is closed, and the folder is
    // opened again only after that.
    rig.model.setSession(nullptr);
    rig.store->close();
    rig.store = rig.harness.open(rig.folder.path() / "main");
    rig.session = std::make_shared<RacerStorage::RacerProfileSession>(*rig.store, rig.model.access());
    // This racer is read through a new session on the reopened store, so it can't come from what
    // the model still had in memory.
    const auto reopened = rig.session->profileState(rig.mia);
    EXPECT_EQ(reopened.statistics, shown.statistics);
    EXPECT_EQ(reopened.economy.availablePointsUnits, shown.economy.availablePointsUnits);
    EXPECT_EQ(reopened.economy.chargeUnits, shown.economy.chargeUnits);
    EXPECT_EQ(reopened.isMeterFull(), shown.isMeterFull());
    EXPECT_EQ(reopened.currentProblemID, shown.currentProblemID);
}

}  // namespace
}  // namespace RacerUI
