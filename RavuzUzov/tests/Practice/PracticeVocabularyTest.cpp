/*
 * Pins down the fixed names, numbers and order that the practice code and its JSON form share.
 * Enum values are matched by exact raw string, and selections have one fixed order and index. Maps
 * keyed by a selection are written as alternating arrays, and the decoder's error kind is checked
 * for each malformed form.
 */
#include "RavuzUzov/Practice/PracticeSelection.h"

#include <map>
#include <unordered_set>

#include <gtest/gtest.h>

#include "PracticeTestSupport.h"

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RavuzUzov {
namespace {

using testing::decodeErrorOf;

TEST(PracticeVocabulary, RawStringsCompareExactly) {
    EXPECT_EQ(Json::enumFromRaw<MathOperation>("addition"), MathOperation::addition);
    EXPECT_EQ(Json::enumFromRaw<MathOperation>("Addition"), std::nullopt);
    EXPECT_EQ(Json::enumFromRaw<MathOperation>("ADDITION"), std::nullopt);
    EXPECT_EQ(Json::enumFromRaw<AgeBand>("tenAndOlder"), AgeBand::tenAndOlder);
    EXPECT_EQ(Json::rawValue(EffortLevel::difficult), "difficult");
    // enumFromRaw answers an unknown string with nullopt, while the decoder turns the same string
    // into a corrupted error.
    EXPECT_EQ(decodeErrorOf([] { Json::decodeText<MathOperation>(R"("Addition")"); }),
              Json::DecodeError::Kind::corrupted);
    EXPECT_EQ(Json::decodeText<AgeBand>(R"("sevenToNine")"), AgeBand::sevenToNine);
}

TEST(PracticeVocabulary, EveryErrorCaseIsNamedFromItsTable) {
    using Kind = PracticeRuleError::Kind;
    // The cast relies on the enumerators running without gaps from 0 to unknownProblem. An
    // enumerator placed after unknownProblem would not be visited here.
    for (int k = 0; k <= static_cast<int>(Kind::unknownProblem); ++k) {
        const auto kind = static_cast<Kind>(k);
        const PracticeRuleError error(kind);
        // what() must be the raw name of the kind, so that it can be turned back into the same
        // kind.
        EXPECT_EQ(Json::enumFromRaw<Kind>(error.what()), kind) << error.what();
        EXPECT_EQ(error.description(), PracticeRuleError::caseName(kind));
    }
    EXPECT_STREQ(PracticeRuleError::invalidGenerator().what(), "invalidGenerator");
}

// The factor doubles with each level, while the default multiplier falls by two with each older
// age band.
TEST(PracticeVocabulary, FactorsAndDefaultMultipliers) {
    EXPECT_EQ(rewardFactor(EffortLevel::easy), 1);
    EXPECT_EQ(rewardFactor(EffortLevel::medium), 2);
    EXPECT_EQ(rewardFactor(EffortLevel::difficult), 4);
    EXPECT_EQ(defaultMultiplier(AgeBand::fourToSix), 8);
    EXPECT_EQ(defaultMultiplier(AgeBand::sevenToNine), 6);
    EXPECT_EQ(defaultMultiplier(AgeBand::tenAndOlder), 4);
}

TEST(PracticeVocabulary, AllSelectionsAreOperationMajor) {
    const auto& all = PracticeSelection::allCases();
    // Stops the test on a wrong size, since the fixed subscripts below would then read out of
    // range.
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(all[0], (PracticeSelection{MathOperation::addition, EffortLevel::easy}));
    // Three levels per operation put the first subtraction at 3, and division difficult at 3 * 3 +
    // 2 = 11.
    EXPECT_EQ(all[3], (PracticeSelection{MathOperation::subtraction, EffortLevel::easy}));
    EXPECT_EQ(all[11], (PracticeSelection{MathOperation::division, EffortLevel::difficult}));
    std::unordered_set<PracticeSelection> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct.size(), 12u);
    // index() has to equal the position in allCases(), so reordering one means changing the other.
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].index(), i);
}

TEST(PracticeVocabulary, SelectionCodedFormAndSelectionKeyedMaps) {
    EXPECT_EQ(Json::decodeText<PracticeSelection>(R"({"operation":"division","level":"medium"})"),
              (PracticeSelection{MathOperation::division, EffortLevel::medium}));
    EXPECT_EQ(decodeErrorOf([] { Json::decodeText<PracticeSelection>(R"({"operation":"division"})"); }),
              Json::DecodeError::Kind::missingKey);

    using Map = std::map<PracticeSelection, std::int64_t>;
    const Map map{{{MathOperation::division, EffortLevel::medium}, 3}, {{MathOperation::addition, EffortLevel::easy}, 1}};
    const auto coded = Json::alternatingArray(map);
    ASSERT_TRUE(coded.is_array());
    // Two entries give four elements, key then value. A JSON object could not hold these keys,
    // because they are objects and not strings.
    EXPECT_EQ(coded.size(), 4u);
    EXPECT_EQ(Json::Reader(coded).alternatingMap<Map>(), map);

    // The first text repeats a key with a different value, so neither value may win silently. The
    // second has three elements, which leaves the last key without a value.
    const char* duplicate = R"([{"operation":"addition","level":"easy"},1,{"operation":"addition","level":"easy"},2])";
    const char* odd = R"([{"operation":"addition","level":"easy"},1,{"operation":"addition","level":"medium"}])";
    for (const char* text : {duplicate, odd}) {
        // Parsing stays outside the checked call: both texts are well-formed JSON, and the error
        // must come from reading the map.
        const auto root = Json::parse(text);
        EXPECT_EQ(decodeErrorOf([&] { Json::Reader(root).alternatingMap<Map>(); }), Json::DecodeError::Kind::corrupted)
            << text;
    }
}

}  // namespace
}  // namespace RavuzUzov
