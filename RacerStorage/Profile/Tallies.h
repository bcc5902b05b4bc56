#pragma once
// Counts of races and race items: a course's wins, losses and ties as the folded history
// keeps them, the racer's overall record (computed, never coded), and one item's bought,
// used and returned counts.

#include <cstdint>

#include "RacerStorage/Profile/StorageCodecFwd.h"

namespace RacerStorage {

struct RaceTally {
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t ties = 0;

    friend bool operator==(const RaceTally&, const RaceTally&) = default;
};

struct RaceRecord {
    std::int64_t playerWins = 0;
    std::int64_t zeroWins = 0;  // races the rival won
    std::int64_t ties = 0;

    friend bool operator==(const RaceRecord&, const RaceRecord&) = default;
};

struct ItemTally {
    std::int64_t bought = 0;
    std::int64_t used = 0;
    std::int64_t returned = 0;

    friend bool operator==(const ItemTally&, const ItemTally&) = default;
};

// Reading refuses a negative count: "Invalid race tally." / "Invalid item tally."
void fromJson(const Json::Reader& reader, RaceTally& out);
Json::Value toJson(const RaceTally& value);
void fromJson(const Json::Reader& reader, ItemTally& out);
Json::Value toJson(const ItemTally& value);

}  // namespace RacerStorage
