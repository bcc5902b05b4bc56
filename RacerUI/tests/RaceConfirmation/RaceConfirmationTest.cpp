// The confirmation sheet's display states and texts.

#include <QLocale>
#include <gtest/gtest.h>

#include "RacerUI/RaceConfirmation/RaceConfirmationDisplay.h"

namespace {

using namespace RacerUI;
using Notice = RaceConfirmationNotice;
using RavuzUzov::RacerTheme;

// The rows pin four rules. The start shows while the review is current or a command is busy, and
// is enabled only when current and not busy. "Try again" needs both an attempt and a failed save.
// "Back to setup" and its notice need a review that is neither current nor covered by a running
// command. That notice also outranks the retry one: in the last row the text is still "Try again",
// but the notice is setupChanged.
TEST(ConfirmationDisplay, StatesFromCurrentBusyTappedAndSaveFailed) {
    struct Case {
        bool current, busy, attempted, saveFailed;
        bool shows, enabled;
        const char* start;
        const char* second;
        Notice notice;
    } cases[] = {
        // A fresh sheet over a matching review.
        {true, false, false, false, true, true, "Let's race!", "Not yet", Notice::none},
        // The same model state before the first tap shows no retry.
        {true, false, false, true, true, true, "Let's race!", "Not yet", Notice::none},
        // After a tap whose start could not be confirmed.
        {true, false, true, true, true, true, "Try again", "Not yet", Notice::retry},
        // A refused start (an error, no save failure) keeps "Let's race!".
        {true, false, true, false, true, true, "Let's race!", "Not yet", Notice::none},
        // A command running: the start stays visible but disabled, no setup notice.
        {false, true, false, false, true, false, "Let's race!", "Not yet", Notice::none},
        {true, true, true, true, true, false, "Try again", "Not yet", Notice::retry},
        // The setup changed with nothing running: no start button, the way back instead.
        {false, false, false, false, false, false, "Let's race!", "Back to setup", Notice::setupChanged},
        {false, false, true, true, false, false, "Try again", "Back to setup", Notice::setupChanged},
    };
    for (const auto& c : cases) {
        const auto d = raceConfirmationDisplay(c.current, c.busy, c.attempted, c.saveFailed);
        // The loop carries on after a failed EXPECT, so the four flags, streamed as words such as
        // truefalsetruetrue, tell which row failed.
        const auto where = ::testing::Message() << c.current << c.busy << c.attempted << c.saveFailed;
        EXPECT_EQ(d.showsStart, c.shows) << where;
        EXPECT_EQ(d.startEnabled, c.enabled) << where;
        EXPECT_EQ(d.startText, c.start) << where;
        EXPECT_EQ(d.secondText, c.second) << where;
        EXPECT_EQ(d.notice, c.notice) << where;
    }
}

TEST(ConfirmationTexts, SeasonLineCountsTheCataloguesShowdowns) {
    // The arguments are the season, the showdown's number and the total: 1, 3, 12 reads "Showdown
    // 3 of 12".
    EXPECT_EQ(confirmationSeasonLine(1, 3, 12), QString::fromUtf8("Season 1 · Showdown 3 of 12"));
    EXPECT_EQ(confirmationSeasonLine(2, 1, 8), QString::fromUtf8("Season 2 · Showdown 1 of 8"));
    // An empty first title falls back to the second one; a title that is not empty wins.
    EXPECT_EQ(confirmationCourseTitle("", "Rocky Ridge"), "Rocky Ridge");
    EXPECT_EQ(confirmationCourseTitle("Rocky Ridge at Night", "Rocky Ridge"), "Rocky Ridge at Night");
}

TEST(ConfirmationTexts, EditionWordsForTheCostAndTheRetry) {
    // The theme picks the meter's word and its symbol, so street has to say Fuel and space Energy
    // in the cost and retry texts alike.
    EXPECT_EQ(confirmationCostText(RacerTheme::street), "Uses one full Fuel meter");
    EXPECT_EQ(confirmationCostText(RacerTheme::space), "Uses one full Energy meter");
    EXPECT_EQ(meterSymbol(RacerTheme::street), "fuelpump.fill");
    EXPECT_EQ(meterSymbol(RacerTheme::space), "bolt.fill");
    EXPECT_EQ(confirmationRetryText(RacerTheme::street),
              "That didn't save. Your Fuel and items are safe. Try again when you're ready.");
    EXPECT_EQ(confirmationRetryText(RacerTheme::space),
              "That didn't save. Your Energy and items are safe. Try again when you're ready.");
}

TEST(ConfirmationTexts, PackedItemsInSlotOrderWithTheIDForAnUnnamedItem) {
    // Returning nullopt for an unknown ID is what makes the text fall back to the ID itself.
    const ItemNameLookup names = [](const std::string& id) -> std::optional<std::string> {
        if (id == "booster") return "Booster";
        if (id == "shield") return "Bubble Shield";
        return std::nullopt;
    };
    EXPECT_EQ(confirmationItemsText({}, names), "No items packed.");
    // The output keeps the order of the list, not the order of the lookup, and the unknown
    // "mystery-box" holds its place in the middle.
    EXPECT_EQ(confirmationItemsText({"shield", "mystery-box", "booster"}, names),
              "Packed: Bubble Shield, mystery-box, Booster");
    // A default-constructed lookup, with no function in it, has to work too and gives the plain
    // ID.
    EXPECT_EQ(confirmationItemsText({"booster"}, ItemNameLookup()), "Packed: booster");
}

TEST(ConfirmationTexts, StatRowsUseTheVehiclesValueText) {
    // The default locale belongs to the whole process. It is fixed here so that the decimal
    // separator is a point on each machine, and set back to the C locale at the end for the tests
    // that run later.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    using RavuzUzov::VehicleCharacteristic;
    // The vehicle ID decides the precision: "pro-speed" keeps one decimal, so 7.34 gives 7.3,
    // while "balanced" rounds 6.5 up to 7 and a missing ID rounds 6.49 down to 6. A whole value
    // such as 7.0 prints without a decimal.
    EXPECT_EQ(confirmationStatRow(VehicleCharacteristic::speed, 7.34, std::string("pro-speed")), "Top speed: 7.3");
    EXPECT_EQ(confirmationStatRow(VehicleCharacteristic::handling, 7.0, std::string("legend-x")), "Handling: 7");
    EXPECT_EQ(confirmationStatRow(VehicleCharacteristic::ruggedness, 6.5, std::string("balanced")), "Ruggedness: 7");
    EXPECT_EQ(confirmationStatRow(VehicleCharacteristic::acceleration, 6.49, std::nullopt), "Acceleration: 6");
    QLocale::setDefault(QLocale::c());
}

}  // namespace
