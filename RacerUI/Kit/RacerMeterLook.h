#pragma once
// Everything the race meter draws, worked out from its inputs: the Fuel (street) or Energy
// (space) meter that fills with every solved problem and, once full, pays for a race.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "RacerRendering/SharedArt/FixedColours.h"
#include "RavuzUzov/Catalogue/CosmeticDefinition.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

struct RacerMeterInput {
    RavuzUzov::RacerTheme theme = RavuzUzov::RacerTheme::street;
    std::int64_t units = 0;  // current charge, sixteenths of a coin
    std::int64_t full = 0;   // charge of a full meter
    std::optional<std::string> valueID;
    bool reducedMotion = false;
    std::optional<RavuzUzov::CosmeticDefinition> skin;
    bool compact = false;
    friend bool operator==(const RacerMeterInput&, const RacerMeterInput&) = default;
};

struct RacerMeterLook {
    QString name;             // "Fuel" or "Energy"
    std::string_view symbol;  // the header icon
    bool isFull = false;      // units ≥ full
    // Before full: the name (hidden from accessibility) and the amount "u / f" (which carries
    // the accessibility label). Once full: "Full!" (compact) or "Ready to race!", no amount.
    QString headerText;
    QString amountText;
    QString accessibilityLabel;
    QString accessibilityID;  // valueID, or empty
    double headerFontBase = 17;
    double amountFontBase = 17;
    RacerRendering::ArtColour accent;
    RacerRendering::ArtColour track;
    std::vector<RacerRendering::ArtColour> fillStops;  // one colour, or a left-to-right gradient
    std::optional<RavuzUzov::MeterPattern> pattern;    // drawn over the fill; none without skin colours
    double barHeight = 14;
    bool showsFullBorder = false;
    // Charge changes: a short ease with reduced motion, otherwise a spring.
    bool easesCharge = false;
    friend bool operator==(const RacerMeterLook&, const RacerMeterLook&) = default;
};

RacerMeterLook racerMeterLook(const RacerMeterInput& input);

// The meter word of an edition: "Fuel" (street) or "Energy" (space).
QString meterWord(RavuzUzov::RacerTheme theme);

// How full the meter is, from 0 to 1: 1 once full, 0 for no, negative or undefined charge.
double meterCharge(std::int64_t units, std::int64_t full);

// Width of the fill for a `charge` in a bar `available` wide: the whole bar (at least 10) once
// full, at least 10 points for any charge at all, nothing for none. The charge, not the width,
// is what animates, so the fill keeps to its bar while the bar is resized.
double meterFillWidth(double available, double charge);

}  // namespace RacerUI
