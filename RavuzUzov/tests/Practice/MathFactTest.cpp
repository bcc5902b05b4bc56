/*
 * Pins down which operand pairs belong to which operation and effort level, then checks that
 * creating, listing and decoding facts obey that same rule. A table settles the verdicts at the
 * borders of the ranges, and exact list sizes catch a border that moves where no table row looks.
 * The later tests fix which error wins when an input breaks two rules at once. Every test stands
 * alone, with no shared state or order between them.
 */
#include "RavuzUzov/Practice/MathFact.h"

#include <gtest/gtest.h>

#include "PracticeTestSupport.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RavuzUzov {
namespace {

using testing::ruleErrorOf;
using Kind = PracticeRuleError::Kind;
using Op = MathOperation;
using Level = EffortLevel;

// One row of the table: the two operands are taken in reading order, so for division lhs is the
// dividend and rhs the divisor.
struct ValidityCase {
    Op operation;
    Level level;
    std::int64_t lhs;
    std::int64_t rhs;
    bool valid;
};

// The rows sit in pairs on both sides of a limit. Levels may exclude one another, as with 5 + 5,
// which is easy and therefore not medium, or overlap, as with 25 - 20, which is both medium and
// difficult. Division rows also cover a remainder (7 / 2), a zero divisor, a negative divisor and
// the smallest 64-bit dividend, which must all yield false and not a crash.
TEST(MathFact, ValidityFollowsEachRowOfTheRule) {
    const ValidityCase cases[] = {
        {Op::addition, Level::easy, 5, 5, true},
        {Op::addition, Level::easy, 6, 0, false},
        {Op::addition, Level::easy, -1, 0, false},
        {Op::addition, Level::medium, 5, 5, false},
        {Op::addition, Level::medium, 0, 6, true},
        {Op::addition, Level::medium, 20, 20, true},
        {Op::addition, Level::medium, 21, 0, false},
        {Op::addition, Level::difficult, 10, 99, true},
        {Op::addition, Level::difficult, 9, 50, false},
        {Op::addition, Level::difficult, 100, 10, false},
        {Op::subtraction, Level::easy, 10, 10, true},
        {Op::subtraction, Level::easy, 3, 4, false},
        {Op::subtraction, Level::medium, 11, 0, true},
        {Op::subtraction, Level::medium, 41, 1, false},
        {Op::subtraction, Level::medium, 25, 20, true},
        {Op::subtraction, Level::difficult, 25, 20, true},
        {Op::subtraction, Level::difficult, 20, 10, true},
        {Op::subtraction, Level::difficult, 199, 99, true},
        {Op::subtraction, Level::difficult, 150, 100, false},
        {Op::subtraction, Level::difficult, 200, 10, false},
        {Op::subtraction, Level::difficult, 30, 31, false},
        {Op::multiplication, Level::medium, 12, 12, true},
        {Op::multiplication, Level::medium, 5, 5, false},
        {Op::multiplication, Level::medium, 13, 1, false},
        {Op::multiplication, Level::difficult, 12, 12, true},
        {Op::multiplication, Level::difficult, 2, 12, true},
        {Op::multiplication, Level::difficult, 12, 2, true},
        {Op::multiplication, Level::difficult, 99, 12, true},
        {Op::multiplication, Level::difficult, 12, 13, true},
        {Op::multiplication, Level::difficult, 11, 11, false},
        {Op::multiplication, Level::difficult, 13, 13, false},
        {Op::multiplication, Level::difficult, 1, 50, false},
        {Op::division, Level::easy, 0, 1, true},
        {Op::division, Level::easy, 25, 5, true},
        {Op::division, Level::easy, 30, 5, false},
        {Op::division, Level::easy, 7, 2, false},
        {Op::division, Level::easy, 5, 0, false},
        {Op::division, Level::medium, 144, 12, true},
        {Op::division, Level::medium, 36, 6, true},
        {Op::division, Level::medium, 0, 6, true},
        {Op::division, Level::medium, 0, 5, false},
        {Op::division, Level::medium, 25, 5, false},
        {Op::division, Level::medium, 156, 12, false},
        {Op::division, Level::difficult, 24, 2, true},
        {Op::division, Level::difficult, 1188, 12, true},
        {Op::division, Level::difficult, 22, 2, false},
        {Op::division, Level::difficult, 1188, 1, false},
        {Op::division, Level::difficult, 1200, 12, false},
        {Op::division, Level::difficult, 24, -2, false},
        {Op::division, Level::easy, INT64_MIN, 1, false},
    };
    for (const auto& c : cases) {
        // A non-fatal check, so one run reports all wrong rows; the message names the row because
        // the line number is the same for each.
        EXPECT_EQ(isValidFact(c.operation, c.level, c.lhs, c.rhs), c.valid)
            << Json::rawValue(c.operation) << " " << Json::rawValue(c.level) << " " << c.lhs << ", " << c.rhs;
    }
}

TEST(MathFact, AllFactsHaveTheKnownSizesOrderAndAnswerBounds) {
    // Rows follow the operation's enumerator value and columns the level's, so reordering either
    // enum breaks the lookup. The sizes can be worked out by hand: medium addition has 21 * 21
    // pairs from 0 to 20 less the 36 easy ones, giving 405, and difficult division has 11 divisors
    // times 88 quotients, giving 968.
    const std::size_t sizes[4][3] = {{36, 405, 8100}, {66, 795, 13040}, {36, 133, 1935}, {30, 126, 968}};
    // The extremes come from the difficult level: 99 + 99, 199 - 10, 99 * 12 and 1188 / 12.
    const std::int64_t largestAnswer[4] = {198, 189, 1188, 99};
    for (const auto& selection : PracticeSelection::allCases()) {
        const auto facts = MathFact::allFacts(selection.operation, selection.level);
        const auto op = static_cast<std::size_t>(selection.operation);
        EXPECT_EQ(facts.size(), sizes[op][static_cast<std::size_t>(selection.level)]);
        for (std::size_t i = 0; i < facts.size(); ++i) {
            const auto& fact = facts[i];
            EXPECT_EQ(fact.selection(), selection);
            EXPECT_EQ(fact.contentVersion(), 1);
            EXPECT_GE(fact.answer(), 0);
            EXPECT_LE(fact.answer(), largestAnswer[op]);
            if (i > 0) {
                // Strictly less on (lhs, rhs) proves two things at once: the list is sorted and
                // holds no pair twice.
                EXPECT_LT(std::make_pair(facts[i - 1].lhs(), facts[i - 1].rhs()), std::make_pair(fact.lhs(), fact.rhs()));
            }
        }
    }
    const auto easyAddition = MathFact::allFacts(Op::addition, Level::easy);
    EXPECT_EQ(easyAddition.front(), MathFact::create(Op::addition, Level::easy, 0, 0));
    EXPECT_EQ(easyAddition.back(), MathFact::create(Op::addition, Level::easy, 5, 5));
    const auto hardDivision = MathFact::allFacts(Op::division, Level::difficult);
    EXPECT_EQ(hardDivision.front(), MathFact::create(Op::division, Level::difficult, 24, 2));
    EXPECT_EQ(hardDivision.back(), MathFact::create(Op::division, Level::difficult, 1188, 12));
}

TEST(MathFact, CreateChecksTheVersionBeforeTheOperands) {
    // Both the version and the operands are wrong here, so the reported kind shows which check
    // runs first.
    EXPECT_EQ(ruleErrorOf([] { MathFact::create(Op::addition, Level::easy, 99, 99, 2); }), Kind::invalidVersion);
    EXPECT_EQ(ruleErrorOf([] { MathFact::create(Op::addition, Level::easy, 9, 9, 1); }), Kind::invalidFact);
    const auto fact = MathFact::create(Op::division, Level::medium, 144, 12);
    EXPECT_EQ(fact.answer(), 12);
    EXPECT_EQ(MathFact::create(Op::subtraction, Level::difficult, 199, 99).answer(), 100);
}

TEST(MathFact, LowValueFacts) {
    EXPECT_TRUE(MathFact::create(Op::multiplication, Level::medium, 1, 7).isLowValue());
    // Dividing by 1 does not make a fact low value, although multiplying by 1 does.
    EXPECT_FALSE(MathFact::create(Op::division, Level::medium, 7, 1).isLowValue());
    EXPECT_TRUE(MathFact::create(Op::subtraction, Level::easy, 5, 5).isLowValue());
    EXPECT_TRUE(MathFact::create(Op::addition, Level::easy, 0, 3).isLowValue());
    EXPECT_FALSE(MathFact::create(Op::addition, Level::medium, 3, 6).isLowValue());
    EXPECT_FALSE(MathFact::create(Op::division, Level::easy, 8, 4).isLowValue());
    EXPECT_TRUE(MathFact::create(Op::division, Level::medium, 0, 6).isLowValue());
}

TEST(MathFact, CodedFormRoundTripsAndDecodingAppliesTheSameChecks) {
    const auto fact = MathFact::create(Op::multiplication, Level::difficult, 12, 13);
    // The expected text also fixes the key order, which is alphabetical, and the absence of
    // spaces.
    EXPECT_EQ(Json::encodeText(fact),
              R"({"contentVersion":1,"level":"difficult","lhs":12,"operation":"multiplication","rhs":13})");
    EXPECT_EQ(testing::roundTrip(fact), fact);

    // The operands are valid for easy addition, so the version alone causes the refusal.
    EXPECT_EQ(ruleErrorOf([] {
                  Json::decodeText<MathFact>(R"({"operation":"addition","level":"easy","lhs":1,"rhs":1,"contentVersion":2})");
              }),
              Kind::invalidVersion);
    EXPECT_EQ(ruleErrorOf([] {
                  Json::decodeText<MathFact>(R"({"operation":"addition","level":"easy","lhs":10,"rhs":10,"contentVersion":1})");
              }),
              Kind::invalidFact);
    // With rhs absent and the version wrong, the missing key wins: the keys are read before the
    // rule checks run.
    EXPECT_EQ(testing::decodeErrorOf([] {
                  Json::decodeText<MathFact>(R"({"operation":"addition","level":"easy","lhs":1,"contentVersion":2})");
              }),
              Json::DecodeError::Kind::missingKey);
    // A fraction is refused as a wrong type and is not cut down to 1.
    EXPECT_EQ(testing::decodeErrorOf([] {
                  Json::decodeText<MathFact>(R"({"operation":"addition","level":"easy","lhs":1.5,"rhs":1,"contentVersion":1})");
              }),
              Json::DecodeError::Kind::wrongType);
}

}  // namespace
}  // namespace RavuzUzov
