/*
 * Gives the neutral answers of the host's optional services, so an implementer overrides only
 * those it really has. Many simply return nothing. Those with logic ask the host's own virtual
 * methods for the catalogue, theme, racer and event machine at every call and store nothing, so
 * their answers follow whatever the implementer reports at that moment. Names come from the depth
 * part of the catalogue, with built-in words behind them.
 */
#include "RacerUI/RaceModel/RaceFlowHost.h"

#include <algorithm>

#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/RacePresentation/VehicleArtIdentity.h"
#include "RacerRendering/SpriteRaceRenderer/SpriteRaceRenderer.h"

namespace RacerUI {

std::unique_ptr<RacerRendering::RaceRenderer> RaceFlowHost::makeRaceRenderer(const RacerRendering::RaceSceneSetup& setup) {
    // Each call makes a new renderer that the caller owns.
    return std::make_unique<RacerRendering::SpriteRaceRenderer>(setup);
}

RacerRendering::RaceCameraMode RaceFlowHost::cameraMode() const { return RacerRendering::currentRaceCameraMode(); }

RavuzUzov::SeasonRules RaceFlowHost::seasonRules() const {
    const auto* loaded = content();
    // A loaded catalogue can still lack its depth part; the built-in rules then apply just as
    // without a catalogue.
    if (loaded && loaded->depth) return loaded->depth->seasons;
    return RavuzUzov::SeasonRules::standard();
}

std::string RaceFlowHost::cupName(const RavuzUzov::CupKind& cup) const {
    const auto* loaded = content();
    // Stays empty without a catalogue or without its depth part, and each case below then uses its
    // built-in name.
    const auto presentation =
        loaded && loaded->depth ? loaded->depth->themePresentation(theme()) : std::optional<RavuzUzov::DepthThemePresentation>{};
    switch (cup.kind) {
        case RavuzUzov::CupKind::Case::bronze: return presentation ? presentation->bronzeCupName : "Bronze Cup";
        case RavuzUzov::CupKind::Case::silver: return presentation ? presentation->silverCupName : "Silver Cup";
        case RavuzUzov::CupKind::Case::top:
            if (presentation) return presentation->topCupName(cup.season);
            // Only the top cup depends on the season: without a presentation, season 1 gives the
            // Gold Cup and season 2 the Champion Cup.
            return cup.season == 1 ? "Gold Cup" : "Champion Cup";
    }
    // Reached only by a kind outside the three cases, so that every path returns a string.
    return {};
}

ShowdownHint RaceFlowHost::showdownHint(std::optional<RavuzUzov::CourseStyle>, const std::string&) const { return {}; }

std::optional<std::string> RaceFlowHost::turboHint(const std::optional<std::string>&,
                                                   const std::vector<RavuzUzov::VehicleCharacteristic>&) const {
    return std::nullopt;
}

std::vector<std::string> RaceFlowHost::raceItemSlots() const { return {}; }

bool RaceFlowHost::showsPreviewItems() const { return false; }

std::optional<std::string> RaceFlowHost::itemHelpLine(const RacerStorage::SavedRace&) const { return std::nullopt; }

std::vector<std::string> RaceFlowHost::resultItems(const RacerStorage::SavedRace&,
                                                   const std::optional<RacerStorage::MutationReceipt>&) const {
    return {};
}

// Does nothing, so the flow can call it without asking whether the implementer has item slots.
void RaceFlowHost::noteOpenedSlots(const RacerStorage::SavedRace&, const RavuzUzov::Uuid&) {}

RacerRendering::RaceVehicleLook RaceFlowHost::vehicleLook(const std::string&) const {
    return RacerRendering::RaceVehicleLook::standard();
}

std::optional<RavuzUzov::CosmeticDefinition> RaceFlowHost::profileCosmetic(RavuzUzov::CosmeticSlot) const {
    return std::nullopt;
}

AgentZeroMachine RaceFlowHost::agentZeroMachine(const std::string& eventID,
                                                const std::optional<RavuzUzov::RaceParticipant>& rival) const {
    // The event's machine is the starting point. It is returned untouched without a rival or when
    // the rival's configuration ID lacks the "season-" prefix; otherwise only its name and body
    // are replaced.
    auto machine = zeroMachineForEvent(eventID, theme());
    if (!rival || !rival->configurationID.starts_with("season-")) return machine;
    // A season-book rival: the edition's name of its vehicle, else the event machine's name.
    const auto* loaded = content();
    const auto presentation =
        loaded && loaded->depth ? loaded->depth->themePresentation(theme()) : std::optional<RavuzUzov::DepthThemePresentation>{};
    if (presentation) {
        // A vehicle the edition calls "Comet" would become "Zero Comet". One without an entry
        // keeps the event machine's name.
        if (const auto name = presentation->vehicleNames.find(rival->vehicleID); name != presentation->vehicleNames.end()) {
            machine.name = "Zero " + name->second;
        }
    }
    // Runs whether or not a name was found, so the picture follows the rival's vehicle even under
    // the event machine's name.
    const auto body = RacerRendering::racerVehicleBody(RacerRendering::VehicleArtIdentity::artVehicleID(rival->vehicleID));
    machine.bodyID = std::string(RacerRendering::racerVehicleBodyText(body));
    return machine;
}

void RaceFlowHost::raceEvents(const RacerStorage::SavedRace&, const RavuzUzov::Uuid&) {}

std::optional<std::string> RaceFlowHost::seasonStartLine(const RavuzUzov::Uuid&) const { return std::nullopt; }

std::optional<ResultSeasonStart> RaceFlowHost::resultSeasonStart() const { return std::nullopt; }

std::optional<std::int64_t> RaceFlowHost::upgradePrice(const std::string&, std::int64_t) const { return std::nullopt; }

std::optional<RavuzUzov::RaceParticipant> RaceFlowHost::zeroMachine() const { return std::nullopt; }

// Ignores the look, so the name comes back unchanged.
std::string RaceFlowHost::seasonCourseName(const std::string& courseName, RacerRendering::RaceLook) const {
    return courseName;
}

RaceFlowHost::SeasonPosition RaceFlowHost::seasonPosition() const {
    const auto* profile = currentProfile();
    // No racer counts as 0 wins, which gives season 1, showdown 1. A negative count is raised to 0
    // because the remainder in C++ keeps the sign: -1 wins would otherwise give showdown number 0.
    const std::int64_t wins = profile ? std::max<std::int64_t>(profile->completedWins, 0) : 0;
    // Asks the virtual rules, so an override of seasonRules also moves the position.
    const std::int64_t perSeason = seasonRules().showdownsPerSeason;
    // Rules without showdowns per season have one endless season.
    if (perSeason < 1) return {1, wins + 1};
    // Both numbers start at 1. With 12 showdowns per season, 11 wins give season 1, showdown 12,
    // and 12 wins give season 2, showdown 1. The check above keeps the divisor from being zero.
    return {wins / perSeason + 1, wins % perSeason + 1};
}

}  // namespace RacerUI
