// A strength's value as the garage, the coin shop and the race screens write it: tenths for
// pro and legend vehicles in the reader's locale, whole numbers for every other.

#include <limits>
#include <optional>
#include <string>

#include <QLocale>
#include <gtest/gtest.h>

#include "RacerUI/Kit/StatValueText.h"

namespace {

using RacerUI::statValueText;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct Case {
    double value;
    std::optional<std::string> vehicle;
    const char* english;
    const char* german;
};

TEST(StatValueText, ProAndLegendShowTenthsInTheLocaleOthersRoundHalvesAway) {
    const Case cases[] = {
        {72.46, "pro-balanced", "72.5", "72,5"}, {72.0, "pro-balanced", "72", "72"},
        {71.96, "pro-x", "72", "72"},            {7.34, "pro-rugged", "7.3", "7,3"},
        {7.0, "legend-speed", "7", "7"},         {62.5, "legend-speed", "62.5", "62,5"},
        {62.5, "balanced", "63", "63"},          {72.5, std::nullopt, "73", "73"},
        {72.4, std::nullopt, "72", "72"},        {-2.5, std::nullopt, "-3", "-3"},
        // "pro" without its hyphen is an ordinary vehicle.
        {72.46, "prox", "72", "72"},             {72.46, "prospeed", "72", "72"},
        {nan, "balanced", "0", "0"},             {nan, "pro-x", "0", "0"},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(statValueText(c.value, c.vehicle).toStdString(), c.english)
            << c.value << " " << c.vehicle.value_or("(none)");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(statValueText(c.value, c.vehicle).toStdString(), c.german)
            << c.value << " " << c.vehicle.value_or("(none)");
    }
    QLocale::setDefault(QLocale::c());
}

}  // namespace
