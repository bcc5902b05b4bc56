/*
 * Follows one problem attempt through its phases, from unanswered through retrying or revealed to
 * solved and rewarded. The answers come in through submit and revealAnswer, and takeReward hands
 * out the reward once and closes the attempt. The later tests treat the JSON form as a second way
 * in: the phase is worked out from the stored booleans and the count, so the decoder has to refuse
 * combinations that the operations cannot produce.
 */
#include "RavuzUzov/Practice/ProblemAttempt.h"

#include <limits>

#include <gtest/gtest.h>

#include "PracticeTestSupport.h"

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {
namespace {

using testing::ruleErrorOf;
using Kind = PracticeRuleError::Kind;
using Phase = ProblemAttempt::Phase;
using Solution = ProblemAttempt::Solution;

// The parsed optional is dereferenced unchecked, so the text must stay a valid UUID.
const Uuid kID = *Uuid::parse("E220A839-7B1D-4DAF-AE78-9E6AA1B965F4");

// 3 x 4 = 12 at easy, multiplier 1.0.
ProblemAttempt freshAttempt() {
    return ProblemAttempt::create(kID, MathFact::create(MathOperation::multiplication, EffortLevel::easy, 3, 4),
                                  RewardSettings::create(EffortLevel::easy, EffortMultiplier::create(4)));
}

TEST(ProblemAttempt, FreshAttempt) {
    const auto attempt = freshAttempt();
    EXPECT_EQ(attempt.submissionCount(), 0u);
    EXPECT_EQ(attempt.phase(), Phase::unanswered());
    EXPECT_FALSE(attempt.firstAttemptCorrect().has_value());
    EXPECT_FALSE(attempt.earnedCredit().has_value());
    EXPECT_FALSE(attempt.wasMissed());
    // While there is no first result the key is absent rather than false, because false means
    // missed.
    EXPECT_FALSE(Json::encode(attempt).contains("firstAttemptCorrect"));
    // An easy fact with medium reward settings is refused when the attempt is created.
    EXPECT_EQ(ruleErrorOf([] {
                  ProblemAttempt::create(kID, MathFact::create(MathOperation::addition, EffortLevel::easy, 1, 1),
                                         RewardSettings::create(EffortLevel::medium, EffortMultiplier::create(4)));
              }),
              Kind::invalidAttempt);
}

TEST(ProblemAttempt, RightAtOncePaysFullRewardExactlyOnce) {
    auto attempt = freshAttempt();
    // The first right answer pays the full 160 and 80. Submitting only reports the amount; taking
    // the reward is a separate step.
    EXPECT_EQ(attempt.submit(12), AnswerSubmission::correct(AnswerCredit::firstAttempt, RewardAmount::create(160, 80)));
    EXPECT_EQ(attempt.submissionCount(), 1u);
    EXPECT_EQ(attempt.phase(), Phase::solved(Solution::firstTry));
    EXPECT_EQ(attempt.firstAttemptCorrect(), true);
    EXPECT_FALSE(attempt.wasMissed());

    // Moves the phase from solved to rewarded. A second call returns nothing, which keeps the
    // reward from being paid twice.
    const auto reward = attempt.takeReward();
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(reward->problemID, kID);
    EXPECT_EQ(reward->reward, RewardAmount::create(160, 80));
    EXPECT_EQ(reward->credit, AnswerCredit::firstAttempt);
    EXPECT_EQ(reward->rulesVersion, 1);
    EXPECT_EQ(attempt.phase(), Phase::rewarded(Solution::firstTry));
    EXPECT_TRUE(attempt.rewardConsumed());
    EXPECT_FALSE(attempt.takeReward().has_value());

    // A completed attempt takes no more answers and keeps its phase when revealed.
    EXPECT_EQ(attempt.submit(12), AnswerSubmission::alreadyCompleted());
    // Right or wrong makes no difference after completion, and neither answer raises the
    // submission count.
    EXPECT_EQ(attempt.submit(5), AnswerSubmission::alreadyCompleted());
    EXPECT_EQ(attempt.revealAnswer(), 12);
    EXPECT_EQ(attempt.submissionCount(), 1u);
    EXPECT_EQ(attempt.phase(), Phase::rewarded(Solution::firstTry));
}

TEST(ProblemAttempt, MissedAttemptsPayACorrection) {
    auto corrected = freshAttempt();
    // The sign counts, so -12 is a miss. The result carries the right answer, 12, yet the phase
    // becomes retrying and not revealed.
    EXPECT_EQ(corrected.submit(-12), AnswerSubmission::incorrect(12));
    EXPECT_EQ(corrected.phase(), Phase::retrying());
    // A correction pays a quarter of the full reward: 160 / 4 = 40 and 80 / 4 = 20.
    EXPECT_EQ(corrected.submit(12), AnswerSubmission::correct(AnswerCredit::correction, RewardAmount::create(40, 20)));
    EXPECT_EQ(corrected.submissionCount(), 2u);
    EXPECT_EQ(corrected.phase(), Phase::solved(Solution::corrected));
    EXPECT_TRUE(corrected.wasMissed());
    EXPECT_EQ(corrected.earnedCredit(), AnswerCredit::correction);
    EXPECT_EQ(corrected.takeReward()->credit, AnswerCredit::correction);

    auto revealed = freshAttempt();
    EXPECT_EQ(revealed.revealAnswer(), 12);
    // Showing the answer is not a submission, but it already makes the attempt a missed one.
    EXPECT_EQ(revealed.submissionCount(), 0u);
    EXPECT_TRUE(revealed.wasMissed());
    EXPECT_EQ(revealed.submit(11), AnswerSubmission::incorrect(12));
    // A wrong answer after the reveal stays in revealed and does not fall back to retrying.
    EXPECT_EQ(revealed.phase(), Phase::revealed());
    EXPECT_EQ(revealed.submit(12), AnswerSubmission::correct(AnswerCredit::correction, RewardAmount::create(40, 20)));
    EXPECT_EQ(revealed.phase(), Phase::solved(Solution::revealed));
    EXPECT_TRUE(revealed.hasShownAnswer());
    // The later right answer does not repair the first result, which stays false for good.
    EXPECT_EQ(revealed.firstAttemptCorrect(), false);
    const auto coded = Json::encode(revealed);
    EXPECT_EQ(coded["firstAttemptCorrect"], false);
    EXPECT_EQ(coded["hasShownAnswer"], true);
    EXPECT_EQ(coded["isCompleted"], true);
    EXPECT_EQ(coded["rewardConsumed"], false);
}

// Every state the operations reach is written and read back unchanged.
TEST(ProblemAttempt, EveryReachableStateRoundTrips) {
    // push_back stores copies, so a saved state is not changed when the same attempt moves on. The
    // nine entries cover each phase once.
    std::vector<ProblemAttempt> states;
    auto a = freshAttempt();
    states.push_back(a);                                                // unanswered
    a.submit(0);
    states.push_back(a);                                                // retrying
    auto shown = freshAttempt();
    shown.revealAnswer();
    states.push_back(shown);                                            // revealed, count 0
    a.submit(12);
    states.push_back(a);                                                // solved corrected
    a.takeReward();
    states.push_back(a);                                                // rewarded corrected
    auto first = freshAttempt();
    first.submit(12);
    states.push_back(first);                                            // solved firstTry
    first.takeReward();
    states.push_back(first);                                            // rewarded firstTry
    shown.submit(12);
    states.push_back(shown);                                            // solved revealed
    shown.takeReward();
    states.push_back(shown);                                            // rewarded revealed
    for (const auto& state : states) EXPECT_EQ(testing::roundTrip(state), state) << Json::encodeText(state);
}

// All combinations of the four stored booleans and a count of 0, 1 or 2: exactly the nine
// reachable rows decode, each to its phase; the rest fail with invalidAttempt.
TEST(ProblemAttempt, CodedFormAcceptsOnlyTheReachableRows) {
    // One permitted combination of stored fields, the inclusive range of counts it allows and the
    // phase it stands for.
    struct Row {
        std::optional<bool> firstAttemptCorrect;
        bool shown, completed, consumed;
        std::uint64_t minCount, maxCount;
        Phase phase;
    };
    const std::uint64_t any = std::numeric_limits<std::uint64_t>::max();
    // The lowest count follows from the shortest path. A corrected solution needs a miss and a
    // right answer, so 2, while a reveal can come before any submission, so 0, and its solution
    // needs only the right answer, so 1. A right first try is exactly one submission.
    const Row rows[] = {
        {std::nullopt, false, false, false, 0, 0, Phase::unanswered()},
        {true, false, true, false, 1, 1, Phase::solved(Solution::firstTry)},
        {true, false, true, true, 1, 1, Phase::rewarded(Solution::firstTry)},
        {false, false, false, false, 1, any, Phase::retrying()},
        {false, true, false, false, 0, any, Phase::revealed()},
        {false, false, true, false, 2, any, Phase::solved(Solution::corrected)},
        {false, false, true, true, 2, any, Phase::rewarded(Solution::corrected)},
        {false, true, true, false, 1, any, Phase::solved(Solution::revealed)},
        {false, true, true, true, 1, any, Phase::rewarded(Solution::revealed)},
    };
    // A fresh attempt is coded without firstAttemptCorrect, so leaving the key untouched below
    // tests its absence.
    const Json::Value base = Json::encode(freshAttempt());
    // Guards against a table that matches too little or too much. In row order the counts 0, 1 and
    // 2 give 1 + 1 + 1 + 2 + 3 + 1 + 1 + 2 + 2 = 14 of the 3 * 2 * 2 * 2 * 3 = 72 combinations.
    int accepted = 0;
    for (const std::optional<bool> fac : {std::optional<bool>{}, std::optional<bool>{false}, std::optional<bool>{true}}) {
        for (const bool shown : {false, true}) {
            for (const bool completed : {false, true}) {
                for (const bool consumed : {false, true}) {
                    for (const std::uint64_t count : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}}) {
                        Json::Value coded = base;
                        if (fac) coded["firstAttemptCorrect"] = *fac;
                        coded["hasShownAnswer"] = shown;
                        coded["isCompleted"] = completed;
                        coded["rewardConsumed"] = consumed;
                        coded["submissionCount"] = count;
                        std::optional<Phase> expected;
                        for (const auto& row : rows) {
                            // No two rows share the same four flags, so at most one row matches
                            // and the order of the table does not matter.
                            if (row.firstAttemptCorrect == fac && row.shown == shown && row.completed == completed &&
                                row.consumed == consumed && count >= row.minCount && count <= row.maxCount) {
                                expected = row.phase;
                            }
                        }
                        const std::string text = Json::dump(coded);
                        if (expected) {
                            ++accepted;
                            const auto attempt = Json::decodeText<ProblemAttempt>(text);
                            EXPECT_EQ(attempt.phase(), *expected) << text;
                            EXPECT_EQ(attempt.submissionCount(), count);
                            // Writing the decoded attempt must give the same JSON, which also
                            // shows that an absent first result is not written back as a value.
                            EXPECT_EQ(Json::encode(attempt), coded) << text;
                        } else {
                            EXPECT_EQ(ruleErrorOf([&] { Json::decodeText<ProblemAttempt>(text); }), Kind::invalidAttempt)
                                << text;
                        }
                    }
                }
            }
        }
    }
    // The rows with open-ended counts accept 1 or 2 (retrying, solved revealed, ...).
    EXPECT_EQ(accepted, 14);
}

