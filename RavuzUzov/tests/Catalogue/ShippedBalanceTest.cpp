// The balance of the shipped catalogue, raced through the real race set-up and simulation.
//
// A sensible child: the first, smaller meter pays 200 coins and every later one 800; until the
// pit stop opens at the Bronze Cup every coin goes to the garage, afterwards three quarters (the
// rest buys items and looks). The child buys along one plan (the starter, its levels, then the
// speed, handling and rugged bodies, Turbo levels once the Gold Cup is won, then the Pro and
// Legend classes once the class below is complete) and races whichever owned vehicle is
// quickest on the showdown's course. tools/catalogue/balance.py prints the same model's report.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RavuzUzov/Catalogue/CatalogueQueries.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Race/RaceSimulation.h"

namespace RavuzUzov {
namespace {

const GameContent& shippedContent() {
    static const GameContent content = loadCurrentContent();
    return content;
}

constexpr std::int64_t firstMeterCoins = 200;
constexpr std::int64_t meterCoins = 800;
constexpr std::int64_t garageCoinsAfterPitStop = 600;  // three quarters of a meter
constexpr std::int64_t pitStopWins = 4;
constexpr std::int64_t goldCupWins = 12;
constexpr std::int64_t experiencePerWin = 10;

std::int64_t garageBudget(std::int64_t index) {
    return firstMeterCoins + meterCoins * std::min(index, pitStopWins) +
           garageCoinsAfterPitStop * std::max<std::int64_t>(index - pitStopWins, 0);
}

// One purchase of the plan: a vehicle (characteristic absent) or one level of one strength.
struct Purchase {
    std::string vehicleID;
    std::optional<VehicleCharacteristic> characteristic;
    std::int64_t level = 0;
};

std::vector<Purchase> purchasePlan() {
    constexpr std::array characteristics{VehicleCharacteristic::speed, VehicleCharacteristic::acceleration,
                                         VehicleCharacteristic::handling, VehicleCharacteristic::ruggedness};
    std::vector<Purchase> plan;
    const std::vector<std::string> standard{"balanced", "speed", "handling", "rugged"};
    for (const std::string& id : standard) {
        plan.push_back({id, std::nullopt, 0});
        for (std::int64_t level = 1; level <= 3; ++level) {
            for (VehicleCharacteristic c : characteristics) plan.push_back({id, c, level});
        }
    }
    for (std::int64_t level = 4; level <= 5; ++level) {
        for (const std::string& id : standard) {
            for (VehicleCharacteristic c : characteristics) plan.push_back({id, c, level});
        }
    }
    for (const std::string prefix : {"pro-", "legend-"}) {
        for (const std::string body : {"speed", "handling", "rugged", "balanced"}) {
            plan.push_back({prefix + body, std::nullopt, 0});
            for (std::int64_t level = 1; level <= 5; ++level) {
                for (VehicleCharacteristic c : characteristics) plan.push_back({prefix + body, c, level});
            }
        }
    }
    return plan;
}

using Garage = std::map<std::string, UpgradeLevels>;

bool classComplete(const Garage& owned, const std::string& prefix) {
    for (const std::string body : {"balanced", "speed", "handling", "rugged"}) {
        const auto it = owned.find(prefix + body);
        if (it == owned.end() || it->second != UpgradeLevels{5, 5, 5, 5}) return false;
    }
    return true;
}

// What the child owns before the showdown at this progression index (all earlier ones won).
Garage garageAt(std::int64_t index) {
    const DepthContent& depth = *shippedContent().depth;
    std::int64_t money = garageBudget(index);
    Garage owned;
    for (const Purchase& p : purchasePlan()) {
        const GarageVehicle& vehicle = depth.garageVehicle(p.vehicleID);
        std::int64_t price = 0;
        if (!p.characteristic) {
            if (owned.contains(p.vehicleID)) continue;
            if (vehicle.vehicleClass == VehicleClass::pro && !classComplete(owned, "")) continue;
            if (vehicle.vehicleClass == VehicleClass::legend && !classComplete(owned, "pro-")) continue;
            price = vehicle.pricePoints;
        } else {
            const auto it = owned.find(p.vehicleID);
            if (it == owned.end() || it->second.level(*p.characteristic) >= p.level) continue;
            if (vehicle.isTurboLevel(p.level) && index < goldCupWins) continue;
            price = *vehicle.price(p.level);
        }
        if (price > money) break;  // saving up for the next thing on the plan
        money -= price;
        if (!p.characteristic) {
            owned[p.vehicleID] = UpgradeLevels{};
        } else {
            owned[p.vehicleID].setLevel(p.level, *p.characteristic);
        }
    }
    return owned;
}

RaceAttempt attemptFor(std::int64_t index, std::uint64_t seed, const std::string& vehicleID,
                       const UpgradeLevels& levels) {
    // A new racer's book starts are written at the first race, when Pro and Legend are
    // already buyable in this catalogue: both are 0.
    return makeRaceAttempt(shippedContent(), {"balance", seed, index, vehicleID, levels, experiencePerWin * index, {}, 0, 0});
}

struct Choice {
    std::string vehicleID;
    UpgradeLevels levels;
};

Choice quickestOwned(std::int64_t index, const Garage& owned) {
    std::optional<Choice> best;
    double bestTime = 0;
    for (const auto& [id, levels] : owned) {
        double total = 0;
        for (std::uint64_t seed : {11u, 22u, 33u}) {
            total += RaceSimulation::summarize(attemptFor(index, seed, id, levels)).playerFinishTime;
        }
        if (!best || total < bestTime) {
            best = Choice{id, levels};
            bestTime = total;
        }
    }
    return *best;
}

struct Tally {
    int races = 0;
    int wins = 0;
    double meanFinish = 0;
    double longest = 0;  // until both racers are home
};

Tally race(std::int64_t index, const Choice& choice, int seeds) {
    Tally t;
    for (int s = 1; s <= seeds; ++s) {
        const std::uint64_t seed = 7919u * static_cast<std::uint64_t>(s);
        const RaceSimulationSummary summary =
            RaceSimulation::summarize(attemptFor(index, seed, choice.vehicleID, choice.levels));
        ++t.races;
        t.wins += summary.outcome == RaceOutcome::playerWin;
        t.meanFinish += summary.playerFinishTime / seeds;
        t.longest = std::max(t.longest, summary.duration());
    }
    return t;
}

constexpr int seedsPerShowdown = 40;

TEST(ShippedBalance, FirstSeasonRacesAreWonByASensibleChildInHalfAMinute) {
    for (std::int64_t index = 0; index < 12; ++index) {
        const Choice choice = quickestOwned(index, garageAt(index));
        const Tally t = race(index, choice, seedsPerShowdown);
        SCOPED_TRACE(event(shippedContent(), index).id + " with " + choice.vehicleID);
        EXPECT_GE(t.wins, t.races * 9 / 10);
        EXPECT_GE(t.meanFinish, 25.0);
        EXPECT_LE(t.meanFinish, 40.0);
        EXPECT_LE(t.longest, 40.0);
    }
}

TEST(ShippedBalance, UpgradesMatterFromTheSecondTierOn) {
    // The bare starter beats the first tier's trainers and none of the rivals after them.
    const Choice bare{"balanced", UpgradeLevels{}};
    for (std::int64_t index = 0; index < 12; ++index) {
        const Tally t = race(index, bare, 10);
        SCOPED_TRACE(event(shippedContent(), index).id);
        if (index < 4) {
            EXPECT_EQ(t.wins, t.races);
        } else {
            EXPECT_EQ(t.wins, 0);
        }
    }
}

TEST(ShippedBalance, ZerosBookStaysJustBehindASensibleChild) {
    for (std::int64_t season = 2; season <= 30; ++season) {
        for (std::int64_t showdown : {1, 5, 9, 12}) {
            const std::int64_t index = 12 * (season - 1) + showdown - 1;
            const Choice choice = quickestOwned(index, garageAt(index));
            const Tally t = race(index, choice, 10);
            SCOPED_TRACE("season " + std::to_string(season) + " showdown " + std::to_string(showdown) + " with " +
                         choice.vehicleID);
            EXPECT_GE(t.wins, t.races * 9 / 10);
            // Quicker vehicles make shorter races on the same courses, never a dash.
            EXPECT_GE(t.meanFinish, 18.0);
            EXPECT_LE(t.longest, 40.0);
        }
    }
}

TEST(ShippedBalance, NobodyBeatsTheLastSeasonWithTheStarter) {
    const Choice bare{"balanced", UpgradeLevels{}};
    const Choice starterDone{"balanced", UpgradeLevels{3, 3, 3, 3}};
    for (std::int64_t showdown = 1; showdown <= 12; ++showdown) {
        const std::int64_t index = 12 * 29 + showdown - 1;
        EXPECT_EQ(race(index, bare, 5).wins, 0) << "showdown " << showdown;
        EXPECT_EQ(race(index, starterDone, 5).wins, 0) << "showdown " << showdown;
    }
}

// Speed dominates the race model; the handling and rugged bodies must still win their ground
// at the top of every class, or nobody would buy them.
TEST(ShippedBalance, HandlingAndRuggedBodiesWinTheirOwnGround) {
    const GameContent& content = shippedContent();
    const DepthContent& depth = *content.depth;
    const auto meanTime = [&](const CourseDefinition& course, const GarageVehicle& vehicle) {
        RaceParticipant player = vehicle.participant(UpgradeLevels{5, 5, 5, 5});
        double total = 0;
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            RaceAttempt a{"body", "body", seed, 2, 2, course.course, player, player};
            total += RaceSimulation::summarize(a).playerFinishTime;
        }
        return total;
    };
    for (const std::string prefix : {"", "pro-", "legend-"}) {
        const GarageVehicle& speed = depth.garageVehicle(prefix + "speed");
        for (const CourseDefinition& course : content.courses) {
            const char* body = course.style == CourseStyle::turns   ? "handling"
                               : course.style == CourseStyle::rough ? "rugged"
                                                                    : nullptr;
            if (body == nullptr) continue;
            EXPECT_LT(meanTime(course, depth.garageVehicle(prefix + body)), meanTime(course, speed))
                << prefix + body << " on " << course.course.id;
        }
    }
}

}  // namespace
}  // namespace RavuzUzov
