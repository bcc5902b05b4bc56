// Folding the history, upgrading older schemas and the identities of an imported racer.

#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"

namespace RacerStorage {
namespace {

using namespace ProfileTests;
using RavuzUzov::RaceOutcome;

using C = ProfileCommand;

// The whole error is compared, so a refusal for another reason, with a different message, does not
// pass.
void expectInvalid(const std::function<void()>& body, const std::string& message) {
    try {
        body();
        ADD_FAILURE() << "expected " << message;
    } catch (const StorageError& error) {
        EXPECT_EQ(error, StorageError::invalid(message));
    }
}

// `count` plain receipts, one second apart.
void addGoalReceipts(ProfileState& state, int count, int firstID = 0x1000) {
    // Times restart at the same second on every call, so a second batch can be older by time than
    // receipts already present. On a current-schema state that does not matter, since folding
    // follows receiptOrder.
    for (int i = 0; i < count; ++i) {
        addReceipt(state, uuid(firstID + i), C::SetSavingsGoal{"speed"}, "setSavingsGoal", 0, 0,
                   Timestamp{800'000'000.0 + i});
    }
}

TEST(HistoryFolding, KeepsTheNewest64ReceiptsBesidesVehiclePurchases) {
    auto state = freshState();
    // A purchase at the front never folds and does not count.
    state.economy.vehicles["speed"] = {};
    // The vehicle points to the receipt that bought it, so that receipt has to outlive the window
    // for the link to keep a target.
    state.acquisitionTransactions["speed"] = uuid(0x900);
    addReceipt(state, uuid(0x900), C::BuyVehicle{"speed"}, "buyVehicle");
    addGoalReceipts(state, 64);
    // Folding runs on a copy. The purchase plus 64 plain receipts makes 65 entries, and nothing is
    // over the limit yet.
    auto folded = state;
    EXPECT_TRUE(folded.recordHistory().empty());
    EXPECT_EQ(folded.transactions.size(), 65u);

    // This is the 65th plain receipt, so the oldest plain one, 0x1000, has to fold while the older
    // purchase stays in front.
    addGoalReceipts(state, 1, 0x2000);
    const auto receipts = state.recordHistory();
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0].commandID, uuid(0x1000));
    EXPECT_FALSE(state.transactions.contains(uuid(0x1000)));
    EXPECT_TRUE(state.transactions.contains(uuid(0x900)));
    EXPECT_EQ(state.history.receiptOrder.front(), uuid(0x900));
    EXPECT_EQ(state.history.foldedReceipts, 1);

    // An id listed without a receipt counts towards the window but stays, and folding
    // goes on to the next receipt.
    state.history.receiptOrder.insert(state.history.receiptOrder.begin() + 1, uuid(0x777));
    // The window now holds 0x777, 0x1001 to 0x103F, 0x2000 and 0x2001, which is 66 entries and two
    // too many. As 0x777 has no receipt to fold, the two that go are 0x1001 and 0x1002.
    addGoalReceipts(state, 1, 0x2001);
    const auto more = state.recordHistory();
    ASSERT_EQ(more.size(), 2u);
    EXPECT_EQ(more[0].commandID, uuid(0x1001));
    EXPECT_EQ(more[1].commandID, uuid(0x1002));
    EXPECT_EQ(state.history.receiptOrder[1], uuid(0x777));
}

