/*
 * Turns catalogue data into vehicles, participants, events and race attempts, using the shared
 * lists or, when present, the depth tables. makeRaceAttempt joins most of the other queries: the
 * event gives the course, the player and opponent are looked up, then levels and item modifiers
 * are laid on in that order before the attempt is validated. The functions keep no state between
 * calls, and the public ones return values, so results do not depend on the catalogue staying
 * alive.
 */
#include "RavuzUzov/Catalogue/CatalogueQueries.h"

#include <algorithm>
#include <limits>

#include "RavuzUzov/Economy/GameRuleError.h"

namespace RavuzUzov {

namespace {

// event() refuses a catalogue with any other sizes, and its literal bounds 11, 12 and % 4 rest on
// these two counts, so they have to change together.
constexpr std::size_t kEventCount = 12;
constexpr std::size_t kExhibitionCount = 4;

// The pointer leads into the given content and is null when no course has the ID.
const RaceCourse* raceCourseWithID(const GameContent& content, std::string_view id) {
    for (const auto& entry : content.courses) {
        if (entry.course.id == id) return &entry.course;
    }
    return nullptr;
}

}  // namespace

// The shared list is asked first, and a vehicle found there is returned without the buyable test;
// the garage only serves IDs the shared list lacks.
VehicleDefinition vehicleDefinition(const GameContent& content, std::string_view id) {
    const auto& depth = content.depth;
    for (const auto& vehicle : content.vehicles) {
        if (vehicle.id == id) return vehicle;
    }
    if (depth) {
        for (const auto& vehicle : depth->garage) {
            if (vehicle.id != id) continue;
            // Only the first garage entry with the ID decides.
            if (depth->isBuyable(vehicle)) return vehicle.vehicleDefinition();
            break;
        }
    }
    throw GameRuleError::unknownVehicle(std::string(id));
}

// With depth tables the shared list is left out entirely, so vehicleDefinition can still resolve
// an ID that does not appear in this result.
std::vector<VehicleDefinition> vehicleDefinitions(const GameContent& content) {
    const auto& depth = content.depth;
    if (!depth) return content.vehicles;
    std::vector<VehicleDefinition> out;
    for (const auto& vehicle : depth->garage) {
        if (depth->isBuyable(vehicle)) out.push_back(vehicle.vehicleDefinition());
    }
    return out;
}

// When depth tables exist, only the garage is asked; there is no fallback to the shared vehicles
// as in vehicleDefinition. The levels go into the participant in both branches, but only the
// shared path computes the statistics here.
RaceParticipant playerParticipant(const GameContent& content, std::string_view vehicleID, const UpgradeLevels& levels) {
    const auto& depth = content.depth;
    if (depth) {
        const GarageVehicle& vehicle = depth->garageVehicle(vehicleID);
        if (!depth->isBuyable(vehicle)) throw GameRuleError::unknownVehicle(std::string(vehicleID));
        return vehicle.participant(levels);
    }
    const VehicleDefinition definition = vehicleDefinition(content, vehicleID);
    return vehicleParticipant(definition.id, definition.version, levels, definition.statistics(levels));
}

// Indices 0 to 11 select the events directly. Later ones repeat: through the four exhibition IDs
// without depth tables, or through the season's positions with them.
AssignedEvent event(const GameContent& content, std::int64_t progressionIndex) {
    const auto& depth = content.depth;
    const auto& events = content.events;
    const auto& exhibitionEventIDs = content.exhibitionEventIDs;
    if (progressionIndex < 0 || events.size() != kEventCount || exhibitionEventIDs.size() != kExhibitionCount) {
        throw GameRuleError::invalid("Invalid progression or event catalogue.");
    }
    if (progressionIndex <= 11) return events[static_cast<std::size_t>(progressionIndex)];
    if (!depth) {
        // Index 12 gives 12 % 4 = 0 and so the first exhibition ID, 13 the second, and 16 the
        // first again.
        const std::string& exhibitionID = exhibitionEventIDs[static_cast<std::size_t>(progressionIndex % 4)];
        for (const auto& candidate : events) {
            if (candidate.id == exhibitionID) return candidate;
        }
        throw GameRuleError::invalid("Missing exhibition event.");
    }
    const std::int64_t showdowns = depth->seasons.showdownsPerSeason;
    // A season length the validation would refuse cannot place the index in a season.
    if (showdowns <= 0) throw GameRuleError::invalid("Invalid season rules.");
    // The position counts from 1 within the season. With 12 showdowns, index 25 gives 25 % 12 + 1
    // = 2 and so events[1]. With 14 showdowns, index 12 gives position 13, for which there is no
    // event, and the query throws.
    const std::int64_t position = progressionIndex % showdowns + 1;
    if (position > 12) throw GameRuleError::invalid("Invalid season rules.");
    return events[static_cast<std::size_t>(position - 1)];
}

RaceParticipant rival(const GameContent& content, std::int64_t progressionIndex) {
    // The season book may have no rival for the index; then the event's own rival ID decides, as
    // it does without depth tables.
    if (content.depth) {
        if (auto zero = content.depth->bookRival(progressionIndex)) return *zero;
    }
    const AssignedEvent assigned = event(content, progressionIndex);
    for (const auto& candidate : content.rivals) {
        if (candidate.id == assigned.rivalID) return candidate.participant;
    }
    throw GameRuleError::invalid("Missing event rival.");
}

RaceParticipant racedRival(const GameContent& content, std::int64_t progressionIndex,
                           std::optional<std::int64_t> proBookStart, std::optional<std::int64_t> legendBookStart) {
    // The pro start alone opens this path: a legend start given without it has no effect on the
    // result.
    if (content.depth && proBookStart) {
        if (auto zero = content.depth->zeroRival(progressionIndex, proBookStart, legendBookStart)) return *zero;
    }
    return rival(content, progressionIndex);
}

RaceAttempt makeRaceAttempt(const GameContent& content, const RaceSetUp& setUp) {
    const auto& depth = content.depth;
    const auto& versions = content.versions;
    // Resolved before anything else, so a bad progression index is reported ahead of an unknown
    // vehicle or item.
    const AssignedEvent assigned = event(content, setUp.progressionIndex);
    const RaceCourse* course = raceCourseWithID(content, assigned.courseID);
    if (!course) throw GameRuleError::invalid("Missing event course or rival.");
    RaceParticipant player = playerParticipant(content, setUp.vehicleID, setUp.levels);
    // The same query shows Zero's next machine, so the machine shown is the one raced.
    RaceParticipant opponent =
        racedRival(content, setUp.progressionIndex, setUp.proBookStart, setUp.legendBookStart);

    // The player's level comes from the set-up, the opponent's from the progression index. The
    // set-up's experience switches both on, so without it the opponent races without a level too.
    if (setUp.experience && depth && versions.simulation >= 2) {
        const ExperienceRules& rules = depth->experience;
        player = rules.participant(player, rules.level(*setUp.experience));
        opponent = rules.participant(opponent, rules.level(depth->zeroExperience(setUp.progressionIndex)));
    }

    const auto& itemIDs = setUp.itemIDs;
    if (!itemIDs.empty()) {
        // Without depth tables or with simulation version 1 no item can be looked up, so the first
        // one taken is reported as unknown.
        if (!depth || versions.simulation < 2) throw GameRuleError::unknownItem(itemIDs.front());
        // Every ID is checked before any modifiers are summed, so the error names the first
        // unknown item in the order given.
        for (const auto& itemID : itemIDs) {
            if (!depth->item(itemID)) throw GameRuleError::unknownItem(itemID);
        }
        const auto sums = depth->itemModifiers(itemIDs);
        // One set of items yields two sums, because an item can act on the rival as well as on the
        // player. Both are added to what the participants already carry.
        player = addingModifiers(player, sums.player);
        opponent = addingModifiers(opponent, sums.rival);
    }

    RaceAttempt attempt;
    attempt.id = setUp.id;
    attempt.eventID = assigned.id;
    attempt.seed = setUp.seed;
    attempt.contentVersion = versions.content;
    attempt.rulesVersion = versions.simulation;
    attempt.course = *course;
    attempt.player = std::move(player);
    attempt.rival = std::move(opponent);
    // Runs last because it judges the filled attempt; whatever it throws passes to the caller and
    // no attempt is returned.
    attempt.validate();
    return attempt;
}

ProgressionDecision progressionDecision(const GameContent& content, RaceOutcome outcome,
                                        std::int64_t completedWins) {
    // Looked up whatever the outcome, so a negative count or a malformed event catalogue throws
    // for a tie or a loss as well.
    const AssignedEvent assigned = event(content, completedWins);
    ProgressionDecision decision;
    decision.completedWins = completedWins;
    switch (outcome) {
        case RaceOutcome::playerWin:
            // Tested before the addition, since signed overflow is undefined behaviour.
            if (completedWins == std::numeric_limits<std::int64_t>::max()) throw GameRuleError::overflow();
            decision.completedWins = completedWins + 1;
            decision.trophyCourseID = assigned.courseID;
            // A tier ends with every fourth win of the first twelve: counts 3, 7 and 11 become 4,
            // 8 and 12. At 7 wins the tier is that of events[7]; from 12 wins on, no tier is
            // completed.
            if (completedWins <= 11 && (completedWins + 1) % 4 == 0) decision.completedTier = assigned.tier;
            break;
        case RaceOutcome::tie:
            decision.refundsCharge = true;
            break;
        case RaceOutcome::rivalWin:
            break;
    }
    return decision;
}

RaceParticipant addingModifiers(const RaceParticipant& participant, const RaceModifiers& modifiers) {
    if (modifiers.isNeutral()) return participant;
    // Absent modifiers count as a default RaceModifiers, so the sum needs no separate case for
    // them.
    const RaceModifiers sum = participant.modifiers.value_or(RaceModifiers{}).combined(modifiers);
    RaceParticipant out = participant;
    out.modifiers = sum.isNeutral() ? std::nullopt : std::optional<RaceModifiers>(sum);
    return out;
}

}  // namespace RavuzUzov
