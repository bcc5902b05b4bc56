// The class-progress card's words, symbol, bar and accessibility from the progress and the
// edition: every class complete and not, an empty class, more owned than possible.

#include <gtest/gtest.h>

#include "RacerUI/Collections/ClassProgressCard.h"

namespace RacerUI {
namespace {

using RavuzUzov::RacerTheme;
using RavuzUzov::VehicleClass;

// Checks the class-progress card by value: owned levels, total levels and a class go in with a
// theme, and the returned card's fields are compared with literal text and numbers. The first test
// walks a table pairing the three classes, complete and not, with both themes; the second takes a
// total of zero, more owned than the total, and the joined accessibility label. The tests share no
// state, so they can run alone or in either order.
TEST(ClassProgressCard, EveryClassInBothEditions) {
    struct Case {
        VehicleClass vehicleClass;
        bool complete;
        RacerTheme theme;
        // The title names what the class leads to, not the class itself: standard expects "Pro
        // cars" and pro expects "Legend cars". Legend has no class after it, so its title is
        // "Legend upgrades" in both themes.
        const char* title;
        const char* status;
        const char* symbol;
        const char* caption;
    };
    const Case cases[] = {
        {VehicleClass::standard, false, RacerTheme::street, "Pro cars", "Locked", "lock.fill",
         "Max every car to unlock Pro cars!"},
        {VehicleClass::standard, true, RacerTheme::street, "Pro cars", "Unlocked", "checkmark.seal.fill",
         "Pro cars are unlocked!"},
        {VehicleClass::pro, false, RacerTheme::street, "Legend cars", "Locked", "lock.fill",
         "Max every Pro car to unlock Legend cars!"},
        {VehicleClass::pro, true, RacerTheme::street, "Legend cars", "Unlocked", "checkmark.seal.fill",
         "Legend cars are unlocked!"},
        {VehicleClass::legend, false, RacerTheme::street, "Legend upgrades", "Open", "star.fill",
         "Upgrade your Legend cars to complete your collection!"},
        {VehicleClass::legend, true, RacerTheme::street, "Legend upgrades", "Complete", "checkmark.seal.fill",
         "Every Legend car is maxed! Try a new look, add Shine, or pack items for your next race."},
        {VehicleClass::standard, false, RacerTheme::space, "Pro ships", "Locked", "lock.fill",
         "Max every ship to unlock Pro ships!"},
        {VehicleClass::standard, true, RacerTheme::space, "Pro ships", "Unlocked", "checkmark.seal.fill",
         "Pro ships are unlocked!"},
        {VehicleClass::pro, false, RacerTheme::space, "Legend ships", "Locked", "lock.fill",
         "Max every Pro ship to unlock Legend ships!"},
        {VehicleClass::pro, true, RacerTheme::space, "Legend ships", "Unlocked", "checkmark.seal.fill",
         "Legend ships are unlocked!"},
        {VehicleClass::legend, false, RacerTheme::space, "Legend upgrades", "Open", "star.fill",
         "Upgrade your Legend ships to complete your collection!"},
        {VehicleClass::legend, true, RacerTheme::space, "Legend upgrades", "Complete", "checkmark.seal.fill",
         "Every Legend ship is maxed! Try a new look, add Shine, or pack items for your next race."},
    };
    for (const auto& c : cases) {
        // The order is owned, total, class. 80 of 80 is complete and 20 of 80 is not.
        const ClassProgress progress{c.complete ? 80 : 20, 80, c.vehicleClass};
        const auto card = classProgressCard(progress, c.theme);
        // The caption differs in every row, so streaming it tells which row failed; titles and
        // statuses repeat.
        EXPECT_EQ(card.title, c.title) << c.caption;
        EXPECT_EQ(card.status, c.status) << c.caption;
        EXPECT_EQ(card.symbol, c.symbol) << c.caption;
        EXPECT_EQ(card.caption, c.caption);
        // The free function must give the same sentence as the card, as callers can take either.
        EXPECT_EQ(classProgressCaption(progress, c.theme), c.caption);
        // The fraction is a percentage from 0 to 100, not 0 to 1: 20 of 80 gives 25.
        EXPECT_DOUBLE_EQ(card.fraction, c.complete ? 100 : 25) << c.caption;
        // Only a complete legend class offers Customize, and only then does the card contain
        // its children for accessibility.
        EXPECT_EQ(card.showsCustomize, c.vehicleClass == VehicleClass::legend && c.complete) << c.caption;
    }
    EXPECT_EQ(classProgressCard({80, 80, VehicleClass::legend}, RacerTheme::street).customizeTitle, "Customize your car");
    EXPECT_EQ(classProgressCard({80, 80, VehicleClass::legend}, RacerTheme::space).customizeTitle,
              "Customize your spacecraft");
}

TEST(ClassProgressCard, EmptyAndOverfullClassesAndTheLabel) {
    // 0 of 0 must not count as complete although owned equals total, and the bar stays at 0
    // instead of dividing by zero.
    const auto empty = classProgressCard({0, 0, VehicleClass::standard}, RacerTheme::street);
    EXPECT_FALSE(empty.complete);
    EXPECT_EQ(empty.status, "Locked");
    EXPECT_EQ(empty.symbol, "lock.fill");
    EXPECT_DOUBLE_EQ(empty.fraction, 0);
    EXPECT_EQ(empty.levelsText, "0 of 0 levels");
    // 3 of 0 passes a bare "owned >= total" check, so a total of zero has to be ruled out
    // separately or Customize would show.
    const auto emptyLegend = classProgressCard({3, 0, VehicleClass::legend}, RacerTheme::street);
    EXPECT_EQ(emptyLegend.status, "Open");
    EXPECT_EQ(emptyLegend.symbol, "star.fill");
    EXPECT_FALSE(emptyLegend.showsCustomize);

    // 90 of 80 would be 112.5 percent; the bar stops at 100 while the text keeps the true numbers.
    const auto overfull = classProgressCard({90, 80, VehicleClass::pro}, RacerTheme::street);
    EXPECT_TRUE(overfull.complete);
    EXPECT_DOUBLE_EQ(overfull.fraction, 100);
    EXPECT_EQ(overfull.levelsText, "90 of 80 levels");

    // The label joins title, lower-case status, caption and levels; the card's own status keeps
    // its capital.
    EXPECT_EQ(classProgressCard({12, 48, VehicleClass::standard}, RacerTheme::street).accessibilityLabel,
              "Pro cars, locked. Max every car to unlock Pro cars! 12 of 48 levels.");
    // Four digits are written plainly, without a thousands separator.
    EXPECT_EQ(classProgressCard({1234, 1234, VehicleClass::legend}, RacerTheme::space).accessibilityLabel,
              "Legend upgrades, complete. Every Legend ship is maxed! Try a new look, add Shine, or pack items for "
              "your next race. 1234 of 1234 levels.");
}

}  // namespace
}  // namespace RacerUI