TEST(HistoryFolding, ItemDeltasFoldIntoBoughtUsedAndReturned) {
    auto state = freshState();
    using Items = std::map<std::string, std::int64_t>;
    // The command decides which tally a delta joins: a purchase adds to bought, a race start to
    // used, and a settled race to returned. A positive delta alone would not tell a purchase from
    // a return.
    addReceipt(state, uuid(0x1), C::BuyItems{{{"nitro", 2}}}, "buyItems", -32, 0, Timestamp{1}, Items{{"nitro", 2}});
    addReceipt(state, uuid(0x2), C::StartRaceWithItems{uuid(0x50), "speed", 1, {"nitro"}}, "startRace", 0, -1600,
               Timestamp{2}, Items{{"nitro", -1}});
    addReceipt(state, uuid(0x3), C::SettleRace{uuid(0x50)}, "settleRace", 0, 0, Timestamp{3}, Items{{"nitro", 1}});
    addReceipt(state, uuid(0x4), C::BuyCosmetic{"paint-red"}, "buyCosmetic", -64);
    addReceipt(state, uuid(0x5), C::BuyShine{"speed", 1}, "buyShine", -80);
    // These 64 fill the window exactly, so the five receipts above are the ones that fold.
    addGoalReceipts(state, 64);
    const auto folded = state.recordHistory();
    EXPECT_EQ(folded.size(), 5u);
    // Traced for nitro: +2 bought, -1 at the start of the race and +1 back when it settles give 2,
    // 1 and 1.
    EXPECT_EQ(state.history.foldedItems.at("nitro"), (ItemTally{2, 1, 1}));
    EXPECT_EQ(state.history.foldedCosmetics, 1);
    EXPECT_EQ(state.history.foldedShine.at("speed"), 1);
    // The folded sums keep the sign of each receipt, so spending adds up to -176 points units
    // here.
    EXPECT_EQ(state.history.foldedPointsUnits, -32 - 64 - 80);
    EXPECT_EQ(state.history.foldedChargeUnits, -1600);
}

// Each setup adds one receipt that cannot be folded, and the 64 goal receipts added later push it
// out of the window, so recordHistory has to deal with it.
TEST(HistoryFolding, RefusalsLeaveTheStateAsItWas) {
    const struct {
        const char* label;
        std::function<void(ProfileState&)> setUp;
        const char* message;
    } cases[] = {
        {"delta 100",
         [](ProfileState& s) {
             addReceipt(s, uuid(1), C::BuyItems{}, "buyItems", 0, 0, Timestamp{0},
                        std::map<std::string, std::int64_t>{{"nitro", 100}});
         },
         "Invalid item receipt."},
        {"item tally at its limit",
         [](ProfileState& s) {
             // The tally already stands at its limit, so folding a single further item must be
             // refused.
             s.history.foldedItems["nitro"] = ItemTally{ProfileState::tallyLimit, 0, 0};
             addReceipt(s, uuid(1), C::BuyItems{}, "buyItems", 0, 0, Timestamp{0},
                        std::map<std::string, std::int64_t>{{"nitro", 1}});
         },
         "Item tally overflow."},
        {"points past the range",
         [](ProfileState& s) {
             // Adding 1 to INT64_MAX would overflow a signed integer, which is undefined in C++,
             // so the range has to be checked before the sum is made.
             s.history.foldedPointsUnits = INT64_MAX;
             addReceipt(s, uuid(1), C::SetSavingsGoal{}, "setSavingsGoal", 1);
         },
         "Balance overflow."},
    };
    for (const auto& c : cases) {
        auto state = freshState();
        c.setUp(state);
        addGoalReceipts(state, 64);
        // Comparing with this snapshot shows that a refusal is all or nothing: no tally, order or
        // receipt may have changed when the error is thrown.
        const auto before = state;
        expectInvalid([&] { state.recordHistory(); }, c.message);
        EXPECT_EQ(state, before) << c.label;
    }
    auto old = freshState();
    // Schema 2 keeps no history to fold into, so such a state has to be upgraded first.
    old.schemaVersion = 2;
    EXPECT_THROW(old.recordHistory(), StorageError);
}

TEST(HistoryFolding, KeepsTwelveSettledRacesAndNeverTheActiveOne) {
    auto state = freshState();
    // Thirteen wins are one more than the twelve settled races that are kept, so exactly one
    // folds.
    const auto wins = seedsWith(RaceOutcome::playerWin, 13);
    ASSERT_EQ(wins.size(), 13u);
    // The active race is the oldest in the order and never folds.
    const auto activeID = uuid(0x400);
    state.races[activeID] = savedRace(activeID, 5);
    state.history.raceOrder.push_back(activeID);
    state.activeRaceID = activeID;
    for (int i = 0; i < 13; ++i) addSettledRace(state, uuid(0x500 + i), wins[static_cast<std::size_t>(i)]);

    // Copied before folding, so both schemas start from the same races and trophies and differ
    // only in the version.
    auto schema3 = state;
    schema3.schemaVersion = 3;
    state.recordHistory();
    EXPECT_TRUE(state.races.contains(activeID));
    EXPECT_FALSE(state.races.contains(uuid(0x500)));
    // Twelve settled races and the active one remain. The active race stands outside the limit of
    // twelve.
    EXPECT_EQ(state.races.size(), 13u);
    // The race that folded was a win on harbour, so it lives on as one win in that course's tally.
    EXPECT_EQ(state.history.foldedRaces.at("harbour"), (RaceTally{1, 0, 0}));
    EXPECT_EQ(state.history.raceOrder.front(), activeID);
    // Schema 4 drops the folded race's trophy; schema 3 keeps it.
    EXPECT_FALSE(state.trophies.contains("race:" + uuid(0x500).text()));
    schema3.recordHistory();
    EXPECT_TRUE(schema3.trophies.contains("race:" + uuid(0x500).text()));
}

