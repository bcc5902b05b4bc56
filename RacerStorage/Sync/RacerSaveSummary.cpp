/*
 * Flattens a racer's state into the values the save screens show. Most are copied; the trophy
 * count, upgrade total and cup tiers are worked out from the state, and the next tier with the
 * catalogue's help. Identity, device and save time come from the caller, so a stored revision and
 * a transfer file can share this path.
 */
#include "RacerStorage/Sync/RacerSaveSummary.h"

#include <exception>

#include "RavuzUzov/Catalogue/CatalogueQueries.h"
#include "RavuzUzov/Economy/UpgradeLevels.h"

namespace RacerStorage {

RacerSaveSummary RacerSaveSummary::of(const RavuzUzov::Uuid& id, const ProfileState& state,
                                      const RavuzUzov::GameContent* content, std::string deviceName, bool isThisDevice,
                                      Timestamp savedAt) {
    RacerSaveSummary summary;
    summary.id = id;
    summary.profileID = state.id;
    summary.deviceName = std::move(deviceName);
    summary.isThisDevice = isThisDevice;
    summary.lastPlayed = state.updatedAt;
    summary.savedAt = savedAt;
    summary.isDeleted = state.deletedAt.has_value();
    summary.name = state.settings.name;
    summary.avatar = state.settings.avatar;
    summary.coinsUnits = state.economy.availablePointsUnits;
    summary.lifetimeCoinsUnits = state.economy.lifetimePointsUnits;
    summary.meterUnits = state.economy.chargeUnits;
    summary.meterSizeUnits = state.meterSizeUnits();
    summary.completedWins = state.completedWins;
    if (content) {
        try {
            // The wins so far serve as the index of the next showdown: after 3 wins, index 3 is
            // looked up.
            summary.nextTier = RavuzUzov::event(*content, state.completedWins).tier;
        } catch (const std::exception&) {
            summary.nextTier = 1;
        }
    }
    for (const auto& [vehicleID, levels] : state.economy.vehicles) {  // the map's order is byte order
        RacerVehicleSummary vehicle{vehicleID, {}};
        // Levels follow the order of the shared list, so a position means the same for each
        // vehicle. Levels 2, 0, 1 and 3 add 6 to upgradesBought.
        for (const auto characteristic : RavuzUzov::allVehicleCharacteristics) {
            vehicle.upgradeLevels.push_back(levels.level(characteristic));
            summary.upgradesBought += levels.level(characteristic);
        }
        summary.vehicles.push_back(std::move(vehicle));
    }
    summary.cupCounts = state.cupCounts();
    // Needs cupCounts filled first. Ten course wins with 2 bronze, 1 silver and 0 champion cups
    // give 13.
    summary.trophies =
        state.totalCourseWins() + summary.cupCounts.bronze + summary.cupCounts.silver + summary.cupCounts.champion;
    summary.cups = state.trophyTiers();
    summary.hasActiveRace = state.activeRaceID.has_value();
    summary.problemsAnswered = state.statistics.total().attempted;
    return summary;
}

}  // namespace RacerStorage
