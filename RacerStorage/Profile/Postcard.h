#pragma once
// A race-camera postcard: a small, self-contained record of a settled race from which the
// race can be replayed and drawn again later, whatever the racer's vehicle, look or Shine
// have become since. Coded with one- and two-letter keys because every revision of the
// profile carries the album.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RacerStorage/Profile/CosmeticLook.h"
#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Race/RaceOutcome.h"
#include "RavuzUzov/Race/RaceRecords.h"

namespace RacerStorage {

struct SavedRace;

struct Postcard {
    static constexpr std::size_t albumCapacity = 240;
    static constexpr std::string_view cameraItemID = "race-camera";
    static constexpr std::int64_t maximumMarginHundredths = 1'000'000;
    static constexpr std::size_t maximumLookIDs = 32;
    static constexpr std::size_t maximumIdentifierCharacters = 80;

    struct Racer {
        std::string vehicleID;
        RavuzUzov::VehicleStatistics statistics;
        std::optional<RavuzUzov::RaceModifiers> modifiers;  // none when all five are 0
        std::optional<std::int64_t> level;

        // The racer as a race participant: vehicleID as vehicle and configuration, version 1.
        RavuzUzov::RaceParticipant participant() const;

        friend bool operator==(const Racer&, const Racer&) = default;
    };

    RavuzUzov::Uuid id;  // the race's id
    Timestamp takenAt;   // whole seconds
    std::string eventID;
    std::string courseID;
    std::int64_t courseVersion = 1;
    std::int64_t contentVersion = 1;
    std::int64_t rulesVersion = 1;
    std::uint64_t seed = 0;
    std::int64_t winsAtStart = 0;
    Racer player;
    Racer rival;
    RavuzUzov::RaceOutcome outcome = RavuzUzov::RaceOutcome::tie;
    std::int64_t marginHundredths = 0;  // rival time minus player time, in hundredths
    std::optional<std::vector<std::string>> lookIDs;  // vehicle slots in display order
    std::optional<std::int64_t> number;
    std::optional<std::int64_t> shine;

    Postcard() = default;
    // The postcard of a settled race. The margin is (rival - player) x 100 rounded half
    // away from zero; a margin that is not finite or lies beyond +-1,000,000 hundredths,
    // or a time that is not a representable whole second, throws
    // StorageError::invalid("Invalid postcard.") rather than converting it.
    Postcard(const SavedRace& race, Timestamp takenAt, const std::optional<std::map<std::string, std::string>>& equipped,
             std::optional<std::int64_t> number, std::optional<std::int64_t> shine);

    // Field rules in their fixed order; "Invalid postcard." at the first failure.
    void validate() const;
    // The attempt that replays the race; "This postcard's course is not in this build."
    // when the catalogue lacks the course at the postcard's version.
    RavuzUzov::RaceAttempt raceSetup(const RavuzUzov::GameContent& content) const;
    // The look that draws it: the catalogue's vehicle cosmetics among lookIDs, first per slot.
    CosmeticLook look(const RavuzUzov::GameContent& content) const;

    friend bool operator==(const Postcard&, const Postcard&) = default;
};

// Short keys; "at" whole seconds, "o" one of "w", "l", "t"; a racer's "s" exactly four
// numbers and "m" exactly five. Breaking those reads as StorageError "Invalid postcard.".
void fromJson(const Json::Reader& reader, Postcard& out);
Json::Value toJson(const Postcard& value);
void fromJson(const Json::Reader& reader, Postcard::Racer& out);
Json::Value toJson(const Postcard::Racer& value);

}  // namespace RacerStorage
