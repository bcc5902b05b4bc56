// The command reducer against the shipped catalogue: each command's success, refusals in
// their order, replay answers, and that a refused command leaves the state as it was.

#include <gtest/gtest.h>

#include "ReducerTestSupport.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Catalogue/CatalogueQueries.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RacerStorage {
namespace {

using namespace ProfileTests;
using C = ProfileCommand;
using RavuzUzov::EffortLevel;
using RavuzUzov::GameRuleError;
using RavuzUzov::MathOperation;
using RavuzUzov::PracticeSelection;
using RavuzUzov::RaceOutcome;

const PracticeSelection additionEasy{MathOperation::addition, EffortLevel::easy};
const PracticeSelection divisionEasy{MathOperation::division, EffortLevel::easy};

// The error a command throws, as text, and that the state stayed as it was.
std::string refusal(ProfileState state, const ProfileCommand& command, Timestamp now = Timestamp{900'000'000}) {
    // The state parameter is a copy, so the caller's state is untouched and a test can try many
    // refusals in a row on the same one.
    const auto before = state;
    std::string text = "applied";
    try {
        state.applyCommand(command, uuid(0xC0), shippedContent(), now, RavuzUzov::RacerTheme::street,
                           IsoWeekCalendar("UTC"));
    } catch (const StorageError& e) {
        // Storage errors of the invalid kind are told apart by their message. In the expectations
        // a bare sentence is therefore a StorageError, while invalid("...") with its wrapper comes
        // from one of the rule errors.
        text = e.kind == StorageError::Kind::invalid ? e.message : e.safeDescription();
    } catch (const GameRuleError& e) {
        text = e.description();
    } catch (const RavuzUzov::PracticeRuleError& e) {
        text = e.description();
    }
    // The suffix makes the comparison in the calling test fail if a command changed something
    // before it threw. An error of another type is not caught here and fails the test directly.
    if (text != "applied" && !(state == before)) text += " (state changed)";
    return text;
}

ProfileState::CommandResult apply(ProfileState& state, const ProfileCommand& command, int commandID = 0xC1,
                                  Timestamp now = Timestamp{900'000'000}, const char* zone = "UTC") {
    // Nothing is caught, so an unexpected refusal fails the test. The state changes in place.
    // Tests that buy or settle several times pass their own command ids to keep those commands
    // apart.
    return state.applyCommand(command, uuid(commandID), shippedContent(), now, RavuzUzov::RacerTheme::street,
                              IsoWeekCalendar(zone));
}

TEST(Reducer, DeletedAndOlderStatesRefuseEveryCommand) {
    auto deleted = freshState();
    apply(deleted, C::DeleteProfile{}, 0xC1, Timestamp{5});
    EXPECT_EQ(deleted.deletedAt, Timestamp{5});
    auto older = freshState();
    older.schemaVersion = 3;
    // The commands differ on purpose in what they would otherwise meet. SettleRace names a race
    // that does not exist, yet the answer is about the state, so the state is checked before the
    // command's own content.
    for (const ProfileCommand& command :
         {ProfileCommand(C::DeleteProfile{}), ProfileCommand(C::SettleRace{uuid(1)}), ProfileCommand(C::NextProblem{additionEasy})}) {
        EXPECT_EQ(refusal(deleted, command), "StorageError.deletedProfile");
        EXPECT_EQ(refusal(older, command), "StorageError.unsupportedSchema");
    }
}

TEST(Reducer, NextProblemResumesParksAndIssues) {
    auto state = freshState();
    const auto first = apply(state, C::NextProblem{additionEasy});
    EXPECT_EQ(first.kind, "nextProblem");
    const auto firstID = *Uuid::parse(*first.relatedID);

    // Asking again for the selection already in play returns the same problem and must not alter
    // the state, which the copy lets the test compare.
    auto again = state;
    EXPECT_EQ(apply(again, C::NextProblem{additionEasy}), (ProfileState::CommandResult{"resumeProblem", first.relatedID}));
    EXPECT_EQ(again, state);

    const auto other = apply(state, C::NextProblem{divisionEasy});
    EXPECT_EQ(other.kind, "nextProblem");
    // A switch of selection parks the open problem under its own selection, so one problem can
    // wait for each selection.
    EXPECT_EQ(state.parkedProblemIDs.at(additionEasy), firstID);
    const auto back = apply(state, C::NextProblem{additionEasy});
    EXPECT_EQ(back, (ProfileState::CommandResult{"resumeProblem", first.relatedID}));
    EXPECT_EQ(state.parkedProblemIDs.at(divisionEasy).text(), *other.relatedID);
    // Resuming takes the problem out of the parked map, so it is never both current and parked.
    EXPECT_FALSE(state.parkedProblemIDs.contains(additionEasy));

    // A completed current problem is replaced, not parked.
    apply(state, C::SubmitAnswer{firstID, state.problems.at(firstID).fact().answer()});
    const auto fresh = apply(state, C::NextProblem{additionEasy});
    EXPECT_EQ(fresh.kind, "nextProblem");
    EXPECT_NE(fresh.relatedID, first.relatedID);
    EXPECT_FALSE(state.parkedProblemIDs.contains(additionEasy));
}

TEST(Reducer, AnswersRewardOnceAndRefuseInOrder) {
    auto state = freshState();
    const auto id = *Uuid::parse(*apply(state, C::NextProblem{additionEasy}).relatedID);
    const auto answer = state.problems.at(id).fact().answer();
    EXPECT_EQ(refusal(state, C::SubmitAnswer{uuid(0x999), 1}), "unknownProblem");
    // A wrong answer pays nothing and leaves the problem current, so it can be tried again.
    EXPECT_EQ(apply(state, C::SubmitAnswer{id, answer + 1}).kind, "incorrect");
    EXPECT_EQ(state.economy.availablePointsUnits, 0);
    EXPECT_EQ(state.currentProblemID, id);
    EXPECT_EQ(apply(state, C::SubmitAnswer{id, answer}).kind, "reward");
    // A correction: 6 quarter units x 1 x 1, points x10, charge x5.
    EXPECT_EQ(state.economy.availablePointsUnits, 60);
    EXPECT_EQ(state.economy.chargeUnits, 30);

    // Completed answers replay even when another problem is current.
    apply(state, C::NextProblem{divisionEasy});
    auto replay = state;
    EXPECT_EQ(apply(replay, C::SubmitAnswer{id, answer}).kind, "completedProblem");
    // The replay is answered by its own kind and the whole state stays equal, so a repeated answer
    // cannot pay twice.
    EXPECT_EQ(replay, state);

    const auto current = *state.currentProblemID;
    // Asking for addition parks the division problem. From here on the variable current holds the
    // parked division problem, and parked holds the addition problem that is now current, as the
    // check after the settings change confirms.
    const auto parked = *Uuid::parse(*apply(state, C::NextProblem{additionEasy}).relatedID);
    EXPECT_EQ(refusal(state, C::SubmitAnswer{current, 0}), "The problem is not current.");
    EXPECT_EQ(refusal(state, C::ShowAnswer{current}), "unknownProblem");

    // Taking a selection away refuses its problems, but leaves them in place.
    auto settings = state.settings;
    // Only division stays allowed, while the addition problem is the current one. Answering it,
    // showing it and asking for another are each refused.
    settings.allowedSelections = {divisionEasy};
    apply(state, C::UpdateSettings{settings});
    EXPECT_EQ(state.currentProblemID, parked);
    EXPECT_EQ(refusal(state, C::NextProblem{additionEasy}), "StorageError.restrictedChoice");
    EXPECT_EQ(refusal(state, C::SubmitAnswer{parked, 0}), "StorageError.restrictedChoice");
    EXPECT_EQ(refusal(state, C::ShowAnswer{parked}), "StorageError.restrictedChoice");
}

TEST(Reducer, ShowAnswerRevealsAndKeepsTheProblemCurrent) {
    auto state = freshState();
    const auto id = *Uuid::parse(*apply(state, C::NextProblem{additionEasy}).relatedID);
    // Showing the answer marks the problem but does not complete it, so it stays current and can
    // still be answered.
    EXPECT_EQ(apply(state, C::ShowAnswer{id}), (ProfileState::CommandResult{"showAnswer", id.text()}));
    EXPECT_TRUE(state.problems.at(id).hasShownAnswer());
    EXPECT_EQ(state.currentProblemID, id);
}

TEST(Reducer, ReviewsAnsweredRightFirstTimeAreCounted) {
    Player player;
    const auto ask = [&] { return *Uuid::parse(*player.perform(C::NextProblem{additionEasy}).relatedID); };
    // Miss one so that its fact comes back as a review.
    const auto missed = ask();
    player.perform(C::SubmitAnswer{missed, player.state.problems.at(missed).fact().answer() + 1});
    player.perform(C::SubmitAnswer{missed, player.state.problems.at(missed).fact().answer()});
    bool sawReview = false;
    // The limit keeps a generator that never brings a review from looping for ever; the assertion
    // after the loop then reports it.
    for (int i = 0; i < 40 && !sawReview; ++i) {
        const auto id = ask();
        // The flag describes the latest problem issued, so it is read right after asking. The
        // answer below is still given in the round that finds the review, and the loop then stops,
        // which is why the counter ends at exactly 1.
        sawReview = player.state.generator.lastWasReview();
        player.perform(C::SubmitAnswer{id, player.state.problems.at(id).fact().answer()});
    }
    ASSERT_TRUE(sawReview);
    EXPECT_EQ(player.state.counters.at("reviews.right"), 1);
}

TEST(Reducer, GarageCommands) {
    Player player;
    player.fillMeter();  // also earns the points of the first vehicle
    auto& state = player.state;
    EXPECT_EQ(refusal(state, C::SelectVehicle{"balanced"}), "notOwned");
    EXPECT_EQ(player.perform(C::BuyVehicle{"balanced"}), (ProfileState::CommandResult{"buyVehicle", "balanced"}));
    // Buying a vehicle also selects it; no separate SelectVehicle command is sent.
    EXPECT_EQ(state.selectedVehicleID, "balanced");
    EXPECT_TRUE(state.acquisitionTransactions.contains("balanced"));
    EXPECT_EQ(refusal(state, C::BuyVehicle{"balanced"}), "alreadyOwned");
    EXPECT_EQ(refusal(state, C::BuyVehicle{"pro-speed"}), "locked");
    EXPECT_EQ(refusal(state, C::BuyItems{{{"booster", 1}}}), "locked");
    // A savings goal is subject to the same lock as a purchase: "pro-speed" can be neither bought
    // nor saved for yet.
    EXPECT_EQ(refusal(state, C::SetSavingsGoal{"pro-speed"}), "locked");
    EXPECT_EQ(player.perform(C::SetSavingsGoal{"speed"}), (ProfileState::CommandResult{"savingsGoal", "speed"}));
    // An empty goal clears the saved one, and the result then carries no related id.
    EXPECT_EQ(player.perform(C::SetSavingsGoal{std::nullopt}), (ProfileState::CommandResult{"savingsGoal", std::nullopt}));
}

// A racer past the item opening with points, a vehicle and a few cosmetics, built directly.
ProfileState shopper() {
    auto state = freshState();
    state.completedWins = 4;
    // Points are kept in sixteenths, so 1,000,000 units are 62,500 points, enough for the
    // purchases in these tests.
    state.economy.availablePointsUnits = 1'000'000;
    state.economy.lifetimePointsUnits = 1'000'000;
    state.economy.vehicles["balanced"] = {};
    return state;
}

TEST(Reducer, ItemBasketsInTheirCheckOrder) {
    auto state = shopper();
    // An empty basket and a count of zero get the same refusal, while an id the catalogue lacks is
    // named in the error.
    EXPECT_EQ(refusal(state, C::BuyItems{}), R"(invalid("Invalid basket."))");
    EXPECT_EQ(refusal(state, C::BuyItems{{{"booster", 0}}}), R"(invalid("Invalid basket."))");
    EXPECT_EQ(refusal(state, C::BuyItems{{{"nothing", 1}}}), R"(unknownItem("nothing"))");
    // Entries are examined in key order: "a-unknown" before "booster".
    EXPECT_EQ(refusal(state, C::BuyItems{{{"booster", 0}, {"a-unknown", 1}}}), R"(unknownItem("a-unknown"))");
    EXPECT_EQ(refusal(state, C::BuyItems{{{"booster", 10}}}), "pitFull");

    const auto result = apply(state, C::BuyItems{{{"booster", 2}, {"race-camera", 1}}});
    // The related id lists the basket as id:count pairs in key order, joined by commas.
    EXPECT_EQ(result, (ProfileState::CommandResult{"buyItems", "booster:2,race-camera:1"}));
    EXPECT_EQ(state.inventory, (std::map<std::string, std::int64_t>{{"booster", 2}, {"race-camera", 1}}));
    state.inventory["booster"] = 8;
    auto race = savedRace(uuid(0x50), 1);
    // The booster riding in the active race still takes up room in the pit. Buying one more would
    // make 8+1+1, the same ten that were refused for an empty pit above.
    race.items = std::vector<std::string>{"booster"};
    state.races[race.id] = race;
    state.activeRaceID = race.id;
    EXPECT_EQ(refusal(state, C::BuyItems{{{"booster", 1}}}), "pitFull");  // 8 in the pit, 1 riding
}

TEST(Reducer, WeeklyCoinCounterFollowsTheIsoWeekOfTheZone) {
    auto state = shopper();
    // Sunday 2024-12-29 23:30 UTC; Monday 2024-12-30 00:30 UTC.
    const auto sunday = RavuzUzov::Timestamp::fromUnixSeconds(1735515000);
    // The first two purchases fall at 23:30 and 23:31 on Sunday and add 40 each, giving 80 for
    // week 52. The third, an hour after the first, falls on Monday and opens the counter of the
    // next week.
    apply(state, C::BuyItems{{{"booster", 1}}}, 0xC1, sunday);
    apply(state, C::BuyItems{{{"grip", 1}}}, 0xC2, sunday.advanced(60));
    apply(state, C::BuyItems{{{"shield", 1}}}, 0xC3, sunday.advanced(3600));
    EXPECT_EQ(state.counters.at("items.coins.2024-w52"), 80);
    EXPECT_EQ(state.counters.at("items.coins.2025-w01"), 40);
    auto berlin = shopper();
    // The same instant is already Monday in Berlin, so one purchase lands in week 1 of 2025 there.
    apply(berlin, C::BuyItems{{{"booster", 1}}}, 0xC1, sunday, "Europe/Berlin");
    EXPECT_EQ(berlin.counters.at("items.coins.2025-w01"), 40);
}

TEST(Reducer, CosmeticsShineAndLooks) {
    auto state = shopper();
    EXPECT_EQ(refusal(state, C::BuyShine{"balanced", 2}), R"(invalid("Shine levels are bought in order."))");
    const auto before = state.economy.availablePointsUnits;
    apply(state, C::BuyShine{"balanced", 1}, 0xC1);
    apply(state, C::BuyShine{"balanced", 2}, 0xC2);
    // The first two levels cost 25 and 50 points, and 75 points at 16 units each take 1,200 units.
    EXPECT_EQ(before - state.economy.availablePointsUnits, (25 + 50) * 16);
    EXPECT_EQ(state.shine.at("balanced"), 2);

    EXPECT_EQ(apply(state, C::BuyCosmetic{"paint-cherry"}, 0xC3).kind, "buyCosmetic");
    // Guards that hold once the purchase receipts are folded away.
    state.economy.receipts.clear();
    // With the receipts and transactions gone, the refusals below have to come from the owned
    // cosmetics and the shine level themselves.
    state.transactions.clear();
    EXPECT_EQ(refusal(state, C::BuyCosmetic{"paint-cherry"}), "alreadyOwned");
    EXPECT_EQ(refusal(state, C::BuyShine{"balanced", 2}), R"(invalid("Shine levels are bought in order."))");

    // Ownership is put in by hand so that the number rule can be reached without a purchase.
    state.ownedCosmetics.insert("number-classic-unknown");
    const struct {
        CosmeticLook look;
        const char* expected;
    } looks[] = {
        {{{{"helmet", "paint-cherry"}}, std::nullopt}, R"(invalid("Not a vehicle slot."))"},
        {{{{"wings", "paint-cherry"}}, std::nullopt}, R"(invalid("Not a vehicle slot."))"},
        {{{{"paint", "paint-sunshine"}}, std::nullopt}, "notOwned"},
        {{{{"stripe", "paint-cherry"}}, std::nullopt}, R"(invalid("A cosmetic goes in its own slot."))"},
        {{{{"paint", "paint-cherry"}}, 7}, R"(invalid("Invalid racing number."))"},
        {{{{"number", "number-classic-unknown"}}, 100}, R"(invalid("Invalid racing number."))"},
        {{{{"number", "number-classic-unknown"}}, 0}, "applied"},
    };
    // The rows fix which check answers. A number on a look without a number cosmetic is refused,
    // as is 100, while 0 is a valid number. Since refusal works on a copy, the last row's success
    // does not affect the state.
    for (const auto& c : looks) EXPECT_EQ(refusal(state, C::SetLook{"balanced", c.look}), c.expected);
    apply(state, C::SetLook{"balanced", {{{"paint", "paint-cherry"}}, std::nullopt}});
    EXPECT_TRUE(state.vehicleLooks.contains("balanced"));
    // An empty look erases the vehicle's entry instead of storing an empty one.
    apply(state, C::SetLook{"balanced", {}});
    EXPECT_FALSE(state.vehicleLooks.contains("balanced"));

    EXPECT_EQ(refusal(state, C::SetProfileLook{{{{"paint", "paint-cherry"}}, std::nullopt}}),
              R"(invalid("Not a profile slot."))");
    EXPECT_EQ(refusal(state, C::SetProfileLook{{{}, 3}}), R"(invalid("A profile has no racing number."))");
    // There is no vehicle to name, so the result carries the fixed word "profile".
    EXPECT_EQ(apply(state, C::SetProfileLook{{}}), (ProfileState::CommandResult{"setProfileLook", "profile"}));
}

TEST(Reducer, ItemsBackByOutcome) {
    const std::vector<std::string> taken = {"booster", "spare-parts", "fireworks", "race-camera", "mystery"};
    const std::vector<std::string> noSpares = {"booster", "fireworks", "race-camera"};
    const auto& content = shippedContent();
    // A win gives nothing back. A tie returns all but the camera. A loss returns items in two
    // ways: with spare parts aboard, everything but the parts and the camera comes back; without
    // them, just the fireworks do.
    EXPECT_TRUE(raceItemsExcludingCamera(taken, RaceOutcome::playerWin, content).empty());
    EXPECT_EQ(raceItemsExcludingCamera(taken, RaceOutcome::tie, content),
              (std::vector<std::string>{"booster", "spare-parts", "fireworks", "mystery"}));
    EXPECT_EQ(raceItemsExcludingCamera(taken, RaceOutcome::rivalWin, content),
              (std::vector<std::string>{"booster", "fireworks", "mystery"}));
    EXPECT_EQ(raceItemsExcludingCamera(noSpares, RaceOutcome::rivalWin, content), (std::vector<std::string>{"fireworks"}));
    // The items' effects are read from the content, not from their ids. With empty content a loss
    // returns nothing, as the fireworks are not recognised, and a tie returns even the camera.
    EXPECT_TRUE(raceItemsExcludingCamera(noSpares, RaceOutcome::rivalWin, RavuzUzov::GameContent{}).empty());
    EXPECT_EQ(raceItemsExcludingCamera(noSpares, RaceOutcome::tie, RavuzUzov::GameContent{}), noSpares);
}

TEST(Reducer, WinCounters) {
    const auto section = [](double finish) {
        RavuzUzov::RaceSectionTime time;
        time.finishTime = finish;
        return time;
    };
    struct Case {
        const char* label;
        std::vector<double> player;
        std::vector<double> rival;
        double playerFinish;
        double rivalFinish;
        std::map<std::string, std::int64_t> expected;
    };
    // Times are section ends, and lower is ahead. In the whisker row the rival leads first (0.9
    // against 1) and loses by 0.05. In the late pass row the rival still leads at section two (2.5
    // against 2.6). Wire to wire compares the sections both lists have, while a late pass needs
    // lists of equal length, so the fifth row earns nothing.
    const Case cases[] = {
        {"wire to wire", {1, 2, 3}, {1.5, 2.5, 3.5}, 3, 3.5, {{"wins.wireToWire", 1}}},
        {"whisker", {1, 2, 3}, {0.9, 2.5, 3.05}, 3, 3.05, {{"wins.whisker", 1}}},
        {"late pass", {1, 2.6, 3}, {1.5, 2.5, 3.5}, 3, 3.5, {{"wins.latePass", 1}}},
        {"rival's list runs out", {1, 2, 3}, {1.5}, 3, 3.5, {{"wins.wireToWire", 1}}},
        {"unequal lists take no late pass", {1, 2.6, 3}, {1.5, 2.5}, 3, 3.5, {}},
        {"no sections", {}, {}, 3, 3.5, {}},
    };
    for (const auto& c : cases) {
        auto state = freshState();
        SavedRace race;
        race.id = uuid(0x50);
        race.summary.outcome = RaceOutcome::playerWin;
        race.summary.playerFinishTime = c.playerFinish;
        race.summary.rivalFinishTime = c.rivalFinish;
        for (const auto t : c.player) race.summary.playerSections.push_back(section(t));
        for (const auto t : c.rival) race.summary.rivalSections.push_back(section(t));
        // The race is passed in and is not stored in the state, so the counters are worked out
        // from its summary; the state supplies the earlier races.
        state.recordWinCounters(race);
        EXPECT_EQ(state.counters, c.expected) << c.label;
    }
    // Rematch: the nearest earlier settled race was lost.
    auto state = freshState();
    auto lost = savedRace(uuid(0x40), 1, Timestamp{1});
    lost.summary.outcome = RaceOutcome::rivalWin;
    state.races[lost.id] = lost;
    state.races[uuid(0x41)] = savedRace(uuid(0x41), 1);  // unsettled, skipped
    // The search goes back from the win's own place in the order: 0x41 is passed over as
    // unsettled, and 0x40 was lost, so the win is a rematch.
    state.history.raceOrder = {uuid(0x40), uuid(0x41), uuid(0x50)};
    SavedRace win;
    win.id = uuid(0x50);
    win.summary.outcome = RaceOutcome::playerWin;
    win.summary.rivalFinishTime = 5;
    state.recordWinCounters(win);
    EXPECT_EQ(state.counters, (std::map<std::string, std::int64_t>{{"wins.rematch", 1}}));
    state.counters["wins.rematch"] = INT64_MAX;
    // A counter at its limit refuses to grow and throws, unlike the derived tallies, which stop at
    // INT64_MAX.
    EXPECT_THROW(state.recordWinCounters(win), StorageError);
    // A tie adds to no counter, even though the race before it was lost.
    win.summary.outcome = RaceOutcome::tie;
    state.counters.clear();
    state.recordWinCounters(win);
    EXPECT_TRUE(state.counters.empty());
}

TEST(Reducer, RaceStartAndSettlement) {
    Player player;
    player.fillMeter();
    player.perform(C::BuyVehicle{"balanced"});
    auto& state = player.state;
    const auto raceID = player.newID();
    EXPECT_EQ(refusal(state, C::StartRace{raceID, "speed", 1}), "notOwned");
    EXPECT_EQ(player.perform(C::StartRace{raceID, "balanced", 77}), (ProfileState::CommandResult{"startRace", raceID.text()}));
    EXPECT_EQ(state.activeRaceID, raceID);
    EXPECT_EQ(state.economy.chargeUnits, 0);  // one 1600 meter
    EXPECT_EQ(refusal(state, C::StartRace{player.newID(), "balanced", 1}), "A race is active or its ID was used.");
    EXPECT_EQ(refusal(state, C::SettleRace{player.newID()}), "Unknown race.");

    // The outcome is already in the stored summary before settlement. The checks below branch on
    // it, so they hold whichever way the race with seed 77 goes.
    const auto outcome = state.races.at(raceID).summary.outcome;
    EXPECT_EQ(player.perform(C::SettleRace{raceID}).kind, "settleRace");
    EXPECT_FALSE(state.activeRaceID);
    EXPECT_EQ(state.completedWins, outcome == RaceOutcome::playerWin ? 1 : 0);
    EXPECT_EQ(state.trophies.contains("race:" + raceID.text()), outcome == RaceOutcome::playerWin);
    // Settling twice is answered as a replay with a kind of its own, and it adds no second win or
    // trophy.
    auto again = state;
    EXPECT_EQ(apply(again, C::SettleRace{raceID}).kind, "settledRace");
    EXPECT_EQ(again, state);
    EXPECT_EQ(refusal(state, C::StartRace{raceID, "balanced", 1}), "A race is active or its ID was used.");
}

TEST(Reducer, SettlementOrderAndTieRefundOfWhatWasPaid) {
    // A tie started at 1600 whose settlement meets a 6400 meter (crafted: the wins moved).
    auto state = shopper();
    state.completedWins = 0;
    state.economy.chargeUnits = 1600;
    const auto raceID = uuid(0x50);
    apply(state, C::StartRace{raceID, "balanced", 5});
    auto notActive = state;
    notActive.activeRaceID.reset();
    EXPECT_EQ(refusal(notActive, C::SettleRace{raceID}), "Invalid settlement order.");
    // The race was decided at zero wins. If the win count has moved since the start, settlement is
    // refused rather than applied to the wrong place in the season.
    auto movedWins = state;
    movedWins.completedWins = 1;
    EXPECT_EQ(refusal(movedWins, C::SettleRace{raceID}), "Invalid settlement order.");

    // Force a tie on the stored race: its refund is the 1600 paid, not a full 6400 meter.
    auto& race = state.races.at(raceID);
    race.summary.outcome = RaceOutcome::tie;
    // The progression is rebuilt for a tie at zero wins, so that it agrees with the forced outcome
    // and with the win count that settlement checks.
    race.progression = progressionDecision(shippedContent(), RaceOutcome::tie, 0);
    auto payment = state.economy.receipts.at(raceID);
    payment.charge = 1600;
    // The payment is a copy, so the changed receipt has to be written back under the race id
    // before settlement reads what was paid.
    state.economy.receipts.set(raceID, payment);
    apply(state, C::SettleRace{raceID}, 0xC2);
    EXPECT_EQ(state.economy.chargeUnits, 1600);
}

// A win that completes a tier the racer already holds keeps the earlier tier trophy with
// its race and award time; the new race still gets its race trophy. Without the earlier
// one the same win takes the tier trophy.
TEST(Reducer, ATierCompletedAgainKeepsTheEarlierTierTrophy) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "tier trophy held" : "no tier trophy yet");
        auto state = shopper();
        // Three wins make this race the fourth, which completes a tier; the assertions below
        // confirm it before the values are read.
        state.completedWins = 3;
        // The meter's size depends on the win count, so the charge is taken for three wins, the
        // count the race starts at.
        state.economy.chargeUnits = RavuzUzov::EconomyState::meterUnits(3);
        const auto raceID = uuid(0x50);
        apply(state, C::StartRace{raceID, "balanced", 5});
        auto& race = state.races.at(raceID);
        race.summary.outcome = RaceOutcome::playerWin;
        race.progression = progressionDecision(shippedContent(), RaceOutcome::playerWin, 3);
        ASSERT_TRUE(race.progression.completedTier.has_value());
        ASSERT_TRUE(race.progression.trophyCourseID.has_value());
        const std::int64_t tier = *race.progression.completedTier;
        // Course and tier are copied before settlement, so the expected trophies do not depend on
        // what settlement does to the race.
        const std::string course = *race.progression.trophyCourseID;
        const std::string tierKey = "tier:" + std::to_string(tier);
        // The earlier trophy differs from the new one in race and time, so the comparison shows
        // which of the two was kept.
        const SavedTrophy earlier{tierKey, uuid(0x40), course, tier, Timestamp{700'000'000}};
        if (held) state.trophies[tierKey] = earlier;

        const Timestamp settledAt{900'000'100};
        apply(state, C::SettleRace{raceID}, 0xC2, settledAt);
        const SavedTrophy won{tierKey, raceID, course, tier, settledAt};
        EXPECT_EQ(state.trophies.at(tierKey), held ? earlier : won);
        const std::string raceKey = "race:" + raceID.text();
        // The race trophy carries no tier and is awarded in both rounds, whether or not the tier
        // trophy was already held.
        EXPECT_EQ(state.trophies.at(raceKey), (SavedTrophy{raceKey, raceID, course, std::nullopt, settledAt}));
    }
}

