/*
 * Derives level counts, prices, Turbo lookups and statistics from a vehicle's ordered upgrade
 * stages, and maps vehicles to and from JSON. Level numbers are not stored: they follow from
 * walking the stages in order, so reordering or resizing a stage renumbers the levels after it.
 * For a race, participant calls statistics, which checks the levels before it interpolates. For a
 * sale, offer joins vehicleDefinition with levelPrices. Nothing is cached, so a changed stage
 * shows in the next call.
 */
#include "RavuzUzov/Catalogue/GarageVehicle.h"

#include <algorithm>

#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RavuzUzov {

// The unnamed parameter only selects the overload by type. The table is static because the
// returned span points into it.
std::span<const Json::EnumEntry<VehicleClass>> rawValues(VehicleClass) {
    static constexpr Json::EnumEntry<VehicleClass> table[] = {
        {VehicleClass::standard, "standard"}, {VehicleClass::pro, "pro"}, {VehicleClass::legend, "legend"}};
    return table;
}

std::string_view idPrefix(VehicleClass vehicleClass) {
    switch (vehicleClass) {
    case VehicleClass::standard: return "";
    case VehicleClass::pro: return "pro-";
    case VehicleClass::legend: return "legend-";
    }
    return "";
}

std::optional<VehicleClass> classBelow(VehicleClass vehicleClass) {
    switch (vehicleClass) {
    case VehicleClass::standard: return std::nullopt;
    case VehicleClass::pro: return VehicleClass::standard;
    case VehicleClass::legend: return VehicleClass::pro;
    }
    return std::nullopt;
}

std::span<const Json::EnumEntry<UpgradeUnlock>> rawValues(UpgradeUnlock) {
    static constexpr Json::EnumEntry<UpgradeUnlock> table[] = {{UpgradeUnlock::goldCup, "goldCup"}};
    return table;
}

// The unlock is not looked at, so a second enumerator would get this same test until the two are
// told apart here.
bool isMet(UpgradeUnlock, std::int64_t completedShowdowns, std::int64_t showdownsPerSeason) {
    return completedShowdowns >= showdownsPerSeason;
}

std::int64_t GarageVehicle::levelCount() const {
    std::int64_t count = 0;
    for (const auto& stage : stages) count += static_cast<std::int64_t>(stage.upgradePrices.size());
    return count;
}

// Joins the stages in order, so index 0 holds the price of level 1.
std::vector<std::int64_t> GarageVehicle::levelPrices() const {
    std::vector<std::int64_t> out;
    for (const auto& stage : stages) out.insert(out.end(), stage.upgradePrices.begin(), stage.upgradePrices.end());
    return out;
}

std::optional<std::int64_t> GarageVehicle::price(std::int64_t forLevel) const {
    // Keeps the index below in range; level 0, the vehicle without upgrades, has no price. With
    // stages of 5 and 3 prices, level 6 reads index 5, the first price of the second stage.
    if (forLevel < 1 || forLevel > levelCount()) return std::nullopt;
    return levelPrices()[static_cast<std::size_t>(forLevel - 1)];
}

std::optional<UpgradeStage> GarageVehicle::stage(std::int64_t forLevel) const {
    std::int64_t first = 1;
    for (const auto& candidate : stages) {
        const auto n = static_cast<std::int64_t>(candidate.upgradePrices.size());
        // A stage without prices spans first to first - 1, so no level matches it and the
        // numbering passes over it.
        if (forLevel >= first && forLevel <= first + n - 1) return candidate;
        first += n;
    }
    return std::nullopt;
}

bool GarageVehicle::isTurboLevel(std::int64_t level) const {
    const auto holder = stage(level);
    return holder && holder->unlock.has_value();
}

std::optional<GarageVehicle::LevelRange> GarageVehicle::turboLevels() const {
    std::optional<LevelRange> range;
    // With no levels the loop still tries level 1, which lies in no stage, so the result stays
    // empty.
    const std::int64_t last = std::max<std::int64_t>(levelCount(), 1);
    for (std::int64_t level = 1; level <= last; ++level) {
        if (!isTurboLevel(level)) continue;
        if (!range) range = LevelRange{level, level};
        else range->highest = level;
    }
    return range;
}

std::int64_t GarageVehicle::fullPrice() const {
    std::int64_t levels = 0;
    for (const auto price : levelPrices()) levels = saturatingAdd(levels, price);
    // Each of the four characteristics climbs through all levels at the same prices. A vehicle of
    // 1000 points with levels of 100 and 200 comes to 1000 + 4 * 300 = 2200.
    return saturatingAdd(pricePoints, saturatingMul(4, levels));
}

VehicleDefinition GarageVehicle::vehicleDefinition() const {
    VehicleDefinition definition;
    definition.id = id;
    definition.version = version;
    definition.pricePoints = pricePoints;
    definition.base = base;
    // Handled first because front() and back() below need at least one stage.
    if (stages.empty()) {
        definition.maximum = base;
        definition.upgradePrices = {};
    } else if (vehicleClass == VehicleClass::standard) {
        // The Turbo stage is the catalogue's own; the economy sells today's levels.
        definition.maximum = stages.front().maximum;
        // Maximum and prices must come from the same stage, so that the last price sold leads to
        // the maximum stated.
        definition.upgradePrices = stages.front().upgradePrices;
    } else {
        definition.maximum = stages.back().maximum;
        definition.upgradePrices = levelPrices();
    }
    return definition;
}

