#pragma once
// The garage's hero band: which hero it shows for the tab in use, the one button of the
// vehicles hero for the vehicle in focus, and the words of the purchase celebration.

#include <cstdint>
#include <optional>
#include <string>

#include <QString>

#include "RacerUI/Garage/GarageHeroAction.h"
#include "RacerUI/Garage/GarageHost.h"
#include "RacerUI/Garage/GaragePurchaseEvent.h"
#include "RacerUI/Garage/GarageTab.h"

namespace RacerUI {

enum class GarageHeroChoice { vehicles, customize, none };

// The same condition as the garage screen's tabs: with the depth catalogue and a race vehicle,
// the Customize tab shows its own hero and the pit stop none; otherwise the vehicles hero.
GarageHeroChoice garageHeroChoice(bool depthContent, bool hasRaceVehicle, GarageTab tab);

// Whether the racer has a selected vehicle it owns.
bool drivesOwnedVehicle(const RacerStorage::ProfileState* racer);

struct VehiclesHeroButton {
    GarageHeroAction action;
    QString label;
    QString symbol;
    QString hint;  // "" for none

    friend bool operator==(const VehiclesHeroButton&, const VehiclesHeroButton&) = default;
};

// The button for an action on the named vehicle.
VehiclesHeroButton vehiclesHeroButton(const GarageHeroAction& action, const QString& vehicleName);

// The banner's title of a purchase: "Comet is yours!", or the upgrade's title.
QString celebrationTitle(const GarageHost& host, const GaragePurchaseEvent& event);
// "−120 coins" (U+2212) for the coins the purchase spent.
QString celebrationAmount(const GaragePurchaseEvent& event);
// "Comet: 120 coins spent".
QString celebrationAnnouncement(const GarageHost& host, const GaragePurchaseEvent& event);

}  // namespace RacerUI