TEST(HistoryFolding, ProblemsFoldOnceNothingRefersToThem) {
    using RavuzUzov::EffortLevel;
    using RavuzUzov::MathOperation;
    auto state = freshState();
    // Issues a problem, answers it and stores it in the state. Without firstTry a wrong answer,
    // one too high, goes in before the right one, which makes it a correction that earns a quarter
    // as much.
    auto issue = [&](bool firstTry) {
        auto attempt = state.generator.issue(MathOperation::addition, EffortLevel::easy, state.settings.multiplier);
        if (!firstTry) attempt.submit(attempt.fact().answer() + 1);
        attempt.submit(attempt.fact().answer());
        attempt.takeReward();
        state.problems[attempt.id()] = attempt;
        return attempt;
    };
    const auto first = issue(true);
    const auto corrected = issue(false);
    const auto named = issue(true);
    const auto current = issue(true);
    // A receipt that names a problem keeps it, and so does being the current problem. The other
    // two have neither, so they fold.
    addReceipt(state, uuid(0x1), C::SubmitAnswer{named.id(), 1}, "reward");
    state.currentProblemID = current.id();
    state.recordHistory();
    EXPECT_FALSE(state.problems.contains(first.id()));
    EXPECT_FALSE(state.problems.contains(corrected.id()));
    EXPECT_TRUE(state.problems.contains(named.id()));
    EXPECT_TRUE(state.problems.contains(current.id()));
    EXPECT_EQ(state.history.foldedProblems, 2);
    // 6 quarter units x 1 x (4 first try + 1 correction) x 10.
    EXPECT_EQ(state.history.foldedLifetimePointsUnits, 6 * 4 * 10 + 6 * 1 * 10);

    // Folding the last receipt that names a problem folds the problem too.
    addGoalReceipts(state, 64);
    state.recordHistory();
    EXPECT_FALSE(state.problems.contains(named.id()));
}

TEST(HistoryFolding, TheGeneratorForgetsReviewedProblemsThatFolded) {
    using RavuzUzov::EffortLevel;
    using RavuzUzov::MathOperation;
    auto state = freshState();
    // A missed problem of addition easy, its review scheduled as the reducer does.
    auto missed = [&] {
        auto attempt = state.generator.issue(MathOperation::addition, EffortLevel::easy, state.settings.multiplier);
        attempt.submit(attempt.fact().answer() + 1);
        attempt.submit(attempt.fact().answer());
        attempt.takeReward();
        EXPECT_TRUE(state.generator.scheduleReview(attempt));
        state.problems[attempt.id()] = attempt;
        return attempt;
    };
    // Both problems start out alike. Only the receipt added below for the second one decides which
    // of them folds.
    const auto folded = missed();
    const auto named = missed();
    // Issue until both reviews have been given: no review refers to either problem now.
    while (!state.generator.reviews().empty()) {
        state.generator.issue(MathOperation::addition, EffortLevel::easy, state.settings.multiplier);
    }
    // Issued after the loop, because the loop would otherwise have used up its review as well.
    const auto waiting = missed();  // its review is still pending
    state.currentProblemID = waiting.id();
    addReceipt(state, uuid(0x1), C::SubmitAnswer{named.id(), 1}, "reward");
    // Makes sure the generator still knows the problem before folding, so that its absence
    // afterwards is the work of recordHistory.
    ASSERT_TRUE(state.generator.scheduledProblemIDs().contains(folded.id()));

    state.recordHistory();
    EXPECT_FALSE(state.problems.contains(folded.id()));
    EXPECT_TRUE(state.problems.contains(named.id()));
    // Kept: a problem the state still holds and the origin of a pending review.
    EXPECT_EQ(state.generator.scheduledProblemIDs(), (std::set<Uuid>{named.id(), waiting.id()}));
}

