// Issuing problems, bringing missed facts back as reviews, and pruning the bookkeeping.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "PracticeTestSupport.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/SplitMix64.h"
#include "RavuzUzov/Practice/PracticeGenerator.h"
#include "RavuzUzov/Practice/PracticeStatistics.h"

namespace RavuzUzov {
namespace {

using testing::idNumber;
using testing::kGamma;
using testing::kMax;
using testing::ruleErrorOf;
using Kind = PracticeRuleError::Kind;
using Op = MathOperation;
using Level = EffortLevel;

// Used where the multiplier plays no part in the check. It does not influence which fact is
// issued, as predict gets by without it.
const EffortMultiplier kOne = EffortMultiplier::create(4);

// Goes through the checking factory, so a mistyped operand pair throws at once and never enters a
// crafted state.
MathFact fact(Op op, Level level, std::int64_t lhs, std::int64_t rhs) { return MathFact::create(op, level, lhs, rhs); }

// Builds a stored generator and reads it through the checking decoder, so every crafted
// state below is one a saved profile could hold.
class Crafted {
public:
    // Starts from the encoding of a fresh generator, which supplies valid empty lists and the
    // wanted random state.
    explicit Crafted(std::uint64_t state) : coded_(Json::encode(PracticeGenerator(state))) {}
    // Adds a selection's count together with its latest problem, since the decoder refuses one
    // without the other. Call it once per selection, because a repeated key is refused. The fact
    // of the last call becomes the previous fact.
    Crafted& issued(std::uint64_t count, const Uuid& id, const MathFact& f) {
        coded_["counts"].push_back(Json::encode(f.selection()));
        coded_["counts"].push_back(count);
        coded_["issued"].push_back(Json::encode(f.selection()));
        coded_["issued"].push_back(Json::encode(PracticeGenerator::Issued{id, f}));
        coded_["previousFact"] = Json::encode(f);
        return *this;
    }
    // Records the origin as scheduled too, which the decoder demands. The due must be 1 to 7 above
    // the count of the fact's selection; a bad value is noticed only in build.
    Crafted& review(const Uuid& origin, const MathFact& f, std::uint64_t due) {
        coded_["reviews"].push_back(Json::encode(PracticeGenerator::Review{origin, f, due}));
        coded_["scheduledProblemIDs"].push_back(Json::encode(origin));
        return *this;
    }
    // All checks happen here, and a state that breaks a rule throws. The draft is left unchanged.
    PracticeGenerator build() const { return Json::Reader(coded_).as<PracticeGenerator>(); }

private:
    Json::Value coded_;
};

// The missed attempt of the problem a generator issued last for the fact's selection.
ProblemAttempt missedAttempt(const Uuid& id, const MathFact& f) {
    auto attempt = ProblemAttempt::create(id, f, RewardSettings::create(f.level(), kOne));
    // One above the right answer is certain to be wrong. The attempt stays open after it, which is
    // enough to count as missed.
    attempt.submit(f.answer() + 1);
    return attempt;
}

// What the next issue must give, worked out the slow way: walking the pools and skipping
// excluded facts one by one instead of shifting positions, with the draws in their fixed
// order.
struct Prediction {
    // stateAfter is compared along with the fact and ID, because it reveals an extra or missing
    // draw even when the results happen to agree.
    MathFact fact;
    Uuid id;
    bool review = false;
    std::uint64_t stateAfter = 0;
};

Prediction predict(const PracticeGenerator& g, const PracticeSelection& s) {
    // All draws run on a copy, so the caller's generator can issue the real problem afterwards
    // from the same state.
    PracticeGenerator probe = g;
    const auto count = g.counts().contains(s) ? g.counts().at(s) : 0;
    std::vector<MathFact> excluded;
    for (const auto& r : g.reviews()) {
        if (r.fact.selection() != s) continue;
        // The next issue has number count + 1. A review due at that number takes precedence and
        // skips both the pool draw and the position draw, leaving only the steps for the ID.
        if (r.due == count + 1) {
            const auto id = probe.makeProblemID();
            return {r.fact, id, true, probe.randomState()};
        }
        // A fact that waits for its review must not turn up earlier by chance.
        excluded.push_back(r.fact);
    }
    // The previous problem may belong to another selection. Its fact then occurs in neither of
    // this selection's pools and excludes nothing.
    if (g.previousFact()) excluded.push_back(*g.previousFact());
    const auto isFree = [&](const MathFact& f) { return std::find(excluded.begin(), excluded.end(), f) == excluded.end(); };
    const auto freeCount = [&](const FactPool& pool) {
        return static_cast<std::uint64_t>(std::count_if(pool.facts().begin(), pool.facts().end(), isFree));
    };
    const auto& pools = PracticeGenerator::pools()[s.index()];
    const FactPool* pool = &pools.regular;
    // The order of the two conditions matters: the draw below 100 takes place only when the low
    // pool has a free fact. Swapping them would consume a step in the other case and change
    // everything after it.
    if (freeCount(pools.low) > 0 && probe.draw(100) < 15) pool = &pools.low;
    // k numbers the free facts only. With positions 2 and 5 excluded and k = 4, the free positions
    // run 0, 1, 3, 4, 6, so the walk ends at position 6.
    auto k = probe.draw(freeCount(*pool));
    MathFact chosen;
    for (const auto& f : pool->facts()) {
        if (!isFree(f)) continue;
        if (k == 0) {
            chosen = f;
            break;
        }
        --k;
    }
    // The ID comes last; drawing it before the fact would give both different values.
    const auto id = probe.makeProblemID();
    return {chosen, id, false, probe.randomState()};
}

TEST(PracticeIssuing, FirstProblemOfASelection) {
    PracticeGenerator g(77);
    const auto multiplier = EffortMultiplier::create(6);
    const PracticeSelection s{Op::subtraction, Level::medium};
    // Must run before issue, which advances the state the prediction starts from.
    const auto expected = predict(g, s);
    const auto attempt = g.issue(Op::subtraction, Level::medium, multiplier);
    EXPECT_EQ(attempt.fact(), expected.fact);
    EXPECT_EQ(attempt.id(), expected.id);
    EXPECT_EQ(g.randomState(), expected.stateAfter);
    EXPECT_EQ(attempt.rewardSettings(), RewardSettings::create(Level::medium, multiplier));
    EXPECT_EQ(attempt.phase(), ProblemAttempt::Phase::unanswered());
    EXPECT_EQ(attempt.submissionCount(), 0u);
    EXPECT_EQ(g.counts().at(s), 1u);
    EXPECT_EQ(g.issued().at(s), (PracticeGenerator::Issued{attempt.id(), attempt.fact()}));
    EXPECT_EQ(g.previousFact(), attempt.fact());
    EXPECT_FALSE(g.lastWasReview());
    EXPECT_TRUE(g.isCurrent(attempt));
}

TEST(PracticeIssuing, PoolSizesSplitEachSelection) {
    for (const auto& s : PracticeSelection::allCases()) {
        const auto& pools = PracticeGenerator::pools()[s.index()];
        // Together with the two loops below, this shows that each fact lies in the pool matching
        // its isLowValue and that none is lost.
        EXPECT_EQ(pools.regular.size() + pools.low.size(), MathFact::allFacts(s.operation, s.level).size());
        for (const auto& f : pools.regular.facts()) EXPECT_FALSE(f.isLowValue());
        for (const auto& f : pools.low.facts()) EXPECT_TRUE(f.isLowValue());
        // The index must be the exact inverse of the fact list, since it leads from an excluded
        // fact back to its position.
        for (std::size_t i = 0; i < pools.regular.size(); ++i) EXPECT_EQ(pools.regular.indices().at(pools.regular.facts()[i]), i);
    }
    // Pools are numbered by operation first and level second, three levels to an operation: 0 is
    // easy addition, 2 difficult addition and 9 easy division.
    const auto& easyAddition = PracticeGenerator::pools()[0];
    EXPECT_EQ(easyAddition.regular.size(), 25u);  // 1..5 + 1..5
    EXPECT_EQ(easyAddition.low.size(), 11u);      // a 0 operand
    EXPECT_EQ(PracticeGenerator::pools()[2].low.size(), 0u);  // difficult addition
}

// Position shifting past excluded positions, the worked example's way round.
TEST(PracticeIssuing, ExcludedPositionsAreSortedAndCountedOnce) {
    const auto& pool = PracticeGenerator::pools()[0].regular;
    const std::vector<MathFact> of = {pool.facts()[5], pool.facts()[2], pool.facts()[5],
                                      fact(Op::addition, Level::easy, 0, 0) /* low: not in this pool */};
    // Ascending order and single entries matter for shifting: 4 moves past position 2 to become 5,
    // then past position 5 to become 6. A position listed twice would shift it once too often.
    EXPECT_EQ(pool.excludedPositions(of), (std::vector<std::size_t>{2, 5}));
}

// Seeds whose first draw below 100 is 14, 15: the low pool is taken below 15.
TEST(PracticeIssuing, DrawBelow100ChoosesTheLowPoolWithFifteenInAHundred) {
    // Tries seeds upwards from 1 until the first draw gives the wanted number, so the test depends
    // on no hand-picked seed.
    const auto seedDrawing = [](std::uint64_t wanted) {
        for (std::uint64_t seed = 1;; ++seed) {
            PracticeGenerator probe(seed);
            if (probe.draw(100) == wanted) return seed;
        }
    };
    // In a fresh generator all 11 low facts are free, so the draw below 100 is the first one that
    // issue makes.
    PracticeGenerator low(seedDrawing(14));
    EXPECT_TRUE(low.issue(Op::addition, Level::easy, kOne).fact().isLowValue());
    PracticeGenerator regular(seedDrawing(15));
    EXPECT_FALSE(regular.issue(Op::addition, Level::easy, kOne).fact().isLowValue());
}

TEST(PracticeIssuing, NoDrawBelow100WithoutAFreeLowFact) {
    // Difficult addition has no low facts at all.
    PracticeGenerator g(5);
    PracticeGenerator probe = g;
    // All 8100 facts are free, so k is the position itself. Were issue to draw below 100 first,
    // the fact, the ID and the state would all be expected to differ.
    const auto k = probe.draw(8100);
    const auto id = probe.makeProblemID();
    const auto attempt = g.issue(Op::addition, Level::difficult, kOne);
    EXPECT_EQ(attempt.fact(), PracticeGenerator::pools()[2].regular.facts()[k]);
    EXPECT_EQ(attempt.id(), id);
    EXPECT_EQ(g.randomState(), probe.randomState());

    // Easy division's five low facts (0 / 1 .. 0 / 5) all excluded: four pending reviews
    // and the previous problem.
    auto crafted = Crafted(9).issued(10, idNumber(1), fact(Op::division, Level::easy, 0, 5));
    for (std::int64_t d = 1; d <= 4; ++d) {
        // The dues run from 12 to 15 while the next issue is number 11, so the reviews exclude
        // their facts without any of them being due yet.
        crafted.review(idNumber(static_cast<std::uint32_t>(10 + d)), fact(Op::division, Level::easy, 0, d),
                       static_cast<std::uint64_t>(11 + d));
    }
    auto exhausted = crafted.build();
    PracticeGenerator regularOnly = exhausted;
    // The excluded facts are all low ones, so the 25 regular facts are free and k2 needs no
    // shifting.
    const auto k2 = regularOnly.draw(25);
    const auto id2 = regularOnly.makeProblemID();
    const auto a2 = exhausted.issue(Op::division, Level::easy, kOne);
    EXPECT_EQ(a2.fact(), PracticeGenerator::pools()[9].regular.facts()[k2]);
    EXPECT_EQ(a2.id(), id2);
    EXPECT_EQ(exhausted.randomState(), regularOnly.randomState());
}

TEST(PracticeIssuing, MissedFactComesBackAtItsDueIssueOnly) {
    PracticeGenerator g(2024);
    auto first = g.issue(Op::multiplication, Level::easy, kOne);
    first.submit(first.fact().answer() + 1);
    // A right answer after the wrong one does not undo the miss: the finished problem is still
    // scheduled below.
    first.submit(first.fact().answer());
    first.takeReward();
    ASSERT_TRUE(g.scheduleReview(first));
    ASSERT_EQ(g.reviews().size(), 1u);
    const auto pending = g.reviews()[0];
    EXPECT_EQ(pending.originID, first.id());
    EXPECT_EQ(pending.fact, first.fact());
    // The due lies 4 to 7 issues after the current count. With one problem issued that means 5 to
    // 8.
    EXPECT_GE(pending.due, 5u);
    EXPECT_LE(pending.due, 8u);
    EXPECT_TRUE(g.scheduledProblemIDs().contains(first.id()));
    EXPECT_FALSE(g.scheduleReview(first));  // once per problem

    // Covers the issues from the second up to the one just before the due; in all of them the
    // missed fact must stay away.
    for (std::uint64_t n = 2; n < pending.due; ++n) {
        const auto a = g.issue(Op::multiplication, Level::easy, kOne);
        EXPECT_NE(a.fact(), pending.fact) << "issue " << n;
        EXPECT_FALSE(g.lastWasReview());
        // This also replaces the previous fact, so from the next round on only the pending review
        // can be keeping the missed fact out.
        g.issue(Op::addition, Level::easy, kOne);  // other selections do not move the due
    }
    const auto before = g.randomState();
    const auto again = g.issue(Op::multiplication, Level::easy, kOne);
    EXPECT_EQ(again.fact(), pending.fact);
    EXPECT_NE(again.id(), first.id());
    EXPECT_TRUE(g.lastWasReview());
    EXPECT_EQ(g.randomState(), before + 2 * kGamma);  // only the problem ID's two steps
    EXPECT_TRUE(g.reviews().empty());
    // The review is used up, but its origin stays recorded, so the old attempt cannot be scheduled
    // again.
    EXPECT_TRUE(g.scheduledProblemIDs().contains(first.id()));
    EXPECT_EQ(g.counts().at(first.fact().selection()), pending.due);
}

TEST(PracticeIssuing, ConsecutiveDuesGiveConsecutiveReviews) {
    const auto a = fact(Op::subtraction, Level::easy, 7, 3);
    const auto b = fact(Op::subtraction, Level::easy, 9, 2);
    // With a count of 4, the reviews due at 5 and 6 fall on the next two issues, and the third is
    // an ordinary problem again.
    auto g = Crafted(3)
                 .issued(4, idNumber(1), fact(Op::subtraction, Level::easy, 8, 8))
                 .review(idNumber(2), a, 5)
                 .review(idNumber(3), b, 6)
                 .build();
    EXPECT_EQ(g.issue(Op::subtraction, Level::easy, kOne).fact(), a);
    EXPECT_TRUE(g.lastWasReview());
    EXPECT_EQ(g.issue(Op::subtraction, Level::easy, kOne).fact(), b);
    EXPECT_TRUE(g.lastWasReview());
    const auto fresh = g.issue(Op::subtraction, Level::easy, kOne);
    EXPECT_FALSE(g.lastWasReview());
    // The fact just reviewed is now the previous fact and is therefore excluded.
    EXPECT_NE(fresh.fact(), b);
}

// With a count of 20 the possible dues are 24 to 27. Numbers held by other reviews of the
// selection are left out, and the draw picks among the rest.
TEST(PracticeIssuing, ReviewDueAvoidsTakenIssueNumbers) {
    const auto current = fact(Op::division, Level::medium, 48, 8);
    const auto build = [&](std::vector<std::uint64_t> dues) {
        Crafted crafted(11);
        crafted.issued(20, idNumber(1), current);
        std::int64_t q = 6;
        for (const auto due : dues) {
            // Dividends of 42, 49, 56 and 63 over 7 give distinct valid facts, none of them equal
            // to the current 48 / 8, so only the dues are in conflict.
            crafted.review(idNumber(static_cast<std::uint32_t>(100 + due)), fact(Op::division, Level::medium, 7 * q, 7), due);
            ++q;
        }
        return crafted.build();
    };
    for (std::uint64_t seed = 0; seed < 8; ++seed) {
        auto g = build({24, 25});
        PracticeGenerator probe(seed);
        Json::Value coded = Json::encode(g);
        // Puts the seed into the stored form, which changes the random state while the count and
        // the reviews stay the same.
        coded["randomState"] = seed;
        g = Json::Reader(coded).as<PracticeGenerator>();
        EXPECT_TRUE(g.scheduleReview(missedAttempt(idNumber(1), current)));
        // 24 and 25 are taken, so a draw below 2 chooses between 26 and 27.
        EXPECT_EQ(g.reviews().back().due, 26 + probe.draw(2));
        EXPECT_EQ(g.randomState(), probe.randomState());
    }

    auto full = build({24, 25, 26, 27});
    const auto before = full;
    EXPECT_EQ(ruleErrorOf([&] { full.scheduleReview(missedAttempt(idNumber(1), current)); }), Kind::invalidGenerator);
    // The failure must leave no trace: no draw used up, and no ID recorded as scheduled.
    EXPECT_EQ(full, before);

    // A single free number still takes one draw.
    auto one = build({24, 25, 26});
    const auto state = one.randomState();
    EXPECT_TRUE(one.scheduleReview(missedAttempt(idNumber(1), current)));
    EXPECT_EQ(one.reviews().back().due, 27u);
    EXPECT_EQ(one.randomState(), state + kGamma);
}

TEST(PracticeIssuing, ScheduleReviewOnlyForTheCurrentMissedProblem) {
    PracticeGenerator g(31);
    auto right = g.issue(Op::addition, Level::medium, kOne);
    right.submit(right.fact().answer());
    auto missed = g.issue(Op::addition, Level::medium, kOne);
    const auto snapshot = g;

    // Right on the first try, or not answered: no review, even when not current.
    EXPECT_FALSE(g.scheduleReview(right));
    // A copy, so that missed itself can still be answered wrongly further down.
    auto unanswered = missed;
    EXPECT_FALSE(g.scheduleReview(unanswered));
    EXPECT_EQ(g, snapshot);

    // Answers are never negative, so -1 is wrong for whichever fact was drawn.
    missed.submit(-1);
    auto stale = missed;
    // Another issue in the same selection replaces its latest problem. The missed attempt now
    // names an ID the generator no longer holds as current.
    g.issue(Op::addition, Level::medium, kOne);
    EXPECT_EQ(ruleErrorOf([&] { g.scheduleReview(stale); }), Kind::unknownProblem);

    // The selection's latest ID with another fact is not the current problem either.
    const auto latest = g.issued().at(PracticeSelection{Op::addition, Level::medium});
    // The latest fact is random, so the substitute switches to 7 + 7 if 6 + 6 was the one drawn.
    const auto other = latest.fact == fact(Op::addition, Level::medium, 6, 6) ? fact(Op::addition, Level::medium, 7, 7)
                                                                               : fact(Op::addition, Level::medium, 6, 6);
    EXPECT_EQ(ruleErrorOf([&] { g.scheduleReview(missedAttempt(latest.id, other)); }), Kind::unknownProblem);

    // A fact with a pending review gets no second one, and the attempt's ID is not kept.
    const auto f = fact(Op::multiplication, Level::medium, 7, 8);
    auto pending = Crafted(4).issued(3, idNumber(1), f).review(idNumber(2), f, 9).build();
    const auto before = pending;
    // Returns false and does not throw, since the problem is the current one and was missed; only
    // the waiting review of the same fact stands in the way.
    EXPECT_FALSE(pending.scheduleReview(missedAttempt(idNumber(1), f)));
    EXPECT_EQ(pending, before);
}

TEST(PracticeIssuing, CountsNeverWrap) {
    const auto f = fact(Op::addition, Level::easy, 2, 2);
    auto top = Crafted(8).issued(kMax, idNumber(1), f).build();
    const auto before = top;
    // No issue number follows the largest count, so issue refuses before it changes anything.
    // Other selections keep their own counts and carry on.
    EXPECT_EQ(ruleErrorOf([&] { top.issue(Op::addition, Level::easy, kOne); }), Kind::counterOverflow);
    EXPECT_EQ(top, before);
    EXPECT_NO_THROW(top.issue(Op::addition, Level::medium, kOne));

    auto nearTop = Crafted(8).issued(kMax - 6, idNumber(1), f).build();
    // The farthest possible due, count + 7, must fit. From kMax - 6 it would pass the maximum by
    // one, so scheduling fails although the nearest due would still fit.
    EXPECT_EQ(ruleErrorOf([&] { nearTop.scheduleReview(missedAttempt(idNumber(1), f)); }), Kind::counterOverflow);
    auto lastRoom = Crafted(8).issued(kMax - 7, idNumber(1), f).build();
    EXPECT_TRUE(lastRoom.scheduleReview(missedAttempt(idNumber(1), f)));
    // From kMax - 7 the possible dues are kMax - 3 to kMax, so the whole window just fits.
    EXPECT_GE(lastRoom.reviews().back().due, kMax - 3);
}

TEST(PracticeIssuing, IsCurrentNeedsTheLatestProblemOverall) {
    PracticeGenerator g(99);
    const auto a = g.issue(Op::division, Level::easy, kOne);
    EXPECT_TRUE(g.isCurrent(a));
    g.issue(Op::subtraction, Level::easy, kOne);
    EXPECT_FALSE(g.isCurrent(a));  // still its selection's latest, but not the previous fact
    const auto b = g.issue(Op::division, Level::easy, kOne);
    // The new division problem could by chance carry the same fact as the old one; the differing
    // ID still tells them apart.
    EXPECT_FALSE(g.isCurrent(a));
    EXPECT_TRUE(g.isCurrent(b));
}

TEST(PracticeIssuing, PruningKeepsReferencedAndKeptIDs) {
    const auto f = fact(Op::addition, Level::easy, 2, 2);
    auto g = Crafted(1)
                 .issued(3, idNumber(1), f)
                 .review(idNumber(2), fact(Op::addition, Level::easy, 3, 3), 5)
                 .build();
    Json::Value coded = Json::encode(g);
    // The review has already scheduled ID 2. Adding these gives 1 for the latest issued problem, 2
    // for a pending review, and 3 and 4 to which nothing in the generator refers.
    for (const std::uint32_t n : {1u, 3u, 4u}) coded["scheduledProblemIDs"].push_back(Json::encode(idNumber(n)));
    g = Json::Reader(coded).as<PracticeGenerator>();

    std::set<Uuid> referenced{idNumber(9)};
    // Adds to the given set and does not replace it, so the 9 that was there before survives.
    g.collectReferencedProblemIDs(referenced);
    EXPECT_EQ(referenced, (std::set<Uuid>{idNumber(1), idNumber(2), idNumber(9)}));

    auto kept = g;
    const std::set<Uuid> keep{idNumber(4)};
    // The caller's set protects 4 in addition to what the generator refers to itself, so only 3 is
    // dropped.
    kept.pruneScheduledProblemIDs(keep);
    EXPECT_EQ(kept.scheduledProblemIDs(), (std::set<Uuid>{idNumber(1), idNumber(2), idNumber(4)}));
    g.pruneScheduledProblemIDs({});
    EXPECT_EQ(g.scheduledProblemIDs(), (std::set<Uuid>{idNumber(1), idNumber(2)}));
}

// A long run across every selection, a child missing every third problem: each issue is
// exactly what the slow prediction says, and every state reads back through the decoder.
TEST(PracticeIssuing, LongRunMatchesThePredictionAndKeepsTheInvariants) {
    for (const std::uint64_t seed : {std::uint64_t{0xDEADBEEF}, kMax}) {
        PracticeGenerator g(seed);
        // A separate random stream chooses selections and misses, so these choices use none of the
        // generator's own draws.
        std::uint64_t picker = seed ^ 0x1234;
        int reviews = 0;
        for (int i = 0; i < 1000; ++i) {
            const auto s = PracticeSelection::allCases()[splitMix64Next(picker) % 12];
            const auto expected = predict(g, s);
            auto attempt = g.issue(s.operation, s.level, kOne);
            ASSERT_EQ(attempt.fact(), expected.fact) << "seed " << seed << " issue " << i;
            ASSERT_EQ(attempt.id(), expected.id);
            ASSERT_EQ(g.randomState(), expected.stateAfter);
            ASSERT_EQ(g.lastWasReview(), expected.review);
            reviews += expected.review ? 1 : 0;
            if (splitMix64Next(picker) % 3 == 0) attempt.submit(attempt.fact().answer() + 1);
            attempt.submit(attempt.fact().answer());
            attempt.takeReward();
            // Called for every problem, missed or not; it returns false for those answered right
            // at the first try.
            g.scheduleReview(attempt);
            // Pruning in mid-run must not disturb the sequence: the predictions that follow have
            // to match all the same.
            if (i % 100 == 0) g.pruneScheduledProblemIDs({});
            if (i % 20 == 0) {
                ASSERT_EQ(testing::roundTrip(g), g);
            }
        }
        // Makes sure the run really went through the review path and did not match on ordinary
        // problems alone.
        EXPECT_GT(reviews, 50);
    }
}

// One seed, 200 problems over all twelve selections with misses, shown answers and
// reviews, frozen in testdata/. Set RACER_WRITE_GOLDEN=1 to write the file afresh.
TEST(PracticeIssuing, FrozenSequence) {
    PracticeGenerator g(0x5EEDF00DCAFEULL);
    PracticeStatistics statistics;
    std::ostringstream out;
    for (int i = 0; i < 200; ++i) {
        // Each selection is used for two problems in a row, and after every 24 the cycle moves on
        // by one. Problems 22 and 23 use index 11, while 24 and 25 use (12 + 1) % 12 = 1.
        const auto s = PracticeSelection::allCases()[static_cast<std::size_t>((i / 2 + i / 24) % 12)];
        const auto multiplier = EffortMultiplier::create(2 + i % 11);
        auto attempt = g.issue(s.operation, s.level, multiplier);
        const bool review = g.lastWasReview();
        // In each group of five, one problem gets a wrong answer and one has its answer shown; the
        // other three are solved directly.
        switch (i % 5) {
        case 1: attempt.submit(attempt.fact().answer() + 1); break;
        case 3: attempt.revealAnswer(); break;
        default: break;
        }
        // Recorded once here and again after the reward, so the frozen totals also cover recording
        // the same problem twice at different stages.
        statistics.record(attempt);
        attempt.submit(attempt.fact().answer());
        const auto reward = attempt.takeReward();
        statistics.record(attempt);
        const bool scheduled = g.scheduleReview(attempt);
        out << i << ' ' << Json::rawValue(s.operation) << ' ' << Json::rawValue(s.level) << ' ' << attempt.fact().lhs()
            << ' ' << attempt.fact().rhs() << ' ' << attempt.id().text() << (review ? " review" : " fresh")
            << (scheduled ? " scheduled" : "") << " points " << reward->reward.pointsUnits() << '\n';
    }
    // The closing generator and statistics lines catch a drift in the bookkeeping that the problem
    // lines do not show.
    out << "generator " << Json::encodeText(g) << '\n';
    out << "statistics " << Json::encodeText(statistics.total()) << '\n';
    const std::string produced = out.str();

    const std::string path = std::string(RACER_TEST_SOURCE_DIR) + "/testdata/practice_sequence.txt";
    if (const char* write = std::getenv("RACER_WRITE_GOLDEN"); write && std::string(write) == "1") {
        // The temporary stream closes at the end of this statement, so the read below sees the
        // complete file and compares against what was just written.
        std::ofstream(path) << produced;
    }
    std::ifstream file(path);
    // Stops with the path when the file cannot be opened, before an empty text is compared with
    // the whole sequence.
    ASSERT_TRUE(file) << path;
    std::stringstream stored;
    stored << file.rdbuf();
    EXPECT_EQ(produced, stored.str());
}

}  // namespace
}  // namespace RavuzUzov
