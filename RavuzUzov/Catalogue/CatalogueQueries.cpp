// The queries through which a child's progress becomes races: vehicles, participants,
// the event and rival of a progression index, the race set-up and the progression
// decision after a race.

#include <algorithm>
#include <limits>

#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RavuzUzov {

namespace {

constexpr std::size_t kEventCount = 12;
constexpr std::size_t kExhibitionCount = 4;

const RaceCourse* courseWithID(const GameContent& content, std::string_view id) {
    for (const auto& entry : content.courses) {
        if (entry.course.id == id) return &entry.course;
    }
    return nullptr;
}

}  // namespace

VehicleDefinition GameContent::vehicleDefinition(std::string_view id) const {
    for (const auto& vehicle : vehicles) {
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

std::vector<VehicleDefinition> GameContent::vehicleDefinitions() const {
    if (!depth) return vehicles;
    std::vector<VehicleDefinition> out;
    for (const auto& vehicle : depth->garage) {
        if (depth->isBuyable(vehicle)) out.push_back(vehicle.vehicleDefinition());
    }
    return out;
}

RaceParticipant GameContent::playerParticipant(std::string_view vehicleID, const UpgradeLevels& levels) const {
    if (depth) {
        const GarageVehicle& vehicle = depth->garageVehicle(vehicleID);
        if (!depth->isBuyable(vehicle)) throw GameRuleError::unknownVehicle(std::string(vehicleID));
        return vehicle.participant(levels);
    }
    const VehicleDefinition definition = vehicleDefinition(vehicleID);
    RaceParticipant out;
    out.vehicleID = definition.id;
    out.configurationID = levels.configurationID();
    out.version = definition.version;
    out.statistics = definition.statistics(levels);
    return out;
}

AssignedEvent GameContent::event(std::int64_t progressionIndex) const {
    if (progressionIndex < 0 || events.size() != kEventCount || exhibitionEventIDs.size() != kExhibitionCount) {
        throw GameRuleError::invalid("Invalid progression or event catalogue.");
    }
    if (progressionIndex <= 11) return events[static_cast<std::size_t>(progressionIndex)];
    if (!depth) {
        const std::string& exhibitionID = exhibitionEventIDs[static_cast<std::size_t>(progressionIndex % 4)];
        for (const auto& candidate : events) {
            if (candidate.id == exhibitionID) return candidate;
        }
        throw GameRuleError::invalid("Missing exhibition event.");
    }
    const std::int64_t showdowns = depth->seasons.showdownsPerSeason;
    // A season length the validation would refuse cannot place the index in a season.
    if (showdowns <= 0) throw GameRuleError::invalid("Invalid season rules.");
    const std::int64_t position = progressionIndex % showdowns + 1;
    if (position > 12) throw GameRuleError::invalid("Invalid season rules.");
    return events[static_cast<std::size_t>(position - 1)];
}

RaceParticipant GameContent::rival(std::int64_t progressionIndex) const {
    if (depth) {
        if (auto zero = depth->bookRival(progressionIndex)) return *zero;
    }
    const AssignedEvent assigned = event(progressionIndex);
    for (const auto& candidate : rivals) {
        if (candidate.id == assigned.rivalID) return candidate.participant;
    }
    throw GameRuleError::invalid("Missing event rival.");
}

RaceParticipant GameContent::rival(std::int64_t progressionIndex, std::optional<std::int64_t> proBookStart,
                                   std::optional<std::int64_t> legendBookStart) const {
    if (depth && proBookStart) {
        if (auto zero = depth->zeroRival(progressionIndex, proBookStart, legendBookStart)) return *zero;
    }
    return rival(progressionIndex);
}

RaceAttempt GameContent::makeRaceAttempt(std::string id, std::uint64_t seed, std::int64_t progressionIndex,
                                         std::string_view vehicleID, const UpgradeLevels& levels,
                                         std::optional<std::int64_t> experience,
                                         std::span<const std::string> itemIDs,
                                         std::optional<std::int64_t> proBookStart,
                                         std::optional<std::int64_t> legendBookStart) const {
    const AssignedEvent assigned = event(progressionIndex);
    const RaceCourse* course = courseWithID(*this, assigned.courseID);
    if (!course) throw GameRuleError::invalid("Missing event course or rival.");
    RaceParticipant player = playerParticipant(vehicleID, levels);
    // The same query shows Zero's next machine, so the machine shown is the one raced.
    RaceParticipant opponent = rival(progressionIndex, proBookStart, legendBookStart);

    if (experience && depth && versions.simulation >= 2) {
        const ExperienceRules& rules = depth->experience;
        player = rules.participant(player, rules.level(*experience));
        opponent = rules.participant(opponent, rules.level(depth->zeroExperience(progressionIndex)));
    }

    if (!itemIDs.empty()) {
        if (!depth || versions.simulation < 2) throw GameRuleError::unknownItem(itemIDs.front());
        for (const auto& itemID : itemIDs) {
            if (!depth->item(itemID)) throw GameRuleError::unknownItem(itemID);
        }
        const auto sums = depth->itemModifiers(itemIDs);
        player = addingModifiers(player, sums.player);
        opponent = addingModifiers(opponent, sums.rival);
    }

    RaceAttempt attempt;
    attempt.id = std::move(id);
    attempt.eventID = assigned.id;
    attempt.seed = seed;
    attempt.contentVersion = versions.content;
    attempt.rulesVersion = versions.simulation;
    attempt.course = *course;
    attempt.player = std::move(player);
    attempt.rival = std::move(opponent);
    attempt.validate();
    return attempt;
}

ProgressionDecision GameContent::progressionDecision(RaceOutcome outcome, std::int64_t completedWins) const {
    const AssignedEvent assigned = event(completedWins);
    ProgressionDecision decision;
    decision.completedWins = completedWins;
    switch (outcome) {
        case RaceOutcome::playerWin:
            if (completedWins == std::numeric_limits<std::int64_t>::max()) throw GameRuleError::overflow();
            decision.completedWins = completedWins + 1;
            decision.trophyCourseID = assigned.courseID;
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

}  // namespace RavuzUzov
