/*
 * Answers what a racer can upgrade: level limits, prices, labels, Turbo advice and progress
 * totals. Levels are numbered from 1 across a vehicle's stages, and two limits recur: all the
 * levels a vehicle has, and those the racer's wins have opened so far. The level limit is looked
 * up in the depth catalogue's garage first, then among the basic vehicles, then met with a fixed
 * fallback. The pointers returned by the lookups reach into the catalogue and the profile, so they
 * hold only while those stay unchanged.
 */
#include "RacerUI/Collections/UpgradeRules.h"

#include <array>

#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Catalogue/CatalogueQueries.h"
#include "RavuzUzov/Economy/EconomyPricing.h"
#include "RacerUI/Kit/VersusBars.h"

namespace RacerUI {

using RavuzUzov::GarageVehicle;
using RavuzUzov::UpgradeStage;
using RavuzUzov::VehicleCharacteristic;
using RavuzUzov::VehicleClass;

namespace {

// The garage screen reads these for every strength of every vehicle on each change, so the
// walks over a vehicle's stages below copy nothing.

// The stage that holds a level (levels numbered from 1 across the stages), none past either end.
const UpgradeStage* stageHolding(const GarageVehicle& vehicle, std::int64_t level) {
    std::int64_t first = 1;
    for (const auto& stage : vehicle.stages) {
        const auto count = static_cast<std::int64_t>(stage.upgradePrices.size());
        // Here `first` is the lowest level of this stage. With stages of 3 and 2 prices, they
        // cover 1 to 3 and 4 to 5, so level 4 fails 4 < 4 and matches in the second; 0 and 6 match
        // none.
        if (level >= first && level < first + count) return &stage;
        first += count;
    }
    return nullptr;
}

bool isTurboStage(const UpgradeStage* stage) {
    // Turbo means a stage that the gold cup unlocks; a null stage, from a level outside the
    // stages, is not Turbo.
    return stage && stage->unlock == RavuzUzov::UpgradeUnlock::goldCup;
}

// The catalogue price in coins of a level in the flattened stage prices.
std::optional<std::int64_t> stagePrice(const GarageVehicle& vehicle, std::int64_t level) {
    std::int64_t first = 1;
    for (const auto& stage : vehicle.stages) {
        const auto count = static_cast<std::int64_t>(stage.upgradePrices.size());
        if (level >= first && level < first + count) return stage.upgradePrices[static_cast<std::size_t>(level - first)];
        first += count;
    }
    return std::nullopt;
}

const RavuzUzov::VehicleDefinition* basicVehicle(const RavuzUzov::GameContent& content, std::string_view id) {
    for (const auto& vehicle : content.vehicles) {
        if (vehicle.id == id) return &vehicle;
    }
    return nullptr;
}

double statistic(const RavuzUzov::VehicleStatistics& statistics, VehicleCharacteristic characteristic) {
    switch (characteristic) {
    case VehicleCharacteristic::speed: return statistics.speed;
    case VehicleCharacteristic::acceleration: return statistics.acceleration;
    case VehicleCharacteristic::handling: return statistics.handling;
    case VehicleCharacteristic::ruggedness: return statistics.ruggedness;
    }
    return statistics.speed;
}

std::string statisticName(VehicleCharacteristic characteristic) {
    return std::string(characteristicLook(characteristic).name);
}

// Without a catalogue, or for an ID that no list holds, a strength has three levels.
constexpr std::int64_t fallbackLevelCount = 3;
// Four strengths of three levels each on four vehicles: the shared vehicles' whole garage.
constexpr std::int64_t fallbackLevelTotal = 48;
constexpr auto strengthCount = static_cast<std::int64_t>(RavuzUzov::allVehicleCharacteristics.size());

}  // namespace

const RavuzUzov::DepthContent* UpgradeRules::depth() const {
    return content_ && content_->depth ? &*content_->depth : nullptr;
}

const GarageVehicle* UpgradeRules::garageVehicle(std::string_view vehicleID) const {
    const auto* depthContent = depth();
    if (!depthContent) return nullptr;
    for (const auto& vehicle : depthContent->garage) {
        if (vehicle.id == vehicleID) return &vehicle;
    }
    return nullptr;
}

std::int64_t UpgradeRules::openLevels(const GarageVehicle& vehicle) const {
    // Reads through depth() unchecked, so the vehicle must come from garageVehicle, which finds
    // one only when the depth content exists.
    return depth()->openLevelCount(vehicle, completedWins());
}

// Null means no racer or a vehicle without an entry, which differs from an entry with its levels
// at 0.
const RavuzUzov::UpgradeLevels* UpgradeRules::ownedLevels(std::string_view vehicleID) const {
    if (!profile_) return nullptr;
    const auto& owned = profile_->economy.vehicles;
    const auto found = owned.find(std::string(vehicleID));
    return found == owned.end() ? nullptr : &found->second;
}

std::int64_t UpgradeRules::maximumUpgradeLevel(std::string_view vehicleID) const {
    // The garage's stages take precedence over the basic vehicle's price list, so a vehicle in
    // both uses the staged count.
    if (const auto* vehicle = garageVehicle(vehicleID)) return vehicle->levelCount();
    if (content_) {
        if (const auto* basic = basicVehicle(*content_, vehicleID)) {
            return static_cast<std::int64_t>(basic->upgradePrices.size());
        }
    }
    return fallbackLevelCount;
}

bool UpgradeRules::hasGoldCup() const {
    const auto* depthContent = depth();
    return depthContent && depthContent->hasGoldCup(completedWins());
}

std::int64_t UpgradeRules::unlockedMaximumLevel(std::string_view vehicleID) const {
    if (const auto* vehicle = garageVehicle(vehicleID)) return openLevels(*vehicle);
    return maximumUpgradeLevel(vehicleID);
}

bool UpgradeRules::levelNeedsGoldCup(std::string_view vehicleID, std::int64_t level) const {
    const auto* vehicle = garageVehicle(vehicleID);
    return vehicle && isTurboStage(stageHolding(*vehicle, level));
}

std::optional<std::int64_t> UpgradeRules::upgradePrice(std::string_view vehicleID, std::int64_t level) const {
    // Turns away levels that do not exist or are not yet open. It also keeps the index level - 1
    // below from going negative.
    if (level < 1 || level > unlockedMaximumLevel(vehicleID)) return std::nullopt;
    std::optional<std::int64_t> coins;
    if (const auto* vehicle = garageVehicle(vehicleID)) coins = stagePrice(*vehicle, level);
    // The basic list is asked only when the stages gave no price, and its own size is checked
    // because the limit above may have come from another source.
    if (!coins && content_) {
        const auto* basic = basicVehicle(*content_, vehicleID);
        if (basic && level <= static_cast<std::int64_t>(basic->upgradePrices.size())) {
            coins = basic->upgradePrices[static_cast<std::size_t>(level - 1)];
        }
    }
    // A price the catalogue accepts always fits; anything else has no price at all.
    return coins ? RavuzUzov::EconomyPricing::costUnits(*coins) : std::nullopt;
}

std::string UpgradeRules::upgradeLevelLabel(std::string_view vehicleID, std::int64_t level) const {
    const auto maximum = maximumUpgradeLevel(vehicleID);
    std::string label = "level " + std::to_string(level) + " of " + std::to_string(maximum);
    if (levelNeedsGoldCup(vehicleID, level)) {
        label += ", Turbo";
    } else {
        const auto unlocked = unlockedMaximumLevel(vehicleID);
        // The note appears once the open levels are used up and more exist. With 5 levels, Turbo
        // at 4 and 5, and 3 open: level 2 has no note, 3 reads "level 3 of 5, Turbo locked" and 4
        // reads "level 4 of 5, Turbo".
        if (level >= unlocked && unlocked < maximum) label += ", Turbo locked";
    }
    return label;
}

std::string UpgradeRules::upgradeTitle(VehicleCharacteristic characteristic, std::string_view vehicleID,
                                       std::int64_t level) const {
    const std::string name = statisticName(characteristic);
    const bool turbo = levelNeedsGoldCup(vehicleID, level);
    // Maxed means the last level, or the last open one before Turbo. With 5 levels and Turbo from
    // 4, level 3 is maxed while 3 are open but only upgraded once 5 are, and level 5 is maxed even
    // though it is a Turbo level.
    if (level >= maximumUpgradeLevel(vehicleID) || (level >= unlockedMaximumLevel(vehicleID) && !turbo)) {
        return name + " maxed!";
    }
    if (turbo) return "Turbo " + name + "!";
    return name + " upgraded!";
}

std::optional<std::string> UpgradeRules::turboHint(const std::optional<std::string>& vehicleID,
                                                   std::span<const VehicleCharacteristic> stats) const {
    // A gold cup implies a catalogue with depth content, which is what permits the use of
    // *content_ below.
    if (!hasGoldCup() || !vehicleID) return std::nullopt;
    const auto* levels = ownedLevels(*vehicleID);
    const auto* vehicle = garageVehicle(*vehicleID);
    if (!levels || !vehicle) return std::nullopt;
    for (const auto characteristic : stats) {
        const auto current = levels->level(characteristic);
        if (current >= vehicle->levelCount()) continue;  // nothing left to buy
        const auto next = current + 1;
        if (!isTurboStage(stageHolding(*vehicle, next))) continue;
        if (openLevels(*vehicle) < next) continue;
        // Works on a copy, so the racer's own levels stay as they are while the two statistics are
        // compared.
        auto raised = *levels;
        raised.setLevel(next, characteristic);
        double now = 0;
        double then = 0;
        try {
            now = statistic(RavuzUzov::playerParticipant(*content_, *vehicleID, *levels).statistics, characteristic);
            then = statistic(RavuzUzov::playerParticipant(*content_, *vehicleID, raised).statistics, characteristic);
        } catch (const std::exception&) {
            // A vehicle the race cannot field gives no advice for this strength.
            continue;
        }
        // A level that does not raise the statistic gives no hint. The first strength that gains
        // is named, so the order of `stats` sets the priority.
        if (then > now) return "Turbo can make " + statisticName(characteristic) + " even better!";
    }
    return std::nullopt;
}

bool UpgradeRules::isClassOpen(VehicleClass vehicleClass) const {
    const auto* depthContent = depth();
    if (!depthContent) return false;
    static const RavuzUzov::OwnedLevels nothingOwned;
    return depthContent->isClassOpen(vehicleClass, profile_ ? profile_->economy.vehicles : nothingOwned);
}

std::optional<ClassProgress> UpgradeRules::classProgress() const {
    const auto* depthContent = depth();
    if (!hasGoldCup() || !depthContent || !profile_) return std::nullopt;
    VehicleClass shown = VehicleClass::standard;
    // Legend is tested before pro, so it is the one shown when both are open.
    if (isLegendOpen()) shown = VehicleClass::legend;
    else if (isProOpen()) shown = VehicleClass::pro;
    const auto progress = depthContent->classLevelProgress(shown, profile_->economy.vehicles);
    return ClassProgress{progress.bought, progress.possible, shown};
}

std::int64_t UpgradeRules::upgradeLevelTotals() const {
    const auto* depthContent = depth();
    if (!depthContent) return fallbackLevelTotal;
    std::array<bool, RavuzUzov::allVehicleClasses.size()> open{};
    for (std::size_t i = 0; i < RavuzUzov::allVehicleClasses.size(); ++i) {
        // Worked out once per class, not per vehicle. The array is filled by position in
        // allVehicleClasses and read below by enum value, so the two orders must agree.
        open[i] = isClassOpen(RavuzUzov::allVehicleClasses[i]);
    }
    std::int64_t total = 0;
    for (const auto& vehicle : depthContent->garage) {
        if (!open[static_cast<std::size_t>(vehicle.vehicleClass)]) continue;
        // A vehicle's levels count once per strength: 5 levels and 4 strengths make 20. Saturating
        // sums stop at the limit instead of overflowing.
        total = RavuzUzov::saturatingAdd(total, RavuzUzov::saturatingMul(vehicle.levelCount(), strengthCount));
    }
    return total;
}

std::optional<TurboLevelTotals> UpgradeRules::turboLevelTotals() const {
    const auto* depthContent = depth();
    if (!depthContent || !profile_) return std::nullopt;
    const auto progress = depthContent->turboProgress(profile_->economy.vehicles);
    // "Possible" counts the standard garage only: that is where the catalogue puts Turbo
    // stages, while "bought" counts whatever the racer owns.
    std::int64_t possible = 0;
    for (const auto& vehicle : depthContent->garage) {
        if (vehicle.vehicleClass != VehicleClass::standard) continue;
        const auto range = vehicle.turboLevels();
        if (!range) continue;
        // Both ends belong to the range, hence the + 1: levels 4 to 5 are 2, and times 4 strengths
        // that gives 8.
        possible = RavuzUzov::saturatingAdd(possible, (range->highest - range->lowest + 1) * strengthCount);
    }
    return TurboLevelTotals{progress.levels, progress.points, possible};
}

std::optional<std::int64_t> UpgradeRules::goalTurboPrice() const {
    if (!hasGoldCup() || !profile_ || !profile_->savingsGoalVehicleID) return std::nullopt;
    const std::string& goal = *profile_->savingsGoalVehicleID;
    const auto* levels = ownedLevels(goal);
    const auto* vehicle = garageVehicle(goal);
    if (!levels || !vehicle) return std::nullopt;
    std::optional<std::int64_t> cheapest;
    for (const auto characteristic : RavuzUzov::allVehicleCharacteristics) {
        const auto current = levels->level(characteristic);
        if (current >= vehicle->levelCount()) continue;  // nothing left to buy
        const auto next = current + 1;
        // A strength whose next level lies below Turbo is skipped, so the result covers only Turbo
        // steps that are already open.
        if (!isTurboStage(stageHolding(*vehicle, next)) || next > openLevels(*vehicle)) continue;
        const auto price = upgradePrice(goal, next);
        // A level without a price is passed over; if none has one, the result is none and not 0.
        if (price && (!cheapest || *price < *cheapest)) cheapest = price;
    }
    return cheapest;
}

}  // namespace RacerUI