namespace {

double statistic(const VehicleStatistics& statistics, VehicleCharacteristic characteristic) {
    switch (characteristic) {
    case VehicleCharacteristic::speed: return statistics.speed;
    case VehicleCharacteristic::acceleration: return statistics.acceleration;
    case VehicleCharacteristic::handling: return statistics.handling;
    case VehicleCharacteristic::ruggedness: return statistics.ruggedness;
    }
    // Reached only by a value outside the enumerators.
    return statistics.speed;
}

void setStatistic(VehicleStatistics& statistics, VehicleCharacteristic characteristic, double value) {
    switch (characteristic) {
    case VehicleCharacteristic::speed: statistics.speed = value; break;
    case VehicleCharacteristic::acceleration: statistics.acceleration = value; break;
    case VehicleCharacteristic::handling: statistics.handling = value; break;
    case VehicleCharacteristic::ruggedness: statistics.ruggedness = value; break;
    }
}

}  // namespace

VehicleStatistics GarageVehicle::statistics(const UpgradeLevels& levels) const {
    levels.validate();
    const auto count = levelCount();
    for (const auto characteristic : allVehicleCharacteristics) {
        // Must run before the interpolation: a target beyond the last stage would leave the loop
        // below with the base value and no error.
        if (levels.level(characteristic) > count) throw GameRuleError::maximumUpgrade();
    }
    VehicleStatistics result = base;
    for (const auto characteristic : allVehicleCharacteristics) {
        const std::int64_t target = levels.level(characteristic);
        double previous = statistic(base, characteristic);
        double value = previous;
        // Counts the levels before the current stage, so it starts at 0, unlike the 1-based first
        // in stage().
        std::int64_t first = 0;
        for (const auto& stageValue : stages) {
            const auto n = static_cast<std::int64_t>(stageValue.upgradePrices.size());
            const double maximum = statistic(stageValue.maximum, characteristic);
            // Finds the stage that contains the target. With stages of 5 and 3 levels and target
            // 6, the first stage is passed, previous becomes its maximum and first becomes 5; the
            // second stage then adds one third of its gap.
            if (first + n >= target) {
                // True for target 0 in the first stage. It returns the base value exactly and
                // avoids dividing by zero when that stage has no prices.
                if (target == first) {
                    value = previous;
                } else {
                    // The product, then the division, then the addition: the order the
                    // shown numbers were made with.
                    const double product = static_cast<double>(target - first) * (maximum - previous);
                    // From 60 to a maximum of 70 over 5 levels, level 3 gives 3 * 10 = 30, then 30
                    // / 5 = 6, so 66. Another order of operations may round differently in the
                    // last bits.
                    const double share = product / static_cast<double>(n);
                    value = previous + share;
                }
                break;
            }
            previous = maximum;
            first += n;
        }
        setStatistic(result, characteristic, value);
    }
    // Checks the finished result, after all characteristics have been replaced.
    result.validate();
    return result;
}

RaceParticipant GarageVehicle::participant(const UpgradeLevels& levels) const {
    return vehicleParticipant(id, version, levels, statistics(levels));
}

// For a standard vehicle with a Turbo stage, the second list is longer than the definition's own
// upgradePrices, as it covers the Turbo levels too.
GarageOffer GarageVehicle::offer() const { return {vehicleDefinition(), levelPrices()}; }

void fromJson(const Json::Reader& r, UpgradeStage& out) {
    out.maximum = r.get<VehicleStatistics>("maximum");
    out.upgradePrices = r.get<std::vector<std::int64_t>>("upgradePrices");
    // A missing unlock leaves the field empty, which makes the stage an ordinary one for
    // isTurboLevel.
    out.unlock = r.getOptional<UpgradeUnlock>("unlock");
}

Json::Value toJson(const UpgradeStage& v) {
    return Json::ObjectWriter()
        .put("maximum", v.maximum)
        .put("upgradePrices", v.upgradePrices)
        .putOptional("unlock", v.unlock)
        .take();
}

void fromJson(const Json::Reader& r, GarageVehicle& out) {
    out.id = r.get<std::string>("id");
    out.vehicleClass = r.get<VehicleClass>("vehicleClass");
    out.body = r.get<std::string>("body");
    out.version = r.get<std::int64_t>("version");
    out.pricePoints = r.get<std::int64_t>("pricePoints");
    out.base = r.get<VehicleStatistics>("base");
    out.stages = r.get<std::vector<UpgradeStage>>("stages");
}

// The keys must match those fromJson reads, or a written vehicle cannot be read back.
Json::Value toJson(const GarageVehicle& v) {
    return Json::ObjectWriter()
        .put("id", v.id)
        .put("vehicleClass", v.vehicleClass)
        .put("body", v.body)
        .put("version", v.version)
        .put("pricePoints", v.pricePoints)
        .put("base", v.base)
        .put("stages", v.stages)
        .take();
}

}  // namespace RavuzUzov
