/*
 * Gathers the texts and values for the garage entry in focus. The model supplies the entry and any
 * open purchase, the host supplies coins, prices, levels and the cup, and the result is a snapshot
 * to be made again when one of these changes. An owned vehicle gets an upgrade or max control for
 * its strengths; one not owned gets a price, the coins still missing and a hint about what buying
 * unlocks.
 */
#include "RacerUI/Garage/GarageDetailPanel.h"

#include <algorithm>

#include "RacerUI/Garage/GarageHeroAction.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Garage/GarageStrengths.h"
#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Kit/StatValueText.h"
#include "RacerUI/Kit/VersusBars.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

namespace {

using RavuzUzov::VehicleCharacteristic;

// The body word of a vehicle ID: the whole ID, or after the last "-" of a pro or legend ID;
// "balanced" when it is none of the four.
std::string bodyWord(const std::string& vehicleID) {
    std::string word = vehicleID;
    // Only these two prefixes are cut: "pro-speed" gives "speed", while an ID such as "old-speed"
    // stays whole, matches no body and ends as "balanced".
    if (vehicleID.starts_with("pro-") || vehicleID.starts_with("legend-")) word = vehicleID.substr(vehicleID.rfind('-') + 1);
    for (const char* body : {"balanced", "speed", "handling", "rugged"}) {
        if (word == body) return word;
    }
    return "balanced";
}

}  // namespace

// A special body wins over the class, so "speed" and "legend-speed" read the same. The prefix
// matters only for balanced vehicles, and an unknown ID without one reads as the starter.
QString garageRoleLine(const std::string& vehicleID) {
    const std::string body = bodyWord(vehicleID);
    if (body == "speed") return QStringLiteral("Speed specialist");
    if (body == "handling") return QStringLiteral("Handling specialist");
    if (body == "rugged") return QStringLiteral("Rugged specialist");
    if (vehicleID.starts_with("legend-")) return QStringLiteral("Balanced Legend");
    if (vehicleID.starts_with("pro-")) return QStringLiteral("Balanced Pro");
    return QStringLiteral("Balanced starter");
}

GarageDetailValues garageDetailValues(const GarageModel& model, bool compact) {
    GarageDetailValues values;
    const auto entry = model.focusedGarageEntry();
    // With nothing in focus the values stay at their defaults; shown is set only past this point.
    if (!entry) return values;
    const GarageHost& host = model.host();
    values.shown = true;
    values.vehicleID = entry->id;
    values.name = qtText(host.vehicleName(entry->id));
    values.nameSize = compact ? 26 : 30;
    values.roleLine = garageRoleLine(entry->id);
    values.owned = entry->isOwned();

    const auto* racer = host.currentProfile();
    // No current profile counts as 0 coins, so the full price is reported as missing.
    const std::int64_t available = racer ? racer->economy.availablePointsUnits : 0;
    if (values.owned) {
        values.badges.push_back({"owned", "Owned", "checkmark", "Owned"});
        if (entry->isSelected) values.badges.push_back({"selected", "Selected", "star.fill", "Selected"});
    } else if (entry->definition) {
        values.badges = garageCardBadges(*entry, true);
        const std::int64_t price = vehiclePriceUnits(*entry->definition).value_or(0);
        values.priceLabel = coinAmountText(price) + QStringLiteral(" coins");
        // A price of 500 with 380 available asks for 120 more; at 500 available the difference is
        // 0 and the line stays empty.
        if (price - available >= 1) {
            values.need = QStringLiteral("Need ") + coinAmountText(price - available) + QStringLiteral(" more coins");
        }
    }

    const bool goldCup = host.hasGoldCup();
    const auto hint = GarageModel::showdownHint(host.nextEventCourseStyle(), host.nextEventName());
    const auto* vehicle = host.garageVehicle(entry->id);
    std::optional<std::int64_t> turboFrom;
    if (vehicle) {
        if (const auto turbo = vehicle->turboLevels()) turboFrom = turbo->lowest;
    }
    // Two limits: count goes to the row as its number of levels, while open is how far upgrades
    // may go at present and decides the control below.
    const std::int64_t count = host.maximumUpgradeLevel(entry->id);
    const std::int64_t open = host.unlockedMaximumLevel(entry->id);
    const bool saving = model.garageConfirmation() && model.garageConfirmation()->phase.isSaving();
    if (entry->statistics) {
        for (const auto characteristic : RavuzUzov::allVehicleCharacteristics) {
            const auto& look = characteristicLook(characteristic);
            GarageStrengthRow row;
            row.characteristic = characteristic;
            row.key = qtText(RavuzUzov::Json::rawValue(characteristic));
            row.name = qtText(look.name);
            row.symbol = qtText(look.symbol);
            row.helps = std::find(hint.stats.begin(), hint.stats.end(), characteristic) != hint.stats.end();
            row.helpsLabel = QStringLiteral("Helps at ") + qtText(host.nextEventName());
            // An entry without levels is treated as level 0 in each strength.
            row.level = entry->levels ? entry->levels->level(characteristic) : 0;
            row.count = count;
            row.turboFrom = turboFrom;
            row.turboLocked = !goldCup;
            row.levelLabel = qtText(host.upgradeLevelLabel(entry->id, row.level));
            row.value = strengthValue(*entry->statistics, characteristic);
            row.valueText = statValueText(row.value, entry->id);
            row.valueLabel = row.name + QLatin1Char(' ') + row.valueText + QStringLiteral(" of 100");
            if (values.owned) {
                // Compared with open, not count: at level 3 with open 3 and count 5 the control is
                // already max.
                if (row.level < open) {
                    // The price asked for is that of the next level. If the host has none, the row
                    // keeps its default control and offers no upgrade.
                    if (const auto price = host.upgradePrice(entry->id, row.level + 1)) {
                        row.control = GarageStrengthRow::Control::upgrade;
                        row.turboUpgrade = host.levelNeedsGoldCup(entry->id, row.level + 1);
                        row.price = coinAmountText(*price);
                        row.upgradeLabel = (row.turboUpgrade ? QStringLiteral("Turbo ") : QStringLiteral("Upgrade ")) +
                                           row.name + QStringLiteral(" for ") + row.price + QStringLiteral(" coins");
                        // A purchase being saved disables the upgrades of all rows, not just the
                        // one being bought.
                        row.upgradeEnabled = !saving;
                    }
                } else {
                    row.control = GarageStrengthRow::Control::max;
                    row.maxLabel = row.name + QStringLiteral(" is at max");
                }
            }
            values.strengths.push_back(std::move(row));
        }
    }

    // The note reads the catalogue's starter, whose Turbo levels every standard vehicle shares.
    const auto* starter = host.garageVehicle("balanced");
    values.turboNote = values.owned && starter && starter->turboLevels() && !goldCup;
    // Filled in every case; turboNote decides whether it applies.
    values.turboNoteText = QStringLiteral("Win Zero's Gold Cup to unlock Turbo!");
    if (!values.owned) {
        // The class is tested first because the hint for a non-standard vehicle does not depend on
        // the cup. A vehicle the host does not know gets one of the standard hints.
        if (vehicle && vehicle->vehicleClass != RavuzUzov::VehicleClass::standard) {
            values.buyHint = QStringLiteral("Buy it to unlock five upgrades for each strength.");
        } else if (goldCup) {
            values.buyHint = QStringLiteral("Buy it to unlock upgrades: five for each strength, two of them Turbo.");
        } else {
            values.buyHint = QStringLiteral("Buy it to unlock upgrades: three for each strength.");
        }
    }
    return values;
}

}  // namespace RacerUI
