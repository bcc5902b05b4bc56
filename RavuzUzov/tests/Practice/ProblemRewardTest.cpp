/*
 * Checks how a reward is worked out from effort level, multiplier and answer credit, and how those
 * values are stored as JSON. The create functions guard the ranges, and the decoders are expected
 * to raise the same rule errors for stored values of the right JSON kind but out of range.
 * Malformed JSON shapes give a decode error instead, so the two helpers ruleErrorOf and
 * decodeErrorOf tell the two failures apart. Where an input breaks several rules, the expected
 * error pins which check runs first.
 */
#include "RavuzUzov/Practice/ProblemReward.h"

#include <gtest/gtest.h>

#include "PracticeTestSupport.h"

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {
namespace {

using testing::decodeErrorOf;
using testing::ruleErrorOf;
using Kind = PracticeRuleError::Kind;

TEST(ProblemReward, CheckingConstructors) {
    // Both ends of the range pass: 2 and 12 are accepted, 1 and 13 refused.
    EXPECT_EQ(EffortMultiplier::create(2).quarterUnits(), 2);
    EXPECT_EQ(EffortMultiplier::create(12).quarterUnits(), 12);
    EXPECT_EQ(ruleErrorOf([] { EffortMultiplier::create(1); }), Kind::invalidMultiplier);
    EXPECT_EQ(ruleErrorOf([] { EffortMultiplier::create(13); }), Kind::invalidMultiplier);
    EXPECT_EQ(RewardAmount::create(0, 0), RewardAmount{});
    EXPECT_EQ(ruleErrorOf([] { RewardAmount::create(-1, 0); }), Kind::invalidReward);
    EXPECT_EQ(ruleErrorOf([] { RewardAmount::create(0, -1); }), Kind::invalidReward);
    EXPECT_EQ(ruleErrorOf([] { RewardSettings::create(EffortLevel::easy, EffortMultiplier::create(4), 2); }),
              Kind::invalidVersion);
}

TEST(ProblemReward, RewardForAnswer) {
    struct Case {
        EffortLevel level;
        std::int64_t quarterUnits;
        AnswerCredit credit;
        std::int64_t points;
        std::int64_t charge;
    };
    // Points are a level rate (easy 40, medium 80, difficult 160) times the quarter units, and a
    // correction earns a quarter of that. The charge is half the points. Medium with 6 units gives
    // 80 * 6 = 480 points and a charge of 240; easy with 2 units on a correction gives 80 / 4 = 20
    // and 10.
    const Case cases[] = {
        {EffortLevel::difficult, 12, AnswerCredit::firstAttempt, 1920, 960},
        {EffortLevel::easy, 2, AnswerCredit::correction, 20, 10},
        {EffortLevel::medium, 6, AnswerCredit::firstAttempt, 480, 240},
        {EffortLevel::easy, 4, AnswerCredit::firstAttempt, 160, 80},
        {EffortLevel::easy, 4, AnswerCredit::correction, 40, 20},
        {EffortLevel::medium, 4, AnswerCredit::correction, 80, 40},
        {EffortLevel::difficult, 4, AnswerCredit::firstAttempt, 640, 320},
    };
    for (const auto& c : cases) {
        const auto settings = RewardSettings::create(c.level, EffortMultiplier::create(c.quarterUnits));
        EXPECT_EQ(rewardForAnswer(settings, c.credit), RewardAmount::create(c.points, c.charge))
            << Json::rawValue(c.level) << " " << c.quarterUnits << " " << Json::rawValue(c.credit);
    }
}

TEST(ProblemReward, CodedFormsRoundTrip) {
    const auto settings = RewardSettings::create(EffortLevel::medium, EffortMultiplier::create(6));
    // The text is compared byte for byte, so the alphabetical key order is part of what is
    // checked.
    EXPECT_EQ(Json::encodeText(settings), R"({"level":"medium","multiplier":{"quarterUnits":6},"rulesVersion":1})");
    EXPECT_EQ(testing::roundTrip(settings), settings);

    ProblemReward reward;
    reward.problemID = *Uuid::parse("E220A839-7B1D-4DAF-AE78-9E6AA1B965F4");
    reward.reward = RewardAmount::create(480, 240);
    // 480 and 240 are the first-attempt amounts for medium with 6 units, yet the credit says
    // correction: coding keeps the stored amount and does not work it out again.
    reward.credit = AnswerCredit::correction;
    EXPECT_EQ(Json::encodeText(reward),
              R"({"credit":"correction","problemID":"E220A839-7B1D-4DAF-AE78-9E6AA1B965F4",)"
              R"("reward":{"chargeUnits":240,"pointsUnits":480},"rulesVersion":1})");
    EXPECT_EQ(testing::roundTrip(reward), reward);
}

TEST(ProblemReward, DecodersCheckInTheirReadingOrder) {
    // An object with an integer is well formed, so 0 fails the range rule; the bare 4 below is no
    // object and fails as a decode error.
    EXPECT_EQ(ruleErrorOf([] { Json::decodeText<EffortMultiplier>(R"({"quarterUnits":0})"); }), Kind::invalidMultiplier);
    EXPECT_EQ(decodeErrorOf([] { Json::decodeText<EffortMultiplier>("4"); }), Json::DecodeError::Kind::wrongType);
    EXPECT_EQ(ruleErrorOf([] { Json::decodeText<RewardAmount>(R"({"pointsUnits":-1,"chargeUnits":0})"); }),
              Kind::invalidReward);
    // The multiplier is read before the version.
    EXPECT_EQ(ruleErrorOf([] {
                  Json::decodeText<RewardSettings>(R"({"level":"easy","multiplier":{"quarterUnits":20},"rulesVersion":2})");
              }),
              Kind::invalidMultiplier);
    EXPECT_EQ(ruleErrorOf([] {
                  Json::decodeText<RewardSettings>(R"({"level":"easy","multiplier":{"quarterUnits":4},"rulesVersion":2})");
              }),
              Kind::invalidVersion);
    // A reward's version is read first and alone.
    EXPECT_EQ(ruleErrorOf([] { Json::decodeText<ProblemReward>(R"({"rulesVersion":2})"); }), Kind::invalidVersion);
    EXPECT_EQ(decodeErrorOf([] {
                  // Everything but problemID is present and valid, which leaves the absent key as
                  // the sole cause.
                  Json::decodeText<ProblemReward>(
                      R"({"rulesVersion":1,"reward":{"pointsUnits":1,"chargeUnits":1},"credit":"correction"})");
              }),
              Json::DecodeError::Kind::missingKey);
    EXPECT_EQ(decodeErrorOf([] {
                  // Credit names match by exact case, so the capital C makes a string of the right
                  // kind but with an unknown value.
                  Json::decodeText<ProblemReward>(R"({"rulesVersion":1,"problemID":"E220A839-7B1D-4DAF-AE78-9E6AA1B965F4",)"
                                                  R"("reward":{"pointsUnits":1,"chargeUnits":1},"credit":"Correction"})");
              }),
              Json::DecodeError::Kind::corrupted);
}

}  // namespace
}  // namespace RavuzUzov
