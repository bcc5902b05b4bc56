/*
 * Turns the open confirmation and the host's current state into plain display values.
 * purchaseSheetValues leads the way: it settles whether anything can be shown, builds the title
 * and the upgrade panel, works out the shortfall, and from the shortfall and the phase picks the
 * cost rows, the notes and the button. The strengths in the panel come from building a participant
 * twice, with the owned levels and with the offered level put in. The host is only read and
 * nothing is kept between calls, so a caller has to ask again after the confirmation, the racer or
 * the catalogue changes.
 */
#include "RacerUI/Garage/PurchaseSheet.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "RacerUI/Garage/GarageStrengths.h"
#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Kit/StatValueText.h"
#include "RacerUI/Kit/VersusBars.h"
#include "RavuzUzov/Catalogue/CatalogueQueries.h"

namespace RacerUI {

namespace {

using RavuzUzov::UpgradeLevels;
using RavuzUzov::VehicleCharacteristic;

// The true minus sign, not a hyphen. costRow puts it in the visible amount only; the spoken label
// says "minus" as a word.
const QString minusSign = QStringLiteral("\u2212");

// Guards against an offer whose vehicle the current catalogue doesn't list; purchaseSheetValues
// then leaves the sheet hidden.
bool listsVehicle(const RavuzUzov::GameContent& content, const std::string& vehicleID) {
    for (const auto& definition : RavuzUzov::vehicleDefinitions(content)) {
        if (definition.id == vehicleID) return true;
    }
    return false;
}

// The strength of the vehicle at these levels; none when the catalogue refuses them.
std::optional<double> strengthAt(const RavuzUzov::GameContent& content, const std::string& vehicleID,
                                 const UpgradeLevels& levels, VehicleCharacteristic characteristic) {
    // A refusal arrives as an exception. Turning it into an empty result lets the panel still be
    // built, and each caller picks its own fallback.
    try {
        return strengthValue(RavuzUzov::playerParticipant(content, vehicleID, levels).statistics, characteristic);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Maps a strength to a share of the bar: 64 gives 0.64 and 130 is held at 1. NaN is tested first
// because std::clamp would hand it back unchanged.
double barShare(double value) { return std::isnan(value) ? 0.0 : std::clamp(value / 100.0, 0.0, 1.0); }

// Needs an upgrade offer, since the item's characteristic and level are read without a check;
// purchaseSheetValues calls it only when the item is not a vehicle.
PurchaseUpgradePanel upgradePanel(const GarageHost& host, const GarageOffer& offer) {
    const auto characteristic = offer.item.characteristic;
    const auto& look = characteristicLook(characteristic);
    const std::int64_t level = offer.item.level;
    const std::int64_t count = host.maximumUpgradeLevel(offer.vehicleID);
    const bool turboLevel = host.levelNeedsGoldCup(offer.vehicleID, level);
    PurchaseUpgradePanel panel;
    panel.vehicleName = qtText(host.vehicleName(offer.vehicleID));
    panel.turboLevel = turboLevel;
    panel.level = level;
    panel.count = count;
    panel.levelLine = (turboLevel ? QStringLiteral("Turbo \u00B7 level %1 of %2") : QStringLiteral("Level %1 of %2"))
                          .arg(level)
                          .arg(count);
    if (const auto* vehicle = host.garageVehicle(offer.vehicleID)) {
        // Stays empty when the host has no such garage vehicle or the vehicle has no Turbo levels.
        if (const auto turbo = vehicle->turboLevels()) panel.turboFrom = turbo->lowest;
    }
    panel.symbol = qtText(look.symbol);

    // Without a racer nothing is owned: every level counts as 0.
    UpgradeLevels current;
    if (const auto* racer = host.currentProfile()) {
        const auto owned = racer->economy.vehicles.find(offer.vehicleID);
        // A vehicle missing from the racer's economy keeps the default levels too, so its upgrade
        // is compared with a vehicle that has none.
        if (owned != racer->economy.vehicles.end()) current = owned->second;
    }
    UpgradeLevels next = current;
    // Only the offered strength moves; the others stay as owned, so the difference comes from this
    // level alone. The level is capped for the calculation: an offer of 7 with a count of 5 is
    // measured at 5, while the panel's level field keeps 7.
    next.setLevel(std::min(level, count), characteristic);
    double now = 0;
    double after = 0;
    if (const auto* content = host.content()) {
        now = strengthAt(*content, offer.vehicleID, current, characteristic).value_or(0);
        // The two fallbacks differ on purpose of the arrow: refused current levels count as 0, but
        // a refused next level repeats the current value. With 64 now, the panel then shows no
        // change instead of a drop to 0.
        after = strengthAt(*content, offer.vehicleID, next, characteristic).value_or(now);
    } else {
        after = now;
    }
    const QString nowText = statValueText(now, offer.vehicleID);
    const QString nextText = statValueText(after, offer.vehicleID);
    panel.changeText = nowText + QStringLiteral(" \u2192 ") + nextText;
    panel.changeAccessibilityLabel = qtText(look.name) + QStringLiteral(" goes from ") + nowText +
                                     QStringLiteral(" to ") + nextText;
    panel.nowShare = barShare(now);
    panel.nextShare = barShare(after);
    // Compares the raw strengths, not their formatted texts, so even a tiny gain leaves this note
    // unset.
    if (now >= after) {
        panel.noChange = QStringLiteral("Already ") + nowText + QStringLiteral(", the top! This level fills ") +
                         (turboLevel ? QStringLiteral("a Turbo") : QStringLiteral("an upgrade")) +
                         QStringLiteral(" pip but adds no more.");
    }
    return panel;
}

// Takes the amount without a sign; `price` alone decides whether a minus is shown and spoken.
PurchaseCostRow costRow(const QString& label, std::int64_t units, const QString& identifier, bool price,
                        bool emphasised) {
    const QString amount = coinAmountText(units);
    // The values follow the member order of PurchaseCostRow. Four of them are strings, so two
    // swapped ones would still compile.
    return {label,
            price ? minusSign + amount : amount,
            label + QStringLiteral(": ") + (price ? QStringLiteral("minus ") : QString()) + amount +
                QStringLiteral(" coins"),
            identifier, emphasised};
}

}  // namespace

bool isTurboOffer(const GarageHost& host, const GarageOffer& offer) {
    if (offer.item.isVehicle()) return false;
    const auto* vehicle = host.garageVehicle(offer.vehicleID);
    if (!vehicle) return false;
    const auto stage = vehicle->stage(offer.item.level);
    // A level that lies in no stage counts as no Turbo, as does a stage without an unlock.
    return stage && stage->unlock.has_value();
}

PurchaseSheetValues purchaseSheetValues(const GarageHost& host, const std::optional<GarageConfirmation>& confirmation,
                                        double sheetWidth) {
    PurchaseSheetValues values;
    const auto* racer = host.currentProfile();
    // These two are set before the early return, so they hold for a hidden sheet as well. A width
    // of 599 is compact, 600 is not.
    values.compact = sheetWidth < purchaseSheetCompactBelow;
    values.largerText = racer && racer->settings.largerText;
    const auto* content = host.content();
    // The order matters: the catalogue pointer is checked before listsVehicle dereferences it.
    if (!confirmation || !content || !listsVehicle(*content, confirmation->offer.vehicleID)) return values;
    values.shown = true;

    const GarageOffer& offer = confirmation->offer;
    const bool vehicle = offer.item.isVehicle();
    const QString strength = vehicle ? QString() : qtText(characteristicLook(offer.item.characteristic).name);
    values.vehicleID = qtText(offer.vehicleID);
    values.vehicleName = qtText(host.vehicleName(offer.vehicleID));
    values.turboOffer = isTurboOffer(host, offer);
    if (vehicle) {
        values.title = QStringLiteral("Buy ") + values.vehicleName + QStringLiteral("?");
    } else {
        // The word here follows levelNeedsGoldCup, as in the panel, while the hint and the button
        // below follow turboOffer, which asks the vehicle's stages.
        values.title = (host.levelNeedsGoldCup(offer.vehicleID, offer.item.level) ? QStringLiteral("Turbo ")
                                                                                   : QStringLiteral("Upgrade ")) +
                       strength + QStringLiteral("?");
        values.upgrade = upgradePanel(host, offer);
    }

    // Without a racer the balance is 0, so any price above 0 is out of reach.
    const std::int64_t available = racer ? racer->economy.availablePointsUnits : 0;
    std::int64_t shortfall = 0;
    // The builtin reports true when the difference doesn't fit in 64 bits, where a plain signed
    // subtraction would be undefined behaviour.
    if (__builtin_sub_overflow(offer.priceUnits, available, &shortfall)) {
        // Only an absurd balance gets here: a price far below a negative balance, or the other way.
        shortfall = offer.priceUnits > available ? std::numeric_limits<std::int64_t>::max() : 0;
    }
    // A surplus is not a shortfall: price 200 with 500 available gives -300, which becomes 0,
    // while price 500 with 200 available stays 300.
    shortfall = std::max<std::int64_t>(shortfall, 0);
    values.affordable = shortfall == 0;

    const auto& phase = confirmation->phase;
    const bool changed = phase.kind == GarageConfirmation::Phase::Kind::notice && phase.note == GarageOfferNote::changed;
    const bool saveFailed =
        phase.kind == GarageConfirmation::Phase::Kind::notice && phase.note == GarageOfferNote::saveFailed;
    // The two notices handled here are told apart by their note; a notice with another note falls
    // through to the last two cases.
    values.phase = changed      ? QStringLiteral("changed")
                   : saveFailed ? QStringLiteral("saveFailed")
                   : phase.isSaving() ? QStringLiteral("saving")
                                      : QStringLiteral("ready");

    if (changed) {
        values.note = QStringLiteral("This changed while you were looking. Nothing was spent.");
        values.noteSymbol = QStringLiteral("arrow.triangle.2.circlepath");
    } else {
        values.costRows.push_back(costRow(QStringLiteral("Coins now"), available, QStringLiteral("purchase.coinsNow"),
                                          false, false));
        values.costRows.push_back(costRow(vehicle ? QStringLiteral("Price") : QStringLiteral("Cost"), offer.priceUnits,
                                          QStringLiteral("purchase.cost"), true, false));
        // Either the remainder or the need sentence appears, never both. In stored units, a price
        // of 200 leaves 300 from a balance of 500, and needs 150 more with a balance of 50.
        if (values.affordable) {
            values.costRows.push_back(costRow(QStringLiteral("Coins left after"), available - offer.priceUnits,
                                              QStringLiteral("purchase.coinsAfter"), false, true));
        } else {
            values.need = QStringLiteral("Need ") + coinAmountText(shortfall) + QStringLiteral(" more coins");
            // The sentence about saving appears for the same offers that get the savings goal
            // button below; a plain upgrade gets the practice button.
            values.needHint = vehicle || values.turboOffer
                                  ? QStringLiteral("Keep practicing to earn them. Saving never spends coins.")
                                  : QStringLiteral("Keep practicing to earn them.");
        }
        // The cost card stays beside this note, and an affordable offer keeps its confirm button
        // for another try.
        if (saveFailed) {
            values.note = QStringLiteral("That didn't save. Nothing was spent. Try again.");
            values.noteSymbol = QStringLiteral("exclamationmark.arrow.circlepath");
        }
    }
    // Independent of the phase, so the error can stand beside a note.
    if (const auto error = host.currentError()) values.error = qtText(*error);

    const QString price = coinAmountText(offer.priceUnits);
    using Action = PurchaseSheetButton::Action;
    // Tested before affordability, so an outdated offer gets the way back even when the balance
    // would cover it.
    if (changed) {
        values.button = {Action::back,
                         QStringLiteral("Back to the ") + (host.theme() == RavuzUzov::RacerTheme::space
                                                               ? QStringLiteral("Hangar")
                                                               : QStringLiteral("Garage")),
                         QString(), QStringLiteral("secondaryFill"), QStringLiteral("purchase.back"), true};
    } else if (values.affordable) {
        // While saving, the button keeps its label and is only disabled, which stops a second
        // press during the save.
        const bool saving = phase.isSaving();
        const QString confirm = QStringLiteral("purchase.confirm");
        if (vehicle) {
            values.button = {Action::confirm, QStringLiteral("Buy for %1 coins").arg(price), QStringLiteral("cart.fill"),
                             QStringLiteral("hero"), confirm, !saving};
        } else if (values.turboOffer) {
            values.button = {Action::confirm, QStringLiteral("Turbo for %1 coins").arg(price),
                             QStringLiteral("bolt.fill"), QStringLiteral("hero"), confirm, !saving};
        } else {
            values.button = {Action::confirm, QStringLiteral("Upgrade for %1 coins").arg(price),
                             QStringLiteral("arrow.up.circle.fill"), QStringLiteral("hero"), confirm, !saving};
        }
    } else if (vehicle) {
        values.button = {Action::saveGoal, QStringLiteral("Save for ") + values.vehicleName, QStringLiteral("target"),
                         QStringLiteral("hero"), QStringLiteral("purchase.saveGoal"), true};
    } else if (values.turboOffer) {
        values.button = {Action::saveGoal, QStringLiteral("Save for Turbo"), QStringLiteral("target"),
                         QStringLiteral("hero"), QStringLiteral("purchase.saveGoal"), true};
    } else {
        values.button = {Action::earnCoins, QStringLiteral("Earn coins"), QStringLiteral("plus.forwardslash.minus"),
                         QStringLiteral("hero"), QStringLiteral("purchase.earn"), true};
    }
    return values;
}

}  // namespace RacerUI
