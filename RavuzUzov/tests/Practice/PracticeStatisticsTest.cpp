/*
 * Checks how practice counts are added up, recorded per problem, folded and decoded. Most
 * statistics tests build attempts through two small factories, drive them with submit and
 * revealAnswer, and hand them to record, which keeps one observation per problem ID. The
 * per-selection counts and the total must agree with those observations plus the carried counts,
 * both in memory and after a JSON round trip. Refused input is checked twice where state is
 * involved: for the error kind, and for a value that stayed as it was.
 */
#include "RavuzUzov/Practice/PracticeStatistics.h"

#include <limits>

#include <gtest/gtest.h>

#include "PracticeTestSupport.h"

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {
namespace {

using testing::idNumber;
using testing::ruleErrorOf;
using Kind = PracticeRuleError::Kind;
using Counts = PracticeCounts;

const PracticeSelection kEasyAddition{MathOperation::addition, EffortLevel::easy};
const PracticeSelection kMediumDivision{MathOperation::division, EffortLevel::medium};

// The level goes to both the fact and the reward settings because ProblemAttempt::create refuses a
// pair whose levels differ. The caller picks n, and two attempts with the same n count as the same
// problem for record, even when their facts differ.
ProblemAttempt attemptOf(std::uint8_t n, MathOperation operation, EffortLevel level, std::int64_t lhs, std::int64_t rhs) {
    return ProblemAttempt::create(idNumber(n), MathFact::create(operation, level, lhs, rhs),
                                  RewardSettings::create(level, EffortMultiplier::create(4)));
}

// The fact is 2 + 3, so in the tests below submit(5) is right and 0 or 1 is a miss.
ProblemAttempt easyAddition(std::uint8_t n) { return attemptOf(n, MathOperation::addition, EffortLevel::easy, 2, 3); }

// The fields are attempted, firstAttemptCorrect and completedCorrections, in that order. The last
// two together are completed() and may not exceed attempted.
TEST(PracticeCounts, AddChecksOverflowAndTheInvariant) {
    Counts counts{2, 1, 1};
    counts.add(Counts{1, 0, 0});
    EXPECT_EQ(counts, (Counts{3, 1, 1}));
    EXPECT_EQ(counts.completed(), 2);

    // One more attempt would pass the int64 maximum. The add must throw before it writes, so the
    // next check finds attempted still at the maximum.
    Counts full{std::numeric_limits<std::int64_t>::max(), 0, 0};
    EXPECT_EQ(ruleErrorOf([&] { full.add(Counts{1, 0, 0}); }), Kind::counterOverflow);
    EXPECT_EQ(full.attempted, std::numeric_limits<std::int64_t>::max());
    // The sum would be {3, 4, 1}, five completed out of three attempted. The refused add must
    // leave counts at {3, 1, 1}.
    EXPECT_EQ(ruleErrorOf([&] { counts.add(Counts{0, 3, 0}); }), Kind::invalidStatistics);
    EXPECT_EQ(counts, (Counts{3, 1, 1}));

    // With nothing attempted there is no rate, rather than a division by zero or a rate of 0. With
    // {2, 1, 0} it is 1 / 2 = 0.5.
    EXPECT_FALSE(Counts{}.firstAttemptRate().has_value());
    EXPECT_EQ((Counts{2, 1, 0}).firstAttemptRate(), 0.5);
}

TEST(PracticeCounts, DecoderRefusesBrokenCounts) {
    // In turn: 3 right out of 2 attempted, 1 + 3 = 4 completed out of 3 attempted, and a negative
    // count. The second has no single field above attempted, so only the sum gives it away.
    const char* broken[] = {
        R"({"attempted":2,"firstAttemptCorrect":3,"completedCorrections":0})",
        R"({"attempted":3,"firstAttemptCorrect":1,"completedCorrections":3})",
        R"({"attempted":-1,"firstAttemptCorrect":0,"completedCorrections":0})",
    };
    for (const char* text : broken) {
        EXPECT_EQ(ruleErrorOf([&] { Json::decodeText<Counts>(text); }), Kind::invalidStatistics) << text;
    }
    // 1 + 2 equals the 3 attempted, which is the upper limit and still valid.
    EXPECT_EQ(Json::decodeText<Counts>(R"({"attempted":3,"firstAttemptCorrect":1,"completedCorrections":2})"),
              (Counts{3, 1, 2}));
}

TEST(PracticeStatistics, NewValueIsEmptyAndWrittenWithoutCarriedCounts) {
    const PracticeStatistics statistics;
    // A selection that was never recorded reads as zero counts, not as an error.
    EXPECT_EQ(statistics.counts(kMediumDivision), Counts{});
    const auto coded = Json::encode(statistics);
    // The key is left out while no counts are carried, so the decoder has to accept its absence.
    // The round trip below depends on that.
    EXPECT_FALSE(coded.contains("carriedBySelection"));
    EXPECT_EQ(testing::roundTrip(statistics), statistics);
}

TEST(PracticeStatistics, RecordsEachProblemOnceOverItsLife) {
    PracticeStatistics statistics;
    auto attempt = easyAddition(1);
    EXPECT_FALSE(statistics.record(attempt));  // unanswered
    EXPECT_EQ(statistics, PracticeStatistics{});

    attempt.submit(5);
    attempt.takeReward();
    // record returns true only when it changed the statistics. Seeing the same finished attempt
    // again returns false and adds nothing.
    EXPECT_TRUE(statistics.record(attempt));
    EXPECT_FALSE(statistics.record(attempt));
    EXPECT_EQ(statistics.counts(kEasyAddition), (Counts{1, 1, 0}));
    EXPECT_EQ(statistics.total(), (Counts{1, 1, 0}));

    // Wrong, wrong, shown, right: counted once as attempted, once as a correction.
    auto missed = attemptOf(2, MathOperation::division, EffortLevel::medium, 36, 6);
    // 36 / 6 is 6, so 7 is the first miss. It counts the problem as attempted at once, before it
    // is solved.
    missed.submit(7);
    EXPECT_TRUE(statistics.record(missed));
    EXPECT_EQ(statistics.counts(kMediumDivision), (Counts{1, 0, 0}));
    // A second wrong answer and then the shown answer tell record nothing new, since the problem
    // is already held as missed and unfinished.
    missed.submit(8);
    EXPECT_FALSE(statistics.record(missed));
    missed.revealAnswer();
    EXPECT_FALSE(statistics.record(missed));
    missed.submit(6);
    missed.takeReward();
    // Solving the missed problem raises only completedCorrections. The total is then {1, 1, 0} +
    // {1, 0, 1} = {2, 1, 1}.
    EXPECT_TRUE(statistics.record(missed));
    EXPECT_EQ(statistics.counts(kMediumDivision), (Counts{1, 0, 1}));
    EXPECT_EQ(statistics.total(), (Counts{2, 1, 1}));
    EXPECT_EQ(statistics.observedProblemIDs(), (std::set<Uuid>{idNumber(1), idNumber(2)}));

    // A shown answer, then the right one: the same counts as a correction.
    auto shown = easyAddition(3);
    shown.revealAnswer();
    // Showing the answer counts as an attempt even though nothing was submitted yet. The later
    // right answer is the second change, which takes addition easy from {1, 1, 0} to {2, 1, 1}.
    EXPECT_TRUE(statistics.record(shown));
    shown.submit(5);
    EXPECT_TRUE(statistics.record(shown));
    EXPECT_EQ(statistics.counts(kEasyAddition), (Counts{2, 1, 1}));
    EXPECT_EQ(testing::roundTrip(statistics), statistics);
}

TEST(PracticeStatistics, ContradictingObservationsAreRefusedWithoutChange) {
    PracticeStatistics statistics;
    auto first = easyAddition(1);
    first.submit(5);
    statistics.record(first);
    const auto before = statistics;

    // The ID is that of the recorded problem and the answer 1 + 1 = 2 is right, so the differing
    // fact is what gets refused.
    auto otherFact = attemptOf(1, MathOperation::addition, EffortLevel::easy, 1, 1);
    otherFact.submit(2);
    EXPECT_EQ(ruleErrorOf([&] { statistics.record(otherFact); }), Kind::invalidStatistics);

    auto reopened = easyAddition(1);  // same problem, now seen as missed
    reopened.submit(0);
    EXPECT_EQ(ruleErrorOf([&] { statistics.record(reopened); }), Kind::invalidStatistics);
    // Solving it does not help: a correction still contradicts the recorded right first answer.
    reopened.submit(5);
    EXPECT_EQ(ruleErrorOf([&] { statistics.record(reopened); }), Kind::invalidStatistics);
    EXPECT_EQ(statistics, before);
}

TEST(PracticeStatistics, FoldingMovesTalliesIntoCarriedCounts) {
    PracticeStatistics statistics;
    auto right = easyAddition(1);
    right.submit(5);
    auto open = easyAddition(2);
    open.submit(1);
    auto other = attemptOf(3, MathOperation::division, EffortLevel::medium, 36, 6);
    other.revealAnswer();
    other.submit(6);
    // The list holds pointers so that the attempts are not copied. The open problem is finished
    // further down through the same variable.
    for (const auto* a : {&right, &open, &other}) statistics.record(*a);
    const auto counts = statistics.countsBySelection();
    const auto total = statistics.total();

    // The argument names the problems to keep. Problems 1 and 3 lose their observations and their
    // tallies move to the carried counts, while the sums per selection and the total stay the
    // same.
    statistics.foldObservations({idNumber(2)});
    EXPECT_EQ(statistics.observedProblemIDs(), (std::set<Uuid>{idNumber(2)}));
    EXPECT_EQ(statistics.carriedBySelection().at(kEasyAddition), (Counts{1, 1, 0}));
    EXPECT_EQ(statistics.carriedBySelection().at(kMediumDivision), (Counts{1, 0, 1}));
    EXPECT_EQ(statistics.countsBySelection(), counts);
    EXPECT_EQ(statistics.total(), total);
    EXPECT_EQ(testing::roundTrip(statistics), statistics);

    // The kept open problem is finished after the fold and still counts once.
    open.submit(5);
    // This works because the observation of problem 2 was kept, so record still knows the problem
    // was attempted and adds only the correction.
    EXPECT_TRUE(statistics.record(open));
    // Keeping nothing folds {1, 0, 1} onto the carried {1, 1, 0} for addition easy, giving {2, 1,
    // 1}.
    statistics.foldObservations({});
    EXPECT_TRUE(statistics.observations().empty());
    EXPECT_EQ(statistics.carriedBySelection().at(kEasyAddition), (Counts{2, 1, 1}));
    EXPECT_EQ(statistics.total(), (Counts{3, 1, 2}));
    EXPECT_EQ(testing::roundTrip(statistics), statistics);
}

TEST(PracticeStatistics, DecoderProvesTheCountsAgree) {
    PracticeStatistics statistics;
    auto right = easyAddition(1);
    right.submit(5);
    statistics.record(right);
    auto missed = attemptOf(2, MathOperation::division, EffortLevel::medium, 36, 6);
    missed.submit(1);
    statistics.record(missed);
    // Leaves both sources filled: problem 1 in the carried counts and missed problem 2 as an
    // observation. The total is {2, 1, 0}.
    statistics.foldObservations({idNumber(2)});
    const Json::Value good = Json::encode(statistics);
    ASSERT_EQ(Json::Reader(good).as<PracticeStatistics>(), statistics);

    // Encoding does not check the invariant. The last case needs this, as it writes {1, 2, 0}
    // outside the call whose error is caught.
    const auto counts = [](std::int64_t a, std::int64_t f, std::int64_t c) {
        return Json::encode(Counts{a, f, c});
    };
    struct Case {
        const char* name;
        std::function<void(Json::Value&)> edit;
        Kind expected;
    };
    // The maps are coded as arrays that alternate key and value, so index 1 is the first value and
    // an added entry takes two pushes.
    const std::vector<Case> cases = {
        {"correct but not completed", [](Json::Value& v) { v["observations"][1]["correct"] = true; },
         Kind::invalidStatistics},
        {"total one more", [&](Json::Value& v) { v["total"] = counts(3, 1, 0); }, Kind::invalidStatistics},
        {"selection with an observation missing",
         [](Json::Value& v) {
             auto& list = v["countsBySelection"];
             list.erase(list.begin() + 2, list.end());  // keep addition easy only
         },
         Kind::invalidStatistics},
        {"counts of an unrecorded selection",
         [&](Json::Value& v) {
             // Zero counts leave every sum unchanged, yet the entry is refused because nothing was
             // recorded or carried for subtraction easy.
             v["countsBySelection"].push_back(Json::encode(PracticeSelection{MathOperation::subtraction, EffortLevel::easy}));
             v["countsBySelection"].push_back(counts(0, 0, 0));
         },
         Kind::invalidStatistics},
        {"carried counts overflow",
         [&](Json::Value& v) {
             // The added entry is valid alone. Its maximum plus the attempt already carried for
             // addition easy overflows, and that is reported instead of a mismatch with the stored
             // total.
             v["carriedBySelection"].push_back(Json::encode(PracticeSelection{MathOperation::subtraction, EffortLevel::easy}));
             v["carriedBySelection"].push_back(counts(std::numeric_limits<std::int64_t>::max(), 0, 0));
         },
         Kind::counterOverflow},
        {"broken per-selection counts", [&](Json::Value& v) { v["countsBySelection"][1] = counts(1, 2, 0); },
         Kind::invalidStatistics},
    };
    for (const auto& c : cases) {
        // Each case edits a fresh copy, so the edits do not build up.
        Json::Value edited = good;
        c.edit(edited);
        EXPECT_EQ(ruleErrorOf([&] { Json::Reader(edited).as<PracticeStatistics>(); }), c.expected) << c.name;
    }

    Json::Value duplicate = good;
    // Repeats the key together with its identical value. Even a harmless repeat is a decoder
    // error, not a rule error.
    duplicate["observations"].push_back(duplicate["observations"][0]);
    duplicate["observations"].push_back(duplicate["observations"][1]);
    EXPECT_EQ(testing::decodeErrorOf([&] { Json::Reader(duplicate).as<PracticeStatistics>(); }),
              Json::DecodeError::Kind::corrupted);
}

// Observations arrive from saved files and other devices with no limit of their own.
TEST(PracticeStatistics, LargeObservationListDecodes) {
    PracticeStatistics statistics;
    constexpr int n = 20000;
    for (int i = 0; i < n; ++i) {
        Uuid::Bytes bytes{};
        // Two bytes keep the IDs distinct: i = 300 gives 1 and 44. The version and variant bits of
        // a UUID sit in bytes 6 and 8, so they do not overwrite these.
        bytes[0] = static_cast<std::uint8_t>(i >> 8);
        bytes[1] = static_cast<std::uint8_t>(i);
        auto attempt = ProblemAttempt::create(Uuid::v4FromBytes(bytes),
                                              MathFact::create(MathOperation::addition, EffortLevel::easy, i % 6, 1),
                                              RewardSettings::create(EffortLevel::easy, EffortMultiplier::create(4)));
        // The answers run from 1 to 6, so 0 is a miss for every even i and the list holds as many
        // missed as right problems.
        attempt.submit(i % 2 == 0 ? 0 : attempt.fact().answer());
        statistics.record(attempt);
    }
    const auto decoded = testing::roundTrip(statistics);
    EXPECT_EQ(decoded.observations().size(), static_cast<std::size_t>(n));
    EXPECT_EQ(decoded, statistics);
}

}  // namespace
}  // namespace RavuzUzov
