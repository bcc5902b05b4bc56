/*
 * Checks how a saved profile, a meter flag and prices in units decide the race readiness and the
 * home screen's status line. The rows describe a racer with a few plain facts, profileOf turns
 * these into a ProfileState, and both functions are then asked about that same state. A second
 * test removes the saved race behind an active ID and raises the starter price until it no longer
 * fits 64 bits. Null profiles and null content are passed as well, since both have a defined
 * answer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "RacerUI/RaceModel/RaceReadiness.h"
#include "TestIDs.h"

namespace {

using RacerUI::ModelTests::uuid;
using RacerStorage::ProfileState;
using RacerUI::HomeRaceStatus;
using RacerUI::RaceReadiness;

// An aggregate on purpose: rows list a prefix of the fields in this order and leave the rest at
// their defaults, so {true, 0, true} is a vehicle, no coins and a captured race. Reordering the
// fields would silently change the rows' meaning.
struct Racer {
    bool vehicle = false;
    std::int64_t coins = 0;  // units
    bool capturedRace = false;
    bool trophy = false;
    bool won = false;
};

ProfileState profileOf(const Racer& racer) {
    ProfileState state;
    state.economy.availablePointsUnits = racer.coins;
    if (racer.vehicle) {
        state.selectedVehicleID = "balanced";
        state.economy.vehicles["balanced"] = {};
    } else {
        state.selectedVehicleID = "balanced";  // selected but not owned is no race vehicle
    }
    // The race goes in under its own ID and is also named as the active one; activeRace needs
    // both.
    if (racer.capturedRace) {
        RacerStorage::SavedRace race;
        race.id = uuid(7);
        state.races[race.id] = race;
        state.activeRaceID = race.id;
    }
    if (racer.trophy) state.trophies["tier:1"] = RacerStorage::SavedTrophy{"tier:1", uuid(3), "clear-1", 1, {}};
    // The win exists only in the folded history, without a trophy, and still leaves the home
    // status empty in the "one win" row.
    if (racer.won) state.history.foldedRaces["clear-1"].wins = 1;
    return state;
}

TEST(RaceReadiness, FirstMatchWins) {
    struct Case {
        const char* name;
        Racer racer;
        bool meterFull;
        std::optional<std::int64_t> upgrade;
        RaceReadiness readiness;
        std::optional<HomeRaceStatus> status;
    };
    // The price is 1600 units throughout, so "coins at the price" sits exactly on the limit and
    // must already allow buying.
    const Case cases[] = {
        {"new racer", {false, 0}, false, {}, RaceReadiness::needsCoins, HomeRaceStatus::earnCoins},
        {"coins at the price", {false, 1600}, false, {}, RaceReadiness::canBuyVehicle, HomeRaceStatus::buyVehicle},
        {"vehicle, meter low", {true, 0}, false, {}, RaceReadiness::needsCharge, HomeRaceStatus::fillMeter},
        {"vehicle, meter full", {true, 0}, true, {}, RaceReadiness::ready, HomeRaceStatus::raceNow},
        {"upgrade affordable", {true, 900}, true, 800, RaceReadiness::ready, HomeRaceStatus::upgradeSpeed},
        {"captured race, empty meter", {true, 0, true}, false, {}, RaceReadiness::savedRace, std::nullopt},
        {"first trophy", {false, 0, false, true}, false, {}, RaceReadiness::needsCoins, std::nullopt},
        {"one win", {true, 0, false, false, true}, true, 800, RaceReadiness::ready, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto state = profileOf(c.racer);
        EXPECT_EQ(RacerUI::raceReadiness(&state, c.meterFull, 1600), c.readiness) << c.name;
        EXPECT_EQ(RacerUI::homeRaceStatus(&state, c.meterFull, 1600, c.upgrade), c.status) << c.name;
    }
    // Without a profile the full meter and the upgrade price count for nothing.
    EXPECT_EQ(RacerUI::raceReadiness(nullptr, true, 1600), RaceReadiness::needsCharge);
    EXPECT_EQ(RacerUI::homeRaceStatus(nullptr, true, 1600, 10), std::nullopt);
}

TEST(RaceReadiness, ActiveRaceAndStarterPrice) {
    auto state = profileOf({true, 0, true});
    ASSERT_NE(RacerUI::activeRace(&state), nullptr);
    EXPECT_EQ(RacerUI::activeRace(&state)->id, uuid(7));
    state.races.clear();  // an active ID the races lack
    EXPECT_EQ(RacerUI::activeRace(&state), nullptr);
    EXPECT_EQ(RacerUI::activeRace(nullptr), nullptr);

    RavuzUzov::GameContent content;
    EXPECT_EQ(RacerUI::starterVehiclePriceUnits(nullptr), 1600);
    EXPECT_EQ(RacerUI::starterVehiclePriceUnits(&content), 1600);  // no "balanced"
    content.vehicles.push_back({});
    content.vehicles.back().id = "balanced";
    // A point is 16 units: 120 * 16 = 1920, and the fallback of 1600 equals 100 points.
    content.vehicles.back().pricePoints = 120;
    EXPECT_EQ(RacerUI::starterVehiclePriceUnits(&content), 1920);
    // Half the maximum times 16 does not fit, so the price must stop at INT64_MAX instead of
    // wrapping to a negative, affordable one.
    content.vehicles.back().pricePoints = INT64_MAX / 2;
    EXPECT_EQ(RacerUI::starterVehiclePriceUnits(&content), INT64_MAX);
}

}  // namespace
