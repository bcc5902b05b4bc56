#pragma once
// The garage's detail panel of the focused vehicle: its name and role, price or ownership,
// the coins still needed, its four strengths with their pips, values and upgrade controls,
// the Turbo note and the buy hint.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "RacerUI/Garage/GarageEntry.h"
#include "RacerUI/Garage/GarageHost.h"
#include "RacerUI/Garage/GarageScreen.h"

namespace RacerUI {

class GarageModel;

// "Balanced starter", "Balanced Pro", "Balanced Legend", "Speed specialist", …
QString garageRoleLine(const std::string& vehicleID);

struct GarageStrengthRow {
    RavuzUzov::VehicleCharacteristic characteristic = RavuzUzov::VehicleCharacteristic::speed;
    QString key;     // "speed", …: the identifiers' suffix
    QString name;    // "Top speed"
    QString symbol;
    bool helps = false;
    QString helpsLabel;  // "Helps at <course>"
    std::int64_t level = 0;
    std::int64_t count = 0;
    std::optional<std::int64_t> turboFrom;
    bool turboLocked = false;
    QString levelLabel;  // "level 2 of 5"
    double value = 0;
    QString valueText;
    QString valueLabel;  // "Top speed 64 of 100"
    // The control of an owned vehicle: an upgrade button below the open maximum (when the
    // level has a price), "MAX" at it, nothing otherwise.
    enum class Control { none, upgrade, max };
    Control control = Control::none;
    bool turboUpgrade = false;
    QString price;            // the upgrade's price
    QString upgradeLabel;     // "Upgrade Top speed for 40 coins", "Turbo Top speed for 300 coins"
    bool upgradeEnabled = true;
    QString maxLabel;         // "Top speed is at max"
    friend bool operator==(const GarageStrengthRow&, const GarageStrengthRow&) = default;
};

struct GarageDetailValues {
    bool shown = false;  // a focused entry
    std::string vehicleID;
    QString name;
    double nameSize = 30;  // 26 in the compact layout
    QString roleLine;
    bool owned = false;
    // The badges of the panel: not owned, the price (with and without " coins") and the
    // goal; owned, "Owned" and, when selected, "Selected".
    std::vector<GarageBadge> badges;
    QString priceLabel;  // "100 coins"
    std::optional<QString> need;  // "Need 5 more coins"
    std::vector<GarageStrengthRow> strengths;
    bool turboNote = false;
    QString turboNoteText;
    std::optional<QString> buyHint;
    friend bool operator==(const GarageDetailValues&, const GarageDetailValues&) = default;
};

GarageDetailValues garageDetailValues(const GarageModel& model, bool compact);

}  // namespace RacerUI
