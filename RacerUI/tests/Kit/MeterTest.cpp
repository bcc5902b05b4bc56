/*
 * Checks how a meter's units become a bar width, texts, colours and a motion flag. The width cases
 * chain two calls, turning units and full into a charge and the charge into a width. The other
 * tests fill one input struct, ask for a look and compare its fields. Within a test that input is
 * reused and changed step by step, so a setting stays in force until a later line resets it.
 */
#include <limits>

#include <gtest/gtest.h>

#include "RacerUI/Kit/MeterColours.h"
#include "RacerUI/Kit/RacerMeterLook.h"
#include "RacerUI/Kit/RacerPalette.h"

namespace {

using namespace RacerUI;
using RavuzUzov::CosmeticDefinition;
using RavuzUzov::CosmeticSlot;
using RavuzUzov::MeterPattern;
using RavuzUzov::RacerTheme;

// With no style given the skin's style stays empty, which is a different input from a style that
// cannot be read, such as "plaid" below.
CosmeticDefinition meterSkin(std::vector<std::string> palette, std::optional<std::string> style = std::nullopt) {
    CosmeticDefinition skin;
    skin.id = "meter-test";
    skin.slot = CosmeticSlot::meter;
    skin.palette = std::move(palette);
    skin.style = std::move(style);
    return skin;
}

TEST(RacerMeter, FillWidth) {
    struct Case {
        // The expected width is the larger of 10 and available × charge once the charge is above
        // 0: 3200 of 6400 is a charge of 0.5, so 300 gives 150, while 1 of 6400 would give about
        // 0.05 and is lifted to 10.
        double available;
        std::int64_t units, full;
        double width;
    };
    const Case cases[] = {
        {300, 1, 6400, 10},       // any charge at all shows a 10-point sliver
        {300, 3200, 6400, 150},
        {300, 6400, 6400, 300},
        {300, 9000, 6400, 300},   // over full: the whole bar
        {4, 9000, 6400, 10},      // even a tiny bar shows 10 points once full
        {300, 0, 6400, 0},
        {300, -5, 6400, 0},
        {300, 0, 0, 0},           // 0 ÷ 0 is not a number: nothing
        {300, 5, 0, 300},         // 5 ÷ 0 is infinite: full
        {300, -5, 0, 0},
        {300, 12800, 6400, 300},  // a charge stays at most 1
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(meterFillWidth(c.available, meterCharge(c.units, c.full)), c.width)
            << c.available << " " << c.units << "/" << c.full;
    }
}

TEST(RacerMeter, TextsBeforeAndAfterFull) {
    RacerMeterInput input;
    input.theme = RacerTheme::street;
    // 24 of 1600 is 1.5 percent, and the amount is written on that scale of 100 instead of in raw
    // units.
    input.units = 24;
    input.full = 1600;
    input.valueID = "practice.charge";
    auto look = racerMeterLook(input);
    EXPECT_EQ(look.name, "Fuel");
    EXPECT_EQ(look.symbol, "fuelpump.fill");
    EXPECT_FALSE(look.isFull);
    EXPECT_EQ(look.headerText, "Fuel");
    EXPECT_EQ(look.amountText, "1.5 / 100");
    EXPECT_EQ(look.accessibilityLabel, "Fuel 1.5 of 100");
    EXPECT_EQ(look.accessibilityID, "practice.charge");
    EXPECT_FALSE(look.showsFullBorder);

    input.theme = RacerTheme::space;
    input.units = 1700;
    // Without a value ID the look carries an empty accessibility ID, not the one from the earlier
    // look.
    input.valueID.reset();
    look = racerMeterLook(input);
    EXPECT_EQ(look.name, "Energy");
    EXPECT_EQ(look.symbol, "bolt.fill");
    EXPECT_TRUE(look.isFull);
    EXPECT_EQ(look.headerText, "Ready to race!");
    EXPECT_TRUE(look.amountText.isEmpty());
    EXPECT_EQ(look.accessibilityLabel, "Energy full, ready to race");
    EXPECT_EQ(look.accessibilityID, "");
    EXPECT_TRUE(look.showsFullBorder);

    // Compact shortens the visible header but leaves the spoken label in its full wording.
    input.compact = true;
    look = racerMeterLook(input);
    EXPECT_EQ(look.headerText, "Full!");
    EXPECT_EQ(look.accessibilityLabel, "Energy full, ready to race");
    EXPECT_EQ(look.headerFontBase, 15);
}

TEST(RacerMeter, SkinsColourTheBarAndMalformedSkinsDrawAsNone) {
    RacerMeterInput input;
    input.theme = RacerTheme::space;
    input.units = 10;
    input.full = 1600;

    const auto plain = racerMeterLook(input);
    EXPECT_EQ(plain.track, Palette::night);
    EXPECT_EQ(plain.accent, themeInk(RacerTheme::space));
    EXPECT_EQ(plain.fillStops, std::vector{themeInk(RacerTheme::space)});
    EXPECT_FALSE(plain.pattern);
    EXPECT_EQ(plain.barHeight, 14);  // 12, plus 2 outside the compact layout

    // A two-colour palette is drawn exactly like no skin, at the skinned height.
    input.skin = meterSkin({"#FF0000", "#00FF00"});
    auto look = racerMeterLook(input);
    EXPECT_EQ(look.track, plain.track);
    EXPECT_EQ(look.accent, plain.accent);
    EXPECT_EQ(look.fillStops, plain.fillStops);
    EXPECT_FALSE(look.pattern);
    // The skin adds 2 to the height even when its palette is too short to colour anything: 12 + 2
    // + 2 = 16, or 14 in the compact layout.
    EXPECT_EQ(look.barHeight, 16);
    input.compact = true;
    EXPECT_EQ(racerMeterLook(input).barHeight, 14);
    // Reset because the same input goes on to the looks below.
    input.compact = false;

    // Three colours are the least that takes effect here, read in the order fill, track, accent.
    input.skin = meterSkin({"#FF0000", "#00FF00", "#0000FF"}, "stripes");
    look = racerMeterLook(input);
    EXPECT_EQ(look.fillStops, (std::vector{RacerRendering::ArtColour{1, 0, 0}}));
    EXPECT_EQ(look.track, (RacerRendering::ArtColour{0, 1, 0}));
    EXPECT_EQ(look.accent, (RacerRendering::ArtColour{0, 0, 1}));
    EXPECT_EQ(look.pattern, MeterPattern::stripes);

    // An unreadable style is the solid pattern; the rainbow pattern fills with a gradient.
    input.skin = meterSkin({"#FF0000", "#00FF00", "#0000FF"}, "plaid");
    EXPECT_EQ(racerMeterLook(input).pattern, MeterPattern::solid);
    input.skin = meterSkin({"#FF0000", "#00FF00", "#0000FF"}, "rainbow");
    EXPECT_GT(racerMeterLook(input).fillStops.size(), 1u);
    // One colour that is not in # notation discards the skin's pattern altogether; it does not
    // fall back to solid as an unreadable style does.
    input.skin = meterSkin({"#FF0000", "#00FF00", "blue"});
    EXPECT_FALSE(racerMeterLook(input).pattern);
}

TEST(RacerMeter, ReducedMotionEasesCharge) {
    RacerMeterInput input;
    input.full = 1600;
    EXPECT_FALSE(racerMeterLook(input).easesCharge);
    input.reducedMotion = true;
    EXPECT_TRUE(racerMeterLook(input).easesCharge);
}

}  // namespace
