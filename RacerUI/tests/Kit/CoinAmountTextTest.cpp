/*
 * Checks how a coin amount, held as a whole number of sixteenths, is written as text in a given
 * locale. A table pairs unit counts with their English and German forms, covering ties, signs,
 * grouping and both ends of the 64-bit range. A second test covers the locale's own minus sign and
 * the default locale.
 */
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "RacerUI/Kit/CoinAmountText.h"

namespace {

using RacerUI::coinAmountText;

struct Case {
    std::int64_t units;
    const char* english;
    const char* german;
};

TEST(CoinAmountText, RoundsToHundredthsTiesToEvenInTheLocalesForm) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // Trailing zeros are dropped, so 24 units are 1.5 and not 1.50. The largest value is
    // 576460752303423487.9375 coins, more digits than a double can hold, so going through floating
    // point would spoil the last places.
    const Case cases[] = {
        {0, "0", "0"},
        {16, "1", "1"},
        {24, "1.5", "1,5"},
        {4, "0.25", "0,25"},
        {40, "2.5", "2,5"},
        {1, "0.06", "0,06"},    // 0.0625
        {3, "0.19", "0,19"},    // 0.1875
        {2, "0.12", "0,12"},    // 0.125: a tie, to the even hundredth
        {6, "0.38", "0,38"},    // 0.375
        {10, "0.62", "0,62"},   // 0.625
        {14, "0.88", "0,88"},   // 0.875
        {18, "1.12", "1,12"},
        {-2, "-0.12", "-0,12"},  // ties round the same way on both sides of zero
        {-1, "-0.06", "-0,06"},
        {-16, "-1", "-1"},
        {16000, "1,000", "1.000"},
        {16000 * 1000 + 8, "1,000,000.5", "1.000.000,5"},
        {std::numeric_limits<std::int64_t>::max(), "576,460,752,303,423,487.94", "576.460.752.303.423.487,94"},
        {std::numeric_limits<std::int64_t>::min(), "-576,460,752,303,423,488", "-576.460.752.303.423.488"},
        {std::numeric_limits<std::int64_t>::min() + 1, "-576,460,752,303,423,487.94", "-576.460.752.303.423.487,94"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coinAmountText(c.units, english), QString::fromUtf8(c.english)) << c.units;
        EXPECT_EQ(coinAmountText(c.units, german), QString::fromUtf8(c.german)) << c.units;
    }
}

TEST(CoinAmountText, UsesTheLocalesMinusSignAndTheCurrentLocaleByDefault) {
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);  // writes U+2212 as its minus sign
    EXPECT_EQ(coinAmountText(-24, swedish), swedish.negativeSign() + QStringLiteral("1") + swedish.decimalPoint() +
                                                QStringLiteral("5"));

    // A default-constructed QLocale copies the current default. It is put back at the end because
    // the default is shared by the whole process and would change number texts in later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(coinAmountText(24), QStringLiteral("1,5"));
    QLocale::setDefault(before);
}

}  // namespace
