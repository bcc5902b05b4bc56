#pragma once
// Small builders shared by the profile tests.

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

inline std::string testdata(const std::string& name) {
    std::ifstream in(std::string(RACER_TEST_SOURCE_DIR) + "/testdata/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace RacerStorage::ProfileTests
