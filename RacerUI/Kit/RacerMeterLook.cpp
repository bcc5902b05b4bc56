/*
 * Turns a race meter's inputs into the values to draw, keeping no state between calls.
 * racerMeterLook settles the colours first, from the skin if it yields any and otherwise from the
 * edition accent, then picks the texts by whether the meter is full. The bar's fill takes a
 * separate path: meterCharge gives a fraction and meterFillWidth turns it into a width.
 */
#include "RacerUI/Kit/RacerMeterLook.h"

#include <algorithm>
#include <cmath>

#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/MeterColours.h"
#include "RacerUI/Kit/RacerPalette.h"

namespace RacerUI {

QString meterWord(RavuzUzov::RacerTheme theme) {
    return theme == RavuzUzov::RacerTheme::street ? QStringLiteral("Fuel") : QStringLiteral("Energy");
}

double meterCharge(std::int64_t units, std::int64_t full) {
    const double ratio = static_cast<double>(units) / static_cast<double>(full);
    // Zero units over a zero full divide to NaN, which the comparison alone would let through; 24
    // of 32 units gives 0.75.
    if (std::isnan(ratio) || ratio <= 0) return 0;
    return std::min(ratio, 1.0);
}

double meterFillWidth(double available, double charge) {
    // The negated test also sends a NaN charge to no width.
    if (!(charge > 0)) return 0;
    if (charge >= 1) return std::max(available, 10.0);
    // In a bar 200 wide, a charge of 0.02 would be 4, so 10 is returned; 0.5 gives 100.
    return std::max(available * charge, 10.0);
}

RacerMeterLook racerMeterLook(const RacerMeterInput& input) {
    RacerMeterLook look;
    const auto colours = meterColours(input.skin);
    const RacerRendering::ArtColour ink = themeInk(input.theme);
    look.name = meterWord(input.theme);
    look.symbol = input.theme == RavuzUzov::RacerTheme::street ? "fuelpump.fill" : "bolt.fill";
    look.isFull = input.units >= input.full;
    look.accent = colours ? colours->accent : ink;
    look.track = colours ? colours->track : Palette::night;
    // Without skin colours the fill is a single stop in the edition accent, and the pattern stays
    // unset.
    look.fillStops = colours ? meterFillStyle(colours->fill, colours->pattern) : std::vector{ink};
    if (colours) look.pattern = colours->pattern;
    look.headerFontBase = input.compact ? 15 : 17;
    look.amountFontBase = input.compact ? 15 : 17;
    look.accessibilityID = input.valueID ? QString::fromStdString(*input.valueID) : QString();
    // A skin keeps its taller bar even when its colours cannot be read.
    look.barHeight = (input.skin ? 14.0 : 12.0) + (input.compact ? 0.0 : 2.0);
    look.showsFullBorder = look.isFull;
    look.easesCharge = input.reducedMotion;
    if (look.isFull) {
        look.headerText = input.compact ? QStringLiteral("Full!") : QStringLiteral("Ready to race!");
        look.accessibilityLabel = look.name + QStringLiteral(" full, ready to race");
    } else {
        const QString units = coinAmountText(input.units);
        const QString full = coinAmountText(input.full);
        look.headerText = look.name;
        look.amountText = units + QStringLiteral(" / ") + full;
        look.accessibilityLabel = look.name + QStringLiteral(" ") + units + QStringLiteral(" of ") + full;
    }
    return look;
}

}  // namespace RacerUI
