#pragma once
// One save of one racer as the save screens see it: a snapshot of a stored revision's state
// (or of a racer file's profile), with the computer it came from. Computed on the main thread
// when a screen asks; never stored.

#include <cstdint>
#include <string>
#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
#include "RavuzUzov/Catalogue/GameContent.h"

namespace RacerStorage {

// One owned vehicle: its id and its four upgrade levels in the fixed characteristic order
// (speed, acceleration, handling, ruggedness).
struct RacerVehicleSummary {
    std::string id;
    std::vector<std::int64_t> upgradeLevels;

    friend bool operator==(const RacerVehicleSummary&, const RacerVehicleSummary&) = default;
};

struct RacerSaveSummary {
    RavuzUzov::Uuid id;  // the revision's id, or the profile's for a racer file
    RavuzUzov::Uuid profileID;
    std::string deviceName;
    bool isThisDevice = false;
    Timestamp lastPlayed;  // the state's `updatedAt`
    Timestamp savedAt;     // the revision's `createdAt`, or the profile's `updatedAt` for a file
    bool isDeleted = false;
    std::string name;
    std::string avatar;
    std::int64_t coinsUnits = 0;
    std::int64_t lifetimeCoinsUnits = 0;
    std::int64_t meterUnits = 0;
    std::int64_t meterSizeUnits = 0;
    std::int64_t completedWins = 0;
    std::int64_t nextTier = 1;  // the tier of the next showdown; 1 without a catalogue
    std::vector<RacerVehicleSummary> vehicles;  // by id, in byte order
    std::int64_t upgradesBought = 0;
    // Won settled races (folded ones included) and cups together: the one trophy count
    // every screen shows.
    std::int64_t trophies = 0;
    std::vector<std::int64_t> cups;  // the tiers of the trophies that carry one, ascending
    ProfileState::CupCounts cupCounts;
    bool hasActiveRace = false;
    std::int64_t problemsAnswered = 0;

    // Never fails: a catalogue that is missing or refuses the showdown index gives tier 1.
    static RacerSaveSummary of(const RavuzUzov::Uuid& id, const ProfileState& state,
                               const RavuzUzov::GameContent* content, std::string deviceName, bool isThisDevice,
                               Timestamp savedAt);

    friend bool operator==(const RacerSaveSummary&, const RacerSaveSummary&) = default;
};

}  // namespace RacerStorage