TEST(ImportedCopy, DerivesReceiptIDsFromTheNewProfileID) {
    auto state = freshState();
    state.economy.vehicles["speed"] = {};
    state.acquisitionTransactions["speed"] = uuid(0x900);
    addReceipt(state, uuid(0x900), C::BuyVehicle{"speed"}, "buyVehicle");
    addGoalReceipts(state, 3);
    ASSERT_NO_THROW(state.validate());

    const auto a = state.importedCopy(uuid(0xA));
    // The same new profile id gives the same copy, so importing twice does not create two sets of
    // receipt ids.
    EXPECT_EQ(a, state.importedCopy(uuid(0xA)));
    EXPECT_EQ(a.id, uuid(0xA));
    // The new id is computed from a fixed tag, the new profile id and the old receipt id, in that
    // order. Changing any of the three would give later imports different ids.
    const auto derived = stableUUID({"racer-file-import-v1", uuid(0xA).text(), uuid(0x900).text()});
    // The id appears in the vehicle's link, the receipt order, the transactions key and the
    // receipt itself. All four must change together or the references break, while the revision id
    // stays as it was.
    EXPECT_EQ(a.acquisitionTransactions.at("speed"), derived);
    EXPECT_EQ(a.history.receiptOrder.front(), derived);
    EXPECT_EQ(a.transactions.at(derived).commandID, derived);
    EXPECT_EQ(a.transactions.at(derived).revisionID, state.transactions.at(uuid(0x900)).revisionID);
    EXPECT_NO_THROW(a.validate());

    const auto b = state.importedCopy(uuid(0xB));
    // Copies made for different profiles share no receipt id, even though they come from the same
    // state.
    for (const auto& [id, receipt] : a.transactions) EXPECT_FALSE(b.transactions.contains(id));

    // With no receipts there is nothing to derive, so the import equals a plain copy under the new
    // id.
    const auto empty = freshState().importedCopy(uuid(0xC));
    EXPECT_EQ(empty, freshState().copy(uuid(0xC)));
}

// A schema-2 state built the way an older build kept it: no history, receipts and races
// in no order of their own.
ProfileState schemaTwoState(int receipts) {
    auto state = freshState();
    state.schemaVersion = 2;
    state.history = ProfileHistory{};
    // Added newest first, so the upgrade has to sort them by time.
    for (int i = receipts - 1; i >= 0; --i) {
        addReceipt(state, uuid(0x1000 + i), C::SetSavingsGoal{"speed"}, "setSavingsGoal", 0, 0,
                   Timestamp{800'000'000.0 + i});
    }
    return state;
}

