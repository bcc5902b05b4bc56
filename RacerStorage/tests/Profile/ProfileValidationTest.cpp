// The whole-state check: each rule in its order with its exact sentence, on a fresh state
// with one thing broken.

#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RacerStorage {
namespace {

using namespace ProfileTests;
using C = ProfileCommand;
using RavuzUzov::EffortLevel;
using RavuzUzov::MathOperation;
using RavuzUzov::RaceOutcome;

// What validation said: the message of an invalid StorageError, the case of another one,
// or the kind of error another rule threw.
std::string outcome(const ProfileState& state) {
    try {
        // The first broken rule ends validation by throwing, so one call yields one answer. A
        // state that breaks two rules shows which of them is checked first.
        state.validate();
        return "valid";
    } catch (const StorageError& error) {
        // An invalid error is told apart by its own sentence. Another kind is reported by its
        // description, such as "StorageError.unsupportedSchema", which the schema rows expect.
        return error.kind == StorageError::Kind::invalid ? error.message : error.safeDescription();
    } catch (const RavuzUzov::GameRuleError& error) {
        // For the rule errors of the other library just the type's name comes back, so a row
        // expecting it pins down which set of rules refused the state, not which rule.
        return "GameRuleError";
    } catch (const RavuzUzov::PracticeRuleError& error) {
        return "PracticeRuleError";
    } catch (const RavuzUzov::RaceSimulationError& error) {
        return "RaceSimulationError";
    }
}

// Fills the places that must agree about an owned vehicle: its levels, the acquisition entry and
// the receipt that entry names. The receipt has zero points and charge, so the balances stay as
// they were. `receipt` must be new to the state, because addReceipt would replace a stored receipt
// with the same id and still append the id to the receipt order a second time.
void ownVehicle(ProfileState& s, const std::string& id, std::int64_t level, int receipt) {
    s.economy.vehicles[id] = {level, level, level, level};
    s.acquisitionTransactions[id] = uuid(receipt);
    addReceipt(s, uuid(receipt), C::BuyVehicle{id}, "buyVehicle");
}

// Issues from the state's own generator, so the generator moves on together with the stored
// problem. The state keeps one copy and the caller gets another: a caller that submits an answer
// must store its attempt again for the state to see it.
RavuzUzov::ProblemAttempt issue(ProfileState& s, MathOperation operation = MathOperation::addition) {
    auto attempt = s.generator.issue(operation, EffortLevel::easy, s.settings.multiplier);
    s.problems[attempt.id()] = attempt;
    return attempt;
}

// Builds a card from a settled race that isn't added to any state. Seed and times are fixed, so
// two calls with the same id give the same card, and distinct ids are needed for distinct cards.
Postcard postcard(int id) {
    auto race = savedRace(uuid(id), 1, Timestamp{800'000'300});
    return Postcard(race, Timestamp{800'000'300}, std::nullopt, std::nullopt, std::nullopt);
}

TEST(ProfileValidation, FreshAndPlayedStatesPass) {
    EXPECT_EQ(outcome(freshState()), "valid");
    auto state = freshState();
    // Thirteen wins from zero pass through all the tier steps of addSettledRace: the wins at 3, 7
    // and 11 complete tiers 1, 2 and 3, and the last one starts from 12, where no tier is
    // completed.
    for (const auto seed : seedsWith(RaceOutcome::playerWin, 13)) {
        // The seeds differ, so adding them to 0x500 gives every race its own id.
        addSettledRace(state, uuid(0x500 + static_cast<int>(seed)), seed);
    }
    EXPECT_EQ(outcome(state), "valid");
}

TEST(ProfileValidation, EachRuleInOrderWithItsMessage) {
    struct Case {
        const char* label;
        // Works on the state in place. Most rows keep the related records in step by hand, so that
        // the rule under test is the one that answers.
        std::function<void(ProfileState&)> mutate;
        const char* expected;
    };
    // The lowest seed that wins on the test course. at(0) throws if the search found none, rather
    // than letting the rows run with a made-up seed.
    const auto win = seedsWith(RaceOutcome::playerWin, 1).at(0);
    // Some rows break more than one thing to fix the order of the checks: the first also blanks
    // the name, yet expects the schema error and not the settings message.
    const Case cases[] = {
        {"schema 1", [](ProfileState& s) { s.schemaVersion = 1; s.settings.name = ""; }, "StorageError.unsupportedSchema"},
        {"schema 5", [](ProfileState& s) { s.schemaVersion = 5; }, "StorageError.unsupportedSchema"},
        {"settings", [](ProfileState& s) { s.settings.name = " "; }, "Invalid profile settings."},
        {"economy", [](ProfileState& s) { s.economy.chargeUnits = -1; }, "GameRuleError"},
        {"negative wins", [](ProfileState& s) { s.completedWins = -1; },
         "Invalid profile identities or ownership receipts."},
        {"trophy key", [](ProfileState& s) { s.trophies["a"] = SavedTrophy{"b", uuid(1), "c", 1, Timestamp{}}; },
         "Invalid profile identities or ownership receipts."},
        {"unowned acquisition", [](ProfileState& s) { s.acquisitionTransactions["speed"] = uuid(1); },
         "Invalid profile identities or ownership receipts."},
        {"schema 2 with history and depth values",
         [](ProfileState& s) {
             // History and inventory both hold values here, and the row expects the message about
             // history.
             s.schemaVersion = 2;
             s.history.foldedProblems = 1;
             s.inventory["nitro"] = 1;
         },
         "Schema 2 cannot carry history."},
        {"receipt order repeats one and omits another",
         [](ProfileState& s) {
             addReceipt(s, uuid(1), C::SetSavingsGoal{}, "setSavingsGoal");
             addReceipt(s, uuid(2), C::SetSavingsGoal{}, "setSavingsGoal");
             // The order still has two entries for two receipts, so comparing the counts wouldn't
             // notice that one id is repeated and the other left out.
             s.history.receiptOrder = {uuid(1), uuid(1)};
         },
         "Invalid folded history."},
        {"pro origin", [](ProfileState& s) { s.counters["bookFrom.pro"] = 1; }, "Invalid Pro progression origin."},
        {"legend origin alone", [](ProfileState& s) { s.counters["bookFrom.legend"] = 0; },
         "Invalid Legend progression origin."},
        {"legend garage",
         [](ProfileState& s) {
             for (const char* body : {"balanced", "speed", "handling", "rugged"}) {
                 // The first letters b, s, h and r differ, so adding them gives distinct receipt
                 // ids: "balanced" gets 0x100 + 0x62 = 0x162 and its pro counterpart 0x262. The
                 // two ranges don't meet, nor do they reach 0x300 used below.
                 ownVehicle(s, body, 5, 0x100 + body[0]);
                 ownVehicle(s, std::string("pro-") + body, 5, 0x200 + body[0]);
             }
             // One level of 4 among eight vehicles otherwise at 5 is enough to leave the Pro class
             // incomplete. The Standard class stays complete, so the Pro garage rule has nothing
             // to object to.
             s.economy.vehicles["pro-speed"].handling = 4;
             ownVehicle(s, "legend-rugged", 0, 0x300);
         },
         "A Legend garage requires the completed Pro class."},
        {"pro garage", [](ProfileState& s) { ownVehicle(s, "pro-speed", 0, 0x200); },
         "A Pro garage requires the completed Standard class."},
        {"item delta 0",
         [](ProfileState& s) {
             // A delta of zero leaves the sums matching the empty pit, so it is the entry itself
             // that the row expects to be refused.
             addReceipt(s, uuid(1), C::BuyItems{}, "buyItems", 0, 0, Timestamp{}, std::map<std::string, std::int64_t>{{"nitro", 0}});
         },
         "Invalid item receipt."},
        {"pit of 10", [](ProfileState& s) { s.inventory["nitro"] = 10; }, "The pit does not match the item receipts."},
        {"pit without receipts", [](ProfileState& s) { s.inventory["nitro"] = 1; },
         "The pit does not match the item receipts."},
        {"same item twice",
         [&](ProfileState& s) {
             auto race = savedRace(uuid(0x50), win);
             race.items = std::vector<std::string>{"nitro", "nitro"};
             s.races[race.id] = race;
             // The race is entered in the history's order as well, as addSettledRace does from
             // schema 3 on, so that a race missing from the order isn't what gets reported.
             s.history.raceOrder.push_back(race.id);
         },
         "Invalid race items."},
        {"look number 100",
         [](ProfileState& s) {
             ownVehicle(s, "speed", 0, 0x100);
             s.ownedCosmetics.insert("number-classic");
             // Accounts for the owned cosmetic without a receipt, which leaves the number 100 as
             // the value at odds with the rules.
             s.history.foldedCosmetics = 1;
             s.vehicleLooks["speed"] = CosmeticLook{{{"number", "number-classic"}}, 100};
         },
         "Invalid cosmetics."},
        {"number without its slot",
         [](ProfileState& s) {
             ownVehicle(s, "speed", 0, 0x100);
             // Here the number is small but the look has no "number" slot to show it on. The row
             // above has the slot and a number too large.
             s.vehicleLooks["speed"] = CosmeticLook{{}, 7};
         },
         "Invalid cosmetics."},
        {"sticker reward", [](ProfileState& s) { s.ownedCosmetics.insert("sticker.first-win"); },
         "A sticker reward has no sticker."},
        {"cosmetic bought twice",
         [](ProfileState& s) {
             s.ownedCosmetics.insert("paint-red");
             // The owned set holds "paint-red" once, while two receipts claim to have bought it.
             addReceipt(s, uuid(1), C::BuyCosmetic{"paint-red"}, "buyCosmetic");
             addReceipt(s, uuid(2), C::BuyCosmetic{"paint-red"}, "buyCosmetic");
         },
         "The cosmetics do not match their receipts."},
        {"folded Shine 0", [](ProfileState& s) { s.history.foldedShine["speed"] = 0; }, "Invalid folded Shine."},
        {"Shine levels 1 and 3",
         [](ProfileState& s) {
             ownVehicle(s, "speed", 0, 0x100);
             // Two receipts fit level 2 by count. The levels they name don't: 1 and 3 instead of 1
             // and 2.
             s.shine["speed"] = 2;
             addReceipt(s, uuid(1), C::BuyShine{"speed", 1}, "buyShine");
             addReceipt(s, uuid(2), C::BuyShine{"speed", 3}, "buyShine");
         },
         "Shine does not match its receipts."},
        {"bad counter key", [](ProfileState& s) { s.counters["no spaces"] = 1; }, "Invalid stickers or counters."},
        {"negative counter", [](ProfileState& s) { s.counters["reviews.right"] = -1; }, "Invalid stickers or counters."},
        {"240 postcards and a camera race",
         [](ProfileState& s) {
             // The ids run from 0x1000 to 0x10EF, so no card repeats and the row can't be refused
             // for the reason the next one is.
             for (int i = 0; i < 240; ++i) s.album.push_back(postcard(0x1000 + i));
             auto race = savedRace(uuid(0x50), 1);
             race.attempt.rulesVersion = 2;
             race.items = std::vector<std::string>{"race-camera"};
             s.races[race.id] = race;
             s.history.raceOrder.push_back(race.id);
             // The camera race is unsettled and active, so the state is consistent about its
             // active race and the full album together with the camera is what remains to refuse.
             s.activeRaceID = race.id;
         },
         "Invalid postcard album."},
        {"repeated postcard", [](ProfileState& s) { s.album = {postcard(1), postcard(1)}; }, "Invalid postcard album."},
        {"bad postcard",
         [](ProfileState& s) {
             s.album = {postcard(1)};
             // Set on the finished card, which was built without a number. The album has a single
             // card, so the expected message is the one about a postcard, not the one about the
             // album.
             s.album[0].number = 100;
         },
         "Invalid postcard."},
        {"schema 3 with a pro vehicle",
         [](ProfileState& s) {
             // Set before ownVehicle, because addReceipt reads the schema to decide whether to
             // extend the receipt order. At schema 4 the same vehicle gives the Pro garage
             // message, as an earlier row shows. Here the row expects the schema's message
             // instead.
             s.schemaVersion = 3;
             ownVehicle(s, "pro-speed", 0, 0x200);
         },
         "An older schema cannot carry payload schema 4's values."},
        {"schema 3 with a sticker",
         [](ProfileState& s) {
             s.schemaVersion = 3;
             s.stickers["first-win"] = Timestamp{};
         },
         "An older schema cannot carry payload schema 4's values."},
        {"reward not taken",
         [](ProfileState& s) {
             auto attempt = issue(s);
             attempt.submit(attempt.fact().answer());
             // Replaces the unanswered copy that issue stored. takeReward isn't called, so the
             // completed problem still holds its reward.
             s.problems[attempt.id()] = attempt;
         },
         "Uncommitted problem reward."},
        {"points past the range",
         [](ProfileState& s) {
             // The folded sum is already at the largest value, and the receipt's one point would
             // take it past the range. The receipt is stored by hand because addReceipt would also
             // add the point to the available balance.
             s.history.foldedPointsUnits = INT64_MAX;
             s.transactions[uuid(1)] = MutationReceipt{uuid(1), uuid(2), "", C::SetSavingsGoal{}, "setSavingsGoal",
                                                       std::nullopt, 1, 0, Timestamp{}, std::nullopt};
             s.history.receiptOrder.push_back(uuid(1));
         },
         "Balance overflow."},
        {"one point too many", [](ProfileState& s) { s.economy.availablePointsUnits = 1; s.economy.lifetimePointsUnits = 1; },
         "The ledger does not match the profile balances."},
        {"one win too many", [](ProfileState& s) { s.completedWins = 1; },
         "The ledger does not match the profile balances."},
        {"missing vehicle receipt",
         [](ProfileState& s) {
             ownVehicle(s, "speed", 0, 0x100);
             // The acquisition still names an existing receipt, but that receipt now buys another
             // vehicle. Finding the id isn't enough; the command has to match too.
             s.transactions.at(uuid(0x100)).command = C::BuyVehicle{"rugged"};
         },
         "Missing vehicle receipt."},
        {"race trophy without its race",
         [](ProfileState& s) {
             const std::string id = "race:" + uuid(9).text();
             // Key and id agree, so the trophy passes the identity rule. What it lacks is race 9,
             // which is neither stored nor covered by folded wins.
             s.trophies[id] = SavedTrophy{id, uuid(9), "harbour", std::nullopt, Timestamp{}};
         },
         "Invalid trophy."},
        {"missing current problem", [](ProfileState& s) { s.currentProblemID = uuid(9); }, "Missing current problem."},
        {"parked current problem",
         [](ProfileState& s) {
             const auto attempt = issue(s);
             s.currentProblemID = attempt.id();
             // The same problem is named both as current and as parked.
             s.parkedProblemIDs[attempt.fact().selection()] = attempt.id();
         },
         "Invalid parked problem."},
        {"two unfinished problems of one selection",
         [](ProfileState& s) {
             // Both calls use the default operation and the same level, so the two problems have
             // different ids but one selection.
             const auto parked = issue(s);
             const auto current = issue(s);
             s.currentProblemID = current.id();
             s.parkedProblemIDs[parked.fact().selection()] = parked.id();
         },
         "Two unfinished problems share a selection."},
        {"unowned selected vehicle", [](ProfileState& s) { s.selectedVehicleID = "speed"; },
         "Selected vehicle is not owned."},
        {"empty savings goal", [](ProfileState& s) { s.savingsGoalVehicleID = ""; }, "Invalid savings goal."},
        {"two unsettled races",
         [](ProfileState& s) {
             for (const int id : {0x50, 0x51}) {
                 s.races[uuid(id)] = savedRace(uuid(id), 1);
                 // Both races are stored and listed in the order; the active id below can name
                 // just one of them, which leaves the other unsettled and not active.
                 s.history.raceOrder.push_back(uuid(id));
             }
             s.activeRaceID = uuid(0x50);
         },
         "Invalid active race."},
        {"summary that the attempt does not give",
         [](ProfileState& s) {
             // The helper returns a reference to the race inside the state, so the change below
             // reaches the stored copy.
             auto& race = addSettledRace(s, uuid(0x50), 3);
             // Moves a finish time and leaves the outcome alone, so the win count and trophies
             // still fit and the summary has to be compared with a new simulation to notice.
             race.summary.playerFinishTime += 1;
         },
         "Invalid captured race."},
        {"settled race with a result",
         [](ProfileState& s) {
             auto& race = addSettledRace(s, uuid(0x50), 3);
             // The result is the true one for this attempt. Its presence on a settled race is what
             // the row expects to be refused.
             race.activeResult = RavuzUzov::RaceSimulation::run(race.attempt);
         },
         "Invalid captured race."},
        {"win from 11 without a tier",
         [&](ProfileState& s) {
             // Eleven folded wins put the next win on a tier step: the helper captures min(3, 11 /
             // 4 + 1) = 3 and completes tier 3. The trophies of tiers 1 and 2 are added by hand,
             // as their races are folded away.
             s.history.foldedRaces["dunes"] = RaceTally{11, 0, 0};
             s.completedWins = 11;
             s.trophies["tier:1"] = SavedTrophy{"tier:1", uuid(0x40), "dunes", 1, Timestamp{}};
             s.trophies["tier:2"] = SavedTrophy{"tier:2", uuid(0x41), "dunes", 2, Timestamp{}};
             auto& race = addSettledRace(s, uuid(0x50), win);
             race.progression.completedTier.reset();
             // With the tier trophy gone too, progression and trophies agree with each other, and
             // the conflict left is with the eleven wins the race started from.
             s.trophies.erase("tier:3");
         },
         "Invalid captured progression."},
        {"win from 12 with a tier",
         [&](ProfileState& s) {
             s.history.foldedRaces["dunes"] = RaceTally{12, 0, 0};
             s.completedWins = 12;
             auto& race = addSettledRace(s, uuid(0x50), win);
             // From 12 wins the helper completes no tier, since 12 isn't one of its steps. The
             // captured tier is 3 all the same, as 12 / 4 + 1 = 4 is capped at 3.
             race.progression.completedTier = 3;
             race.capturedTier = 3;
         },
         "Invalid captured progression."},
    };
    for (const auto& c : cases) {
        // A new state for each row keeps one row's change out of the next.
        auto state = freshState();
        c.mutate(state);
        EXPECT_EQ(outcome(state), c.expected) << c.label;
    }
}

// A race checked once is not taken on trust afterwards: the same race with any input of its
// attempt changed (its summary kept) is simulated again and refused, and the race as it was
// still passes.
TEST(ProfileValidation, ARaceCheckedBeforeIsSimulatedAgainWhenItsAttemptChanges) {
    struct Case {
        const char* label;
        std::function<void(RavuzUzov::RaceAttempt&)> change;
    };
    const Case cases[] = {
        {"seed", [](RavuzUzov::RaceAttempt& a) { a.seed += 1; }},
        {"section length", [](RavuzUzov::RaceAttempt& a) { a.course.sections.front().length *= 0.5; }},
        {"section curve", [](RavuzUzov::RaceAttempt& a) { a.course.sections.back().curve = 0.9; }},
        {"player's acceleration", [](RavuzUzov::RaceAttempt& a) { a.player.statistics.acceleration = 1; }},
        {"rival's speed", [](RavuzUzov::RaceAttempt& a) { a.rival.statistics.speed = 1; }},
    };
    auto played = freshState();
    // A lost race adds no win and no trophy, so changing its attempt later puts nothing out of
    // step but its own summary.
    addSettledRace(played, uuid(0x50), seedsWith(RaceOutcome::rivalWin, 1).at(0));
    // This first pass is part of the test: the race must have been checked once before the changed
    // copies are tried.
    ASSERT_EQ(outcome(played), "valid");
    for (const auto& c : cases) {
        auto changed = played;
        c.change(changed.races.at(uuid(0x50)).attempt);
        // Makes sure the change really alters the simulated summary. If it didn't, the old summary
        // would still be right and the refusal expected below would have no ground.
        ASSERT_NE(RavuzUzov::RaceSimulation::summarize(changed.races.at(uuid(0x50)).attempt),
                  played.races.at(uuid(0x50)).summary)
            << c.label;
        EXPECT_EQ(outcome(changed), "Invalid captured race.") << c.label;
        // Run after the refusal, to show that judging the changed race leaves the verdict on the
        // original race as it was.
        EXPECT_EQ(outcome(played), "valid") << c.label;
    }
}

TEST(ProfileValidation, TrophyRulesBySchema) {
    const auto win = seedsWith(RaceOutcome::playerWin, 1).at(0);
    const auto loss = seedsWith(RaceOutcome::rivalWin, 1).at(0);
    struct Case {
        const char* label;
        std::function<void(ProfileState&)> mutate;
        const char* expected;
    };
    const Case cases[] = {
        {"tier of another tier",
         [&](ProfileState& s) {
             // With three folded wins the next one completes tier 1 (3 / 4 + 1 = 1), so the helper
             // creates "tier:1" for this race.
             s.completedWins = 3;
             s.history.foldedRaces["dunes"] = RaceTally{3, 0, 0};
             addSettledRace(s, uuid(0x50), win);
             auto trophy = s.trophies.at("tier:1");
             s.trophies.erase("tier:1");
             trophy.id = "tier:2";
             trophy.tier = 2;
             // Key, id and tier are all moved to 2 together, so the trophy is consistent in itself
             // and differs only from the tier its race completed.
             s.trophies["tier:2"] = trophy;
         },
         "Invalid trophy."},
        {"race trophy of a lost race",
         [&](ProfileState& s) {
             addSettledRace(s, uuid(0x50), loss);
             const std::string id = "race:" + uuid(0x50).text();
             // The helper gives a lost race no trophy, so it is added here. The course is the
             // race's own, which leaves the outcome as the reason to refuse it.
             s.trophies[id] = SavedTrophy{id, uuid(0x50), "harbour", std::nullopt, Timestamp{}};
         },
         "Invalid trophy."},
        {"race trophy on another course",
         [&](ProfileState& s) {
             addSettledRace(s, uuid(0x50), win);
             s.trophies.at("race:" + uuid(0x50).text()).courseID = "dunes";
         },
         "Invalid trophy."},
        {"folded tier trophy with folded wins",
         [](ProfileState& s) {
             s.completedWins = 4;
             s.history.foldedRaces["dunes"] = RaceTally{4, 0, 0};
             // Race 0x40 isn't stored, and the four folded wins are what can account for its
             // trophy. The next row has the same trophy with no folded wins and is refused.
             s.trophies["tier:1"] = SavedTrophy{"tier:1", uuid(0x40), "dunes", 1, Timestamp{}};
         },
         "valid"},
        {"folded tier trophy without folded wins",
         [](ProfileState& s) { s.trophies["tier:1"] = SavedTrophy{"tier:1", uuid(0x40), "dunes", 1, Timestamp{}}; },
         "Invalid trophy."},
        {"schema 3: two folded race trophies on x and 2 folded wins",
         [](ProfileState& s) {
             s.schemaVersion = 3;
             s.completedWins = 2;
             // Two folded wins on "x" match the two race trophies there one for one.
             s.history.foldedRaces["x"] = RaceTally{2, 0, 0};
             for (const int id : {1, 2}) {
                 const std::string key = "race:" + uuid(id).text();
                 s.trophies[key] = SavedTrophy{key, uuid(id), "x", std::nullopt, Timestamp{}};
             }
         },
         "valid"},
        {"schema 3: another course also has wins",
         [](ProfileState& s) {
             s.schemaVersion = 3;
             s.completedWins = 3;
             s.history.foldedRaces["x"] = RaceTally{2, 0, 0};
             // The total still fits, 2 + 1 = 3 completed wins, so the ledger agrees. The win on
             // "y" has no trophy, which leaves two trophies for three folded wins.
             s.history.foldedRaces["y"] = RaceTally{1, 0, 0};
             for (const int id : {1, 2}) {
                 const std::string key = "race:" + uuid(id).text();
                 s.trophies[key] = SavedTrophy{key, uuid(id), "x", std::nullopt, Timestamp{}};
             }
         },
         "Folded wins do not match the trophies."},
        {"schema 2: a trophy without its race",
         [](ProfileState& s) {
             s.schemaVersion = 2;
             s.completedWins = 0;
             // The history is kept blank because schema 2 can't carry one, so no folded win can
             // stand in for the trophy's race.
             s.history = ProfileHistory{};
             s.trophies["tier:1"] = SavedTrophy{"tier:1", uuid(0x40), "dunes", 1, Timestamp{}};
         },
         "Invalid trophy."},
    };
    for (const auto& c : cases) {
        auto state = freshState();
        c.mutate(state);
        EXPECT_EQ(outcome(state), c.expected) << c.label;
    }
}

TEST(ProfileValidation, SumsOverCraftedTalliesAreRefusedWithTheirStepsMessage) {
    struct Case {
        const char* label;
        std::function<void(ProfileState&)> mutate;
        const char* expected;
    };
    // Adding to INT64_MAX overflows a signed integer, which is undefined in C++, so these sums
    // must be checked before they are made. Each row expects the message of the step doing the
    // sum.
    const Case cases[] = {
        {"pit count", [](ProfileState& s) { s.history.foldedItems["nitro"] = ItemTally{INT64_MAX, 0, INT64_MAX}; },
         "Invalid item receipt."},
        {"folded wins",
         [](ProfileState& s) {
             s.history.foldedRaces["x"] = RaceTally{INT64_MAX, 0, 0};
             s.history.foldedRaces["y"] = RaceTally{INT64_MAX, 0, 0};
         },
         "The ledger does not match the profile balances."},
        {"cosmetic count",
         [](ProfileState& s) {
             s.history.foldedCosmetics = INT64_MAX;
             s.ownedCosmetics.insert("sticker.first-win");
             // Gives the sticker reward its sticker, so that the rule pairing the two is met and
             // the count of cosmetics is reached.
             s.stickers["first-win"] = Timestamp{};
         },
         "The cosmetics do not match their receipts."},
        {"Shine level",
         [](ProfileState& s) {
             s.history.foldedShine["speed"] = INT64_MAX;
             // One more level on top of a folded level already at the largest value.
             addReceipt(s, uuid(1), C::BuyShine{"speed", 1}, "buyShine");
         },
         "Shine does not match its receipts."},
        {"lifetime points",
         [](ProfileState& s) {
             s.history.foldedLifetimePointsUnits = INT64_MAX;
             auto attempt = issue(s);
             attempt.submit(attempt.fact().answer());
             // Unlike the "reward not taken" row above, the reward is taken before the problem is
             // stored, so the row gets past that rule to the lifetime sum.
             attempt.takeReward();
             s.problems[attempt.id()] = attempt;
         },
         "Balance overflow."},
    };
    for (const auto& c : cases) {
        auto state = freshState();
        c.mutate(state);
        EXPECT_EQ(outcome(state), c.expected) << c.label;
    }
}

TEST(ProfileValidation, DecodeValidatedRunsBothSteps) {
    auto state = freshState();
    EXPECT_EQ(ProfileState::decodeValidated(StorageCodec::encodeValue(state)), state);
    // A win without a race or folded tally still encodes and decodes. It is the validation after
    // decoding that throws, hence StorageError here.
    state.completedWins = 1;
    EXPECT_THROW(ProfileState::decodeValidated(StorageCodec::encodeValue(state)), StorageError);
    // An object without the required keys fails while decoding, so the error is the decoder's and
    // not one of validation.
    EXPECT_THROW(ProfileState::decodeValidated("{}"), Json::DecodeError);
}

}  // namespace
}  // namespace RacerStorage
