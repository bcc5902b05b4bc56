// Looks built from chosen cosmetics, and their text keys.
#include <gtest/gtest.h>

#include <unordered_set>

#include "RacerRendering/RacePresentation/RaceVehicleLook.h"
#include "RavuzUzov/Catalogue/DepthContent.h"

namespace RacerRendering {
namespace {

using namespace RavuzUzov;
using Slot = CosmeticSlot;

// Makes a bare cosmetic with an ID and a slot. The helpers below take it by value, add one
// property and return it, so calls can be nested inside the list in depth().
CosmeticDefinition cosmetic(std::string id, Slot slot) {
    CosmeticDefinition c;
    c.id = std::move(id);
    c.slot = slot;
    c.pricePoints = 10;
    return c;
}

CosmeticDefinition withColour(CosmeticDefinition c, std::string colour) {
    c.colour = std::move(colour);
    return c;
}

CosmeticDefinition withStyle(CosmeticDefinition c, std::string style) {
    c.style = std::move(style);
    return c;
}

// A few cosmetics of each kind the look reads, with one malformed colour and one unknown style.
DepthContent depth() {
    DepthContent content;
    auto kit = withStyle(cosmetic("kit-fin", Slot::bodyKit), "fin");
    // The kit carries a body name besides its style; the look keeps the two in separate fields.
    kit.body = "speed";
    auto decal = cosmetic("decal-bolt", Slot::decal);
    decal.symbol = "bolt";
    content.cosmetics = {
        withColour(cosmetic("paint-orange", Slot::paint), "#FF8000"),
        withColour(cosmetic("paint-bad", Slot::paint), "#FF80"),
        withColour(cosmetic("stripe-white", Slot::stripe), "#ffffff"),
        withStyle(cosmetic("finish-pearl", Slot::finish), "pearl"),
        withStyle(cosmetic("finish-odd", Slot::finish), "velvet"),
        decal,
        cosmetic("number-plain", Slot::number),
        cosmetic("plate-classic", Slot::plate),
        withColour(cosmetic("trail-blue", Slot::trail), "#0000ff"),
        withStyle(cosmetic("trail-stars", Slot::trailStyle), "stars"),
        withColour(cosmetic("glow-green", Slot::glow), "#00ff00"),
        withStyle(cosmetic("horn-tune", Slot::horn), "tune"),
        withStyle(cosmetic("engine-purr", Slot::engine), "purr"),
        kit,
        withStyle(cosmetic("rims-star", Slot::rims), "star"),
    };
    ShineRules shine;
    shine.pricePerLevel = 5;
    shine.maximumLevel = 10;
    // A tier counts once the level reaches its number: level 2 gives gloss, level 4 gives gloss
    // and starTrail, and goldEdge needs 6.
    shine.tiers = {{1, ShineLook::gloss}, {3, ShineLook::starTrail}, {6, ShineLook::goldEdge}};
    content.shine = shine;
    return content;
}

// A full set of valid choices, whose IDs must match those in depth(). Tests that leave something
// out pass different content or arguments instead.
const std::map<Slot, std::string> everything = {
    {Slot::paint, "paint-orange"}, {Slot::stripe, "stripe-white"}, {Slot::finish, "finish-pearl"},
    {Slot::decal, "decal-bolt"},   {Slot::number, "number-plain"}, {Slot::plate, "plate-classic"},
    {Slot::trail, "trail-blue"},   {Slot::trailStyle, "trail-stars"}, {Slot::glow, "glow-green"},
    {Slot::horn, "horn-tune"},     {Slot::engine, "engine-purr"},  {Slot::bodyKit, "kit-fin"},
    {Slot::rims, "rims-star"},
};

TEST(RaceVehicleLook, FromChoices) {
    const DepthContent content = depth();
    // The number is 7 and the Shine level 4. The plate name has blanks and a line break around it
    // to show that it is trimmed.
    const auto look = RaceVehicleLook::fromChoices(everything, 7, 4, &content, std::string("  zoom\n"));
    // Two hex digits are divided by 255, so 80 becomes 128 / 255 and not exactly one half.
    EXPECT_EQ(look.paint, (CosmeticColour{1, 128.0 / 255, 0}));
    EXPECT_EQ(look.stripe, (CosmeticColour{1, 1, 1}));
    EXPECT_EQ(look.finish, FinishStyle::pearl);
    EXPECT_EQ(look.decal, "bolt");
    EXPECT_EQ(look.number, 7);
    EXPECT_EQ(look.trail, (CosmeticColour{0, 0, 1}));
    EXPECT_EQ(look.trailStyle, TrailStyle::stars);
    EXPECT_EQ(look.glow, (CosmeticColour{0, 1, 0}));
    EXPECT_EQ(look.shine, 4);
    // Level 4 passes the tiers at 1 and 3 but not the one at 6.
    EXPECT_EQ(look.shineLooks, (std::set<ShineLook>{ShineLook::gloss, ShineLook::starTrail}));
    EXPECT_EQ(look.plateName, "ZOOM");
    EXPECT_EQ(look.horn, HornSound::tune);
    EXPECT_EQ(look.engine, EngineSound::purr);
    EXPECT_EQ(look.bodyKit, BodyKitStyle::fin);
    EXPECT_EQ(look.bodyKitBody, "speed");
    EXPECT_EQ(look.rims, RimStyle::star);
    // Words appear in a fixed order. Colours, the decal and the plate give only their word, while
    // styles, the number and the Shine level add their value. With both a trail colour and a trail
    // style, the style is named.
    EXPECT_EQ(look.lookKey(), "paint stripe finish:pearl decal number:7 trail:stars glow shine:4 plate horn:tune "
                              "engine:purr bodyKit:fin rims:star");
    // The parts are the paint job, decal, number, glow, gloss, edge, plate, kit, kit body and
    // rims, with "-" for an absent one. The edge is "-" because level 4 does not reach goldEdge.
    EXPECT_EQ(look.artKey(), "ff8000,ffffff,pearl|bolt|7|00ff00|true|-|ZOOM|fin|speed|star");
    EXPECT_EQ(look.paintJob().artKey(), "ff8000,ffffff,pearl");
    EXPECT_FALSE(look.isStandard());
}

TEST(RaceVehicleLook, MissingAndMisfiledChoicesLeaveFieldsAbsent) {
    const DepthContent content = depth();
    // Each entry fails for a different reason, and none of them may raise an error or spill into
    // another field.
    const std::map<Slot, std::string> odd = {
        {Slot::paint, "paint-bad"},      // malformed colour
        {Slot::stripe, "paint-orange"},  // a paint filed under stripe
        {Slot::finish, "finish-odd"},    // a style that names no finish
        {Slot::glow, "glow-missing"},    // no such cosmetic
    };
    const auto look = RaceVehicleLook::fromChoices(odd, 5, 2, &content, std::string("x"));
    EXPECT_EQ(look.paint, std::nullopt);
    EXPECT_EQ(look.stripe, std::nullopt);
    EXPECT_EQ(look.finish, std::nullopt);
    EXPECT_EQ(look.glow, std::nullopt);
    EXPECT_EQ(look.number, std::nullopt);     // no number cosmetic: whatever number is passed
    EXPECT_EQ(look.plateName, std::nullopt);  // no plate cosmetic: whatever name is passed
    // The Shine looks come from the level, not from the choices, so they are present even though
    // no choice could be used.
    EXPECT_EQ(look.shineLooks, std::set<ShineLook>{ShineLook::gloss});

    // Without content every field is absent and the Shine level is only raised to 0.
    const auto bare = RaceVehicleLook::fromChoices(everything, 5, -3, nullptr, std::string("x"));
    RaceVehicleLook expected;
    EXPECT_EQ(bare, expected);
    // A level passed without content is kept as it is: 9 stays 9.
    EXPECT_EQ(RaceVehicleLook::fromChoices(everything, 5, 9, nullptr, std::nullopt).shine, 9);
    // Content without Shine rules gives no Shine looks.
    DepthContent noShine = content;
    noShine.shine.reset();
    // The choices and level 9 would reach all three tiers, so the empty set can only come from the
    // missing rules.
    EXPECT_TRUE(RaceVehicleLook::fromChoices(everything, 5, 9, &noShine, std::nullopt).shineLooks.empty());
}

TEST(RaceVehicleLook, NumberAndPlateRules) {
    const DepthContent content = depth();
    // Pairs of the number passed in and the number kept. With a number cosmetic chosen, a missing
    // number becomes 0 and others are held within 0 to 99.
    const std::pair<std::optional<std::int64_t>, std::int64_t> numbers[] = {
        {std::nullopt, 0}, {150, 99}, {-3, 0}, {99, 99}, {0, 0}, {42, 42},
    };
    for (const auto& [given, kept] : numbers) {
        EXPECT_EQ(RaceVehicleLook::fromChoices(everything, given, 0, &content, std::nullopt).number, kept);
    }
    // Pairs of the name given and the plate kept: trimmed, upper-cased, then cut to 12 characters,
    // so "speedy racer 2000" ends after "SPEEDY RACER". Cutting comes last because upper-casing
    // can lengthen the text: 14 characters with ß become 15 before the cut. That literal is split
    // because the letter e would otherwise be read as part of the hex escape.
    const std::pair<std::optional<std::string>, std::optional<std::string>> plates[] = {
        {"  speedy racer 2000\n", "SPEEDY RACER"},
        {"   ", std::nullopt},
        {"\n\t", std::nullopt},
        {std::nullopt, std::nullopt},
        {"stra\xC3\x9F" "eeeeeeeee", "STRASSEEEEEE"},  // ß counts as two once upper-cased
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},
    };
    for (const auto& [name, plate] : plates) {
        EXPECT_EQ(RaceVehicleLook::fromChoices(everything, 1, 0, &content, name).plateName, plate) << name.value_or("-");
    }
    EXPECT_EQ(RaceVehicleLook::plateText("  \n "), "");
}

TEST(RaceVehicleLook, StandardLookAndItsKeys) {
    const RaceVehicleLook& standard = RaceVehicleLook::standard();
    // Equal addresses: one shared object is handed out, not a new one per call.
    EXPECT_EQ(&standard, &RaceVehicleLook::standard());
    EXPECT_EQ(standard.lookKey(), "plain");
    // With nothing chosen the parts are "-", except gloss, which is a yes or no and reads "false".
    EXPECT_EQ(standard.artKey(), "-,-,-|-|-|-|false|-|-|-|-|-");
    EXPECT_TRUE(standard.paintJob().isPlain());
    EXPECT_TRUE(standard.isStandard());
    EXPECT_FALSE(standard.trailShown());

    RaceVehicleLook voices;
    voices.horn = HornSound::bell;
    voices.engine = EngineSound::buzz;
    EXPECT_TRUE(voices.isStandard());  // sounds are not counted
    // sameLook is stricter than isStandard: it does tell looks apart by their sounds.
    EXPECT_FALSE(RaceVehicleLook::sameLook(voices, standard));
    // Sounds do not change the picture, so they must not change the key of the art either.
    EXPECT_EQ(voices.artKey(), standard.artKey());
    RaceVehicleLook decal;
    decal.decal = "star";
    EXPECT_FALSE(decal.isStandard());
}

TEST(RaceVehicleLook, TrailWordsAndEdges) {
    RaceVehicleLook colourOnly;
    colourOnly.trail = CosmeticColour{1, 0, 0};
    // With no style to name, the word "colour" stands in for it.
    EXPECT_EQ(colourOnly.lookKey(), "trail:colour");
    EXPECT_TRUE(colourOnly.trailShown());
    RaceVehicleLook styleOnly;
    styleOnly.trailStyle = TrailStyle::rainbowSparkles;
    EXPECT_EQ(styleOnly.lookKey(), "trail:rainbowSparkles");
    EXPECT_TRUE(styleOnly.trailShown());
    RaceVehicleLook starTrail;
    // This Shine look is enough to show a trail, with neither a colour nor a style chosen.
    starTrail.shineLooks = {ShineLook::starTrail};
    EXPECT_TRUE(starTrail.trailShown());
    starTrail.shineLooks = {ShineLook::gloss, ShineLook::sparkle};
    EXPECT_FALSE(starTrail.trailShown());

    RaceVehicleLook edges;
    edges.shineLooks = {ShineLook::goldEdge, ShineLook::rainbowEdge};
    // The key has room for one edge, and rainbow wins over gold when both are there.
    EXPECT_EQ(edges.artKey(), "-,-,-|-|-|-|false|rainbow|-|-|-|-");
    edges.shineLooks = {ShineLook::goldEdge, ShineLook::gloss};
    EXPECT_EQ(edges.artKey(), "-,-,-|-|-|-|true|gold|-|-|-|-");
    // Trails, the Shine level and the looks other than gloss and edges stay out of the art key.
    edges.shine = 8;
    edges.trail = CosmeticColour{0, 0, 1};
    edges.shineLooks.insert(ShineLook::glint);
    EXPECT_EQ(edges.artKey(), "-,-,-|-|-|-|true|gold|-|-|-|-");
}

TEST(VehiclePaintJob, KeysAndHexText) {
    // The fields are paint, stripe and finish; the absent stripe keeps its place in the key as
    // "-".
    const VehiclePaintJob job{CosmeticColour::fromHex("#FF8000"), std::nullopt, FinishStyle::coinGold};
    EXPECT_EQ(job.artKey(), "ff8000,-,coinGold");
    EXPECT_FALSE(job.isPlain());
    // 0.5 * 255 = 127.5 is cut to 127, which is 7f; below, 0.999 * 255 = 254.7 gives fe.
    EXPECT_EQ(colourHexText(1, 0.5, 0), "ff7f00");  // truncation, not rounding
    EXPECT_EQ(colourHexText(0.999, 0, 1), "fe00ff");
    for (const char* hex : {"#0A0B0C", "#ffffff", "#123456", "#000000"}) {
        // The text has no leading # and uses lower-case digits, so the input is brought to that
        // form before comparing.
        std::string lower = std::string(hex + 1);
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Reading a colour and writing it again must give the same digits although the writer
        // truncates. The four inputs are well formed, so the optional holds a value.
        EXPECT_EQ(colourHexText(*CosmeticColour::fromHex(hex)), lower);
    }
}

TEST(RaceVehicleLook, EqualLooksHashAlike) {
    const DepthContent content = depth();
    const auto a = RaceVehicleLook::fromChoices(everything, 7, 4, &content, std::string("zoom"));
    auto b = a;
    // Equal looks must have equal hashes, or hashed containers would keep both.
    EXPECT_EQ(std::hash<RaceVehicleLook>{}(a), std::hash<RaceVehicleLook>{}(b));
    b.number = 8;
    // The second a is a duplicate and is dropped; b differs only in its number and stays.
    std::unordered_set<RaceVehicleLook> looks{a, b, a};
    EXPECT_EQ(looks.size(), 2u);
    // The number is not part of the paint job, so the jobs of both looks are still equal.
    EXPECT_EQ(std::hash<VehiclePaintJob>{}(a.paintJob()), std::hash<VehiclePaintJob>{}(b.paintJob()));
}

}  // namespace
}  // namespace RacerRendering
