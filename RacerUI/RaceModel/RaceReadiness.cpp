/*
 * Derives the race button's state and the home status from a profile by ordered checks in which
 * the first match decides. Both go through the same vehicle test and take the starter price from
 * the caller. Nothing is stored between calls, so an answer holds only for the profile as it was
 * when asked.
 */
#include "RacerUI/RaceModel/RaceReadiness.h"

#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

namespace {
constexpr RavuzUzov::Json::EnumEntry<RaceReadiness> kReadinessNames[] = {
    {RaceReadiness::ready, "ready"},
    {RaceReadiness::savedRace, "savedRace"},
    {RaceReadiness::needsCharge, "needsCharge"},
    {RaceReadiness::needsCoins, "needsCoins"},
    {RaceReadiness::canBuyVehicle, "canBuyVehicle"},
};
constexpr std::int64_t kUnitsPerPoint = 16;
// Equals 100 price points at 16 units each.
constexpr std::int64_t kFallbackStarterPriceUnits = 1600;
}  // namespace

std::span<const RavuzUzov::Json::EnumEntry<RaceReadiness>> rawValues(RaceReadiness) { return kReadinessNames; }

std::string_view raceReadinessText(RaceReadiness readiness) { return RavuzUzov::Json::rawValue(readiness); }

const RacerStorage::SavedRace* activeRace(const RacerStorage::ProfileState* profile) {
    if (profile == nullptr || !profile->activeRaceID) {
        return nullptr;
    }
    const auto found = profile->races.find(*profile->activeRaceID);
    // The result points into the profile's own map, so it must not be kept beyond the profile or
    // the removal of that race.
    return found != profile->races.end() ? &found->second : nullptr;
}

bool hasRaceVehicle(const RacerStorage::ProfileState* profile) {
    return profile != nullptr && profile->selectedVehicleID &&
           profile->economy.vehicles.contains(*profile->selectedVehicleID);
}

std::int64_t starterVehiclePriceUnits(const RavuzUzov::GameContent* content) {
    if (content != nullptr) {
        for (const auto& vehicle : content->vehicles) {
            if (vehicle.id == "balanced") {
                // A price of 100 points gives 100 * 16 = 1600 units; a product too large for the
                // type stops at its limit.
                return RavuzUzov::saturatingMul(vehicle.pricePoints, kUnitsPerPoint);
            }
        }
    }
    return kFallbackStarterPriceUnits;
}

RaceReadiness raceReadiness(const RacerStorage::ProfileState* profile, bool meterFull,
                            std::int64_t starterPriceUnits) {
    if (profile == nullptr) {
        return RaceReadiness::needsCharge;
    }
    // Only the ID is tested here, not whether the races contain it, and it comes before the
    // vehicle and meter checks: a saved race wins even with a full meter.
    if (profile->activeRaceID) {
        return RaceReadiness::savedRace;
    }
    if (hasRaceVehicle(profile)) {
        return meterFull ? RaceReadiness::ready : RaceReadiness::needsCharge;
    }
    // With a starter price of 1600, 1599 units give needsCoins and 1600 give canBuyVehicle. The
    // meter plays no part without a vehicle.
    return profile->economy.availablePointsUnits < starterPriceUnits ? RaceReadiness::needsCoins
                                                                     : RaceReadiness::canBuyVehicle;
}

std::optional<HomeRaceStatus> homeRaceStatus(const RacerStorage::ProfileState* profile, bool meterFull,
                                             std::int64_t starterPriceUnits,
                                             std::optional<std::int64_t> affordableSpeedUpgradeUnits) {
    // The null test must stay first, since the other conditions read through the pointer.
    if (profile == nullptr || !profile->trophies.empty() || profile->raceRecord().playerWins >= 1 ||
        profile->activeRaceID) {
        return std::nullopt;
    }
    if (!hasRaceVehicle(profile)) {
        return profile->economy.availablePointsUnits >= starterPriceUnits ? HomeRaceStatus::buyVehicle
                                                                          : HomeRaceStatus::earnCoins;
    }
    if (!meterFull) {
        return HomeRaceStatus::fillMeter;
    }
    // Only the presence of a price counts; its amount is not compared with the balance here.
    return affordableSpeedUpgradeUnits ? HomeRaceStatus::upgradeSpeed : HomeRaceStatus::raceNow;
}

}  // namespace RacerUI
