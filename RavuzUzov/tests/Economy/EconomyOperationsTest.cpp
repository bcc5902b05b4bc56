// Rewards, items, cosmetics, Shine, race payments, tie refunds and item returns: one
// table per operation, each refusal in the order the operation checks.
#include <gtest/gtest.h>

#include "EconomyTestSupport.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Economy/EconomyState.h"

namespace RavuzUzov {
namespace {

using namespace EconomyTest;
using Kind = EconomyReceipt::Kind;
using Items = EconomyReceipt::Items;

// Race receipts are stored under this key, while a tie refund or an item return has a key of its
// own and names the race through raceID.text(). It must stay different from the other keys used
// here, or a plain case would turn into a replay or a reused ID.
const Uuid raceID = uuid(3);

// Enough of everything for an operation to go through: 1000 units available, a charge of 1600 and
// the vehicle "speed". Refusal cases start from it so that the input under test is what gets
// refused. Changing a number here means recomputing the expected balances below, such as 1000 - 80
// = 920 after one booster.
EconomyState funded() { return state(1000, 2000, 1600, {{"speed", {}}}); }

// Only the charge breaks the rules, 7000 being above the limit of 6400. Paired with arguments that
// are bad too, such as an empty basket at price 0, it shows that the state is validated before the
// input is looked at.
EconomyState brokenBalances() { return state(0, 0, 7000); }
const GameRuleError brokenBalancesError = GameRuleError::invalid("Invalid economy balances or ownership count.");

// Checks the balances after an applied operation and the receipt it stored.
auto expect(std::int64_t available, std::int64_t lifetime, std::int64_t charge, const Uuid& key,
            EconomyReceipt receipt) {
    // Captures by value because the check runs later, when the table is executed and these
    // arguments are gone. The state before the operation is ignored: expected balances are
    // absolute amounts, not differences.
    return [=](const EconomyState&, const EconomyState& after) {
        EXPECT_EQ(after.availablePointsUnits, available);
        EXPECT_EQ(after.lifetimePointsUnits, lifetime);
        EXPECT_EQ(after.chargeUnits, charge);
        // Ends the check when the key is missing, because at() below relies on the receipt being
        // there. ASSERT can only leave a function returning void, so this lambda must not return a
        // value.
        ASSERT_TRUE(after.receipts.contains(key));
        EXPECT_EQ(after.receipts.at(key), receipt);
    };
}

TEST(EconomyOperations, ApplyReward) {
    const Uuid problem = uuid(9);
    // The problem's ID is both the key and the related ID, so a problem can pay out once: a second
    // reward for it meets this receipt and is either a replay or a reused ID.
    const EconomyReceipt reward{Kind::reward, problem.text(), 40, 20, std::nullopt};
    const auto range = GameRuleError::invalid("Reward is outside the version 1 reward range.");
    // Builds the operation without running it. The inner lambda copies the amounts, since it is
    // called after this one has returned.
    auto reward_ = [&](std::int64_t points, std::int64_t charge, std::int64_t meter) {
        return [=](EconomyState& s) { return s.applyReward(problem, points, charge, meter); };
    };
    // Both totals are 30 units short of the top, so a reward of 40 overflows them. With the
    // receipt already stored the same reward is merely not applied, which proves that the replay
    // check comes before the sums.
    const auto nearTop = state(INT64_MAX - 30, INT64_MAX - 30, 0);
    // Charge is filled up to the meter size but not pulled down to it: 1500 + 200 stops at 1600,
    // while 6400 stays 6400 under a 1600 meter. The receipt still records the full 200, although
    // only 100 fitted. The pairs 1922/961 and -2/-1 keep points at twice the charge, so the bounds
    // alone refuse them. The meter is not part of the receipt, hence a replay under the other
    // meter still matches.
    runCases({
        {"applied", state(100, 200, 1500), reward_(40, 20, 1600), applied,
         expect(140, 240, 1520, problem, reward)},
        {"fills the meter to its size", state(100, 200, 1500), reward_(400, 200, 1600), applied,
         expect(500, 600, 1600, problem, {Kind::reward, problem.text(), 400, 200, std::nullopt})},
        {"a charge above the meter stays", state(0, 0, 6400), reward_(1920, 960, 1600), applied,
         expect(1920, 1920, 6400, problem, {Kind::reward, problem.text(), 1920, 960, std::nullopt})},
        {"invalid state first", brokenBalances(), reward_(0, 0, 3200), brokenBalancesError},
        {"meter before the reward range", state(0, 0, 0), reward_(40, 21, 3200),
         GameRuleError::invalid("Invalid meter size.")},
        {"points not twice the charge", state(0, 0, 0), reward_(40, 21, 1600), range},
        {"no reward", state(0, 0, 0), reward_(0, 0, 6400), range},
        {"above the range", state(0, 0, 0), reward_(1922, 961, 6400), range},
        {"negative", state(0, 0, 0), reward_(-2, -1, 6400), range},
        {"range before replay", with(state(0, 0, 0), problem, reward), reward_(40, 21, 1600), range},
        {"replay", with(state(40, 40, 20), problem, reward), reward_(40, 20, 1600), notApplied},
        {"replay under the other meter", with(state(40, 40, 20), problem, reward), reward_(40, 20, 6400), notApplied},
        {"same problem, another amount", with(state(40, 40, 20), problem, reward), reward_(80, 40, 1600),
         GameRuleError::reusedTransactionID()},
        {"replay before overflow", with(nearTop, problem, reward), reward_(40, 20, 1600), notApplied},
        {"available and lifetime overflow", nearTop, reward_(40, 20, 1600), GameRuleError::overflow()},
        {"lifetime alone overflows", state(0, INT64_MAX - 1, 0), reward_(2, 1, 1600), GameRuleError::overflow()},
        {"reaches INT64_MAX exactly", state(0, INT64_MAX - 2, 0), reward_(2, 1, 1600), applied,
         expect(2, INT64_MAX, 1, problem, {Kind::reward, problem.text(), 2, 1, std::nullopt})},
    });
}

TEST(EconomyOperations, BuyItems) {
    const Items basket{{"booster", 1}};
    // Prices are given in points and receipts in units, 16 to a point: price 5 becomes 80. The
    // related ID is the basket written as text, and the basket itself is kept beside it.
    const EconomyReceipt receipt{Kind::item, "booster:1", 80, 0, basket};
    const auto invalidBasket = GameRuleError::invalid("Invalid basket.");
    // Takes the basket by value so that a case can write it as a braced list. The transaction
    // defaults to tx, the key under which the stored receipts of the replay cases lie.
    auto buy = [&](Items items, std::int64_t price, Uuid id = tx) {
        return [=](EconomyState& s) { return s.buyItems(items, price, id); };
    };
    // One kind more than the 16 a receipt may hold. Price and funds are fine in that case, so the
    // refusal can only come from validating the receipt.
    Items seventeen;
    for (int i = 0; i < 17; ++i) seventeen["item" + std::to_string(i)] = 1;
    // Each ID has the greatest allowed length of 80 and there are only three, so the items
    // themselves pass. Their text is too long: three times 82 characters with ":1", plus two
    // commas, makes 248, above the limit of 200 for a related ID.
    const Items longText{{std::string(80, 'a'), 1}, {std::string(80, 'b'), 1}, {std::string(80, 'c'), 1}};
    // The price is for the whole basket, not for each item: three items at price 7 cost 7 * 16 =
    // 112, leaving 888. The largest price is 2^59 - 1, which makes 2^63 - 16 units and still fits
    // 64 bits, leaving 15 of INT64_MAX. One more would overflow when multiplied by 16, so the
    // price must be checked before the conversion.
    runCases({
        {"applied", funded(), buy(basket, 5), applied, expect(920, 2000, 1600, tx, receipt)},
        {"two kinds", funded(), buy({{"grip", 1}, {"booster", 2}}, 7), applied,
         expect(888, 2000, 1600, tx, {Kind::item, "booster:2,grip:1", 112, 0, Items{{"booster", 2}, {"grip", 1}}})},
        {"largest price", state(INT64_MAX, INT64_MAX, 0), buy(basket, maxPrice), applied,
         expect(15, INT64_MAX, 0, tx, {Kind::item, "booster:1", maxPrice * 16, 0, basket})},
        {"invalid state first", brokenBalances(), buy({}, 0), brokenBalancesError},
        {"empty basket", funded(), buy({}, 5), invalidBasket},
        {"count 0", funded(), buy({{"booster", 0}}, 5), invalidBasket},
        {"negative count", funded(), buy({{"booster", -1}}, 5), invalidBasket},
        {"price 0", funded(), buy(basket, 0), invalidBasket},
        {"price past 2^59 - 1", state(INT64_MAX, INT64_MAX, 0), buy(basket, maxPrice + 1), invalidBasket},
        {"input before replay", with(funded(), tx, receipt), buy(basket, 0), invalidBasket},
        {"replay though no longer affordable", with(state(0, 2000, 0), tx, receipt), buy(basket, 5), notApplied},
        {"same ID, another price", with(funded(), tx, receipt), buy(basket, 6), GameRuleError::reusedTransactionID()},
        {"insufficient points", state(79, 79, 0), buy(basket, 5), GameRuleError::insufficientPoints()},
        {"largest price, short by one unit", state(maxPrice * 16 - 1, INT64_MAX, 0), buy(basket, maxPrice),
         GameRuleError::insufficientPoints()},
        // A basket EconomyReceipt::validate refuses is never stored: it would lock the economy.
        {"17 kinds of item", funded(), buy(seventeen, 5), GameRuleError::invalid("Invalid receipt items.")},
        {"count 100", funded(), buy({{"booster", 100}}, 5), GameRuleError::invalid("Invalid receipt items.")},
        {"item ID with a space", funded(), buy({{"boost er", 1}}, 5),
         GameRuleError::invalid("Invalid receipt items.")},
        {"basket text over 200 characters", funded(), buy(longText, 5),
         GameRuleError::invalid("Invalid economy receipt.")},
    });
}

TEST(EconomyOperations, BuyCosmetic) {
    // For a cosmetic the related ID is the bare cosmetic ID, and kind plus related ID is what
    // marks it as owned. Price 10 gives 160 units.
    const EconomyReceipt receipt{Kind::cosmetic, "hat", 160, 0, std::nullopt};
    const auto invalid = GameRuleError::invalid("Invalid cosmetic.");
    auto buy = [&](std::string id, std::int64_t price, Uuid key = tx) {
        return [=](EconomyState& s) { return s.buyCosmetic(id, price, key); };
    };
    // The order shown is state, input, replay, ownership, balance. A replay succeeds quietly with
    // nothing left to spend, and an owned cosmetic is reported as owned even at balance 0. The
    // 201-character ID gets past the input check and is refused only when its receipt is
    // validated.
    runCases({
        {"applied", funded(), buy("hat", 10), applied, expect(840, 2000, 1600, tx, receipt)},
        {"invalid state first", brokenBalances(), buy("", 0), brokenBalancesError},
        {"empty ID", funded(), buy("", 10), invalid},
        {"price 0", funded(), buy("hat", 0), invalid},
        {"price past 2^59 - 1", funded(), buy("hat", maxPrice + 1), invalid},
        {"replay", with(state(0, 2000, 0), tx, receipt), buy("hat", 10), notApplied},
        {"same ID, another cosmetic", with(funded(), tx, receipt), buy("cap", 10),
         GameRuleError::reusedTransactionID()},
        {"owned under another transaction", with(funded(), otherTx, receipt), buy("hat", 10),
         GameRuleError::alreadyOwned()},
        {"ownership before balance", with(state(0, 0, 0), otherTx, receipt), buy("hat", 10),
         GameRuleError::alreadyOwned()},
        {"insufficient points", state(159, 159, 0), buy("hat", 10), GameRuleError::insufficientPoints()},
        {"an ID too long to store", funded(), buy(std::string(201, 'h'), 10),
         GameRuleError::invalid("Invalid economy receipt.")},
    });

    // Ownership is known only through the receipt: once pruned, the cosmetic sells again.
    EconomyState s = with(funded(), otherTx, receipt);
    // The argument is the set of keys to keep, so an empty set drops every receipt.
    s.pruneReceipts({});
    // Uses tx, not otherTx, so this is a new purchase and not a replay of the pruned one.
    EXPECT_TRUE(s.buyCosmetic("hat", 10, tx));
}

TEST(EconomyOperations, BuyShine) {
    // Vehicle and level are joined into the related ID, so each level of a vehicle is owned
    // separately. Price 20 gives 320 units, taking 1000 down to 680.
    const EconomyReceipt receipt{Kind::shine, "speed:2", 320, 0, std::nullopt};
    const auto invalid = GameRuleError::invalid("Invalid Shine level.");
    auto buy = [&](std::string vehicle, std::int64_t level, std::int64_t price, Uuid key = tx) {
        return [=](EconomyState& s) { return s.buyShine(vehicle, level, price, key); };
    };
    // The replay case has no vehicle and no points, yet it is not applied instead of refused, so a
    // repeated request is recognised before anything else about the current state matters. The
    // insufficient points case must own "speed", or it would stop earlier at the ownership check.
    runCases({
        {"applied", funded(), buy("speed", 2, 20), applied, expect(680, 2000, 1600, tx, receipt)},
        {"invalid state first", brokenBalances(), buy("speed", 0, 0), brokenBalancesError},
        {"level 0", funded(), buy("speed", 0, 20), invalid},
        {"price 0", funded(), buy("speed", 2, 0), invalid},
        {"replay before ownership", with(state(0, 0, 0), tx, receipt), buy("speed", 2, 20), notApplied},
        {"same ID, another level", with(funded(), tx, receipt), buy("speed", 3, 20),
         GameRuleError::reusedTransactionID()},
        {"vehicle not owned", funded(), buy("rugged", 2, 20), GameRuleError::notOwned()},
        {"owned under another transaction", with(funded(), otherTx, receipt), buy("speed", 2, 20),
         GameRuleError::alreadyOwned()},
        {"insufficient points", state(319, 319, 0, {{"speed", {}}}), buy("speed", 2, 20),
         GameRuleError::insufficientPoints()},
    });
}

TEST(EconomyOperations, PayForRace) {
    const Items items{{"booster", 1}};
    // A race costs charge and no points. The receipt keeps the meter size that was paid, here
    // 1600, and the items taken along.
    const EconomyReceipt receipt{Kind::race, "speed", 0, 1600, items};
    // Items are optional here because a race without items is recorded with no items at all, not
    // with an empty basket.
    auto pay = [&](std::string vehicle, std::int64_t meter, std::optional<Items> taken) {
        return [=](EconomyState& s) { return s.payForRace(raceID, vehicle, meter, taken); };
    };
    // An empty basket is turned into no items, since the receipt rule refuses an empty one. A
    // repeat at meter 6400 matches the stored 1600 because race receipts may differ in meter size;
    // otherwise a retry made after the meter grew would be taken for a reused ID. State(0, 0, 0)
    // lacks both vehicle and charge and reports the vehicle, so ownership is checked first.
    runCases({
        {"applied", funded(), pay("speed", 1600, items), applied, expect(1000, 2000, 0, raceID, receipt)},
        {"empty items are no items", funded(), pay("speed", 1600, Items{}), applied,
         expect(1000, 2000, 0, raceID, {Kind::race, "speed", 0, 1600, std::nullopt})},
        {"invalid state first", brokenBalances(), pay("speed", 3200, items), brokenBalancesError},
        {"meter size 3200", funded(), pay("speed", 3200, items), GameRuleError::invalid("Invalid meter size.")},
        {"replay", with(state(0, 0, 0), raceID, receipt), pay("speed", 1600, items), notApplied},
        {"replay after the first win", with(state(0, 0, 0), raceID, receipt), pay("speed", 6400, items), notApplied},
        {"same race, another vehicle", with(funded(), raceID, receipt), pay("rugged", 1600, items),
         GameRuleError::reusedTransactionID()},
        {"vehicle not owned", state(0, 0, 0), pay("speed", 1600, items), GameRuleError::notOwned()},
        {"charge 1599", state(0, 0, 1599, {{"speed", {}}}), pay("speed", 1600, items),
         GameRuleError::insufficientCharge()},
        {"charge below the full meter", state(0, 0, 6399, {{"speed", {}}}), pay("speed", 6400, std::nullopt),
         GameRuleError::insufficientCharge()},
        {"items the receipt rule refuses", funded(), pay("speed", 1600, Items{{"booster", 0}}),
         GameRuleError::invalid("Invalid receipt items.")},
    });
}

TEST(EconomyOperations, RefundTie) {
    const EconomyReceipt race{Kind::race, "speed", 0, 1600, std::nullopt};
    // The charge of a refund receipt is the meter size refilled to, not the amount added: starting
    // from 300 it still says 6400.
    const EconomyReceipt refund{Kind::tieRefund, raceID.text(), 0, 6400, std::nullopt};
    // A state in which the race is already recorded, with the charge left as a parameter. The
    // refund looks for this race receipt under raceID and refuses without it.
    const auto afterRace = [&](std::int64_t charge) {
        return with(state(0, 0, charge, {{"speed", {}}}), raceID, race);
    };
    auto refund_ = [&](Uuid key, std::int64_t meter, std::optional<Items> items = std::nullopt) {
        return [=](EconomyState& s) { return s.refundTie(raceID, key, meter, items); };
    };
    const auto noRace = GameRuleError::invalid("The race did not consume charge.");
    // The new charge is the larger of the current charge and the meter size, so 300 becomes 6400
    // and 6400 stays under a 1600 meter. A second refund for the race is not applied even with a
    // new transaction, because the earlier one is found by the race it names. Under the same
    // transaction other items are an error, while another meter size is accepted as a replay.
    runCases({
        {"refills to the meter size", afterRace(300), refund_(tx, 6400), applied, expect(0, 0, 6400, tx, refund)},
        {"never lowers the charge", afterRace(6400), refund_(tx, 1600), applied,
         expect(0, 0, 6400, tx, {Kind::tieRefund, raceID.text(), 0, 1600, std::nullopt})},
        {"items given back", afterRace(0), refund_(tx, 1600, Items{{"grip", 2}}), applied,
         expect(0, 0, 1600, tx, {Kind::tieRefund, raceID.text(), 0, 1600, Items{{"grip", 2}}})},
        {"invalid state first", brokenBalances(), refund_(tx, 3200), brokenBalancesError},
        {"meter size 3200", afterRace(0), refund_(tx, 3200), GameRuleError::invalid("Invalid meter size.")},
        {"replay", with(afterRace(6400), tx, refund), refund_(tx, 6400), notApplied},
        {"replay under the other meter", with(afterRace(6400), tx, refund), refund_(tx, 1600), notApplied},
        {"same transaction, other items", with(afterRace(6400), tx, refund), refund_(tx, 6400, Items{{"a", 1}}),
         GameRuleError::reusedTransactionID()},
        {"no race receipt", state(0, 0, 0), refund_(tx, 1600), noRace},
        {"the receipt under the race ID is a reward",
         with(state(2, 2, 1), raceID, {Kind::reward, "p", 2, 1, std::nullopt}), refund_(tx, 1600), noRace},
        {"refunded already under another transaction", with(afterRace(0), otherTx, refund), refund_(tx, 1600),
         notApplied},
        {"items the receipt rule refuses", afterRace(0), refund_(tx, 1600, Items{{"", 1}}),
         GameRuleError::invalid("Invalid receipt items.")},
    });
}

TEST(EconomyOperations, ReturnItems) {
    const Items items{{"booster", 1}};
    const EconomyReceipt race{Kind::race, "speed", 0, 1600, items};
    // Points and charge are both zero: a return moves only items, and these exist only in the
    // receipt, so the balances stay as they were.
    const EconomyReceipt returned{Kind::itemReturn, raceID.text(), 0, 0, items};
    // A finished value and not a function as in the refund test, since a return does not depend on
    // the charge.
    const auto afterRace = with(state(0, 0, 0, {{"speed", {}}}), raceID, race);
    auto return_ = [&](Items given, Uuid key = tx) {
        return [=](EconomyState& s) { return s.returnItems(raceID, given, key); };
    };
    const auto noRace = GameRuleError::invalid("The race did not take items.");
    // One race gives its items back once. A repeat is not applied under either the same or a new
    // transaction, but different items under the same transaction are a reused ID. The key under
    // raceID must hold a race receipt; a reward stored there does not count.
    runCases({
        {"applied", afterRace, return_(items), applied, expect(0, 0, 0, tx, returned)},
        {"invalid state first", brokenBalances(), return_(items), brokenBalancesError},
        {"replay", with(afterRace, tx, returned), return_(items), notApplied},
        {"same transaction, other items", with(afterRace, tx, returned), return_({{"grip", 1}}),
         GameRuleError::reusedTransactionID()},
        {"no race receipt", state(0, 0, 0), return_(items), noRace},
        {"the receipt under the race ID is a reward",
         with(state(2, 2, 1), raceID, {Kind::reward, "p", 2, 1, std::nullopt}), return_(items), noRace},
        {"returned already under another transaction", with(afterRace, otherTx, returned), return_(items), notApplied},
        // Storing an empty return would make every later validation fail.
        {"nothing returned", afterRace, return_({}), GameRuleError::invalid("Invalid receipt items.")},
    });
}

TEST(EconomyOperations, ChecksRunInTheFrameOrder) {
    // A whole session: earn, race, tie, return, and every repeat is harmless.
    EconomyState s = state(0, 0, 0, {{"speed", {}}});
    // Forty problems with distinct keys 10 to 49 give 40 * 80 = 3200 points and 40 * 40 = 1600
    // charge, exactly a full small meter. ASSERT is used because the race below cannot be paid
    // without that charge.
    for (std::uint8_t i = 10; i < 50; ++i) ASSERT_TRUE(s.applyReward(uuid(i), 80, 40, 1600));
    EXPECT_EQ(s.chargeUnits, 1600);
    EXPECT_EQ(s.availablePointsUnits, 3200);
    ASSERT_TRUE(s.payForRace(raceID, "speed", 1600, Items{{"booster", 1}}));
    // The race has just emptied the meter, so only the replay check can keep this from failing for
    // lack of charge.
    EXPECT_FALSE(s.payForRace(raceID, "speed", 6400, Items{{"booster", 1}}));
    ASSERT_TRUE(s.refundTie(raceID, tx, 1600, std::nullopt));
    // A new transaction for the same race: a second refill is prevented by the race ID, not by the
    // key.
    EXPECT_FALSE(s.refundTie(raceID, otherTx, 1600, std::nullopt));
    ASSERT_TRUE(s.returnItems(raceID, {{"booster", 1}}, uuid(4)));
    EXPECT_FALSE(s.returnItems(raceID, {{"booster", 1}}, uuid(5)));
    // Still 1600: the race took it to 0, the refund filled it again and the item return left it
    // alone.
    EXPECT_EQ(s.chargeUnits, 1600);
    // Forty rewards, one race, one refund and one return. The three repeats stored nothing.
    EXPECT_EQ(s.receipts.size(), 43u);
    EXPECT_NO_THROW(s.validate());
    // The round trip covers a state that the operations built themselves, with receipts both with
    // and without items.
    const EconomyState round = Json::decodeText<EconomyState>(Json::encodeText(s));
    EXPECT_EQ(round, s);
}

}  // namespace
}  // namespace RavuzUzov
