/*
 * Checks cosmetic items from the colour up: hex parsing, hue and contrast arithmetic, then the
 * item's coded form, price tier, availability and style lookups, and last the colour pairs that
 * must stay readable. Items are mostly decoded from short JSON texts, so the decoder is exercised
 * along with the rule under test. Decoding accepts colour and style strings as they are; they are
 * interpreted only when a lookup asks for them, and a string that does not fit gives an empty
 * result instead of an exception.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/CosmeticColour.h"
#include "RavuzUzov/Catalogue/CosmeticDefinition.h"
#include "RavuzUzov/Catalogue/CosmeticPalette.h"

using namespace RavuzUzov;

namespace {

CosmeticDefinition decode(std::string_view text) {
    return Json::decodeText<CosmeticDefinition>(text);
}

// Sets just the two required fields, so a test can add the one optional field it is about and
// leave the rest absent.
CosmeticDefinition definition(std::string id, CosmeticSlot slot) {
    CosmeticDefinition d;
    d.id = std::move(id);
    d.slot = slot;
    return d;
}

// A failed parse is recorded as a test failure and replaced by the default colour, so the calling
// test carries on instead of reading an empty optional.
CosmeticColour hex(std::string_view text) {
    auto colour = CosmeticColour::fromHex(text);
    EXPECT_TRUE(colour.has_value()) << text;
    return colour.value_or(CosmeticColour{});
}

}  // namespace

// Components are the byte divided by 255 and are compared exactly: F5 is 245, so green must be
// 245.0 / 255.0 to the last bit.
TEST(CosmeticColour, ParsesExactlyTheHexForms) {
    const auto cream = hex("#FFF5DE");
    EXPECT_EQ(cream.red, 1.0);
    EXPECT_EQ(cream.green, 245.0 / 255.0);
    EXPECT_EQ(cream.blue, 222.0 / 255.0);
    EXPECT_EQ(hex("#fff5de"), cream);

    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    };
    // The text is a hash and six characters, read as a signed hexadecimal number. A sign uses up
    // one of the six places, so "#+12345" is 0x012345: red 1, green 35, blue 69. "#-00000" is
    // still zero and passes, while "#-00001" is negative and fails. Spaces, a second sign and a 0x
    // prefix are refused.
    const Case cases[] = {
        {"#000000", 0},        {"#+12345", 0x12345},  {"#-00000", 0},       {"#-00001", std::nullopt},
        {"FFF5DE", std::nullopt}, {"#FFF5D", std::nullopt}, {"#FFF5DEE", std::nullopt},
        {"#FFF5DG", std::nullopt}, {"#+-1234", std::nullopt}, {"#++1234", std::nullopt},
        {"# 12345", std::nullopt}, {"#12345 ", std::nullopt}, {"#0x1234", std::nullopt},
        {"$FFF5DE", std::nullopt}, {"#\u00E912345", std::nullopt}, {"", std::nullopt},
        {"#+", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = CosmeticColour::fromHex(c.text);
        // Stops the test on a mismatch, so the components below are read only when a parsed colour
        // exists.
        ASSERT_EQ(parsed.has_value(), c.value.has_value()) << c.text;
        if (c.value) {
            EXPECT_EQ(parsed->red, static_cast<double>((*c.value >> 16) & 255) / 255.0) << c.text;
            EXPECT_EQ(parsed->green, static_cast<double>((*c.value >> 8) & 255) / 255.0) << c.text;
            EXPECT_EQ(parsed->blue, static_cast<double>(*c.value & 255) / 255.0) << c.text;
        }
    }
}

TEST(CosmeticColour, HueSaturationValueUsesAFloatingRemainder) {
    // Red is largest, so the hue is 60 * (0 - 128/255), about -30.12, which wraps to 329.88.
    // Rounding the quotient to a whole number before the wrap would lose the fraction.
    const auto pink = hex("#FF0080").hueSaturationValue();
    EXPECT_NEAR(pink.hue, 329.88, 0.01);
    // The three components are equal, so the spread that hue is divided by is zero; hue and
    // saturation must come out as 0, not as NaN.
    const auto grey = hex("#A0A0A0").hueSaturationValue();
    EXPECT_EQ(grey.hue, 0);
    EXPECT_EQ(grey.saturation, 0);
    EXPECT_NEAR(grey.value, 0.627, 0.001);
    const auto gold = CosmeticColour::referencePalette()[2].hueSaturationValue();
    EXPECT_NEAR(gold.hue, 48.37, 0.01);
    EXPECT_EQ(gold.value, 1);
    EXPECT_NEAR(gold.saturation, 0.77, 0.01);
    // Black has a largest component of zero as well, which would otherwise be the divisor for
    // saturation.
    EXPECT_EQ(hex("#000000").hueSaturationValue(), (CosmeticColour::HueSaturationValue{0, 0, 0}));
}

TEST(CosmeticColour, ContrastFollowsTheWcagDefinition) {
    // White over black is (1 + 0.05) / (0 + 0.05) = 21, the highest ratio there is.
    EXPECT_DOUBLE_EQ(CosmeticColour::contrastRatio(hex("#FFFFFF"), hex("#000000")), 21);
    EXPECT_NEAR(CosmeticColour::contrastRatio(CosmeticColour::referenceCream(), CosmeticColour::referenceNavy()), 14.40, 0.005);
    // The darker colour comes first here and second in the check above, yet both ratios exceed 1:
    // the order of the arguments does not matter.
    EXPECT_NEAR(CosmeticColour::contrastRatio(CosmeticColour::referenceNavy(), CosmeticColour::referenceMist()), 9.99, 0.005);
    EXPECT_NEAR(CosmeticColour::contrastRatio(hex("#777777"), hex("#888888")), 1.26, 0.005);
    // A component at the linear threshold takes the straight-line branch.
    EXPECT_DOUBLE_EQ((CosmeticColour{0.04045, 0, 0}).relativeLuminance(), 0.2126 * (0.04045 / 12.92));
}

TEST(CosmeticColour, VioletAndGoldTests) {
    struct Case {
        const char* text;
        bool violet;
        bool gold;
    };
    // Violet takes in the hues 240 (#0000FF) and 300 (#FF00FF). Hue alone does not decide: #8080A0
    // also has hue 240, but with a saturation of 0.2 and a value of 0.63 it is refused. #FF8A2A is
    // bright enough for gold, but its hue of about 27 is orange.
    const Case cases[] = {
        {"#8000FF", true, false},  {"#0000FF", true, false},  {"#FF00FF", true, false},
        {"#7F3FBF", true, false},  {"#8080A0", false, false}, {"#A0A0A0", false, false},
        {"#FFFFFF", false, false}, {"#000000", false, false}, {"#FFD93B", false, true},
        {"#FFD700", false, true},  {"#998000", false, false},  // gold hue but too dark
        {"#FF8A2A", false, false},
    };
    for (const auto& c : cases) {
        const auto colour = hex(c.text);
        EXPECT_EQ(colour.isAgentZeroViolet(), c.violet) << c.text;
        EXPECT_EQ(colour.isCheckKeyGold(), c.gold) << c.text;
    }
}

TEST(CosmeticDefinition, PaletteColoursAreAllOrNothing) {
    // The last entry is one digit short, so the three good colours before it are dropped too.
    auto d = decode(R"({"id":"f","slot":"frame","palette":["#FFFFFF","#000000","#123456","#12345"]})");
    EXPECT_FALSE(d.paletteColours().has_value());
    // An empty palette and an absent one differ: the first gives an empty list, the second no
    // list.
    d.palette = std::vector<std::string>{};
    ASSERT_TRUE(d.paletteColours().has_value());
    EXPECT_TRUE(d.paletteColours()->empty());
    d.palette.reset();
    EXPECT_FALSE(d.paletteColours().has_value());
    d.colour = "#12345";
    EXPECT_FALSE(d.parsedColour().has_value());
}

TEST(CosmeticDefinition, PriceTiers) {
    // The upper bounds belong to the lower tier: 600 is still everyday and 1500 still special. A
    // negative price falls into the lowest tier.
    const std::pair<std::int64_t, CosmeticPriceTier> cases[] = {
        {-5, CosmeticPriceTier::everyday}, {0, CosmeticPriceTier::everyday},    {600, CosmeticPriceTier::everyday},
        {601, CosmeticPriceTier::special}, {1500, CosmeticPriceTier::special}, {1501, CosmeticPriceTier::superTier},
    };
    for (const auto& [price, tier] : cases) {
        auto d = definition("x", CosmeticSlot::paint);
        d.pricePoints = price;
        EXPECT_EQ(d.priceTier(), tier) << price;
    }
    // An item without a price counts as everyday.
    EXPECT_EQ(CosmeticDefinition{}.priceTier(), CosmeticPriceTier::everyday);
    EXPECT_TRUE(CosmeticPriceTier::everyday < CosmeticPriceTier::superTier);
}

// A restriction applies only when both sides are known: an item that names no body, avatar or
// themes fits anything, and a vehicle, avatar or theme that is not given rules nothing out.
TEST(CosmeticDefinition, Availability) {
    auto kit = definition("k", CosmeticSlot::bodyKit);
    kit.body = "speed";
    auto helmet = definition("h", CosmeticSlot::helmet);
    helmet.avatar = "avatar-3";
    auto noEdition = definition("n", CosmeticSlot::paint);
    noEdition.themes = std::vector<RacerTheme>{};
    auto streetOnly = definition("s", CosmeticSlot::paint);
    streetOnly.themes = std::vector<RacerTheme>{RacerTheme::street};
    using O = std::optional<std::string>;
    using T = std::optional<RacerTheme>;
    struct Case {
        const CosmeticDefinition* d;
        O vehicle;
        O avatar;
        T theme;
        bool available;
    };
    // One "pro-" or "legend-" prefix is taken off the vehicle before it is compared with the body.
    // "pro-speed" becomes "speed" and matches, but "pro-legend-speed" leaves "legend-speed" and
    // does not. An empty theme list is a restriction that no theme meets, unlike an absent list.
    const Case cases[] = {
        {&kit, "speed", {}, {}, true},
        {&kit, "pro-speed", {}, {}, true},
        {&kit, "legend-speed", {}, {}, true},
        {&kit, "handling", {}, {}, false},
        {&kit, "pro-legend-speed", {}, {}, false},
        {&kit, "legend-pro-speed", {}, {}, false},
        {&kit, {}, {}, {}, true},
        {&helmet, {}, "avatar-3", {}, true},
        {&helmet, {}, "avatar-4", {}, false},
        {&helmet, {}, {}, RacerTheme::space, true},
        {&noEdition, {}, {}, RacerTheme::street, false},
        {&noEdition, {}, {}, RacerTheme::space, false},
        {&noEdition, {}, {}, {}, true},
        {&streetOnly, {}, {}, RacerTheme::street, true},
        {&streetOnly, {}, {}, RacerTheme::space, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.d->isAvailable(c.vehicle, c.avatar, c.theme), c.available)
            << c.d->id << " " << c.vehicle.value_or("-") << " " << c.avatar.value_or("-");
    }
}

TEST(CosmeticDefinition, CodedForm) {
    // A null field reads as absent and an unknown key is skipped. Neither is written back, so
    // encoding gives a shorter text than the one read.
    const auto minimal = decode(R"({"id":"p1","slot":"paint","colour":null,"extra":3})");
    EXPECT_EQ(minimal, definition("p1", CosmeticSlot::paint));
    EXPECT_EQ(Json::encodeText(minimal), R"({"id":"p1","slot":"paint"})");

    const auto full = decode(R"({"id":"m","slot":"meter","pricePoints":700,"colour":"#000000","symbol":"s",
        "style":"rainbow","palette":["#111111"],"body":"speed","avatar":"avatar-1","themes":["street","space"]})");
    EXPECT_EQ(full.themes, (std::vector<RacerTheme>{RacerTheme::street, RacerTheme::space}));
    EXPECT_EQ(decode(Json::encodeText(full)), full);

    // Slot and theme names are case-sensitive, the id is required, and a price must be a whole
    // number.
    EXPECT_THROW(decode(R"({"id":"p","slot":"Paint"})"), Json::DecodeError);
    EXPECT_THROW(decode(R"({"id":"p","slot":"paint","themes":["Street"]})"), Json::DecodeError);
    EXPECT_THROW(decode(R"({"slot":"paint"})"), Json::DecodeError);
    EXPECT_THROW(decode(R"({"id":"p","slot":"paint","pricePoints":1.5})"), Json::DecodeError);
}

TEST(CosmeticSlot, GroupsAndOrders) {
    // The two groups together must hold as many distinct slots as the full list, so a new slot
    // that is put in neither group fails here. The loops below keep the groups apart.
    std::set<CosmeticSlot> presented(CosmeticSlots::vehicleSlots.begin(), CosmeticSlots::vehicleSlots.end());
    presented.insert(CosmeticSlots::driverAndRoomSlots.begin(), CosmeticSlots::driverAndRoomSlots.end());
    EXPECT_EQ(presented.size(), allCosmeticSlots.size());
    for (const auto slot : CosmeticSlots::vehicleSlots) EXPECT_TRUE(CosmeticSlots::isVehicleSlot(slot));
    for (const auto slot : CosmeticSlots::driverAndRoomSlots) EXPECT_FALSE(CosmeticSlots::isVehicleSlot(slot));
    int palettes = 0;
    for (const auto slot : allCosmeticSlots) {
        EXPECT_EQ(CosmeticSlots::fromRawValue(CosmeticSlots::rawValue(slot)), slot);
        palettes += CosmeticSlots::usesPalette(slot) ? 1 : 0;
        // The palette flag and the colour count range must agree: a slot without a palette has an
        // upper bound of 0.
        EXPECT_EQ(CosmeticSlots::usesPalette(slot), CosmeticPalette::colourCountRange(slot).upper > 0);
    }
    EXPECT_EQ(palettes, 7);
    EXPECT_TRUE(CosmeticSlots::usesPalette(CosmeticSlot::keypad));
    EXPECT_FALSE(CosmeticSlots::usesPalette(CosmeticSlot::celebration));
    EXPECT_FALSE(CosmeticSlots::fromRawValue("Paint").has_value());
}

TEST(CosmeticStyles, LookupsReadOnlyTheirOwnSlot) {
    const auto finish = decode(R"({"id":"f","slot":"finish","style":"pearl"})");
    EXPECT_EQ(finish.finishStyle(), FinishStyle::pearl);
    EXPECT_FALSE(finish.trailStyle());
    // "pearl" is a finish name. On a trail slot it is no trail style, and the finish lookup
    // ignores it because the slot is wrong.
    const auto trail = decode(R"({"id":"t","slot":"trailStyle","style":"pearl"})");
    EXPECT_FALSE(trail.trailStyle());
    EXPECT_FALSE(trail.finishStyle());
    // Garage and launch backdrops share one set of styles, so the same name works in both slots
    // but not in a cabinet.
    EXPECT_EQ(decode(R"({"id":"g","slot":"garageBackdrop","style":"sunset"})").backdropStyle(), BackdropStyle::sunset);
    EXPECT_EQ(decode(R"({"id":"l","slot":"launchBackdrop","style":"sunset"})").backdropStyle(), BackdropStyle::sunset);
    EXPECT_FALSE(decode(R"({"id":"c","slot":"cabinet","style":"sunset"})").backdropStyle());
    EXPECT_FALSE(decode(R"({"id":"f","slot":"finish","style":"Pearl"})").finishStyle());
    EXPECT_FALSE(decode(R"({"id":"f","slot":"finish","style":"pearl "})").finishStyle());
    EXPECT_FALSE(decode(R"({"id":"h","slot":"horn"})").hornSound());
    EXPECT_EQ(decode(R"({"id":"f","slot":"frame","style":"double"})").frameStyle(), FrameStyle::double_);
    EXPECT_FALSE(isRainbow(TrailStyle::sparkles));
    EXPECT_FALSE(isRainbow(TrailStyle::stars));
    EXPECT_TRUE(isRainbow(TrailStyle::rainbowSparkles));
    EXPECT_FALSE(finish.usesAppearanceStyle());
    // The answer follows the slot: rims say yes without any style set, while the finish above says
    // no although it has one.
    EXPECT_TRUE(decode(R"({"id":"r","slot":"rims"})").usesAppearanceStyle());
    EXPECT_EQ(allCases<BackdropStyle>().size(), 11u);
}

TEST(CosmeticPalette, ReadabilityPairsBySlot) {
    // A palette with the wrong number of colours for its slot gives no pairs at all: a badge with
    // three, a frame with one.
    EXPECT_TRUE(CosmeticPalette::readabilityPairs(
                    decode(R"({"id":"b","slot":"badge","palette":["#FFFFFF","#000000","#FF0000"]})"))
                    .empty());
    EXPECT_TRUE(CosmeticPalette::readabilityPairs(decode(R"({"id":"f","slot":"frame","palette":["#FFFFFF"]})")).empty());

    const auto badge = CosmeticPalette::readabilityPairs(decode(R"({"id":"b","slot":"badge","palette":["#FFFFFF","#000000"]})"));
    ASSERT_EQ(badge.size(), 1u);
    // The second palette colour is the symbol in front, the first the pin behind it.
    EXPECT_EQ(badge[0], (ReadabilityPair{"symbol on pin", hex("#000000"), hex("#FFFFFF")}));

    const auto meter = CosmeticPalette::readabilityPairs(
        decode(R"({"id":"m","slot":"meter","style":"rainbow","palette":["#FFFFFF","#000000","#FF0000"]})"));
    // A rainbow meter is filled with the first five reference colours, not its own first colour,
    // so each is paired with the track. With the pair for the words that makes six.
    ASSERT_EQ(meter.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(meter[i], (ReadabilityPair{"fill on track", CosmeticColour::referencePalette()[i], hex("#000000")}));
    }
    EXPECT_EQ(meter[5], (ReadabilityPair{"words on the panel", hex("#FF0000"), CosmeticColour::referenceNavy()}));

    // Any style but rainbow is expected to use the palette's first colour as the single fill, here
    // shown with dots, leaving two pairs.
    const auto plainMeter = CosmeticPalette::readabilityPairs(
        decode(R"({"id":"m","slot":"meter","style":"dots","palette":["#FFFFFF","#000000","#FF0000"]})"));
    ASSERT_EQ(plainMeter.size(), 2u);
    EXPECT_EQ(plainMeter[0].foreground, hex("#FFFFFF"));

    const auto backdrop = CosmeticPalette::readabilityPairs(
        decode(R"({"id":"g","slot":"garageBackdrop","palette":["#111111","#222222","#333333"]})"));
    std::vector<std::string> labels;
    for (const auto& pair : backdrop) labels.push_back(pair.label);
    // Two text colours on two backgrounds give four pairs. The order matters because the checks
    // below pick pairs by index: 2 is dim words on the top, 3 dim words on the bottom.
    EXPECT_EQ(labels, (std::vector<std::string>{"words on the top", "words on the bottom", "dim words on the top",
                                                "dim words on the bottom"}));
    EXPECT_EQ(backdrop[3].background, hex("#222222"));
    EXPECT_EQ(backdrop[2].foreground, CosmeticColour::referenceMist());
}
