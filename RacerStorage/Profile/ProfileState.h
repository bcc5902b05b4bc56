#pragma once
// The whole synced game state of one racer: the unit the store keeps as revisions, the
// reducer takes and returns, the cloud sends and a racer file carries. A plain value that
// compares, copies and codes by its 29 fields.
//
// Schema versions: 2 (the original fields), 3 (adds the folded history and the compact
// race trophies), 4 (adds items, cosmetics, Shine, looks, stickers, counters and the
// postcard album). The coded keys depend on `schemaVersion`; see toJson.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "RacerStorage/Profile/CosmeticLook.h"
#include "RacerStorage/Profile/MutationReceipt.h"
#include "RacerStorage/Profile/Postcard.h"
#include "RacerStorage/Profile/ProfileHistory.h"
#include "RacerStorage/Profile/ProfileSettings.h"
#include "RacerStorage/Profile/SavedRace.h"
#include "RacerStorage/Profile/SavedTrophy.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Economy/EconomyState.h"
#include "RavuzUzov/Practice/PracticeGenerator.h"
#include "RavuzUzov/Practice/PracticeSelection.h"
#include "RavuzUzov/Practice/PracticeStatistics.h"
#include "RavuzUzov/Practice/ProblemAttempt.h"

namespace RacerStorage {

struct ProfileState {
    static constexpr std::int64_t currentSchemaVersion = 4;

    std::int64_t schemaVersion = currentSchemaVersion;
    RavuzUzov::Uuid id;
    ProfileSettings settings;
    RavuzUzov::EconomyState economy;
    RavuzUzov::PracticeGenerator generator;
    RavuzUzov::PracticeStatistics statistics;
    std::map<RavuzUzov::Uuid, RavuzUzov::ProblemAttempt> problems;
    std::optional<RavuzUzov::Uuid> currentProblemID;
    std::map<RavuzUzov::PracticeSelection, RavuzUzov::Uuid> parkedProblemIDs;
    std::optional<std::string> selectedVehicleID;
    std::optional<std::string> savingsGoalVehicleID;
    std::map<RavuzUzov::Uuid, SavedRace> races;
    std::optional<RavuzUzov::Uuid> activeRaceID;
    std::map<std::string, SavedTrophy> trophies;
    std::int64_t completedWins = 0;
    std::map<RavuzUzov::Uuid, MutationReceipt> transactions;
    std::map<std::string, RavuzUzov::Uuid> acquisitionTransactions;
    RavuzUzov::ContentVersions contentVersions;
    std::optional<Timestamp> deletedAt;
    Timestamp updatedAt;
    ProfileHistory history;
    std::map<std::string, std::int64_t> inventory;
    std::set<std::string> ownedCosmetics;
    std::map<std::string, std::int64_t> shine;
    std::map<std::string, CosmeticLook> vehicleLooks;
    CosmeticLook profileLook;
    std::map<std::string, Timestamp> stickers;
    std::map<std::string, std::int64_t> counters;
    std::vector<Postcard> album;

    ProfileState() = default;
    // The fresh state of a new racer: settings validated first (their errors are thrown
    // and nothing is built), schema 4, an empty economy, a generator from `seed`, every
    // collection empty.
    ProfileState(const RavuzUzov::Uuid& id, ProfileSettings settings, std::uint64_t seed,
                 RavuzUzov::ContentVersions contentVersions, Timestamp updatedAt);

    // The same state under another id.
    ProfileState copy(const RavuzUzov::Uuid& newID) const;

    // Charge units of a full race meter: 1600 before the first completed win, then 6400.
    std::int64_t meterSizeUnits() const;
    bool isMeterFull() const;
    // The unfinished problem of a selection: the current problem when it is open and of
    // that selection, else the parked problem of the selection (when it still exists).
    const RavuzUzov::ProblemAttempt* unfinishedProblem(const RavuzUzov::PracticeSelection& selection) const;

    // Whether a trophy is coded compactly in "raceTrophies": no tier and the id
    // "race:" + the race id's text.
    static bool isCompactRaceTrophy(const SavedTrophy& trophy);

    friend bool operator==(const ProfileState&, const ProfileState&) = default;
};

// The reader follows the decoded schema version (below 3: schema 2 keys; 3: schema 3
// keys; 4 or above: all keys); whether that version is supported is the validation's
// concern. Compact trophies join `trophies` ("Invalid trophy.", "Duplicate trophy."), and
// every unsettled race gets its result rebuilt by simulating its attempt again.
void fromJson(const Json::Reader& reader, ProfileState& out);
Json::Value toJson(const ProfileState& value);

}  // namespace RacerStorage
