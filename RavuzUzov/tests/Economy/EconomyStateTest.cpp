/*
 * Checks which states and receipts count as valid, how a repeated receipt is recognised, how the
 * ledger keeps its index in step, and how a state is written to and read from JSON. Storing and
 * decoding accept values that break the rules; validate() reports them later, so many tests first
 * put a bad value in place and then ask for the error. Validation stops at the first fault, going
 * from balances to vehicles to receipts, and the expected errors depend on that order. The tables
 * share one pattern: errorOf turns a thrown rule error into an optional, and nullopt means the
 * value is valid.
 */
#include "RavuzUzov/Economy/EconomyState.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "EconomyTestSupport.h"

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {
namespace {

using namespace EconomyTest;
using Kind = EconomyReceipt::Kind;
using Items = EconomyReceipt::Items;

// One error stands for several faults: a negative amount, a lifetime total below the available
// one, a charge above 6400, or more than twelve vehicles.
const GameRuleError balancesError = GameRuleError::invalid("Invalid economy balances or ownership count.");

// Gives the first count known vehicles with default levels. Beyond twelve it adds a single
// "extra", so 13 gives 13 entries, but 20 would as well.
std::map<std::string, UpgradeLevels> ownedVehicles(std::size_t count) {
    static const char* const ids[] = {"balanced", "speed", "handling", "rugged",
                                      "pro-balanced", "pro-speed", "pro-handling", "pro-rugged",
                                      "legend-balanced", "legend-speed", "legend-handling", "legend-rugged"};
    std::map<std::string, UpgradeLevels> vehicles;
    for (std::size_t i = 0; i < count && i < std::size(ids); ++i) vehicles[ids[i]] = {};
    // The ID "extra" is not a known vehicle. A case with 13 therefore breaks two rules, and the
    // balances error shows that the count is checked before the IDs.
    if (count > std::size(ids)) vehicles["extra"] = {};
    return vehicles;
}

TEST(EconomyState, ConstructorValidates) {
    // Each row is a set of constructor arguments and the error they must raise, with nullopt for a
    // state that can be built.
    const struct {
        const char* name;
        std::int64_t available, lifetime, charge;
        std::map<std::string, UpgradeLevels> vehicles;
        std::optional<GameRuleError> error;
    } cases[] = {
        {"all zero", 0, 0, 0, {}, std::nullopt},
        {"full meter, twelve vehicles", 5, 5, 6400, ownedVehicles(12), std::nullopt},
        {"largest balances", INT64_MAX, INT64_MAX, 0, {}, std::nullopt},
        {"lifetime below available", 10, 9, 0, {}, balancesError},
        {"negative available", -1, 0, 0, {}, balancesError},
        {"negative charge", 0, 0, -1, {}, balancesError},
        {"charge 6401", 0, 0, 6401, {}, balancesError},
        {"13 vehicles (the count fails first)", 0, 0, 0, ownedVehicles(13), balancesError},
        {"pro-speed owned", 0, 0, 0, {{"pro-speed", {}}}, std::nullopt},
        {"unknown vehicle", 0, 0, 0, {{"turbo-speed", {}}}, GameRuleError::invalid("Invalid owned vehicle ID.")},
        {"level 6", 0, 0, 0, {{"speed", {0, 0, 6, 0}}},
         GameRuleError::invalid("Upgrade levels must be 0 through 5.")},
    };
    // The limits are tried from both sides, such as charge 6400 against 6401 and twelve vehicles
    // against thirteen. The object is built and dropped inside the lambda, as only the
    // constructor's refusal matters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = errorOf([&] { EconomyState(c.available, c.lifetime, c.charge, c.vehicles); });
        EXPECT_EQ(error, c.error);
    }
    // Compares the constructor with the state() helper, so that tests built on the helper also
    // speak for constructed states. A new state starts without receipts.
    const EconomyState made(7, 9, 100, {{"speed", {1, 0, 0, 0}}});
    EXPECT_EQ(made, state(7, 9, 100, {{"speed", {1, 0, 0, 0}}}));
    EXPECT_TRUE(made.receipts.empty());
}

TEST(EconomyState, ValidationReachesReceipts) {
    // Starts valid and then gains one fault at a time, each belonging to an earlier check than the
    // one before. Every new error must hide the last, which fixes the order of the checks.
    EconomyState s = state(0, 0, 0, {{"speed", {}}});
    s.receipts.set(uuid(1), EconomyReceipt{Kind::reward, "x", 2, 1, std::nullopt});
    EXPECT_NO_THROW(s.validate());
    // A reward's points must be twice its charge, and 2 for 2 is not. set() takes the receipt all
    // the same; only validate() objects.
    s.receipts.set(uuid(2), EconomyReceipt{Kind::reward, "x", 2, 2, std::nullopt});
    EXPECT_EQ(errorOf([&] { s.validate(); }), GameRuleError::invalid("Invalid reward receipt."));
    // Balances are checked before vehicles, vehicles before receipts.
    s.vehicles["turbo"] = {};
    EXPECT_EQ(errorOf([&] { s.validate(); }), GameRuleError::invalid("Invalid owned vehicle ID."));
    s.chargeUnits = -5;
    EXPECT_EQ(errorOf([&] { s.validate(); }), balancesError);
}

TEST(EconomyReceipt, ReceiptRule) {
    // The errors follow the order in which a receipt is checked: first the related ID and negative
    // amounts, then the items, then the rule of its kind. A race with -1 points thus gives this
    // general error, while one with 1 point gives the race error.
    const auto economy = GameRuleError::invalid("Invalid economy receipt.");
    const auto itemsError = GameRuleError::invalid("Invalid receipt items.");
    const auto reward = GameRuleError::invalid("Invalid reward receipt.");
    const auto purchase = GameRuleError::invalid("Invalid purchase receipt.");
    const auto race = GameRuleError::invalid("Invalid race receipt.");
    const auto item = GameRuleError::invalid("Invalid item receipt.");
    const auto itemReturn = GameRuleError::invalid("Invalid item return receipt.");
    // Keys "i0" to "i16", one more than allowed. Removing one gives the largest valid basket, so
    // the two rows differ in a single entry.
    Items seventeen;
    for (int i = 0; i < 17; ++i) seventeen["i" + std::to_string(i)] = 1;
    Items sixteen = seventeen;
    sixteen.erase("i0");
    // Shows that the limit of 200 counts characters as a reader sees them: this text has 200 of
    // those but 400 code points and 600 bytes. A length taken from size() would refuse it.
    const std::string accented200 = [] {
        std::string s;
        for (int i = 0; i < 200; ++i) s += "e\xCC\x81";  // e + combining acute: one character, three bytes
        return s;
    }();

    // A row sets every field of a receipt, and for most limits one row sits on the limit and one
    // just past it: 1920/960 passes while 1922/961 fails, and an item ID of 80 passes while 81
    // fails.
    const struct {
        const char* name;
        EconomyReceipt receipt;
        std::optional<GameRuleError> error;
    } cases[] = {
        {"largest reward", {Kind::reward, "p", 1920, 960, std::nullopt}, std::nullopt},
        {"smallest reward", {Kind::reward, "p", 2, 1, std::nullopt}, std::nullopt},
        {"reward 1920/959", {Kind::reward, "p", 1920, 959, std::nullopt}, reward},
        {"reward 1922/961", {Kind::reward, "p", 1922, 961, std::nullopt}, reward},
        {"reward with items", {Kind::reward, "p", 2, 1, Items{{"a", 1}}}, reward},
        {"related ID empty", {Kind::reward, "", 2, 1, std::nullopt}, economy},
        {"related ID 200 characters", {Kind::cosmetic, std::string(200, 'c'), 1, 0, std::nullopt}, std::nullopt},
        {"related ID 201 characters", {Kind::cosmetic, std::string(201, 'c'), 1, 0, std::nullopt}, economy},
        {"200 characters in 600 bytes", {Kind::cosmetic, accented200, 1, 0, std::nullopt}, std::nullopt},
        {"201 characters in 603 bytes", {Kind::cosmetic, accented200 + "e\xCC\x81", 1, 0, std::nullopt}, economy},
        {"related ID not UTF-8", {Kind::cosmetic, "a\xFF", 1, 0, std::nullopt}, economy},
        {"negative points", {Kind::race, "speed", -1, 1600, std::nullopt}, economy},
        {"negative charge", {Kind::vehicle, "speed", 5, -1, std::nullopt}, economy},
        {"purchase", {Kind::upgrade, "speed:speed:1", 16, 0, std::nullopt}, std::nullopt},
        {"purchase of nothing", {Kind::vehicle, "speed", 0, 0, std::nullopt}, purchase},
        {"purchase with charge", {Kind::shine, "speed:1", 16, 1, std::nullopt}, purchase},
        {"purchase with items", {Kind::cosmetic, "hat", 16, 0, Items{{"a", 1}}}, purchase},
        {"race with items", {Kind::race, "speed", 0, 1600, Items{{"booster", 2}}}, std::nullopt},
        {"tie refund at 6400", {Kind::tieRefund, "R", 0, 6400, std::nullopt}, std::nullopt},
        {"race at 3200", {Kind::race, "speed", 0, 3200, std::nullopt}, race},
        {"race with points", {Kind::race, "speed", 1, 1600, std::nullopt}, race},
        {"item purchase", {Kind::item, "a:1", 16, 0, Items{{"a", 1}}}, std::nullopt},
        {"item purchase without items", {Kind::item, "a:1", 16, 0, std::nullopt}, item},
        {"item purchase of nothing", {Kind::item, "a:1", 0, 0, Items{{"a", 1}}}, item},
        {"item return", {Kind::itemReturn, "R", 0, 0, Items{{"a", 99}}}, std::nullopt},
        {"item return without items", {Kind::itemReturn, "R", 0, 0, std::nullopt}, itemReturn},
        {"item return count 0 (items checked first)", {Kind::itemReturn, "R", 0, 0, Items{{"a", 0}}}, itemsError},
        {"empty items", {Kind::itemReturn, "R", 0, 0, Items{}}, itemsError},
        {"16 entries", {Kind::race, "speed", 0, 1600, sixteen}, std::nullopt},
        {"17 entries", {Kind::race, "speed", 0, 1600, seventeen}, itemsError},
        {"count 100", {Kind::race, "speed", 0, 1600, Items{{"a", 100}}}, itemsError},
        {"empty item ID", {Kind::race, "speed", 0, 1600, Items{{"", 1}}}, itemsError},
        {"item ID with a space", {Kind::race, "speed", 0, 1600, Items{{"a b", 1}}}, itemsError},
        {"item ID of 80", {Kind::race, "speed", 0, 1600, Items{{std::string(80, 'a'), 1}}}, std::nullopt},
        {"item ID of 81", {Kind::race, "speed", 0, 1600, Items{{std::string(81, 'a'), 1}}}, itemsError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Validates the receipt by itself, without a state or ledger around it, so nothing but its
        // own fields can decide the result.
        EXPECT_EQ(errorOf([&] { c.receipt.validate(); }), c.error);
    }
}

TEST(EconomyReceipt, RaceEquivalence) {
    const EconomyReceipt stored{Kind::race, "speed", 0, 1600, Items{{"booster", 1}}};
    // Copies the stored receipt and applies one change, so each check below differs from it in a
    // single field. Inside this test the name hides any helper called with.
    auto with = [&](auto change) {
        EconomyReceipt r = stored;
        change(r);
        return r;
    };
    EXPECT_TRUE(stored.isEquivalentRaceReceipt(stored));
    // The charge may differ because a repeated race can arrive after the meter size has changed.
    // Both amounts must be real meter sizes, which is why 3200 is refused on the next line.
    EXPECT_TRUE(stored.isEquivalentRaceReceipt(with([](auto& r) { r.charge = 6400; })));
    EXPECT_FALSE(stored.isEquivalentRaceReceipt(with([](auto& r) { r.charge = 3200; })));
    EXPECT_FALSE(stored.isEquivalentRaceReceipt(with([](auto& r) { r.relatedID = "rugged"; })));
    EXPECT_FALSE(stored.isEquivalentRaceReceipt(with([](auto& r) { r.items.reset(); })));
    EXPECT_FALSE(stored.isEquivalentRaceReceipt(with([](auto& r) { r.kind = Kind::tieRefund; })));
    const EconomyReceipt refund{Kind::tieRefund, "R", 0, 6400, std::nullopt};
    // Tie refunds have the same freedom, here in the other direction, from 6400 to 1600.
    EXPECT_TRUE(refund.isEquivalentRaceReceipt({Kind::tieRefund, "R", 0, 1600, std::nullopt}));
    // Other kinds are never race-equivalent, whatever their charge.
    const EconomyReceipt vehicle{Kind::vehicle, "speed", 16, 0, std::nullopt};
    // Not even equal to itself in this sense. Replays of the other kinds have to be recognised by
    // plain equality, so this method alone cannot serve as the replay test.
    EXPECT_FALSE(vehicle.isEquivalentRaceReceipt(vehicle));
}

// The question has three answers: false when the key is free, true when it holds the same or an
// equivalent receipt, and an error when it holds something else.
TEST(EconomyState, ReplayRule) {
    EconomyState s = state(0, 0, 0);
    const EconomyReceipt race{Kind::race, "speed", 0, 1600, std::nullopt};
    s.receipts.set(uuid(1), race);
    // An identical receipt under another key does not count. The key decides, and the content is
    // compared only once the key is found.
    EXPECT_FALSE(s.isRecorded(race, uuid(2)));
    EXPECT_TRUE(s.isRecorded(race, uuid(1)));
    EXPECT_TRUE(s.isRecorded({Kind::race, "speed", 0, 6400, std::nullopt}, uuid(1)));
    // The result is cast away because only the thrown error is of interest. Related ID and kind
    // each have to match, so the two calls change one of them at a time in turn.
    EXPECT_EQ(errorOf([&] { (void)s.isRecorded({Kind::race, "rugged", 0, 1600, std::nullopt}, uuid(1)); }),
              GameRuleError::reusedTransactionID());
    EXPECT_EQ(errorOf([&] { (void)s.isRecorded({Kind::vehicle, "speed", 16, 0, std::nullopt}, uuid(1)); }),
              GameRuleError::reusedTransactionID());
}

// The ledger's index and its note of broken receipts follow every change, so the rules
// that read them answer as a walk over all receipts would.
TEST(EconomyLedger, IndexAndBrokenReceiptsFollowEveryChange) {
    EconomyLedger ledger;
    const EconomyReceipt cosmetic{Kind::cosmetic, "paint-cherry", 16, 0, std::nullopt};
    const EconomyReceipt broken{Kind::reward, "x", 2, 2, std::nullopt};
    const auto invalidReward = GameRuleError::invalid("Invalid reward receipt.");
    const auto invalidReceipt = GameRuleError::invalid("Invalid economy receipt.");

    ledger.set(uuid(1), cosmetic);
    ledger.set(uuid(2), cosmetic);  // the same purchase under two keys
    EXPECT_TRUE(ledger.holds(Kind::cosmetic, "paint-cherry"));
    EXPECT_FALSE(ledger.holds(Kind::shine, "paint-cherry"));
    // One of two equal purchases goes and the other must still be found. The index therefore has
    // to count receipts for each kind and related ID; a plain set entry would be lost here.
    ledger.erase(uuid(1));
    EXPECT_TRUE(ledger.holds(Kind::cosmetic, "paint-cherry"));
    ledger.set(uuid(2), broken);  // replaced: neither the cosmetic nor its count is left
    EXPECT_FALSE(ledger.holds(Kind::cosmetic, "paint-cherry"));
    EXPECT_TRUE(ledger.holds(Kind::reward, "x"));
    // The replaced receipt is noted as broken as soon as it is set, but the error waits until
    // validate() is called.
    EXPECT_EQ(errorOf([&] { ledger.validate(); }), invalidReward);

    // The first broken receipt in key order is the one reported.
    ledger.set(uuid(1), EconomyReceipt{Kind::reward, "", 2, 1, std::nullopt});
    EXPECT_EQ(errorOf([&] { ledger.validate(); }), invalidReceipt);
    // Replacing the first broken receipt with a valid one must clear its note, after which uuid(2)
    // is the first again.
    ledger.set(uuid(1), EconomyReceipt{Kind::reward, "y", 2, 1, std::nullopt});
    EXPECT_EQ(errorOf([&] { ledger.validate(); }), invalidReward);
    // insert() differs from set() in that it leaves an occupied key alone and returns false.
    EXPECT_FALSE(ledger.insert(uuid(2), cosmetic));  // taken: nothing changes
    EXPECT_EQ(ledger.at(uuid(2)), broken);
    // Dropping uuid(2) must remove its index entry and its broken note along with the receipt, as
    // the next two checks show.
    ledger.keepOnly({uuid(1)});
    EXPECT_NO_THROW(ledger.validate());
    EXPECT_FALSE(ledger.holds(Kind::reward, "x"));

    // Built from a decoded map, the ledger knows the same.
    const EconomyLedger decoded(EconomyLedger::Map{{uuid(3), broken}, {uuid(4), cosmetic}});
    EXPECT_TRUE(decoded.holds(Kind::cosmetic, "paint-cherry"));
    EXPECT_EQ(errorOf([&] { decoded.validate(); }), invalidReward);
    // Works on a copy, so the index and notes must be copied with the receipts. clear() then has
    // to empty all of them: a note left behind would make an empty ledger invalid.
    EconomyLedger cleared = decoded;
    cleared.clear();
    EXPECT_NO_THROW(cleared.validate());
    EXPECT_FALSE(cleared.holds(Kind::cosmetic, "paint-cherry"));
}

TEST(EconomyReceipt, BasketText) {
    // The text does not depend on the order in which items were given. It becomes the related ID
    // of an item purchase, so two requests for the same basket compare equal.
    EXPECT_EQ(EconomyReceipt::itemsText({{"grip", 1}, {"booster", 2}}), "booster:2,grip:1");
    EXPECT_EQ(EconomyReceipt::itemsText({}), "");
    // Byte order: upper case sorts before lower case, "." and "-" before letters.
    EXPECT_EQ(EconomyReceipt::itemsText({{"b", 10}, {"B", 1}, {"a.b", 3}, {"a-b", 4}}), "B:1,a-b:4,a.b:3,b:10");
}

TEST(EconomyState, PruningAndMeter) {
    // All amounts differ and a level is set, so a pruning that touched anything besides receipts
    // would show in the comparison below.
    EconomyState s = state(3, 4, 5, {{"speed", {1, 0, 0, 0}}});
    s.receipts.set(uuid(1), EconomyReceipt{Kind::reward, "a", 2, 1, std::nullopt});
    s.receipts.set(uuid(2), EconomyReceipt{Kind::reward, "b", 2, 1, std::nullopt});
    s.receipts.set(uuid(3), EconomyReceipt{Kind::reward, "c", 2, 1, std::nullopt});
    EXPECT_EQ(s.receiptIDs(), (std::set<Uuid>{uuid(1), uuid(2), uuid(3)}));

    EconomyState kept = s;
    // The argument names the receipts to keep. An unknown ID such as uuid(9) is ignored and does
    // not create an entry.
    kept.pruneReceipts({uuid(2), uuid(9)});
    EXPECT_EQ(kept.receiptIDs(), std::set<Uuid>{uuid(2)});

    EconomyState emptied = s;
    // An empty set means keep nothing, not keep everything, so a caller without a list of IDs must
    // not pass one.
    emptied.pruneReceipts({});
    EXPECT_TRUE(emptied.receipts.empty());
    // Puts the receipts back so that whole states can be compared; any other difference would come
    // from the pruning.
    emptied.receipts = s.receipts;
    EXPECT_EQ(emptied, s);  // balances and vehicles untouched

    // Zero and anything below it give the small meter of 1600, down to INT64_MIN, and 1 is already
    // enough for 6400.
    EXPECT_EQ(EconomyState::meterUnits(0), 1600);
    EXPECT_EQ(EconomyState::meterUnits(-1), 1600);
    EXPECT_EQ(EconomyState::meterUnits(INT64_MIN), 1600);
    EXPECT_EQ(EconomyState::meterUnits(1), 6400);
}

// The state behind the golden file, so a change here needs the same change there. It covers a
// vehicle with upgrades and one with defaults, and receipts with and without items.
EconomyState sampleState() {
    EconomyState s = state(480, 960, 1200, {{"speed", {1, 0, 2, 0}}, {"pro-rugged", {}}});
    s.receipts.set(Uuid::parse("0F0E0D0C-0B0A-4908-8706-050403020100").value(),
                   EconomyReceipt{Kind::reward, "p", 40, 20, std::nullopt});
    // The items are listed with "grip" first on purpose of no order: the coded form must not
    // depend on how they were entered.
    s.receipts.set(Uuid::parse("11111111-2222-4333-8444-555555555555").value(),
                   EconomyReceipt{Kind::race, "speed", 0, 1600, Items{{"grip", 1}, {"booster", 2}}});
    return s;
}

TEST(EconomyState, CodedFormMatchesGolden) {
    std::ifstream file(std::string(RACER_TEST_SOURCE_DIR) + "/testdata/economy-state.json");
    // Stops here when the file cannot be opened, as the comparisons below would otherwise fail
    // against an empty text and hide the cause.
    ASSERT_TRUE(file) << "missing golden file";
    std::stringstream golden;
    golden << file.rdbuf();
    std::string text = golden.str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // Compared as text and not as parsed values, so key order, spacing and number format are fixed
    // too. Trailing newlines were removed above because the encoder writes none.
    EXPECT_EQ(Json::encodeText(sampleState()), text);
    // The other direction: text already stored in this form must still decode to the same state.
    EXPECT_EQ(Json::decodeText<EconomyState>(text), sampleState());
}

TEST(EconomyState, DecodingIsStrictAboutShapeNotValues) {
    // Values that break the rules decode; the next validation reports them.
    const auto odd = Json::decodeText<EconomyState>(
        R"({"availablePointsUnits":-5,"lifetimePointsUnits":0,"chargeUnits":99999,"vehicles":{"turbo":)"
        R"({"speed":9,"acceleration":0,"handling":0,"ruggedness":0}},"receipts":[]})");
    // The bad amount arrives unchanged, neither refused nor corrected. The text also has an
    // excessive charge, an unknown vehicle and a level of 9, yet validation reports the balances
    // first.
    EXPECT_EQ(odd.availablePointsUnits, -5);
    EXPECT_EQ(errorOf([&] { odd.validate(); }), balancesError);

    // Each text has one fault of shape in an otherwise well-formed state. Receipts are written as
    // a flat array in which a key is followed by its receipt, so a repeated key is possible and
    // has to be refused by the decoder.
    const char* const refused[] = {
        // a missing key
        R"({"availablePointsUnits":0,"lifetimePointsUnits":0,"chargeUnits":0,"vehicles":{}})",
        // an unknown receipt kind
        R"({"availablePointsUnits":0,"lifetimePointsUnits":0,"chargeUnits":0,"vehicles":{},"receipts":)"
        R"(["11111111-2222-4333-8444-555555555555",{"kind":"gift","relatedID":"x","points":0,"charge":0}]})",
        // a receipt key that is not a UUID
        R"({"availablePointsUnits":0,"lifetimePointsUnits":0,"chargeUnits":0,"vehicles":{},"receipts":)"
        R"(["nope",{"kind":"race","relatedID":"x","points":0,"charge":1600}]})",
        // the same UUID twice, in either letter case
        R"({"availablePointsUnits":0,"lifetimePointsUnits":0,"chargeUnits":0,"vehicles":{},"receipts":[)"
        R"("aaaaaaaa-2222-4333-8444-555555555555",{"kind":"race","relatedID":"x","points":0,"charge":1600},)"
        R"("AAAAAAAA-2222-4333-8444-555555555555",{"kind":"race","relatedID":"x","points":0,"charge":1600}]})",
        // a real amount
        R"({"availablePointsUnits":1.5,"lifetimePointsUnits":0,"chargeUnits":0,"vehicles":{},"receipts":[]})",
        // an amount past 64 bits
        R"({"availablePointsUnits":9223372036854775808,"lifetimePointsUnits":0,"chargeUnits":0,"vehicles":{},)"
        R"("receipts":[]})",
        // an item count that is null
        R"({"availablePointsUnits":0,"lifetimePointsUnits":0,"chargeUnits":0,"vehicles":{},"receipts":)"
        R"(["11111111-2222-4333-8444-555555555555",{"kind":"race","relatedID":"x","points":0,"charge":1600,)"
        R"("items":{"a":null}}]})",
    };
    // The text is added to the failure message because the array has no case names.
    for (const char* text : refused) EXPECT_THROW(Json::decodeText<EconomyState>(text), Json::DecodeError) << text;

    // Absent and null items both read as no items.
    const auto receipt =
        Json::decodeText<EconomyReceipt>(R"({"kind":"race","relatedID":"x","points":0,"charge":1600,"items":null})");
    // No items has to stay distinct from an empty basket: the receipt rule accepts the first for a
    // race and refuses the second.
    EXPECT_EQ(receipt.items, std::nullopt);
}

}  // namespace
}  // namespace RavuzUzov
