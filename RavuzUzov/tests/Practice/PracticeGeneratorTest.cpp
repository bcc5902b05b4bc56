// The generator's state, its random source and its stored form.
#include "RavuzUzov/Practice/PracticeGenerator.h"

#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "PracticeTestSupport.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/SplitMix64.h"

namespace RavuzUzov {
namespace {

using testing::kGamma;
using testing::kMax;
using testing::ruleErrorOf;
using Kind = PracticeRuleError::Kind;

// One draw moves the state by kGamma, and a problem ID takes two steps. The ID's text shows the
// two 64-bit outputs one after the other with only the version and variant bits replaced.
TEST(PracticeGeneratorDraws, GoldenValuesFromStateZero) {
    PracticeGenerator g(0);
    EXPECT_EQ(g.draw(100), 35u);
    EXPECT_EQ(g.randomState(), kGamma);

    PracticeGenerator ids(0);
    // The third group would read CDAF without the version digit 4, and the fourth 6E78 without the
    // variant bits, which turn 6E into AE.
    EXPECT_EQ(ids.makeProblemID().text(), "E220A839-7B1D-4DAF-AE78-9E6AA1B965F4");
    EXPECT_EQ(ids.randomState(), 0x3C6EF372FE94F82Aull);

    // A bound of 1 can only give 0, yet it still consumes one step. Skipping that step would shift
    // every later value of the sequence.
    PracticeGenerator one(0);
    EXPECT_EQ(one.draw(1), 0u);
    EXPECT_EQ(one.randomState(), kGamma);

    // A bound of 0 has no answer; it is refused instead of dividing by zero.
    PracticeGenerator none(0);
    EXPECT_THROW(none.draw(0), PracticeRuleError);
    // The refusal comes before the first step, so a failed draw leaves the state as it was.
    EXPECT_EQ(none.randomState(), 0u);
}

// The seed becomes the state directly, with no mixing or special treatment of the largest value.
TEST(PracticeGeneratorDraws, AnySeedIsTakenUnchanged) {
    const PracticeGenerator fresh(kMax);
    EXPECT_EQ(fresh.randomState(), kMax);
    EXPECT_EQ(fresh.generatorVersion(), 1);
    EXPECT_TRUE(fresh.counts().empty());
    EXPECT_FALSE(fresh.previousFact().has_value());
    EXPECT_FALSE(fresh.lastWasReview());

    PracticeGenerator g(kMax);
    g.draw(7);
    EXPECT_EQ(g.randomState(), kGamma - 1);  // wrapped past 2^64
}

TEST(PracticeGeneratorDraws, OutputsBelowTheThresholdAreRejected) {
    // For n = 2^63 + 1 the threshold 2^64 mod n is 2^63 - 1, so about half of all outputs
    // are rejected: find a state whose first output is one of them.
    const std::uint64_t n = (std::uint64_t{1} << 63) + 1;
    // Outputs below this value would make some remainders more likely than others. Here 2^64 - n
    // equals 2^63 - 1, which is smaller than n and is therefore the remainder itself.
    const std::uint64_t threshold = (std::uint64_t{1} << 63) - 1;
    std::uint64_t seed = 0;
    for (;; ++seed) {
        // The step function advances its argument, so it works on a copy and the seed stays
        // usable.
        std::uint64_t probe = seed;
        if (splitMix64Next(probe) < threshold) break;
    }
    std::uint64_t state = seed;
    std::uint64_t output = splitMix64Next(state);
    int steps = 1;
    // Repeats the rejection loop by hand, counting steps, to obtain the output that draw should
    // finally accept.
    while (output < threshold) {
        output = splitMix64Next(state);
        ++steps;
    }
    // Guards the test itself: with a single step nothing would have been rejected and the checks
    // below would prove little.
    ASSERT_GE(steps, 2);
    PracticeGenerator g(seed);
    EXPECT_EQ(g.draw(n), output % n);
    // Rejected outputs advance the state too. The product and the sum wrap modulo 2^64 just as the
    // generator's state does.
    EXPECT_EQ(g.randomState(), seed + kGamma * static_cast<std::uint64_t>(steps));

    // The problem ID sets the version and variant bits of whatever the steps gave.
    PracticeGenerator ids(seed);
    for (int i = 0; i < 64; ++i) {
        const auto bytes = ids.makeProblemID().bytes();
        // The high four bits of byte 6 hold version 4, and the high two bits of byte 8 are binary
        // 10, which is 2.
        EXPECT_EQ(bytes[6] >> 4, 4);
        EXPECT_EQ(bytes[8] >> 6, 2);
    }
}

// A small stored generator that satisfies every invariant: addition easy has issued 3
// problems and has one review pending at 5; division medium has issued 1.
const char* const kStored = R"({
  "generatorVersion": 1,
  "randomState": 18446744073709551615,
  "counts": [{"operation":"addition","level":"easy"}, 3, {"operation":"division","level":"medium"}, 1],
  "issued": [
    {"operation":"addition","level":"easy"},
    {"id":"00000000-0000-4000-8000-000000000001",
     "fact":{"operation":"addition","level":"easy","lhs":2,"rhs":3,"contentVersion":1}},
    {"operation":"division","level":"medium"},
    {"id":"00000000-0000-4000-8000-000000000002",
     "fact":{"operation":"division","level":"medium","lhs":36,"rhs":6,"contentVersion":1}}],
  "reviews": [{"originID":"00000000-0000-4000-8000-000000000003",
               "fact":{"operation":"addition","level":"easy","lhs":1,"rhs":4,"contentVersion":1},"due":5}],
  "scheduledProblemIDs": ["00000000-0000-4000-8000-000000000003"],
  "previousFact": {"operation":"division","level":"medium","lhs":36,"rhs":6,"contentVersion":1},
  "lastWasReview": true
})";

