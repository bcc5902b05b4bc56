/*
 * Picks the garage's hero for the open tab, turns the action it is handed into the vehicles hero's
 * button, and words the celebration of a purchase. Nothing is kept between calls; vehicle names
 * and upgrade titles are asked of the host each time. Both texts that state an amount take it from
 * one helper, so they agree on the coins spent.
 */
#include "RacerUI/Garage/VehiclesHero.h"

#include <limits>

#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/QtText.h"

namespace RacerUI {

namespace {

// The coins a purchase spent: the negation of its change, never negative.
std::int64_t spentUnits(const GaragePurchaseEvent& event) {
    if (event.pointsDelta >= 0) return 0;
    // The lowest 64-bit value has no positive counterpart, and negating it would be undefined
    // signed overflow, so it is capped at the highest value. A usual change of −120 simply gives
    // 120.
    if (event.pointsDelta == std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::max();
    return -event.pointsDelta;
}

}  // namespace

GarageHeroChoice garageHeroChoice(bool depthContent, bool hasRaceVehicle, GarageTab tab) {
    // Without the depth catalogue or a race vehicle the tab is not consulted at all.
    if (!depthContent || !hasRaceVehicle) return GarageHeroChoice::vehicles;
    switch (tab) {
    case GarageTab::customize: return GarageHeroChoice::customize;
    case GarageTab::pitStop: return GarageHeroChoice::none;
    case GarageTab::vehicles: break;
    }
    return GarageHeroChoice::vehicles;
}

bool drivesOwnedVehicle(const RacerStorage::ProfileState* racer) {
    // The order matters: a null racer or an empty selection ends the test before either is
    // dereferenced. A selected vehicle that is not among the owned ones gives false.
    return racer && racer->selectedVehicleID && racer->economy.vehicles.contains(*racer->selectedVehicleID);
}

VehiclesHeroButton vehiclesHeroButton(const GarageHeroAction& action, const QString& vehicleName) {
    using Kind = GarageHeroAction::Kind;
    // There is no default case, so a compiler can warn when a new kind has no button. Such a kind
    // would reach the last return, which keeps the action but has no words.
    switch (action.kind) {
    case Kind::buy:
        return {action, QStringLiteral("Buy for %1 coins").arg(coinAmountText(action.priceUnits)),
                QStringLiteral("cart.fill"), QString()};
    case Kind::saveFor: return {action, QStringLiteral("Save for ") + vehicleName, QStringLiteral("target"), QString()};
    // This label leaves out the vehicle, so the hint names it.
    case Kind::earnCoins:
        return {action, QStringLiteral("Earn coins"), QStringLiteral("plus.forwardslash.minus"),
                QStringLiteral("Practice math to earn coins for ") + vehicleName};
    case Kind::select:
        return {action, QStringLiteral("Select ") + vehicleName, QStringLiteral("checkmark.circle.fill"), QString()};
    case Kind::race:
        return {action, QStringLiteral("Race with this"), QStringLiteral("flag.checkered"),
                QStringLiteral("Shows the next showdown")};
    }
    return {action, QString(), QString(), QString()};
}

QString celebrationTitle(const GarageHost& host, const GaragePurchaseEvent& event) {
    if (event.item.isVehicle()) return qtText(host.vehicleName(event.vehicleID)) + QStringLiteral(" is yours!");
    return qtText(host.upgradeTitle(event.item.characteristic, event.vehicleID, event.item.level));
}

QString celebrationAmount(const GaragePurchaseEvent& event) {
    // The sign is written here because spentUnits never returns a negative amount.
    return QStringLiteral("\u2212") + coinAmountText(spentUnits(event)) + QStringLiteral(" coins");
}

QString celebrationAnnouncement(const GarageHost& host, const GaragePurchaseEvent& event) {
    return qtText(host.vehicleName(event.vehicleID)) + QStringLiteral(": ") + coinAmountText(spentUnits(event)) +
           QStringLiteral(" coins spent");
}

}  // namespace RacerUI
