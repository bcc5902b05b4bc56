#pragma once
// One race kept in the profile from its start to its settlement: the attempt, its
// summary, the progression decision captured at the start and, while it is unsettled,
// the full result for playback.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Race/RaceRecords.h"
#include "RavuzUzov/Race/RaceSimulationResult.h"

namespace RacerStorage {

struct SavedRace {
    RavuzUzov::Uuid id;
    RavuzUzov::RaceAttempt attempt;
    RavuzUzov::RaceSimulationSummary summary;
    std::optional<RavuzUzov::RaceSimulationResult> activeResult;
    RavuzUzov::ProgressionDecision progression;
    std::optional<std::vector<std::string>> items;  // absent: started without items
    std::int64_t winsAtStart = 0;
    std::int64_t capturedTier = 0;
    Timestamp startedAt;
    std::optional<Timestamp> settledAt;  // absent while unsettled
    // True when activeResult equals the result of simulating attempt again. Never coded
    // and ignored by equality.
    bool timelineIsDerived = false;

    bool isSettled() const { return settledAt.has_value(); }

    // Whether the race carried a camera: an item the catalogue's depth content calls a
    // camera, or the item "race-camera" with or without a catalogue.
    bool tookCamera(const RavuzUzov::GameContent* content) const;

    friend bool operator==(const SavedRace& a, const SavedRace& b) {
        return a.id == b.id && a.attempt == b.attempt && a.summary == b.summary && a.activeResult == b.activeResult &&
               a.progression == b.progression && a.winsAtStart == b.winsAtStart &&
               a.capturedTier == b.capturedTier && a.startedAt == b.startedAt && a.settledAt == b.settledAt &&
               a.items == b.items;
    }
};

// No key for timelineIsDerived; reading sets it false.
void fromJson(const Json::Reader& reader, SavedRace& out);
Json::Value toJson(const SavedRace& value);

}  // namespace RacerStorage