// Builds plain JSON without passing through the fact checks. The tests below still supply valid
// facts, so a refusal comes from the generator's rules and not from the fact.
Json::Value fact(const char* operation, const char* level, int lhs, int rhs) {
    return Json::Value{{"operation", operation}, {"level", level}, {"lhs", lhs}, {"rhs", rhs}, {"contentVersion", 1}};
}

Json::Value review(const char* origin, Json::Value f, int due) {
    return Json::Value{{"originID", origin}, {"fact", std::move(f)}, {"due", due}};
}

// The origin of the review already in kStored. Using it for a second review makes a shared origin,
// whereas kID4 does not occur in the stored text at all.
constexpr const char* kID3 = "00000000-0000-4000-8000-000000000003";
constexpr const char* kID4 = "00000000-0000-4000-8000-000000000004";

// A named change to a copy of the stored document; the name is printed when the check for that
// change fails.
struct Edit {
    const char* name;
    std::function<void(Json::Value&)> apply;
};

TEST(PracticeGeneratorStoredForm, AStoredGeneratorReadsBackAndRoundTrips) {
    const auto g = Json::decodeText<PracticeGenerator>(kStored);
    // The stored number is 2^64 - 1, beyond the signed 64-bit range, so it must be read as
    // unsigned and without rounding.
    EXPECT_EQ(g.randomState(), kMax);
    EXPECT_EQ(g.counts().at(PracticeSelection{MathOperation::addition, EffortLevel::easy}), 3u);
    ASSERT_EQ(g.reviews().size(), 1u);
    EXPECT_EQ(g.reviews()[0].due, 5u);
    EXPECT_TRUE(g.lastWasReview());
    EXPECT_EQ(testing::roundTrip(g), g);

    const PracticeGenerator fresh(12345);
    const auto coded = Json::encode(fresh);
    // An absent previous fact is left out when encoding, while the decoder accepts a null as well,
    // as the next test shows.
    EXPECT_FALSE(coded.contains("previousFact"));
    EXPECT_EQ(Json::Reader(coded).as<PracticeGenerator>(), fresh);
}