TEST(Reducer, CameraRacesTakePostcardsOnceAndPostcardsCanBeRemoved) {
    auto state = shopper();
    state.completedWins = 4;
    state.economy.chargeUnits = 6400;
    state.inventory["race-camera"] = 1;
    state.counters["bookFrom.pro"] = 4;
    state.counters["bookFrom.legend"] = 4;
    const auto raceID = uuid(0x50);
    // One camera is in the inventory but two are asked for. The answer is tooManyItems and not
    // notOwned, so the basket's own limit is checked before ownership.
    EXPECT_EQ(refusal(state, C::StartRaceWithItems{raceID, "balanced", 5, {"race-camera", "race-camera"}}), "tooManyItems");
    EXPECT_EQ(refusal(state, C::StartRaceWithItems{raceID, "balanced", 5, {"booster"}}), "notOwned");
    auto full = state;
    // The album is full at 240 postcards: a camera race is refused at 240 and accepted at 239,
    // once one is taken out.
    for (int i = 0; i < 240; ++i) full.album.push_back(Postcard(savedRace(uuid(0x1000 + i), 1, Timestamp{1}), Timestamp{1}, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_EQ(refusal(full, C::StartRaceWithItems{raceID, "balanced", 5, {"race-camera"}}), "albumFull");
    full.album.pop_back();
    EXPECT_EQ(refusal(full, C::StartRaceWithItems{raceID, "balanced", 5, {"race-camera"}}), "applied");

    apply(state, C::StartRaceWithItems{raceID, "balanced", 5, {"race-camera"}});
    // Taking the last camera removes its key from the inventory instead of leaving a zero.
    EXPECT_FALSE(state.inventory.contains("race-camera"));
    apply(state, C::SettleRace{raceID}, 0xC2, Timestamp{900'000'012.7});
    ASSERT_EQ(state.album.size(), 1u);
    EXPECT_EQ(state.album[0].id, raceID);
    // The award time is cut to whole seconds, 900,000,012.7 becoming 900,000,012.
    EXPECT_EQ(state.album[0].takenAt, Timestamp{900'000'012});
    apply(state, C::SettleRace{raceID}, 0xC3);
    EXPECT_EQ(state.album.size(), 1u);

    // The race folds away; its postcard keeps the id, which a new race may not take.
    state.races.erase(raceID);
    // The meter is filled again so that the refusal below comes from the used id and not from
    // missing charge.
    state.economy.chargeUnits = 6400;
    EXPECT_EQ(refusal(state, C::StartRace{raceID, "balanced", 5}), "A race is active or its ID was used.");

    EXPECT_EQ(refusal(state, C::RemovePostcard{uuid(0x51)}), "notOwned");
    EXPECT_EQ(apply(state, C::RemovePostcard{raceID}).kind, "removePostcard");
    EXPECT_TRUE(state.album.empty());
}

TEST(Reducer, ScriptedRoundOfPlayMatchesTheReviewedGolden) {
    const auto play = [] {
        Player player;
        // Race until past twelve races, buying items once they open.
        std::uint64_t seed = 1;
        // Fourteen races pass the limit of twelve kept live, so the final state also covers races
        // that were folded away.
        for (int race = 0; race < 14; ++race) {
            player.fillMeter();
            if (!player.state.economy.vehicles.contains("balanced")) player.perform(C::BuyVehicle{"balanced"});
            const auto raceID = player.newID();
            // Items wait for four wins and 640 units, which is the booster's 40 points at 16 units
            // each. The booster is bought right before the start that uses it.
            const bool items = player.state.completedWins >= 4 && player.state.economy.availablePointsUnits >= 40 * 16;
            if (items) {
                player.perform(C::BuyItems{{{"booster", 1}}});
                player.perform(C::StartRaceWithItems{raceID, "balanced", seed++, {"booster"}});
            } else {
                player.perform(C::StartRace{raceID, "balanced", seed++});
            }
            player.perform(C::SettleRace{raceID});
        }
        return player.state;
    };
    const auto state = play();
    // The round is played twice from scratch. Unless ids, times and seeds repeat exactly, the
    // states differ, and a stored golden could not be matched.
    EXPECT_EQ(play(), state);
    EXPECT_LE(state.races.size(), 12u);
    const auto bytes = StorageCodec::encodeValue(state);
    auto golden = testdata("scripted_round.json");
    while (!golden.empty() && golden.back() == '\n') golden.pop_back();
    // With the variable set, the file is written with a closing newline, which the loop above
    // strips on reading. The golden was read before this, so a run that writes changed bytes still
    // compares against the old text and fails; the next run uses the new file.
    if (std::getenv("RACER_WRITE_GOLDEN")) {
        std::ofstream(std::string(RACER_TEST_SOURCE_DIR) + "/testdata/scripted_round.json") << bytes << "\n";
    }
    EXPECT_EQ(bytes, golden);
}

}  // namespace
}  // namespace RacerStorage
