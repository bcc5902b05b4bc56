#pragma once
// The tale-of-the-tape card: the focused vehicle against the machine Zarov Edur drives at the
// next showdown, strength by strength, with both racers' levels, the course's advice and,
// when it applies, a word about Turbo.

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "RacerUI/Garage/GarageHost.h"
#include "RacerUI/Garage/TaleOfTheTape.h"

namespace RacerUI {

struct GarageTapeRow {
    QString key;
    QString name;
    QString symbol;
    bool star = false;  // a strength the course's advice names
    double player = 0;
    double rival = 0;
    QString accessibilityLabel;  // "Top speed: Buddy 45, Zero Rocket 50"
    friend bool operator==(const GarageTapeRow&, const GarageTapeRow&) = default;
};

struct GarageTapeValues {
    double titleSize = 26;  // 22 in the compact layout
    QString matchup;        // "Buddy vs. Zero Rocket"
    QString vehicleID;
    QString vehicleName;
    QString machineName;
    QString machineBodyID;
    double pictureSize = 124;                // 100 in the compact layout
    std::optional<double> columnMaximum;     // 240, none in the compact layout
    std::vector<GarageTapeRow> rows;
    bool hasExperience = false;
    QString childLevel;  // "Level 3"
    QString zeroLevel;
    double childStrength = 0;  // × 100 for the bar
    double zeroStrength = 0;
    QString experienceLabel;  // "Experience: Buddy level 3, Zero Rocket level 4"
    QString hint;
    QString hintSymbol;
    double hintSize = 20;  // 18 in the compact layout
    std::optional<QString> turboHint;
    double turboHintSize = 18;  // 16 in the compact layout
    friend bool operator==(const GarageTapeValues&, const GarageTapeValues&) = default;
};

GarageTapeValues garageTapeValues(const GarageHost& host, const TaleOfTheTape& tape, bool compact);

}  // namespace RacerUI
