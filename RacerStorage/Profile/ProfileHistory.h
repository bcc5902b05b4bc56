#pragma once
// What remains of receipts, problems and races that were folded out of a profile to keep
// it bounded. How folding fills it belongs to the folding rules.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RacerStorage/Profile/Tallies.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage {

struct ProfileHistory {
    std::int64_t foldedProblems = 0;
    std::int64_t foldedLifetimePointsUnits = 0;
    std::int64_t foldedReceipts = 0;
    std::int64_t foldedPointsUnits = 0;
    std::int64_t foldedChargeUnits = 0;
    std::map<std::string, RaceTally> foldedRaces;  // by course id
    std::vector<RavuzUzov::Uuid> receiptOrder;     // command ids
    std::vector<RavuzUzov::Uuid> raceOrder;        // race ids
    std::map<std::string, ItemTally> foldedItems;  // by item id
    std::int64_t foldedCosmetics = 0;
    std::map<std::string, std::int64_t> foldedShine;  // by vehicle id

    friend bool operator==(const ProfileHistory&, const ProfileHistory&) = default;
};

// "foldedItems" and "foldedShine" are written only when not empty, "foldedCosmetics" only
// when not 0; all three are optional when reading.
void fromJson(const Json::Reader& reader, ProfileHistory& out);
Json::Value toJson(const ProfileHistory& value);

}  // namespace RacerStorage