// A review's due must lie from 1 to 7 above its own selection's count. Easy addition has a count
// of 3, so 4 and 10 are the outermost accepted values.
TEST(PracticeGeneratorStoredForm, ConsistentEdgeValuesAreAccepted) {
    const Json::Value base = Json::parse(kStored);
    const Edit accepted[] = {
        {"due = count + 1", [](Json::Value& v) { v["reviews"][0]["due"] = 4; }},
        {"due = count + 7", [](Json::Value& v) { v["reviews"][0]["due"] = 10; }},
        {"same due in another selection",
         [](Json::Value& v) {
             // Dues need to differ only within one selection. Medium division has a count of 1, so
             // 5 lies inside its own range of 2 to 8.
             v["reviews"].push_back(review(kID4, fact("division", "medium", 0, 6), 5));
             v["scheduledProblemIDs"].push_back(kID4);
         }},
        {"scheduled ID that nothing refers to", [](Json::Value& v) { v["scheduledProblemIDs"].push_back(kID4); }},
        {"null previous fact of an empty generator",
         [](Json::Value& v) {
             v["counts"] = Json::Value::array();
             v["issued"] = Json::Value::array();
             v["reviews"] = Json::Value::array();
             v["previousFact"] = nullptr;
             // Needed along with the null: without a previous fact the last problem cannot have
             // been a review.
             v["lastWasReview"] = false;
         }},
    };
    for (const auto& edit : accepted) {
        Json::Value coded = base;
        edit.apply(coded);
        EXPECT_NO_THROW(Json::Reader(coded).as<PracticeGenerator>()) << edit.name;
    }
}

TEST(PracticeGeneratorStoredForm, EveryBrokenInvariantIsRefused) {
    const Json::Value base = Json::parse(kStored);
    const Edit broken[] = {
        {"count without issued",
         [](Json::Value& v) {
             // A map with selections as keys is stored as a flat array of alternating keys and
             // values, so one new entry takes two pushes.
             v["counts"].push_back(Json::Value{{"operation", "subtraction"}, {"level", "easy"}});
             v["counts"].push_back(1);
         }},
        {"issued without count", [](Json::Value& v) { v["counts"].erase(2); v["counts"].erase(2); }},
        {"count of 0", [](Json::Value& v) { v["counts"][3] = 0; }},
        {"issued fact of another level", [](Json::Value& v) { v["issued"][1]["fact"] = fact("addition", "medium", 2, 6); }},
        {"issued fact of another operation",
         [](Json::Value& v) { v["issued"][1]["fact"] = fact("multiplication", "easy", 2, 3); }},
        {"two issued share an ID", [](Json::Value& v) { v["issued"][3]["id"] = v["issued"][1]["id"]; }},
        {"no previous fact but issued problems", [](Json::Value& v) { v.erase("previousFact"); }},
        {"no previous fact but last was a review",
         [](Json::Value& v) {
             v["counts"] = Json::Value::array();
             v["issued"] = Json::Value::array();
             v["reviews"] = Json::Value::array();
             // lastWasReview keeps its true from kStored, and that is what breaks the rule once
             // the lists are empty.
             v.erase("previousFact");
         }},
        {"previous fact not issued", [](Json::Value& v) { v["previousFact"] = fact("division", "medium", 0, 6); }},
        {"review of a selection without count",
         [](Json::Value& v) { v["reviews"][0] = review(kID3, fact("subtraction", "easy", 4, 1), 5); }},
        {"due = count", [](Json::Value& v) { v["reviews"][0]["due"] = 3; }},
        {"due = count + 8", [](Json::Value& v) { v["reviews"][0]["due"] = 11; }},
        {"origin not scheduled", [](Json::Value& v) { v["scheduledProblemIDs"] = Json::Value::array(); }},
        {"two reviews of a selection share a due",
         [](Json::Value& v) {
             v["reviews"].push_back(review(kID4, fact("addition", "easy", 2, 2), 5));
             // Schedules the new origin as well. Otherwise the refusal could come from the
             // unscheduled origin, and the shared due would go untested.
             v["scheduledProblemIDs"].push_back(kID4);
         }},
        {"two reviews share a fact",
         [](Json::Value& v) {
             v["reviews"].push_back(review(kID4, fact("addition", "easy", 1, 4), 6));
             v["scheduledProblemIDs"].push_back(kID4);
         }},
        {"two reviews share an origin",
         [](Json::Value& v) { v["reviews"].push_back(review(kID3, fact("addition", "easy", 2, 2), 6)); }},
    };
    for (const auto& edit : broken) {
        Json::Value coded = base;
        edit.apply(coded);
        // The exact kind matters, since a bad fact or version would be refused with a different
        // one.
        EXPECT_EQ(ruleErrorOf([&] { Json::Reader(coded).as<PracticeGenerator>(); }), Kind::invalidGenerator)
            << edit.name;
    }
}