TEST(ProblemAttempt, DecodingRefusesMismatchedLevelsAndPassesNestedErrorsThrough) {
    Json::Value coded = Json::encode(freshAttempt());
    // The fact stays easy, so each part is valid alone and only the attempt as a whole is refused.
    coded["rewardSettings"]["level"] = "medium";
    EXPECT_EQ(ruleErrorOf([&] { Json::Reader(coded).as<ProblemAttempt>(); }), Kind::invalidAttempt);
    // Starts again from a valid form, so that the earlier edit cannot cause the error expected
    // next.
    coded = Json::encode(freshAttempt());
    coded["rewardSettings"]["multiplier"]["quarterUnits"] = 1;
    // The kind raised by the nested value comes through as it is and is not replaced by
    // invalidAttempt. The same holds for the fact below.
    EXPECT_EQ(ruleErrorOf([&] { Json::Reader(coded).as<ProblemAttempt>(); }), Kind::invalidMultiplier);
    coded = Json::encode(freshAttempt());
    coded["fact"]["lhs"] = 6;
    EXPECT_EQ(ruleErrorOf([&] { Json::Reader(coded).as<ProblemAttempt>(); }), Kind::invalidFact);
    coded = Json::encode(freshAttempt());
    // The count is unsigned, so a negative number fails as a wrong type in the decoder before the
    // rules about rows apply.
    coded["submissionCount"] = -1;
    EXPECT_EQ(testing::decodeErrorOf([&] { Json::Reader(coded).as<ProblemAttempt>(); }),
              Json::DecodeError::Kind::wrongType);
}

TEST(ProblemAttempt, SubmissionCountNeverWraps) {
    Json::Value coded = Json::encode(freshAttempt());
    coded["firstAttemptCorrect"] = false;
    // Submitting answers could not reach this count in practice, so the state is decoded instead.
    // A missed, unfinished attempt has no upper limit on its count, which makes the form valid.
    coded["submissionCount"] = std::numeric_limits<std::uint64_t>::max();
    auto attempt = Json::Reader(coded).as<ProblemAttempt>();
    ASSERT_EQ(attempt.phase(), Phase::retrying());
    const auto before = attempt;
    // 12 is the right answer and would solve the attempt, but counting it would wrap to 0. The
    // error has to come before any field changes, as the comparison with the earlier copy shows.
    EXPECT_EQ(ruleErrorOf([&] { attempt.submit(12); }), Kind::counterOverflow);
    EXPECT_EQ(attempt, before);
}

}  // namespace
}  // namespace RavuzUzov
