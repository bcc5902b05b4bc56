#pragma once
// The queries through which a child's progress becomes races: vehicles, participants,
// the event and rival of a progression index, the race set-up and the progression
// decision after a race. Each is a pure function of the catalogue; failures throw
// GameRuleError (or, for a finished attempt, the race validation's RaceSimulationError).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Economy/UpgradeLevels.h"
#include "RavuzUzov/Economy/VehicleDefinition.h"
#include "RavuzUzov/Race/RaceOutcome.h"
#include "RavuzUzov/Race/RaceRecords.h"

namespace RavuzUzov {

// The shared vehicle, or with depth tables a garage vehicle of a buyable class.
VehicleDefinition vehicleDefinition(const GameContent& content, std::string_view id);
std::vector<VehicleDefinition> vehicleDefinitions(const GameContent& content);
// The child's vehicle at its upgrade levels, without modifiers or level.
RaceParticipant playerParticipant(const GameContent& content, std::string_view vehicleID,
                                  const UpgradeLevels& levels);
AssignedEvent event(const GameContent& content, std::int64_t progressionIndex);
// The rival of a showdown, capped only by the season book's buyable seasons. This is not
// Zero's next machine once the pro or legend book has a start: use racedRival for that.
RaceParticipant rival(const GameContent& content, std::int64_t progressionIndex);
// Zero's next machine: the rival makeRaceAttempt races for the same index and book
// starts. An absent pro start means the book starts are not in play and the rival is
// rival(content, progressionIndex).
RaceParticipant racedRival(const GameContent& content, std::int64_t progressionIndex,
                           std::optional<std::int64_t> proBookStart, std::optional<std::int64_t> legendBookStart);

// Everything a race is set up from besides the catalogue.
struct RaceSetUp {
    std::string id;  // the attempt's ID
    std::uint64_t seed = 0;
    std::int64_t progressionIndex = 0;
    std::string vehicleID;
    UpgradeLevels levels;
    // The racer's experience points; with depth tables and race rules 2 or later both
    // racers race at their experience level. None: no levels.
    std::optional<std::int64_t> experience;
    std::vector<std::string> itemIDs;  // the items taken into the race
    std::optional<std::int64_t> proBookStart;
    std::optional<std::int64_t> legendBookStart;

    friend bool operator==(const RaceSetUp&, const RaceSetUp&) = default;
};

// The validated attempt of that race: its event, course, the player and Zero's next
// machine, with experience levels and item modifiers applied.
RaceAttempt makeRaceAttempt(const GameContent& content, const RaceSetUp& setUp);

ProgressionDecision progressionDecision(const GameContent& content, RaceOutcome outcome,
                                        std::int64_t completedWins);

// The participant with the given modifiers added field by field; an all-zero addition
// leaves it unchanged, an all-zero result leaves it without modifiers.
RaceParticipant addingModifiers(const RaceParticipant& participant, const RaceModifiers& modifiers);

}  // namespace RavuzUzov
