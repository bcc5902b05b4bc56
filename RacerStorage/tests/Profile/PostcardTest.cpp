// Postcards: how one is made from a settled race, its compact coding, its validation and
// the replay and look the album screens use.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"

namespace RacerStorage {
namespace {

using namespace ProfileTests;

// The defaults make the player win by half a second, a margin of 50 hundredths. The start time
// carries a fraction, so code that wrongly takes whole seconds from the race would show up.
SavedRace settledRace(double playerTime = 30.0, double rivalTime = 30.5) {
    auto race = savedRace(uuid(0x71), 77, Timestamp{800000300.7});
    race.summary.playerFinishTime = playerTime;
    race.summary.rivalFinishTime = rivalTime;
    // The outcome is decided again only for finite, non-negative times. With NaN, infinite or
    // negative times the fixture's own outcome stays, so the refusal under test comes from the
    // postcard and not from this helper.
    if (std::isfinite(playerTime) && std::isfinite(rivalTime) && playerTime >= 0 && rivalTime >= 0) {
        race.summary.outcome = RavuzUzov::decideRaceOutcome(playerTime, rivalTime);
    }
    return race;
}

// Builds a card with no equipped look, number or shine. The fraction in 1000.7 is dropped by the
// constructor, which keeps the whole second 1000.
Postcard postcardOf(const SavedRace& race) {
    return Postcard(race, Timestamp{1000.7}, std::nullopt, std::nullopt, std::nullopt);
}

// Passes only when the body throws a StorageError equal to the expected one, message included. A
// body that returns normally is recorded as a failure, and another exception type escapes and
// fails the test.
void expectInvalidPostcard(const std::function<void()>& body, const std::string& label) {
    try {
        body();
        ADD_FAILURE() << label;
    } catch (const StorageError& error) {
        EXPECT_EQ(error, StorageError::invalid("Invalid postcard.")) << label;
    }
}

TEST(Postcard, MarginIsHundredthsRoundedHalfAwayFromZero) {
    // The margin is rival minus player, positive when the player is ahead. For example 30.125 -
    // 30.0 is 12.5 hundredths and becomes 13, while 30.0 - 30.004 is -0.4 and becomes 0. The last
    // row is exactly 10000 seconds, the largest margin accepted.
    const struct {
        double player;
        double rival;
        std::int64_t margin;
    } cases[] = {
        {30.004, 30.0, 0},
        {30.0, 30.125, 13},
        {30.25, 30.0, -25},
        {30.0, 30.0, 0},
        {20.0, 10020.0, 1'000'000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(postcardOf(settledRace(c.player, c.rival)).marginHundredths, c.margin) << c.player << " " << c.rival;
    }
}

TEST(Postcard, UnrepresentableMarginsAndTimesAreRefusedWithoutConverting) {
    // Converting these to an integer would be undefined; they are refused first.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The last pair is 10000.01 seconds apart, or 1,000,001 hundredths, one past the limit that
    // the margin test accepts.
    const std::pair<double, double> times[] = {{nan, 30.0}, {30.0, 1e300}, {-inf, 30.0}, {20.0, 10020.01}};
    for (const auto& [player, rival] : times) {
        // The init-captures copy the two values because C++17 does not let a lambda capture
        // structured bindings directly.
        expectInvalidPostcard([&, player = player, rival = rival] { postcardOf(settledRace(player, rival)); },
                              std::to_string(rival));
    }
    // The race itself is valid here, so the refusal can only come from the time the card was
    // taken.
    expectInvalidPostcard([&] { Postcard(settledRace(), Timestamp{1e300}, std::nullopt, std::nullopt, std::nullopt); },
                          "time 1e300");
    expectInvalidPostcard([&] { Postcard(settledRace(), Timestamp{nan}, std::nullopt, std::nullopt, std::nullopt); },
                          "time NaN");
}

TEST(Postcard, TakesTheRaceTheWholeSecondAndTheVehicleLook) {
    auto race = settledRace();
    race.attempt.player.modifiers = RavuzUzov::RaceModifiers{};  // all zero
    // One non-zero modifier is enough for the set to be kept, whereas the player's all-zero set is
    // stored as absent.
    race.attempt.rival.modifiers = RavuzUzov::RaceModifiers{0.01, 0, 0, 0, 0};
    race.attempt.player.level = 3;
    race.winsAtStart = 5;
    // The map iterates paint before rims, yet the card lists rims first, so the order of lookIDs
    // does not come from the map's keys.
    const std::map<std::string, std::string> equipped = {{"paint", "paint-red"}, {"rims", "rims-star"}};
    // The number 12 is passed although no number cosmetic is equipped, and the card must drop it.
    const Postcard card(race, Timestamp{1000.7}, equipped, 12, 0);
    EXPECT_EQ(card.id, race.id);
    EXPECT_EQ(card.takenAt, Timestamp{1000});
    EXPECT_EQ(card.courseID, "harbour");
    EXPECT_EQ(card.seed, 77u);
    EXPECT_EQ(card.winsAtStart, 5);
    EXPECT_FALSE(card.player.modifiers);
    EXPECT_EQ(card.player.level, 3);
    EXPECT_TRUE(card.rival.modifiers);
    EXPECT_EQ(card.lookIDs, (std::vector<std::string>{"rims-star", "paint-red"}));
    EXPECT_FALSE(card.number);  // no number cosmetic
    EXPECT_FALSE(card.shine);   // Shine 0 is none

    const Postcard numbered(race, Timestamp{1}, std::map<std::string, std::string>{{"number", "n-1"}}, 12, 3);
    EXPECT_EQ(numbered.number, 12);
    EXPECT_EQ(numbered.shine, 3);
    // An empty map gives no look list at all, not an empty list. The number 4 is passed as well
    // but matters only with a number cosmetic.
    EXPECT_FALSE(Postcard(race, Timestamp{1}, std::map<std::string, std::string>{}, 4, 1).lookIDs);
}

TEST(Postcard, CodesWithShortKeysAndReadsBackEqual) {
    auto race = settledRace(30.0, 29.0);
    // Validation refuses a raised level under rules 1, so the race uses rules 2 before the rival
    // gets level 4.
    race.attempt.rulesVersion = 2;
    race.attempt.rival.modifiers = RavuzUzov::RaceModifiers{0.01, 0.1, 0.2, 0.01, 0.001};
    race.attempt.rival.level = 4;
    // The largest unsigned seed does not fit a signed 64-bit integer, so coding it as signed or as
    // a double would lose it.
    race.attempt.seed = UINT64_MAX;
    const Postcard card(race, Timestamp{1000.7}, std::map<std::string, std::string>{{"number", "n-1"}}, 7, 2);
    const auto coded = Json::encode(card);
    EXPECT_EQ(coded.at("at"), 1000);
    // Equality with 1000 could also hold for a floating-point 1000.0, so the integer type is
    // checked separately.
    EXPECT_TRUE(coded.at("at").is_number_integer());
    EXPECT_EQ(coded.at("o"), "l");
    EXPECT_EQ(coded.at("s"), UINT64_MAX);
    // Statistics and modifiers are coded as bare arrays of four and five numbers, so position
    // alone tells the values apart. Absent modifiers leave out their key.
    EXPECT_EQ(coded.at("p").at("s").size(), 4u);
    EXPECT_FALSE(coded.at("p").contains("m"));
    EXPECT_EQ(coded.at("z").at("m").size(), 5u);
    // The round trip goes through text, which also proves that the seed survives printing and
    // parsing.
    EXPECT_EQ(StorageCodec::decode<Postcard>(Json::dump(coded)), card);

    auto win = Json::encode(postcardOf(settledRace(30.0, 31.0)));
    // The outcome letter is seen from the player's side: w for a win, l for a loss and t for a
    // tie.
    EXPECT_EQ(win.at("o"), "w");
    EXPECT_EQ(Json::encode(postcardOf(settledRace(30.0, 30.0))).at("o"), "t");
}

TEST(Postcard, BadCodedFormsFailAsInvalidPostcards) {
    const auto coded = Json::encode(postcardOf(settledRace()));
    const std::vector<std::pair<const char*, std::function<void(Json::Value&)>>> cases = {
        {"outcome x", [](Json::Value& v) { v["o"] = "x"; }},
        {"three statistics", [](Json::Value& v) { v["p"]["s"] = Json::Value::array({1, 2, 3}); }},
        {"text statistic", [](Json::Value& v) { v["p"]["s"] = Json::Value::array({1, 2, 3, "4"}); }},
        {"four modifiers", [](Json::Value& v) { v["z"]["m"] = Json::Value::array({0, 0, 0, 0}); }},
    };
    for (const auto& [label, mutate] : cases) {
        // Each case starts from a fresh copy, so exactly one thing is wrong with it.
        auto bad = coded;
        mutate(bad);
        expectInvalidPostcard([&] { Json::Reader(bad).as<Postcard>(); }, label);
    }
    // A missing key is reported by the reader as a DecodeError, unlike a value that is present but
    // bad, which becomes an invalid postcard.
    auto missing = coded;
    missing.erase("cv");
    EXPECT_THROW(Json::Reader(missing).as<Postcard>(), Json::DecodeError);
}

TEST(Postcard, ValidationRefusesEachBrokenField) {
    const auto good = postcardOf(settledRace());
    // The unchanged card must pass first, otherwise the cases below could fail for a reason other
    // than their own mutation.
    EXPECT_NO_THROW(good.validate());
    // Several values sit just past a limit, such as a margin of 1,000,001. Shine 0 is refused here
    // although the constructor accepts it as an argument, because the constructor turns it into an
    // absent value.
    const std::vector<std::pair<const char*, std::function<void(Postcard&)>>> cases = {
        {"event id", [](Postcard& p) { p.eventID = "bad id"; }},
        {"long course id", [](Postcard& p) { p.courseID = std::string(81, 'c'); }},
        {"course version", [](Postcard& p) { p.courseVersion = 0; }},
        {"rules version 3", [](Postcard& p) { p.rulesVersion = 3; }},
        {"wins at start", [](Postcard& p) { p.winsAtStart = -1; }},
        {"margin", [](Postcard& p) { p.marginHundredths = 1'000'001; }},
        {"shine", [](Postcard& p) { p.shine = 0; }},
        {"33 looks", [](Postcard& p) { p.lookIDs = std::vector<std::string>(33, "paint-red"); }},
        {"number 100", [](Postcard& p) { p.number = 100; }},
        {"number -1", [](Postcard& p) { p.number = -1; }},
        {"statistic", [](Postcard& p) { p.player.statistics.speed = 101; }},
        {"level under rules 1", [](Postcard& p) { p.rival.level = 2; }},
    };
    for (const auto& [label, mutate] : cases) {
        auto card = good;
        mutate(card);
        expectInvalidPostcard([&] { card.validate(); }, label);
    }
}

// Holds the course that settledRace runs on, two cosmetics competing for the paint slot, a frame
// that look() leaves out, and a camera whose id does not reveal its kind.
RavuzUzov::GameContent catalogue() {
    RavuzUzov::GameContent content;
    RavuzUzov::CourseDefinition course;
    course.course = attempt(uuid(0x71), 1).course;
    content.courses.push_back(course);
    RavuzUzov::DepthContent depth;
    const std::pair<const char*, RavuzUzov::CosmeticSlot> cosmetics[] = {
        {"paint-red", RavuzUzov::CosmeticSlot::paint},
        {"paint-blue", RavuzUzov::CosmeticSlot::paint},
        {"number-classic", RavuzUzov::CosmeticSlot::number},
        {"frame-gold", RavuzUzov::CosmeticSlot::frame}};
    for (const auto& [cosmeticID, slot] : cosmetics) {
        RavuzUzov::CosmeticDefinition definition;
        definition.id = cosmeticID;
        definition.slot = slot;
        depth.cosmetics.push_back(definition);
    }
    RavuzUzov::RaceItem camera;
    camera.id = "snapshot";
    camera.kind = RavuzUzov::RaceItemKind::camera;
    depth.items = {camera};
    // The assignment copies depth, so cosmetics and items have to be filled in before it.
    content.depth = depth;
    return content;
}

TEST(Postcard, ReplaysTheRaceWhileItsCourseIsInTheBuild) {
    const auto race = settledRace();
    const auto card = postcardOf(race);
    auto content = catalogue();
    const auto replay = card.raceSetup(content);
    EXPECT_EQ(replay.id, race.id.text());
    EXPECT_EQ(replay, race.attempt);  // same attempt as the race itself

    // The course id still matches, so this shows that the version must match too.
    content.courses[0].course.version = 2;
    try {
        card.raceSetup(content);
        ADD_FAILURE();
    } catch (const StorageError& error) {
        EXPECT_EQ(error, StorageError::invalid("This postcard's course is not in this build."));
    }
}

TEST(Postcard, LookKeepsTheFirstCatalogueVehicleCosmeticPerSlot) {
    auto card = postcardOf(settledRace());
    // Read in order: paint-red takes the paint slot, unknown is not in the catalogue, frame-gold
    // is not a vehicle cosmetic, paint-blue finds its slot taken, and number-classic takes the
    // number slot.
    card.lookIDs = std::vector<std::string>{"paint-red", "unknown", "frame-gold", "paint-blue", "number-classic"};
    const auto look = card.look(catalogue());
    EXPECT_EQ(look.equipped, (std::map<std::string, std::string>{{"paint", "paint-red"}, {"number", "number-classic"}}));
    EXPECT_EQ(look.number, 0);  // number cosmetic without a stored number
    card.number = 8;
    EXPECT_EQ(card.look(catalogue()).number, 8);
    EXPECT_EQ(card.look(RavuzUzov::GameContent{}), CosmeticLook{});  // no depth content
}

TEST(Postcard, CameraRacesAreKnownWithOrWithoutACatalogue) {
    auto race = settledRace();
    const auto content = catalogue();
    EXPECT_FALSE(race.tookCamera(&content));
    // The id race-camera is recognised without a catalogue, while snapshot counts as a camera only
    // when a catalogue gives its kind.
    race.items = std::vector<std::string>{"nitro", "race-camera"};
    EXPECT_TRUE(race.tookCamera(nullptr));
    race.items = std::vector<std::string>{"snapshot"};
    EXPECT_TRUE(race.tookCamera(&content));
    EXPECT_FALSE(race.tookCamera(nullptr));
}

}  // namespace
}  // namespace RacerStorage
