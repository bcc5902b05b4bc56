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
#include <string_view>
#include <vector>

#include "RacerStorage/Profile/CosmeticLook.h"
#include "RacerStorage/Profile/IsoWeek.h"
#include "RacerStorage/Profile/MutationReceipt.h"
#include "RacerStorage/Profile/Postcard.h"
#include "RacerStorage/Profile/ProfileHistory.h"
#include "RacerStorage/Profile/ProfileSettings.h"
#include "RacerStorage/Profile/SavedRace.h"
#include "RacerStorage/Profile/SavedTrophy.h"
#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RacerStorage/Profile/Tallies.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/StickerDefinition.h"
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

    // --- Folded history ---------------------------------------------------------------
    static constexpr std::size_t liveReceiptLimit = 64;
    static constexpr std::size_t liveSettledRaceLimit = 12;
    static constexpr std::int64_t tallyLimit = (std::int64_t{1} << 61) - 2;

    // Keeps the newest 64 receipts besides the vehicle purchases and the newest 12
    // settled races, folds problems nothing refers to, folds the statistics and prunes the
    // economy's receipts; returns the folded receipts oldest first. Works on a copy: a
    // thrown error leaves the state as it was.
    std::vector<MutationReceipt> recordHistory();
    // The same folding without the working copy, for a state its owner drops when this
    // throws (a working copy of its own): an error leaves it part-way folded.
    std::vector<MutationReceipt> recordHistoryInPlace();

    // --- Validation -------------------------------------------------------------------
    // The whole-state check: throws the first broken rule, changes nothing.
    void validate() const;
    void checkSchema4Payload() const;
    void checkOlderSchemaPayload() const;

    // --- Schema upgrade ---------------------------------------------------------------
    struct Upgrade;
    // Schema 2 to 3 (a newer state passes unchanged, with no receipts).
    Upgrade upgradedFromSchema2() const;
    // Schema 2 or 3 to 4; the trophies, race record and course wins must come through.
    Upgrade upgradedToCurrentSchema() const;

    // --- Racer-file import --------------------------------------------------------------
    // A copy under `profileID` whose command ids are derived from the import tag, the new
    // profile id and each old id. Never fails; the caller validates. A state that is not
    // used again becomes the copy itself.
    ProfileState importedCopy(const RavuzUzov::Uuid& profileID) const&;
    ProfileState importedCopy(const RavuzUzov::Uuid& profileID) &&;

    // --- Derived counts (never fail; sums saturate at the 64-bit limits) -----------------
    RaceRecord raceRecord() const;
    std::map<std::string, std::int64_t> courseWins() const;
    std::int64_t totalCourseWins() const;
    std::vector<std::int64_t> trophyTiers() const;
    struct CupCounts {
        std::int64_t bronze = 0;
        std::int64_t silver = 0;
        std::int64_t champion = 0;
        friend bool operator==(const CupCounts&, const CupCounts&) = default;
    };
    CupCounts cupCounts() const;
    std::int64_t seasonNumber() const;
    std::int64_t experience(const RavuzUzov::ExperienceRules& rules) const;
    RavuzUzov::ExperienceRules::Progress experienceProgress(const RavuzUzov::ExperienceRules& rules) const;
    // The newest max(limit, 0) settled races, newest first.
    std::vector<SavedRace> recentRaces(std::int64_t limit) const;
    std::map<std::string, ItemTally> itemTallies() const;
    std::int64_t ownedItemCount(const std::string& itemID) const;
    std::int64_t itemSlotCount(const RavuzUzov::GameContent& content) const;
    bool ownsItem(const std::string& itemID) const;
    std::int64_t itemPointsSpent(const RavuzUzov::GameContent& content) const;

    // --- Checks shared by the reducer and the validation ----------------------------------
    // StorageError::restrictedChoice unless the selection is allowed.
    void requireAllowedSelection(const RavuzUzov::PracticeSelection& selection) const;
    bool isValidShineEntry(const std::string& vehicleID, std::int64_t level) const;
    bool isValidVehicleLook(const std::string& vehicleID, const CosmeticLook& look) const;
    bool isValidLook(const CosmeticLook& look, bool forVehicle) const;

    // --- Command reducer ------------------------------------------------------------------
    struct CommandResult {
        std::string kind;
        std::optional<std::string> relatedID;
        friend bool operator==(const CommandResult&, const CommandResult&) = default;
    };
    // Applies one command on a working copy and keeps it only when the whole command
    // succeeded. Reads nothing but its arguments (the calendar keys the weekly coin counter).
    CommandResult applyCommand(const ProfileCommand& command, const RavuzUzov::Uuid& commandID,
                               const RavuzUzov::GameContent& content, Timestamp now, RavuzUzov::RacerTheme theme,
                               const IsoWeekCalendar& calendar);
    CommandResult applyCommand(const ProfileCommand& command, const RavuzUzov::Uuid& commandID,
                               const RavuzUzov::GameContent& content, Timestamp now, RavuzUzov::RacerTheme theme);
    // The same command without the working copy, for a state its owner drops when this
    // throws (a working copy of its own): an error leaves it part-way changed.
    CommandResult applyCommandInPlace(const ProfileCommand& command, const RavuzUzov::Uuid& commandID,
                                      const RavuzUzov::GameContent& content, Timestamp now,
                                      RavuzUzov::RacerTheme theme, const IsoWeekCalendar& calendar);

    // Starts a showdown: builds, simulates and pays for the race and makes it the active one.
    void startRace(const RavuzUzov::Uuid& raceID, const std::string& vehicleID, std::uint64_t seed,
                   const std::vector<std::string>& itemIDs, const RavuzUzov::GameContent& content, Timestamp now);
    // The item checks of startRaceWithItems, then the start.
    void startRaceWithItems(const ProfileCommand::StartRaceWithItems& command, const RavuzUzov::GameContent& content,
                            Timestamp now);
    // Settles the active race ("settledRace" for one settled already, without change).
    CommandResult settleRace(const RavuzUzov::Uuid& raceID, const RavuzUzov::Uuid& commandID,
                             const RavuzUzov::GameContent& content, Timestamp now);
    // The validated attempt the next race would run.
    RavuzUzov::RaceAttempt nextRaceAttempt(const std::string& id, std::uint64_t seed, const std::string& vehicleID,
                                           const std::vector<std::string>& itemIDs,
                                           const RavuzUzov::GameContent& content) const;
    // The rival's machine for the next showdown.
    RavuzUzov::RaceParticipant nextZeroMachine(const RavuzUzov::GameContent& content) const;
    // Raises the win counters a settled player win earns ("Balance overflow." past the range).
    void recordWinCounters(const SavedRace& race);

    // --- Stickers ----------------------------------------------------------------------------
    static constexpr std::size_t maximumStickers = 10'000;
    static constexpr std::size_t maximumOwnedCosmetics = 1'000;
    // The value of one sticker goal (saturating, never failing).
    std::int64_t stickerProgress(RavuzUzov::StickerGoal goal, const RavuzUzov::GameContent& content) const;
    // Stores every newly reached rung with `now` and its reward cosmetic; returns the new
    // keys in the order they were added.
    std::vector<std::string> recordStickerAwards(const RavuzUzov::GameContent& content, Timestamp now);
    // Adds 1 to the goal's counter (a missing counter counts as 0); a goal without a counter
    // key changes nothing. Checked: "Balance overflow." at the top of the range, unchanged.
    void incrementCounter(RavuzUzov::StickerGoal goal);

    // Decodes and then validates; either step's error is passed on.
    static ProfileState decodeValidated(std::string_view json);

    friend bool operator==(const ProfileState&, const ProfileState&) = default;
};

