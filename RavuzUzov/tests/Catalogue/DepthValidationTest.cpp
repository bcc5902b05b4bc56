/*
 * Checks the messages the depth validation reports for known changes to valid tables. A row of a
 * table holds a description, a change and the exact messages expected; runTable loads fresh
 * content, builds the matching game, applies the change and compares. The comparison covers order
 * and repeats as well as wording, so a row also proves that no other rule spoke up. The rows
 * therefore rest on the unchanged fixture giving no messages at all, which has its own test. Rows
 * expecting an empty list mark what the rules still allow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "DepthFixture.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/DepthValidation.h"
#include "RavuzUzov/Catalogue/GameContent.h"

using namespace RavuzUzov;

namespace {

// The game content the fixture belongs to: the four shared vehicles as the first stages
// of the standard garage, twelve events, and the street edition's names for the four.
GameContent gameFor(const DepthContent& depth) {
    // The vehicles are derived from the depth tables before a row changes them. A later change to
    // a standard vehicle's price or first stage therefore no longer matches its counterpart here,
    // which is what the rules about today's vehicles detect.
    GameContent game;
    for (const auto& vehicle : depth.garage) {
        if (vehicle.vehicleClass == VehicleClass::standard) game.vehicles.push_back(vehicle.vehicleDefinition());
    }
    // Only the number of events matters. With eleven, the season rules fail and seasons 2 and 3 no
    // longer have one machine per showdown.
    game.events.resize(12);
    ThemePresentation street;
    street.theme = RacerTheme::street;
    // The rows that rename "speed" or drop "balanced" from the street theme depend on these two
    // entries, since the theme's names are compared with them.
    street.vehicleNames = {{"balanced", "Balanced"}, {"speed", "Speed"}};
    game.themes.push_back(street);
    return game;
}

using Change = std::function<void(DepthContent&, GameContent&)>;

// The expected list must be in the order the validation reports, which is not always the order in
// which the change touches things. The description is printed when a row fails.
struct Mutation {
    const char* what;
    Change change;
    std::vector<std::string> issues;
};

// Also checks that the issues are errors, so a rule that started reporting at another severity
// would fail here even with its wording unchanged. Order and duplicates are kept.
std::vector<std::string> messages(const std::vector<ContentIssue>& issues) {
    std::vector<std::string> out;
    for (const auto& issue : issues) {
        EXPECT_EQ(issue.severity, ContentIssue::Severity::error) << issue.message;
        out.push_back(issue.message);
    }
    return out;
}

void runTable(const std::vector<Mutation>& table) {
    for (const auto& mutation : table) {
        // Content and game are rebuilt for each row because the change edits both in place. The
        // game has to be built first, or a changed vehicle would be compared with itself.
        auto depth = DepthFixture::load();
        auto game = gameFor(depth);
        mutation.change(depth, game);
        EXPECT_EQ(messages(validateDepthContent(depth, game)), mutation.issues) << mutation.what;
    }
}

RaceModifiers launch(double value) {
    RaceModifiers m;
    m.launch = value;
    return m;
}

// Returns a reference into the garage, valid until the vector is resized. An unknown ID throws, so
// a mistyped name fails the test instead of leaving the row without its change. The lookup uses
// the current ID, so a rename must be a row's last access by the old name.
GarageVehicle& vehicle(DepthContent& depth, const std::string& id) {
    for (auto& v : depth.garage) {
        if (v.id == id) return v;
    }
    throw std::logic_error("no such vehicle in the fixture");
}

// Works like the vehicle lookup: the first match is returned by reference, and adding or erasing a
// cosmetic afterwards may invalidate it.
CosmeticDefinition& cosmetic(DepthContent& depth, const std::string& id) {
    for (auto& c : depth.cosmetics) {
        if (c.id == id) return c;
    }
    throw std::logic_error("no such cosmetic in the fixture");
}

// Adds a cosmetic with its names in both editions, so only the rule under test speaks.
CosmeticDefinition& addCosmetic(DepthContent& depth, std::string id, CosmeticSlot slot) {
    // Both themes must have their cosmetic and slot name tables, since they are dereferenced
    // without a check. The slot name is written too, because the fixture may not use that slot
    // yet. The price of 100 keeps the rule about unpriced cosmetics quiet. The returned reference
    // lasts until the next cosmetic is added.
    CosmeticDefinition d;
    d.id = std::move(id);
    d.slot = slot;
    d.pricePoints = 100;
    for (auto& theme : depth.themes) {
        (*theme.cosmeticNames)[d.id] = "name";
        (*theme.slotNames)[std::string(Json::rawValue(slot))] = "slot";
    }
    depth.cosmetics.push_back(d);
    return depth.cosmetics.back();
}

// Comparisons with this value are false, so a test for "lower than" doesn't catch it. The row that
// uses it expects only the message about an invalid maximum.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// The baseline for the tables below: if the fixture itself produced a message, it would turn up in
// their results as well.
TEST(DepthValidation, TheFixturePasses) {
    const auto depth = DepthFixture::load();
    EXPECT_EQ(messages(validateDepthContent(depth, gameFor(depth))), std::vector<std::string>{});
}

TEST(DepthValidation, TheShippedCatalogueDepthTablesPass) {
    std::ifstream file(std::string(RACER_TEST_SOURCE_DIR) + "/../../Resources/VazidUdo_RavuzUzov.bundle/game-content-v2.json");
    // A missing file has to stop the test here; otherwise the empty text would be handed to the
    // decoder and the failure would point at the JSON.
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    const auto game = Json::decodeText<GameContent>(text.str());
    // The depth tables are optional in the game content, so their presence is asserted before they
    // are dereferenced. They are then checked against the game they came with, not the one gameFor
    // builds.
    ASSERT_TRUE(game.depth.has_value());
    EXPECT_EQ(messages(validateDepthContent(*game.depth, game)), std::vector<std::string>{});
}

TEST(DepthValidation, GarageItemsExperienceAndSeasons) {
    // One change can break several rules. A misspelt "balanced" also ends the season book early,
    // because the book's first machine uses that ID, and removing an event affects the season
    // rules and the book. A row lists all the messages its change causes, so a new rule may need
    // additions to rows that seem unrelated.
    runTable({
        {"a pro vehicle named for another class, whose stage also lowers a statistic",
         [](DepthContent& d, GameContent&) {
             // The statistic is lowered before the rename because the lookup needs the old ID. No
             // message about the lowered statistic is expected: a vehicle with a wrong identity is
             // not checked further.
             vehicle(d, "pro-balanced").stages[0].maximum.speed = 10;
             vehicle(d, "pro-balanced").id = "legend-balanced";
         },
         {"Duplicate garage vehicle ID.", "The garage must hold the four bodies in each of the three classes.",
          "Garage vehicle legend-balanced has an invalid identity, price, or level count."}},
        {"a bad identifier and a missing vehicle",
         [](DepthContent& d, GameContent&) { d.garage.erase(d.garage.begin() + 11); d.garage[0].id = "bal anced"; },
         {"Invalid garage vehicle ID.", "The garage must hold the four bodies in each of the three classes.",
          "Garage vehicle bal anced has an invalid identity, price, or level count.",
          "The season book's cap must be at least season 2."}},
        {"an empty garage", [](DepthContent& d, GameContent&) { d.garage.clear(); },
         {"The garage must hold the four bodies in each of the three classes.",
          "The season book's cap must be at least season 2."}},
        {"six levels", [](DepthContent& d, GameContent&) { vehicle(d, "pro-speed").stages[0].upgradePrices.push_back(2000); },
         {"Garage vehicle pro-speed has an invalid identity, price, or level count."}},
        {"a standard vehicle with all five levels in one stage",
         [](DepthContent& d, GameContent&) {
             auto& v = vehicle(d, "speed");
             // The single stage keeps the Turbo maximum and has five rising prices, so the level
             // count and price rules are satisfied. What fails is the split: a standard vehicle
             // needs today's stage and one Turbo stage.
             v.stages = {{v.stages[1].maximum, {100, 200, 300, 400, 500}, std::nullopt}};
         },
         {"Garage vehicle speed must extend today's vehicle with one Turbo stage."}},
        {"a Turbo stage without its unlock", [](DepthContent& d, GameContent&) { vehicle(d, "handling").stages[1].unlock.reset(); },
         {"Garage vehicle handling: the Turbo levels open with Zero's Gold Cup."}},
        {"a stage without prices",
         [](DepthContent& d, GameContent&) {
             auto& v = vehicle(d, "pro-handling");
             // The inserted stage repeats the first maximum and adds no levels, so the count stays
             // at five and no statistic drops. A stage without prices is reported with the same
             // message as one that lowers a statistic.
             v.stages.insert(v.stages.begin(), UpgradeStage{v.stages[0].maximum, {}, std::nullopt});
         },
         {"Garage vehicle pro-handling: a stage must not lower a statistic."}},
        {"level prices that do not rise",
         [](DepthContent& d, GameContent&) { vehicle(d, "pro-rugged").stages[0].upgradePrices = {100, 100, 200, 300, 400}; },
         {"Garage vehicle pro-rugged: each level must cost more than the one before."}},
        {"a level price of 0",
         [](DepthContent& d, GameContent&) { vehicle(d, "legend-speed").stages[0].upgradePrices[0] = 0; },
         {"Garage vehicle legend-speed: each level must cost more than the one before."}},
        {"a base above 100 lies above the first maximum too",
         [](DepthContent& d, GameContent&) { vehicle(d, "legend-rugged").base.speed = 101; },
         {"Garage vehicle legend-rugged has an invalid base.", "Garage vehicle legend-rugged: a stage must not lower a statistic."}},
        {"a maximum that is not a number does not count as lower",
         [](DepthContent& d, GameContent&) { vehicle(d, "legend-handling").stages[1].maximum.handling = notANumber; },
         {"Garage vehicle legend-handling has an invalid maximum."}},
        {"a pro stage with an unlock",
         [](DepthContent& d, GameContent&) { vehicle(d, "pro-speed").stages[0].unlock = UpgradeUnlock::goldCup; },
         {"Garage vehicle pro-speed: a class's levels open with the class."}},
        {"a standard vehicle priced apart from today's",
         [](DepthContent& d, GameContent&) { vehicle(d, "rugged").pricePoints = 999; },
         {"Garage vehicle rugged: levels 1\u20133 must be today's prices and statistics exactly."}},
        {"today's first stage with an unlock, and the Turbo stage without",
         [](DepthContent& d, GameContent&) {
             // The first stage must equal today's, including having no unlock, while the Turbo
             // stage must have one. The two rules are checked independently, so both messages
             // appear.
             vehicle(d, "rugged").stages[0].unlock = UpgradeUnlock::goldCup;
             vehicle(d, "rugged").stages[1].unlock.reset();
         },
         {"Garage vehicle rugged: levels 1\u20133 must be today's prices and statistics exactly.",
          "Garage vehicle rugged: the Turbo levels open with Zero's Gold Cup."}},
        {"a standard vehicle without today's counterpart",
         [](DepthContent&, GameContent& g) { g.vehicles.pop_back(); },
         {"Garage vehicle rugged must extend today's vehicle with one Turbo stage."}},
        {"a race item that slows the child but changes the race",
         [](DepthContent& d, GameContent&) { d.items[0].player = launch(-0.01); },
         {"Item nitro cannot slow the child."}},
        {"a camera that changes the race",
         [](DepthContent& d, GameContent&) { d.items[2].kind = RaceItemKind::camera; d.items[2].player = launch(0.05); },
         {"Item spares takes no slot and cannot change the race."}},
        {"a race item that changes nothing", [](DepthContent& d, GameContent&) { d.items[0].player = {}; },
         {"Item nitro must change the race."}},
        {"a rival slowed in corners", [](DepthContent& d, GameContent&) { d.items[1].rival.corner = 0.1; },
         {"Item grip has an effect outside the rules."}},
        {"a rival sped up", [](DepthContent& d, GameContent&) { d.items[1].rival.launch = 0.01; },
         {"Item grip has an effect outside the rules."}},
        {"two items that together pass the limits",
         [](DepthContent& d, GameContent&) {
             // The experience cap is emptied so that the items alone decide the result. A launch
             // of 0.1 is allowed for one item, since neither gets a message of its own, but 0.1 +
             // 0.1 is beyond the limit for the total.
             d.experience.cap = {};
             d.items[0].player = launch(0.1);
             d.items[1].player = launch(0.1);
         },
         {"Experience and items together exceed the rules' limits."}},
        {"price, words and course styles",
         [](DepthContent& d, GameContent&) {
             // Changes to the second item come first here, yet the messages follow the catalogue:
             // nitro, grip, spares. Words made of blanks count as missing and 41 characters are
             // too many. Course styles may neither repeat nor be present as an empty list.
             d.items[1].pricePoints = 0;
             d.items[1].words = " \t";
             d.items[1].helps = std::vector<CourseStyle>{CourseStyle::turns, CourseStyle::turns};
             d.items[0].words = std::string(41, 'w');
             d.items[2].helps = std::vector<CourseStyle>{};
         },
         {"Item nitro needs short words.", "Item grip has an invalid price.", "Item grip needs short words.",
          "Item grip has invalid course styles.", "Item spares has invalid course styles."}},
        {"repeated item IDs", [](DepthContent& d, GameContent&) { d.items[2].id = "nitro"; },
         {"Duplicate item ID.", "Theme space lacks item names.", "Theme street lacks item names."}},
        {"no items at all", [](DepthContent& d, GameContent&) { d.items.clear(); },
         {"Content version 2 needs the race-day items.", "Invalid item rules.", "Theme space lacks item names.",
          "Theme street lacks item names."}},
        {"ten items owned", [](DepthContent& d, GameContent&) { d.itemRules.maximumOwned = 10; }, {"Invalid item rules."}},
        {"slots that do not rise", [](DepthContent& d, GameContent&) { d.itemRules.slots = {{1, 2}, {5, 2}}; },
         {"Invalid item rules."}},
        {"more slots than race items", [](DepthContent& d, GameContent&) { d.itemRules.slots.push_back({9, 3}); },
         {"Invalid item rules."}},
        {"a tie worth more than a win", [](DepthContent& d, GameContent&) { d.experience.tie = 40; }, {"Invalid experience rules."}},
        {"an endless half level", [](DepthContent& d, GameContent&) { d.experience.halfLevel = INFINITY; },
         {"Invalid experience rules."}},
        {"a cap that slows", [](DepthContent& d, GameContent&) { d.experience.cap.launch = -0.01; },
         {"The experience cap is outside the rules."}},
        {"labels from level 2", [](DepthContent& d, GameContent&) { d.experience.labels[0].fromLevel = 2; },
         {"Invalid experience labels."}},
        {"a label of 41 characters", [](DepthContent& d, GameContent&) { d.experience.labels[1].name = std::string(41, 'x'); },
         {"Invalid experience labels."}},
        {"ten showdowns a season", [](DepthContent& d, GameContent&) { d.seasons.showdownsPerSeason = 10; },
         {"Invalid season rules."}},
        {"eleven events", [](DepthContent&, GameContent& g) { g.events.pop_back(); },
         {"Invalid season rules.", "Season 2 needs a machine per showdown.", "Season 3 needs a machine per showdown."}},
        {"a book from season 3 with a half-numbered machine",
         [](DepthContent& d, GameContent&) {
             // With the book starting at 3, entry 1 is season 4, the number in the messages. Five
             // machines are changed but only four are reported: a half number, an unknown vehicle,
             // three statistics and a value above 100 fail, while −0.0 passes as zero.
             d.zeroSeasonBook.firstSeason = 3;
             d.zeroSeasonBook.seasons[1][0].statistics[0] = 55.5;
             d.zeroSeasonBook.seasons[1][1].statistics[1] = -0.0;
             d.zeroSeasonBook.seasons[1][2].vehicleID = "hover";
             d.zeroSeasonBook.seasons[1][3].statistics.pop_back();
             d.zeroSeasonBook.seasons[1][4].statistics[3] = 101;
         },
         {"Invalid season book.", "Season 4 has an invalid machine.", "Season 4 has an invalid machine.",
          "Season 4 has an invalid machine.", "Season 4 has an invalid machine."}},
        {"an empty book", [](DepthContent& d, GameContent&) { d.zeroSeasonBook.seasons.clear(); },
         {"Invalid season book.", "The season book's cap must be at least season 2."}},
        {"standard not buyable",
         [](DepthContent& d, GameContent&) { d.buyableClasses = {VehicleClass::pro, VehicleClass::legend}; },
         {"Invalid buyable classes.", "The season book's cap must be at least season 2."}},
        {"a class named twice",
         [](DepthContent& d, GameContent&) { d.buyableClasses.push_back(VehicleClass::pro); },
         {"Invalid buyable classes."}},
    });
}

TEST(DepthValidation, CosmeticsAndShine) {
    // Messages follow the order of the cosmetics in the catalogue. A rule that compares pairs of
    // colours reports once per failing pair, so the pale meter track gives five equal messages,
    // one for each fill. The violet rule instead names a cosmetic once, however many of its
    // colours are affected.
    runTable({
        {"a violet paint", [](DepthContent& d, GameContent&) { *cosmetic(d, "paint-red").colour = "#7F3FBF"; },
         {"Cosmetic paint-red is Zarov Edur's violet."}},
        {"a blue-grey paint is no violet", [](DepthContent& d, GameContent&) { *cosmetic(d, "paint-red").colour = "#8080A0"; }, {}},
        {"a paint whose colour does not read skips the later rules",
         [](DepthContent& d, GameContent&) {
             // The colour has one digit too few. That ends the checks for this cosmetic, so the
             // symbol and the body get no messages, although a paint with a readable colour is
             // reported for binding a body.
             auto& paint = cosmetic(d, "paint-red");
             paint.colour = "#8080A";
             paint.symbol = "star";
             paint.body = "speed";
         },
         {"Cosmetic paint-red needs a colour."}},
        {"a gold keypad",
         [](DepthContent& d, GameContent&) {
             // Gold is refused as the first colour of a keypad. The next row has the same gold in
             // second place, where it is allowed.
             addCosmetic(d, "keypad-gold", CosmeticSlot::keypad).palette = {{"#FFD700", "#000000", "#FFFFFF"}};
         },
         {"Cosmetic keypad-gold is the Check key's gold."}},
        {"gold second on a keypad, and gold on a cabinet wall",
         [](DepthContent& d, GameContent&) {
             // Both cosmetics must pass, which limits the gold rule in two ways: it does not apply
             // to the keypad's second colour, nor to a cabinet's second and third. The cabinet
             // also gets a style so that no other rule reports it.
             addCosmetic(d, "keypad-dark", CosmeticSlot::keypad).palette = {{"#000000", "#FFD700", "#FFFFFF"}};
             auto& cabinet = addCosmetic(d, "cabinet-gold", CosmeticSlot::cabinet);
             cabinet.palette = {{"#202020", "#FFD700", "#FFD700"}};
             cabinet.style = "gold";
         },
         {}},
        {"a badge of two greys",
         [](DepthContent& d, GameContent&) { cosmetic(d, "badge-star").palette = {{"#777777", "#888888"}}; },
         {"Cosmetic badge-star is hard to read: symbol on pin."}},
        {"a pale meter track",
         [](DepthContent& d, GameContent&) { (*cosmetic(d, "meter-rainbow").palette)[1] = "#FFFFFF"; },
         {"Cosmetic meter-rainbow is hard to read: fill on track.", "Cosmetic meter-rainbow is hard to read: fill on track.",
          "Cosmetic meter-rainbow is hard to read: fill on track.", "Cosmetic meter-rainbow is hard to read: fill on track.",
          "Cosmetic meter-rainbow is hard to read: fill on track."}},
        {"a violet palette is named once",
         [](DepthContent& d, GameContent&) { cosmetic(d, "frame-ring").palette = {{"#8000FF", "#0000FF"}}; },
         {"Cosmetic frame-ring is Zarov Edur's violet."}},
        {"a frame of five colours with a symbol",
         [](DepthContent& d, GameContent&) {
             // Five colours are more than a frame may have. As with the unreadable paint, a wrong
             // palette is the only thing reported and the symbol draws no message.
             auto& frame = cosmetic(d, "frame-ring");
             frame.palette = {{"#111111", "#222222", "#333333", "#444444", "#555555"}};
             frame.symbol = "star";
         },
         {"Cosmetic frame-ring needs its palette."}},
        {"a frame with one malformed entry",
         [](DepthContent& d, GameContent&) { cosmetic(d, "frame-ring").palette = {{"#111111", "#22222"}}; },
         {"Cosmetic frame-ring needs its palette."}},
        {"decals: a long symbol, a symbol with a style",
         [](DepthContent& d, GameContent&) {
             // A symbol of 61 characters is treated like a missing one. The second decal gets a
             // valid symbol so that only its style is left to report.
             cosmetic(d, "sticker.wins-5").symbol = std::string(61, 's');
             auto& second = addCosmetic(d, "decal-flag", CosmeticSlot::decal);
             second.symbol = "flag";
             second.style = "aero";
         },
         {"Cosmetic sticker.wins-5 needs a symbol.", "Cosmetic decal-flag cannot have a style."}},
        {"rims for both editions", [](DepthContent& d, GameContent&) {
             // Naming both editions is a valid list in itself, so only the rule for rims objects:
             // they belong to the street edition alone.
             cosmetic(d, "rims-spoke").themes = {{RacerTheme::street, RacerTheme::space}}; },
         {"Cosmetic rims-spoke is for Kerb Dash only."}},
        {"rims for the street edition twice", [](DepthContent& d, GameContent&) {
             // A repeated theme breaks the list rule, and the list is no longer exactly the street
             // edition, so the rims rule reports it too.
             cosmetic(d, "rims-spoke").themes = {{RacerTheme::street, RacerTheme::street}}; },
         {"Cosmetic rims-spoke has invalid themes.", "Cosmetic rims-spoke is for Kerb Dash only."}},
        {"a paint for no edition", [](DepthContent& d, GameContent&) { cosmetic(d, "paint-red").themes = std::vector<RacerTheme>{}; },
         {"Cosmetic paint-red has invalid themes."}},
        {"avatars", [](DepthContent& d, GameContent&) {
             // A helmet may bind an avatar, but it must be one of the animals. The horn gets its
             // style first, which leaves the forbidden avatar as its only problem.
             cosmetic(d, "helmet-comet").avatar = "avatar-9";
             auto& horn = addCosmetic(d, "horn-beep", CosmeticSlot::horn);
             horn.style = "beep";
             horn.avatar = "avatar-1";
         },
         {"Cosmetic helmet-comet needs an animal avatar.", "Cosmetic horn-beep cannot bind an avatar."}},
        {"a body kit bound to an avatar and a paint bound to a body",
         [](DepthContent& d, GameContent&) {
             // The kit is changed first but reported last, because the paint comes earlier in the
             // catalogue. The avatar on the kit causes two messages: one from the rule for body
             // kits and one from the rule on which slots may bind an avatar.
             cosmetic(d, "kit-aero-speed").avatar = "avatar-2";
             cosmetic(d, "paint-red").body = "speed";
         },
         {"Cosmetic paint-red cannot bind a body.", "Cosmetic kit-aero-speed needs a body and body kit style.",
          "Cosmetic kit-aero-speed cannot bind an avatar."}},
        {"colour, palette, style and symbol where they do not belong",
         [](DepthContent& d, GameContent&) {
             // Being set is enough to break these rules, whatever the content: an empty palette
             // and an empty symbol are reported just like real ones. To leave a field out it has
             // to be unset. The helmet's style fails for another reason, as "Comet" with a capital
             // is not a known style.
             cosmetic(d, "frame-ring").colour = "anything";
             cosmetic(d, "paint-red").palette = std::vector<std::string>{};
             cosmetic(d, "number-plain").style = "ring";
             cosmetic(d, "meter-rainbow").symbol = "";
             cosmetic(d, "helmet-comet").style = "Comet";
         },
         {"Cosmetic paint-red cannot have a palette.", "Cosmetic number-plain cannot have a symbol or style.",
          "Cosmetic frame-ring cannot have a colour.", "Cosmetic helmet-comet needs an appearance style.",
          "Cosmetic meter-rainbow cannot have a symbol."}},
        {"finish and trail styles",
         [](DepthContent& d, GameContent&) {
             // The finish has a style that isn't known, and the trail style has a symbol but no
             // style at all. Each gets only the message about its missing valid style.
             addCosmetic(d, "finish-x", CosmeticSlot::finish).style = "sparkles";
             addCosmetic(d, "trail-style-x", CosmeticSlot::trailStyle).symbol = "s";
         },
         {"Cosmetic finish-x needs a finish.", "Cosmetic trail-style-x needs a trail style."}},
        {"two racing numbers and two name plates",
         [](DepthContent& d, GameContent&) {
             // One number is enough to break the rule because the fixture already has one, while
             // two name plates are added here. The message appears once per slot, not once per
             // extra cosmetic.
             addCosmetic(d, "number-bold", CosmeticSlot::number);
             addCosmetic(d, "plate-a", CosmeticSlot::plate);
             addCosmetic(d, "plate-b", CosmeticSlot::plate);
         },
         {"There is one racing number.", "There is one name plate."}},
        {"prices and a long ID",
         [](DepthContent& d, GameContent&) {
             // A price of 0 is invalid, which is different from no price: that marks a cosmetic
             // only a sticker can give. The 81-character ID is over the limit and gets its own
             // message.
             cosmetic(d, "paint-red").pricePoints = 0;
             addCosmetic(d, std::string(81, 'c'), CosmeticSlot::number);
             // The erased cosmetic's name stays behind in both themes without any message. Item
             // names are stricter: an extra one is reported.
             d.cosmetics.erase(d.cosmetics.begin() + 1);  // keep one racing number
         },
         {"Cosmetic paint-red has an invalid price.", "Cosmetic " + std::string(81, 'c') + " has too long an ID."}},
        {"Shine whose whole way costs too much",
         [](DepthContent& d, GameContent&) { d.shine = ShineRules{std::int64_t{1} << 58, 2, {{1, ShineLook::gloss}}}; },
         {"Invalid Shine rules."}},
        {"Shine tiers from level 0", [](DepthContent& d, GameContent&) { d.shine->tiers[0].fromLevel = 0; },
         {"Invalid Shine rules."}},
        {"a Shine look twice", [](DepthContent& d, GameContent&) { d.shine->tiers[2].look = ShineLook::gloss; },
         {"Invalid Shine rules."}},
        {"no Shine rules", [](DepthContent& d, GameContent&) { d.shine.reset(); }, {"A cosmetics catalog needs Shine rules."}},
        {"no Shine rules and no cosmetics",
         [](DepthContent& d, GameContent&) {
             // Shine rules are required only while there are cosmetics. The sticker's rewards have
             // to go as well, since they would otherwise point to a cosmetic that was just
             // removed.
             d.shine.reset();
             d.cosmetics.clear();
             d.stickers[0].rewards.reset();
         },
         {}},
    });
}

TEST(DepthValidation, StickersAndThemes) {
    // Entry 0 of the stickers is "wins", a ladder with several rungs, and entry 1 is "first-race"
    // with a single rung. Theme 0 is space and theme 1 is street. Many rows depend on these
    // positions, so reordering the fixture would change what they test.
    runTable({
        {"a sticker named like a reward",
         [](DepthContent& d, GameContent&) { d.stickers[1].id = "sticker.first"; },
         {"Sticker sticker.first has an invalid ID."}},
        {"a sticker ID that breaks the identifier rule is reported twice",
         [](DepthContent& d, GameContent&) { d.stickers[1].id = "first race"; },
         {"Invalid sticker ID.", "Sticker first race has an invalid ID."}},
        {"rungs that do not rise", [](DepthContent& d, GameContent&) { d.stickers[1].rungs = {10, 10, 20}; },
         {"Sticker first-race needs rising rungs."}},
        {"a rung of 0", [](DepthContent& d, GameContent&) { d.stickers[1].rungs = {0, 5}; },
         {"Sticker first-race needs rising rungs."}},
        {"no rungs", [](DepthContent& d, GameContent&) { d.stickers[1].rungs = {}; }, {"Sticker first-race needs rising rungs."}},
        {"continuations",
         [](DepthContent& d, GameContent&) {
             // A continuation uses one of its two values. The first value may not be 1, and both
             // together are refused; the next row shows that the second value alone passes.
             d.stickers[0].then = StickerContinuation{1, std::nullopt};
             d.stickers[1].then = StickerContinuation{3, 5};
         },
         {"Sticker wins has an invalid continuation.", "Sticker first-race has an invalid continuation."}},
        {"a continuation by steps", [](DepthContent& d, GameContent&) { d.stickers[1].then = StickerContinuation{std::nullopt, 5}; }, {}},
        {"titles with a sign pass", [](DepthContent& d, GameContent&) { d.stickers[0].titles = TextMap{{"+10", "Ten"}, {"1", "One"}}; }, {}},
        {"titles that name no rung",
         [](DepthContent& d, GameContent&) {
             // Title keys are read as whole numbers and matched with the rungs. "+10" therefore
             // passes as rung 10, but "5.0" and an empty key match none, even though the ladder
             // has a rung 5.
             d.stickers[0].titles = TextMap{{"5.0", "Five"}};
             d.stickers[1].titles = TextMap{{"", "None"}};
         },
         {"Sticker wins titles a rung it doesn't have.", "Sticker first-race titles a rung it doesn't have."}},
        {"a blank name; a single-space symbol passes",
         [](DepthContent& d, GameContent&) {
             // Blanks are treated differently by field: a name of spaces counts as missing, while
             // a space is accepted as a symbol.
             d.stickers[0].symbol = " ";
             d.stickers[1].name = "   ";
         },
         {"Sticker first-race needs its name, words, and symbol."}},
        {"colours", [](DepthContent& d, GameContent&) {
             // A readable but violet colour and an unreadable one lead to different messages, and
             // the check on one sticker doesn't prevent the check on the next.
             d.stickers[0].colour = "#8000FF";
             d.stickers[1].colour = "red";
         },
         {"Sticker wins is Zarov Edur's violet.", "Sticker first-race needs a colour."}},
        {"a reward for a rung the sticker does not have",
         [](DepthContent& d, GameContent&) { d.stickers[0].rewards = std::vector<std::int64_t>{7}; },
         {"Sticker wins rewards a rung it doesn't have.", "Cosmetic sticker.wins-5 has no price and no sticker."}},
        {"a single-rung sticker rewarding a priced cosmetic",
         [](DepthContent& d, GameContent&) {
             // A single-rung sticker's reward is named after the bare sticker ID, without the rung
             // that "sticker.wins-5" has. The added cosmetic has a price of 100, so both sides are
             // reported: the sticker for rewarding something on sale, and the cosmetic for using a
             // reward's name.
             d.stickers[1].rewards = std::vector<std::int64_t>{1};
             addCosmetic(d, "sticker.first-race", CosmeticSlot::decal).symbol = "flag";
         },
         {"Sticker first-race must reward a sticker-only cosmetic.", "Cosmetic sticker.first-race is named like a sticker reward."}},
        {"a reward whose cosmetic is missing",
         [](DepthContent& d, GameContent&) { d.stickers[0].rewards = std::vector<std::int64_t>{5, 10}; },
         {"Sticker wins must reward a sticker-only cosmetic."}},
        {"an unpriced cosmetic no sticker rewards",
         [](DepthContent& d, GameContent&) { d.stickers[0].rewards.reset(); },
         {"Cosmetic sticker.wins-5 has no price and no sticker."}},
        {"a sticker whose ID reads as a rung of another",
         [](DepthContent& d, GameContent&) { d.stickers[1].id = "wins-5"; },
         {"Sticker wins-5 could be taken for a rung of sticker wins."}},
        {"leading zeros read as a rung too; zero and words do not",
         [](DepthContent& d, GameContent&) {
             // The part after "wins-" is read as a number: "007" is 7 and clashes, while "0" and
             // "5x" can't be rungs. Such an ID would be ambiguous when an earned ID is read back,
             // since "wins-7" is also how the ladder stores a rung. The entries are copied, so
             // adding to the vector doesn't affect them.
             d.stickers[1].id = "wins-007";
             auto zero = d.stickers[1];
             zero.id = "wins-0";
             auto word = d.stickers[1];
             word.id = "wins-5x";
             d.stickers.push_back(zero);
             d.stickers.push_back(word);
         },
         {"Sticker wins-007 could be taken for a rung of sticker wins."}},
        {"single-rung stickers named like rungs of the wins ladder, whether on it or not",
         [](DepthContent& d, GameContent&) {
             d.stickers[1].id = "wins-20";  // the continuation's next rung after 10
             // Neither the ladder's actual rungs nor its continuation matter here: 7 clashes as
             // well as 1. Any ID that could be read as a rung of the ladder is refused.
             for (const char* id : {"wins-7", "wins-1"}) {
                 auto single = d.stickers[1];
                 single.id = id;
                 d.stickers.push_back(single);
             }
         },
         {"Sticker wins-20 could be taken for a rung of sticker wins.",
          "Sticker wins-7 could be taken for a rung of sticker wins.",
          "Sticker wins-1 could be taken for a rung of sticker wins."}},
        {"pairs that cannot share a stored ID pass",
         [](DepthContent& d, GameContent&) {
             // A ladder named like a rung of another ladder: its own IDs are wins-10-1, ….
             auto ladder = d.stickers[0];
             ladder.id = "wins-10";
             // The copied rewards would ask for a cosmetic named after the new ladder, which
             // doesn't exist, and that message would hide what the row is about.
             ladder.rewards.reset();
             d.stickers.push_back(ladder);
             // A single-rung sticker named after another single-rung one, and a ladder
             // named after one: first-race reads back nothing but "first-race".
             auto single = d.stickers[1];
             single.id = "first-race-2";
             d.stickers.push_back(single);
             auto steps = d.stickers[0];
             // The number at the end is harmless here because "first-race" has a single rung and
             // its stored ID carries no number. The rewards are removed for the same reason as
             // above.
             steps.id = "first-race-5";
             steps.rewards.reset();
             d.stickers.push_back(steps);
         },
         {}},
        {"two street presentations",
         [](DepthContent& d, GameContent&) { d.themes[0].theme = RacerTheme::street; },
         {"Both theme presentations are required."}},
        {"one presentation only", [](DepthContent& d, GameContent&) { d.themes.pop_back(); },
         {"Both theme presentations are required."}},
        {"a missing garage name and a renamed vehicle of today",
         [](DepthContent& d, GameContent&) {
             // The two changes reach different rules: the first leaves a garage vehicle without a
             // name, the second keeps a name but differs from the "Speed" that the game content
             // uses.
             d.themes[1].vehicleNames.erase("legend-rugged");
             d.themes[1].vehicleNames["speed"] = "Zoom";
         },
         {"Theme street lacks garage vehicle names.", "Theme street renames today's vehicles."}},
        {"today's vehicle name missing",
         [](DepthContent& d, GameContent&) {
             // A missing name breaks both rules, since it is also no longer equal to today's name.
             // In the other theme a name of 129 characters is too long and counts as missing.
             d.themes[1].vehicleNames.erase("balanced");
             d.themes[0].vehicleNames["balanced"] = std::string(129, 'n');
         },
         {"Theme space lacks garage vehicle names.", "Theme street lacks garage vehicle names.",
          "Theme street renames today's vehicles."}},
        {"an extra item name", [](DepthContent& d, GameContent&) { d.themes[0].itemNames["rocket"] = "Rocket"; },
         {"Theme space lacks item names."}},
        {"a blank item name", [](DepthContent& d, GameContent&) { d.themes[0].itemNames["grip"] = "\t"; },
         {"Theme space lacks item names."}},
        {"cosmetic and slot names",
         [](DepthContent& d, GameContent&) {
             // A missing entry and a missing slot table are reported with the same message, one
             // for each theme.
             d.themes[0].cosmeticNames->erase("badge-star");
             d.themes[1].slotNames.reset();
         },
         {"Theme space lacks cosmetic names.", "Theme street lacks cosmetic names."}},
        {"no names needed without cosmetics",
         [](DepthContent& d, GameContent&) {
             d.cosmetics.clear();
             d.stickers[0].rewards.reset();
             // The comma joins both resets into the one statement that forms the loop's body, so
             // the two name tables are removed from each theme.
             for (auto& theme : d.themes) theme.cosmeticNames.reset(), theme.slotNames.reset();
         },
         {}},
        {"cups and looks",
         [](DepthContent& d, GameContent&) {
             // The cup names are left alone, so the looks alone trigger the message that both
             // rules share. The themes are checked separately and each is reported.
             d.themes[0].looks = {"city"};
             d.themes[1].looks = {"city", "old town"};
         },
         {"Theme space lacks cup names or season looks.", "Theme street lacks cup names or season looks."}},
        {"no top cup names", [](DepthContent& d, GameContent&) { d.themes[1].topCupNames.clear(); },
         {"Theme street lacks cup names or season looks."}},
    });
}
