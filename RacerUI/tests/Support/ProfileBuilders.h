/*
 * Turns small test numbers into fixed UUIDs, so a test can name the same object again by repeating
 * its number; racers and attempts draw on one numbering, and equal numbers give equal IDs.
 */
#pragma once
// Small builders of IDs, racers and problems shared by the UI tests, with no shell behind them.

#include <cstdint>
#include <cstdio>
#include <string>

#include "RacerStorage/Profile/ProfileState.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Practice/ProblemAttempt.h"

namespace RacerUI::TestBuilders {

using RavuzUzov::Uuid;

// 00000000-0000-4000-8000-0000000000NN
inline Uuid uuid(int n) {
    // Holds the 36 characters of a UUID and the terminator.
    char text[40];
    // The number goes in as hex, padded with zeros to twelve digits: 10 ends the ID in 0A, 16 in
    // 10.
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012X", n);
    return *Uuid::parse(text);
}

inline RacerStorage::ProfileState racer(int id, const std::string& name = "Mia") {
    return RacerStorage::ProfileState(uuid(id),
                                      RacerStorage::ProfileSettings(name, "avatar-1", RavuzUzov::AgeBand::sevenToNine),
                                      42, RavuzUzov::ContentVersions{2, 2, 1, 1, 1, "splitmix64"},
                                      RacerStorage::Timestamp{800'000'000});
}

inline RavuzUzov::ProblemAttempt attempt(int id, RavuzUzov::MathOperation operation, RavuzUzov::EffortLevel level,
                                         std::int64_t lhs, std::int64_t rhs) {
    // The one level goes to both the fact and its reward settings, so the two agree.
    return RavuzUzov::ProblemAttempt::create(
        uuid(id), RavuzUzov::MathFact::create(operation, level, lhs, rhs),
        RavuzUzov::RewardSettings::create(level, RavuzUzov::EffortMultiplier()));
}

}  // namespace RacerUI::TestBuilders
