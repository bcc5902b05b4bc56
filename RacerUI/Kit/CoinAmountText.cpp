#include "RacerUI/Kit/CoinAmountText.h"

namespace RacerUI {

namespace {

// Hundredths of a coin in `rem` sixteenths (0…15): rem × 6.25 rounded half to even. The
// largest is 94, so rounding never carries into the whole coins.
int roundedHundredths(unsigned rem) {
    const unsigned quarterHundredths = rem * 25;  // four times the exact hundredths
    unsigned whole = quarterHundredths / 4;
    const unsigned frac = quarterHundredths % 4;  // 0, 1, 2 or 3 quarters
    if (frac > 2 || (frac == 2 && whole % 2 == 1)) ++whole;
    return static_cast<int>(whole);
}

}  // namespace

QString coinAmountText(std::int64_t units, const QLocale& locale) {
    // Work on the magnitude so the most negative amount needs no special case; rounding half
    // to even is symmetric, so the sign goes back on unchanged.
    const bool negative = units < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(units)
                                             : static_cast<std::uint64_t>(units);
    const std::uint64_t coins = magnitude / 16;
    const int hundredths = roundedHundredths(static_cast<unsigned>(magnitude % 16));

    QString text = locale.toString(static_cast<qulonglong>(coins));
    if (hundredths != 0) {
        text += locale.decimalPoint();
        text += locale.toString(hundredths / 10);
        if (hundredths % 10 != 0) text += locale.toString(hundredths % 10);
    }
    if (negative) text.prepend(locale.negativeSign());
    return text;
}

}  // namespace RacerUI
