#include "RacerUI/Garage/GarageEntries.h"

#include <algorithm>
#include <exception>
#include <set>

#include "RavuzUzov/Catalogue/CatalogueQueries.h"

namespace RacerUI {

using RacerStorage::ProfileState;
using RavuzUzov::GameContent;
using RavuzUzov::UpgradeLevels;

namespace {

// Whether the garage lists a catalogue vehicle: always without a depth catalogue or for a
// vehicle it does not hold, else when its class is open or the racer owns it.
bool isListed(const GameContent& content, const std::string& id, const RavuzUzov::OwnedLevels& owned) {
    if (!content.depth) return true;
    const RavuzUzov::GarageVehicle* vehicle = nullptr;
    try {
        vehicle = &content.depth->garageVehicle(id);
    } catch (const std::exception&) {
        return true;
    }
    return content.depth->isClassOpen(vehicle->vehicleClass, owned) || owned.contains(id);
}

GarageEntry entry(const GameContent& content, std::string id, std::optional<RavuzUzov::VehicleDefinition> definition,
                  const ProfileState* racer) {
    GarageEntry out;
    out.id = std::move(id);
    if (racer) {
        const auto found = racer->economy.vehicles.find(out.id);
        if (found != racer->economy.vehicles.end()) out.levels = found->second;
        out.isSelected = racer->selectedVehicleID == out.id;
        out.isGoal = racer->savingsGoalVehicleID == out.id;
    }
    if (definition) {
        try {
            out.statistics = RavuzUzov::playerParticipant(content, definition->id, out.levels.value_or(UpgradeLevels{}))
                                 .statistics;
        } catch (const std::exception&) {
            // A vehicle the race cannot field has no strengths; its card is unavailable.
        }
    }
    out.definition = std::move(definition);
    return out;
}

}  // namespace

std::vector<GarageEntry> garageEntries(const GameContent* content, const ProfileState* racer) {
    if (!content) return {};
    static const RavuzUzov::OwnedLevels nothingOwned;
    const auto& owned = racer ? racer->economy.vehicles : nothingOwned;

    std::vector<GarageEntry> out;
    std::set<std::string> listed;
    for (auto& definition : RavuzUzov::vehicleDefinitions(*content)) {
        if (!isListed(*content, definition.id, owned)) continue;
        listed.insert(definition.id);
        std::string id = definition.id;
        out.push_back(entry(*content, std::move(id), std::move(definition), racer));
    }

    // A std::set sorts by plain string comparison, the code-point order of the IDs.
    std::set<std::string> extra;
    for (const auto& [id, levels] : owned) extra.insert(id);
    if (racer && racer->selectedVehicleID) extra.insert(*racer->selectedVehicleID);
    if (racer && racer->savingsGoalVehicleID) extra.insert(*racer->savingsGoalVehicleID);
    for (const auto& id : extra) {
        if (!listed.contains(id)) out.push_back(entry(*content, id, std::nullopt, racer));
    }
    return out;
}

std::vector<GarageEntry> showableEntries(const std::vector<GarageEntry>& entries) {
    std::vector<GarageEntry> out;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(out), [](const auto& e) { return e.isShowable(); });
    return out;
}

std::vector<GarageEntry> unavailableEntries(const std::vector<GarageEntry>& entries) {
    std::vector<GarageEntry> out;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(out), [](const auto& e) { return !e.isShowable(); });
    return out;
}

std::string focusedVehicleID(const std::vector<GarageEntry>& showable, const std::optional<GarageFocus>& focus,
                             const ProfileState* racer) {
    const auto shown = [&showable](const std::optional<std::string>& id) {
        return id && std::any_of(showable.begin(), showable.end(), [&id](const auto& e) { return e.id == *id; });
    };
    if (racer && focus && focus->profileID == racer->id && shown(focus->vehicle)) return focus->vehicle;
    if (racer && shown(racer->selectedVehicleID)) return *racer->selectedVehicleID;
    if (racer && shown(racer->savingsGoalVehicleID)) return *racer->savingsGoalVehicleID;
    if (!showable.empty()) return showable.front().id;
    return "balanced";
}

std::optional<std::string> steppedVehicleID(const std::vector<GarageEntry>& showable, const std::string& focused,
                                            std::int64_t step) {
    const auto at = std::find_if(showable.begin(), showable.end(), [&focused](const auto& e) { return e.id == focused; });
    if (at == showable.end()) return std::nullopt;
    const auto count = static_cast<std::int64_t>(showable.size());
    // The step is reduced first so that adding it to the index cannot overflow.
    const auto index = ((at - showable.begin()) + step % count + count) % count;
    return showable[static_cast<std::size_t>(index)].id;
}

}  // namespace RacerUI
