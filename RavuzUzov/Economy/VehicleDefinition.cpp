/*
 * Checks a vehicle's identity, prices and statistics, and from them works out what it costs and
 * how it performs at given upgrade levels. statistics() and totalPrice() first run validate() and
 * then validateLevels(), because their arithmetic and indexing rely on a known number of upgrade
 * prices and on levels within it. participant() gets the same checks by calling statistics().
 * Reading from JSON fills the fields without validating them.
 */
#include "RavuzUzov/Economy/VehicleDefinition.h"

#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Economy/EconomyPricing.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RavuzUzov {

namespace {

// The ID decides the expected number of prices: a bare body name needs three, another garage ID
// five. Upgrade prices must also rise strictly, so 10, 20, 20 is refused at the second pair.
bool hasValidIdentityAndPrices(const VehicleDefinition& vehicle) {
    const bool shared = garageBodyNames().contains(vehicle.id);
    if (!garageVehicleIDs().contains(vehicle.id) || vehicle.version < 1 ||
        !EconomyPricing::isAcceptedPrice(vehicle.pricePoints)) {
        return false;
    }
    const auto& prices = vehicle.upgradePrices;
    if (prices.size() != (shared ? VehicleDefinition::sharedLevelCount : VehicleDefinition::garageLevelCount)) {
        return false;
    }
    for (std::size_t i = 0; i < prices.size(); ++i) {
        if (!EconomyPricing::isAcceptedPrice(prices[i])) return false;
        // The size test comes first so that the last price is not compared with an element past
        // the end.
        if (i + 1 < prices.size() && prices[i] >= prices[i + 1]) return false;
    }
    return true;
}

// Computed in exactly this order, with no fused multiply-add, so that every machine gets
// the same bits for a participant's statistics.
double statisticAt(double base, double maximum, std::int64_t level, double levelCount) {
    // With base 40, maximum 70 and 3 levels, level 2 gives a difference of 30, scaled 60, share 20
    // and a result of 60. Level 0 adds nothing and returns the base.
    const double difference = maximum - base;
    const double scaled = static_cast<double>(level) * difference;
    const double share = scaled / levelCount;
    return share + base;
}

}  // namespace

const std::set<std::string>& garageBodyNames() {
    static const std::set<std::string> names{"balanced", "speed", "handling", "rugged"};
    return names;
}

const std::set<std::string>& garageVehicleIDs() {
    // Built once on first use from three prefixes and four bodies, so a new body name also adds
    // its "pro-" and "legend-" IDs.
    static const std::set<std::string> ids = [] {
        std::set<std::string> out;
        for (const std::string_view prefix : {"", "pro-", "legend-"}) {
            for (const auto& body : garageBodyNames()) out.insert(std::string(prefix) + body);
        }
        return out;
    }();
    return ids;
}

// Nothing here checks that the statistics belong to the levels; the caller must pass a matching
// pair, as participant() does.
RaceParticipant vehicleParticipant(const std::string& vehicleID, std::int64_t version, const UpgradeLevels& levels,
                                   const VehicleStatistics& statistics) {
    RaceParticipant participant;
    participant.vehicleID = vehicleID;
    participant.configurationID = levels.configurationID();
    participant.version = version;
    participant.statistics = statistics;
    return participant;
}

void VehicleDefinition::validate() const {
    if (!hasValidIdentityAndPrices(*this)) {
        throw GameRuleError::invalid("Invalid vehicle identity or price: " + id + ".");
    }
    base.validate();
    maximum.validate();
    // Equal values pass, so a characteristic may gain nothing from upgrades.
    if (base.speed > maximum.speed || base.acceleration > maximum.acceleration || base.handling > maximum.handling ||
        base.ruggedness > maximum.ruggedness) {
        throw GameRuleError::invalid("A vehicle maximum must not be below its base statistic.");
    }
}

void VehicleDefinition::validateLevels(const UpgradeLevels& levels) const {
    levels.validate();
    const auto levelCount = static_cast<std::int64_t>(upgradePrices.size());
    // A shared vehicle with speed 4 passes the general 0 through 5 check but fails here, with a
    // message naming 3 as the limit.
    if (levels.highest() > levelCount) throw GameRuleError::invalid(upgradeLevelsMessage(levelCount));
}

VehicleStatistics VehicleDefinition::statistics(const UpgradeLevels& levels) const {
    validate();
    validateLevels(levels);
    // validate() has already required 3 or 5 prices, so the division in statisticAt() never has a
    // zero divisor.
    const auto n = static_cast<double>(upgradePrices.size());
    return {
        statisticAt(base.speed, maximum.speed, levels.speed, n),
        statisticAt(base.acceleration, maximum.acceleration, levels.acceleration, n),
        statisticAt(base.handling, maximum.handling, levels.handling, n),
        statisticAt(base.ruggedness, maximum.ruggedness, levels.ruggedness, n),
    };
}

RaceParticipant VehicleDefinition::participant(const UpgradeLevels& levels) const {
    return vehicleParticipant(id, version, levels, statistics(levels));
}

std::int64_t VehicleDefinition::totalPrice(const UpgradeLevels& levels) const {
    validate();
    validateLevels(levels);
    std::int64_t total = pricePoints;
    for (const auto characteristic : allVehicleCharacteristics) {
        // validateLevels() has ruled out negative levels and levels beyond the price list, so the
        // cast and the indexing below stay in range.
        const auto bought = static_cast<std::size_t>(levels.level(characteristic));
        // Each characteristic pays from the start of the same list. A vehicle at 100 with prices
        // 10, 20, 30, speed 2 and handling 1 totals 100 + 10 + 20 + 10 = 140.
        for (std::size_t i = 0; i < bought; ++i) {
            const auto sum = checkedAdd(total, upgradePrices[i]);
            if (!sum) throw GameRuleError::overflow();
            total = *sum;
        }
    }
    return total;
}

void fromJson(const Json::Reader& reader, VehicleDefinition& out) {
    out.id = reader.get<std::string>("id");
    out.version = reader.get<std::int64_t>("version");
    out.pricePoints = reader.get<std::int64_t>("pricePoints");
    out.base = reader.get<VehicleStatistics>("base");
    out.maximum = reader.get<VehicleStatistics>("maximum");
    out.upgradePrices = reader.get<std::vector<std::int64_t>>("upgradePrices");
}

Json::Value toJson(const VehicleDefinition& value) {
    return Json::ObjectWriter()
        .put("id", value.id)
        .put("version", value.version)
        .put("pricePoints", value.pricePoints)
        .put("base", value.base)
        .put("maximum", value.maximum)
        .put("upgradePrices", value.upgradePrices)
        .take();
}

}  // namespace RavuzUzov
