#include "RacerUI/Garage/GarageEntries.h"

#include <algorithm>
#include <array>
#include <exception>

#include "RavuzUzov/Catalogue/CatalogueQueries.h"

namespace RacerUI {

using RacerStorage::ProfileState;
using RavuzUzov::GameContent;
using RavuzUzov::UpgradeLevels;

namespace {

// Whether each class of the depth catalogue is open to the racer, asked once per list: the
// answer walks the class below, and every vehicle of the class would ask again.
struct OpenClasses {
    std::array<bool, RavuzUzov::allVehicleClasses.size()> open{};

    OpenClasses(const RavuzUzov::DepthContent& depth, const RavuzUzov::OwnedLevels& owned) {
        for (std::size_t i = 0; i < open.size(); ++i) open[i] = depth.isClassOpen(RavuzUzov::allVehicleClasses[i], owned);
    }
    bool operator()(RavuzUzov::VehicleClass vehicleClass) const { return open[static_cast<std::size_t>(vehicleClass)]; }
};

// The depth catalogue's vehicle of that ID; none when it has none.
const RavuzUzov::GarageVehicle* garageVehicle(const RavuzUzov::DepthContent& depth, const std::string& id) {
    for (const auto& vehicle : depth.garage) {
        if (vehicle.id == id) return &vehicle;
    }
    return nullptr;
}

// Whether the garage lists a catalogue vehicle: always without a depth catalogue or for a
// vehicle it does not hold, else when its class is open or the racer owns it.
bool isListed(const GameContent& content, const std::optional<OpenClasses>& openClasses, const std::string& id,
              const RavuzUzov::OwnedLevels& owned) {
    if (!content.depth) return true;
    const auto* vehicle = garageVehicle(*content.depth, id);
    return !vehicle || (*openClasses)(vehicle->vehicleClass) || owned.contains(id);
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
    std::optional<OpenClasses> openClasses;
    if (content->depth) openClasses.emplace(*content->depth, owned);

    auto definitions = RavuzUzov::vehicleDefinitions(*content);
    std::vector<GarageEntry> out;
    out.reserve(definitions.size() + owned.size() + 2);
    for (auto& definition : definitions) {
        if (!isListed(*content, openClasses, definition.id, owned)) continue;
        std::string id = definition.id;
        out.push_back(entry(*content, std::move(id), std::move(definition), racer));
    }
    const auto listed = out.size();
    const auto isCovered = [&out, listed](const std::string& id) {
        return std::any_of(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(listed),
                           [&id](const auto& e) { return e.id == id; });
    };

    // The owned map is sorted by plain string comparison, the code-point order of the IDs;
    // the selected vehicle and the goal join it in that order.
    std::vector<const std::string*> extra;
    for (const auto& [id, levels] : owned) {
        if (!isCovered(id)) extra.push_back(&id);
    }
    for (const auto* named : {racer ? &racer->selectedVehicleID : nullptr, racer ? &racer->savingsGoalVehicleID : nullptr}) {
        if (!named || !*named || isCovered(**named)) continue;
        if (std::none_of(extra.begin(), extra.end(), [named](const auto* id) { return *id == **named; })) {
            extra.push_back(&**named);
        }
    }
    std::sort(extra.begin(), extra.end(), [](const auto* a, const auto* b) { return *a < *b; });
    for (const auto* id : extra) out.push_back(entry(*content, *id, std::nullopt, racer));
    return out;
}

std::vector<GarageEntry> showableEntries(std::vector<GarageEntry> entries) {
    std::erase_if(entries, [](const auto& e) { return !e.isShowable(); });
    return entries;
}

std::vector<GarageEntry> unavailableEntries(std::vector<GarageEntry> entries) {
    std::erase_if(entries, [](const auto& e) { return e.isShowable(); });
    return entries;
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