TEST(PracticeGeneratorStoredForm, VersionFactsAndShapeErrors) {
    // The version is checked before any other key is read.
    EXPECT_EQ(ruleErrorOf([] { Json::decodeText<PracticeGenerator>(R"({"generatorVersion":2})"); }),
              Kind::invalidVersion);
    EXPECT_EQ(ruleErrorOf([] { Json::decodeText<PracticeGenerator>(R"({"generatorVersion":0})"); }),
              Kind::invalidVersion);

    Json::Value coded = Json::parse(kStored);
    // The wrong version sits in a nested fact, whose own error must come through without being
    // turned into invalidGenerator.
    coded["reviews"][0]["fact"]["contentVersion"] = 2;
    EXPECT_EQ(ruleErrorOf([&] { Json::Reader(coded).as<PracticeGenerator>(); }), Kind::invalidVersion);
    coded = Json::parse(kStored);
    // 37 is not a multiple of 6, so the fact fails by itself before it can be compared with the
    // issued ones.
    coded["previousFact"]["lhs"] = 37;
    EXPECT_EQ(ruleErrorOf([&] { Json::Reader(coded).as<PracticeGenerator>(); }), Kind::invalidFact);

    // These break the shape of the document and not a practice rule, so they must surface as
    // decode errors. Removing element 3, for example, leaves a selection without its count.
    const Edit malformed[] = {
        {"odd counts", [](Json::Value& v) { v["counts"].erase(3); }},
        {"duplicate selection",
         [](Json::Value& v) {
             v["counts"][2] = v["counts"][0];
         }},
        {"duplicate scheduled ID", [](Json::Value& v) { v["scheduledProblemIDs"].push_back(kID3); }},
        {"counts as an object", [](Json::Value& v) { v["counts"] = Json::Value::object(); }},
        {"missing lastWasReview", [](Json::Value& v) { v.erase("lastWasReview"); }},
        {"negative random state", [](Json::Value& v) { v["randomState"] = -1; }},
    };
    for (const auto& edit : malformed) {
        Json::Value edited = Json::parse(kStored);
        edit.apply(edited);
        EXPECT_TRUE(testing::decodeErrorOf([&] { Json::Reader(edited).as<PracticeGenerator>(); }).has_value())
            << edit.name;
    }
}

// Scheduled IDs have no limit of their own: a large list still reads in one pass.
TEST(PracticeGeneratorStoredForm, LargeScheduledIDListDecodes) {
    Json::Value coded = Json::parse(kStored);
    for (std::uint32_t i = 0; i < 50000; ++i) {
        Uuid::Bytes bytes{};
        // Spreads i over the last four bytes, high byte first, so all 50000 IDs differ.
        bytes[12] = static_cast<std::uint8_t>(i >> 24);
        bytes[13] = static_cast<std::uint8_t>(i >> 16);
        bytes[14] = static_cast<std::uint8_t>(i >> 8);
        bytes[15] = static_cast<std::uint8_t>(i);
        // The first byte keeps these IDs apart from the stored one, which begins with 00. The
        // final size is therefore 50000 + 1.
        bytes[0] = 0xAB;
        coded["scheduledProblemIDs"].push_back(Uuid(bytes).text());
    }
    const auto g = Json::Reader(coded).as<PracticeGenerator>();
    EXPECT_EQ(g.scheduledProblemIDs().size(), 50001u);
    EXPECT_EQ(testing::roundTrip(g), g);
}

}  // namespace
}  // namespace RavuzUzov