// What an upgrade gives: the upgraded state and the receipts folding removed, oldest first.
struct ProfileState::Upgrade {
    ProfileState state;
    std::vector<MutationReceipt> foldedReceipts;
};

// The wins of every tally, added to `start` (saturating).
std::int64_t winTotal(const std::map<std::string, RaceTally>& tallies, std::int64_t start);
// The wins of every tally, leaving out tallies with no wins.
std::map<std::string, std::int64_t> winsByCourse(const std::map<std::string, RaceTally>& tallies);
// The catalogue's item, or GameRuleError::unknownItem(id).
RavuzUzov::RaceItem requireItem(const RavuzUzov::DepthContent& depth, const std::string& id);

// The items a settled race gives back to the pit for its outcome, in the taken order;
// camera items never come back.
std::vector<std::string> raceItemsExcludingCamera(const std::vector<std::string>& items, RavuzUzov::RaceOutcome outcome,
                                                  const RavuzUzov::GameContent& content);

// Award keys in sticker-book order: catalogue index of the first sticker that reads the
// key, then its rung, then the key text; keys no sticker reads come last.
std::vector<std::string> sortedStickerKeys(std::vector<std::string> keys, const RavuzUzov::GameContent* content);

// The reader follows the decoded schema version (below 3: schema 2 keys; 3: schema 3
// keys; 4 or above: all keys); whether that version is supported is the validation's
// concern. Compact trophies join `trophies` ("Invalid trophy.", "Duplicate trophy."), and
// every unsettled race gets its result rebuilt by simulating its attempt again.
void fromJson(const Json::Reader& reader, ProfileState& out);
Json::Value toJson(const ProfileState& value);

}  // namespace RacerStorage