// Of 70 receipts the newest 64 stay, so the six oldest, 0x1000 to 0x1005, are returned as folded,
// oldest first, and 0x1006 becomes the front of the order.
TEST(SchemaUpgrade, TwoToFourFoldsTheOldestReceiptsByTime) {
    const auto state = schemaTwoState(70);
    ASSERT_NO_THROW(state.validate());
    const auto upgrade = state.upgradedToCurrentSchema();
    EXPECT_EQ(upgrade.state.schemaVersion, 4);
    EXPECT_EQ(upgrade.state.transactions.size(), 64u);
    ASSERT_EQ(upgrade.foldedReceipts.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(upgrade.foldedReceipts[static_cast<std::size_t>(i)].commandID, uuid(0x1000 + i));
    EXPECT_EQ(upgrade.state.history.receiptOrder.front(), uuid(0x1006));
    EXPECT_EQ(upgrade.state.history.foldedReceipts, 6);

    // Upgrading a current state changes nothing and folds nothing, so it can be called again
    // without harm.
    const auto current = upgrade.state.upgradedToCurrentSchema();
    EXPECT_EQ(current.state, upgrade.state);
    EXPECT_TRUE(current.foldedReceipts.empty());
}

TEST(SchemaUpgrade, EqualTimesAreOrderedByTheUUIDText) {
    auto state = freshState();
    state.schemaVersion = 2;
    state.history = ProfileHistory{};
    // The ids go in as B, A, C with one shared time, so neither insertion order nor time can give
    // the expected A, B, C.
    for (const int id : {0xB, 0xA, 0xC}) {
        addReceipt(state, uuid(id), C::SetSavingsGoal{}, "setSavingsGoal", 0, 0, Timestamp{5});
    }
    // Runs the first step alone and stops at schema 3, before the step to schema 4.
    const auto upgraded = state.upgradedFromSchema2();
    EXPECT_EQ(upgraded.state.schemaVersion, 3);
    EXPECT_EQ(upgraded.state.history.receiptOrder, (std::vector<Uuid>{uuid(0xA), uuid(0xB), uuid(0xC)}));
}

TEST(SchemaUpgrade, ThreeToFourKeepsTrophiesRecordAndCourseWins) {
    auto state = freshState();
    state.schemaVersion = 3;
    const auto wins = seedsWith(RaceOutcome::playerWin, 15);
    const auto losses = seedsWith(RaceOutcome::rivalWin, 5);
    ASSERT_EQ(wins.size(), 15u);
    ASSERT_EQ(losses.size(), 5u);
    // Fifteen wins and five losses: every fourth race is lost.
    std::size_t won = 0;
    // Each counter is the next unused seed of its list. Only the chosen branch of the conditional
    // runs, so only that counter moves on. Races 3, 7, 11, 15 and 19 are lost.
    std::size_t lost = 0;
    for (int i = 0; i < 20; ++i) {
        const auto seed = i % 4 == 3 ? losses.at(lost++) : wins.at(won++);
        addSettledRace(state, uuid(0x500 + i), seed, Timestamp{800'000'000.0 + 100 * i});
    }
    ASSERT_NO_THROW(state.validate());

    const auto upgrade = state.upgradedToCurrentSchema();
    const auto& next = upgrade.state;
    // The eight oldest races fold, six wins and two losses. The totals compared next have to count
    // folded and kept races together to stay equal to those before the upgrade.
    EXPECT_EQ(next.races.size(), 12u);
    EXPECT_EQ(next.raceRecord(), state.raceRecord());
    EXPECT_EQ(next.courseWins(), state.courseWins());
    EXPECT_EQ(next.cupCounts(), state.cupCounts());
    // Race trophies of the folded races are gone; their wins stay in the folded tallies.
    EXPECT_FALSE(next.trophies.contains("race:" + uuid(0x500).text()));
    EXPECT_TRUE(next.trophies.contains("tier:1"));

    auto broken = state;
    // Version 1 lies below the oldest schema that can be upgraded and version 5 above the current
    // one. The newer version must give the specific unsupported-schema error.
    broken.schemaVersion = 1;
    EXPECT_THROW(broken.upgradedToCurrentSchema(), StorageError);
    broken.schemaVersion = 5;
    try {
        broken.upgradedToCurrentSchema();
        ADD_FAILURE();
    } catch (const StorageError& error) {
        EXPECT_EQ(error, StorageError::unsupportedSchema());
    }
}

TEST(SchemaUpgrade, HandWrittenSchemaThreeStateUpgrades) {
    // The fixture's trophies match its folded wins per course, so it upgrades whole.
    auto state = StorageCodec::decode<ProfileState>(testdata("schema3_state.json"));
    // The tallies add up to two wins and one loss, so completedWins is set to 2 to agree with
    // them. The expected record and course wins at the end are these same sums.
    state.history.foldedRaces = {{"harbour", {1, 1, 0}}, {"dunes", {1, 0, 0}}};
    state.completedWins = 2;
    state.history.raceOrder.clear();
    state.history.foldedPointsUnits = 0;
    state.history.foldedChargeUnits = 0;
    state.history.foldedLifetimePointsUnits = 0;
    // The edited fixture has to be valid before the upgrade, so a later failure points to the
    // upgrade and not to the edits.
    ASSERT_NO_THROW(state.validate());
    const auto upgraded = state.upgradedToCurrentSchema().state;
    // The race trophies of folded races go; the tier trophy stays.
    ASSERT_EQ(upgraded.trophies.size(), 1u);
    EXPECT_TRUE(upgraded.trophies.contains("tier:1"));
    // Cup counts survive although the race trophies are removed, since the folded wins per course
    // still carry them.
    EXPECT_EQ(upgraded.cupCounts(), state.cupCounts());
    EXPECT_EQ(upgraded.totalCourseWins(), 2);
    EXPECT_EQ(upgraded.raceRecord(), (RaceRecord{2, 1, 0}));
}

}  // namespace
}  // namespace RacerStorage
