#pragma once
// Small builders shared by the profile tests.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "RacerStorage/Profile/ProfileState.h"
#include "RavuzUzov/Race/RaceSimulation.h"

namespace RacerStorage::ProfileTests {

using RavuzUzov::Uuid;

// A fixed UUID whose last byte is `n`, e.g. 00000000-0000-4000-8000-0000000000NN.
inline Uuid uuid(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012X", n);
    return *Uuid::parse(text);
}

inline ProfileSettings settings() {
    return ProfileSettings("Mia", "car.fill", RavuzUzov::AgeBand::sevenToNine);
}

inline RavuzUzov::ContentVersions versions() {
    return RavuzUzov::ContentVersions{2, 2, 1, 1, 1, "splitmix64"};
}

inline ProfileState freshState(int id = 1) {
    return ProfileState(uuid(id), settings(), 42, versions(), Timestamp{800'000'000});
}

inline RavuzUzov::RaceParticipant participant(const std::string& vehicle, RavuzUzov::VehicleStatistics statistics) {
    RavuzUzov::RaceParticipant p;
    p.vehicleID = vehicle;
    p.configurationID = vehicle;
    p.statistics = statistics;
    return p;
}

inline RavuzUzov::RaceAttempt attempt(const Uuid& raceID, std::uint64_t seed) {
    RavuzUzov::RaceAttempt a;
    a.id = raceID.text();
    a.eventID = "event-1";
    a.seed = seed;
    a.course.id = "harbour";
    a.course.sections = {{"start", 120, 0, 0}, {"bend", 90, 0.5, 0.2}, {"home", 110, 0, 0.1}};
    a.player = participant("balanced", {50, 50, 50, 50});
    a.rival = participant("zero-1", {45, 55, 40, 60});
    return a;
}

// A race started at `startedAt` from the given seed; settled when `settledAt` is given.
inline SavedRace savedRace(const Uuid& raceID, std::uint64_t seed, std::optional<Timestamp> settledAt = std::nullopt) {
    SavedRace race;
    race.id = raceID;
    race.attempt = attempt(raceID, seed);
    race.summary = RavuzUzov::RaceSimulation::summarize(race.attempt);
    race.progression = RavuzUzov::ProgressionDecision{0, std::nullopt, std::nullopt, false};
    race.startedAt = Timestamp{800'000'100};
    race.settledAt = settledAt;
    return race;
}

// Stores a receipt the way the store does: in `transactions`, at the end of the receipt
// order (schema 3 and up), with its deltas applied to the balances.
inline MutationReceipt& addReceipt(ProfileState& state, const Uuid& commandID, ProfileCommand command,
                                   std::string kind, std::int64_t points = 0, std::int64_t charge = 0,
                                   Timestamp committedAt = Timestamp{800'000'000},
                                   std::optional<std::map<std::string, std::int64_t>> itemsDelta = std::nullopt) {
    MutationReceipt receipt{commandID, uuid(0xFFFF),         MutationReceipt::fingerprintOf(command),
                            command,   std::move(kind),      std::nullopt,
                            points,    charge,               committedAt,
                            std::move(itemsDelta)};
    state.economy.availablePointsUnits += points;
    state.economy.chargeUnits += charge;
    if (state.schemaVersion >= 3) state.history.receiptOrder.push_back(commandID);
    return state.transactions[commandID] = std::move(receipt);
}

// A settled race that is consistent with the state: its progression follows from the
// state's completed wins, and a win adds its trophies and a completed win.
inline SavedRace& addSettledRace(ProfileState& state, const Uuid& raceID, std::uint64_t seed,
                                 Timestamp settledAt = Timestamp{800'000'500}) {
    auto race = savedRace(raceID, seed, settledAt);
    race.startedAt = Timestamp{settledAt.secondsSinceReference - 60};
    race.winsAtStart = state.completedWins;
    race.capturedTier = std::min<std::int64_t>(3, state.completedWins / 4 + 1);
    const bool win = race.summary.outcome == RavuzUzov::RaceOutcome::playerWin;
    const auto w = state.completedWins;
    race.progression.completedWins = w + (win ? 1 : 0);
    race.progression.refundsCharge = race.summary.outcome == RavuzUzov::RaceOutcome::tie;
    if (win) {
        race.progression.trophyCourseID = race.attempt.course.id;
        const std::string raceTrophy = "race:" + raceID.text();
        state.trophies[raceTrophy] = SavedTrophy{raceTrophy, raceID, race.attempt.course.id, std::nullopt, settledAt};
        if (w == 3 || w == 7 || w == 11) {
            race.progression.completedTier = race.capturedTier;
            const std::string tier = "tier:" + std::to_string(race.capturedTier);
            if (!state.trophies.contains(tier)) {
                state.trophies[tier] = SavedTrophy{tier, raceID, race.attempt.course.id, race.capturedTier, settledAt};
            }
        }
        state.completedWins = w + 1;
    }
    if (state.schemaVersion >= 3) state.history.raceOrder.push_back(raceID);
    return state.races[raceID] = std::move(race);
}

// Seeds whose race the player wins, and seeds the rival wins, on the test course.
inline std::vector<std::uint64_t> seedsWith(RavuzUzov::RaceOutcome outcome, std::size_t count) {
    std::vector<std::uint64_t> seeds;
    for (std::uint64_t seed = 1; seeds.size() < count && seed < 100'000; ++seed) {
        if (RavuzUzov::RaceSimulation::summarize(attempt(uuid(1), seed)).outcome == outcome) seeds.push_back(seed);
    }
    return seeds;
}

inline std::string testdata(const std::string& name) {
    std::ifstream in(std::string(RACER_TEST_SOURCE_DIR) + "/testdata/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace RacerStorage::ProfileTests
