// Stored form of the race input records and the outcome.
#include <gtest/gtest.h>

#include <limits>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Race/RaceOutcome.h"
#include "RavuzUzov/Race/RaceRecords.h"
#include "RaceTestSupport.h"

namespace RavuzUzov {
namespace {

using namespace RaceTests;
using Json::DecodeError;

// Goes through text and not just a Json::Value in memory, so number formatting and parsing are
// tested along with the field mapping.
template <class T>
T roundTrip(const T& value) {
    return Json::decodeText<T>(Json::encodeText(value));
}

// Returns nullopt when decoding succeeds. Other exception types pass through and fail the test, so
// a rule error cannot be mistaken for a decode error. T appears in no parameter and has to be
// named at the call.
template <class T>
std::optional<DecodeError::Kind> decodeFailure(std::string_view text) {
    try {
        (void)Json::decodeText<T>(text);
    } catch (const DecodeError& error) {
        return error.kind;
    }
    return std::nullopt;
}

// The fields stand in the order launch, corner, rough, floor, straight. A zero is left out when
// writing; an absent or null key reads as zero.
TEST(RaceCoding, ModifiersAreSparse) {
    EXPECT_EQ(Json::encodeText(RaceModifiers{}), "{}");
    EXPECT_EQ(Json::encodeText(RaceModifiers{-0.0, 0, -0.0, 0, 0}), "{}");
    EXPECT_EQ(Json::encodeText(RaceModifiers{0, 0.25, 0, 0, 0.001}), R"({"corner":0.25,"straight":0.001})");
    EXPECT_EQ(Json::decodeText<RaceModifiers>("{}"), RaceModifiers{});
    EXPECT_EQ(Json::decodeText<RaceModifiers>(R"({"launch":null,"floor":0.01,"other":"x"})"),
              (RaceModifiers{0, 0, 0, 0.01, 0}));

    // -0 is not written and reads back as +0, which equals it.
    const auto back = roundTrip(RaceModifiers{-0.0, 0, 0, 0, 0});
    // The sign bit is checked directly because -0.0 == 0.0, so the equality below would pass with
    // either sign.
    EXPECT_FALSE(std::signbit(back.launch));
    EXPECT_EQ(back, (RaceModifiers{-0.0, 0, 0, 0, 0}));

    EXPECT_EQ(decodeFailure<RaceModifiers>("[]"), DecodeError::Kind::wrongType);
    EXPECT_EQ(decodeFailure<RaceModifiers>(R"({"rough":"0.1"})"), DecodeError::Kind::wrongType);
    // JSON text cannot carry a NaN modifier.
    EXPECT_THROW((void)Json::encodeText(RaceModifiers{0, 0, 0, std::nan(""), 0}), Json::EncodeError);
}

// Absent modifiers and all-zero modifiers have the same effect in a race but are different
// records, since rules version 1 refuses even neutral ones. Absent leaves the key out (4 keys);
// neutral writes an empty object (5 keys).
TEST(RaceCoding, ParticipantKeepsAbsentAndNeutralModifiersApart) {
    auto bare = participant();
    const auto bareJson = Json::encode(bare);
    EXPECT_EQ(bareJson.size(), 4u);
    EXPECT_FALSE(bareJson.contains("modifiers"));
    EXPECT_FALSE(bareJson.contains("level"));
    EXPECT_EQ(roundTrip(bare), bare);

    const auto neutral = bare.replacingModifiers(RaceModifiers{}, std::nullopt);
    const auto neutralJson = Json::encode(neutral);
    EXPECT_EQ(neutralJson.size(), 5u);
    EXPECT_EQ(neutralJson.at("modifiers"), Json::Value::object());
    const auto neutralBack = roundTrip(neutral);
    EXPECT_TRUE(neutralBack.modifiers.has_value());
    EXPECT_EQ(neutralBack, neutral);
    EXPECT_NE(neutralBack, bare);

    const auto levelled = bare.replacingModifiers(RaceModifiers{0.1, 0, 0, 0, 0}, 12);
    EXPECT_EQ(roundTrip(levelled), levelled);

    // An explicit null in an optional key reads the same as the key being left out.
    auto withNull = bareJson;
    withNull["level"] = nullptr;
    withNull["modifiers"] = nullptr;
    EXPECT_EQ(Json::Reader(withNull).as<RaceParticipant>(), bare);
}

TEST(RaceCoding, AttemptRoundTripsEveryBitAndIgnoresUnknownKeys) {
    auto a = attempt(typicalCourse(), std::numeric_limits<std::uint64_t>::max());
    a.rulesVersion = 2;
    a.course.sections[1].length = 0.1 + 0.2;  // a real with a long shortest form
    a.player = a.player.replacingModifiers(RaceModifiers{0.165, 0.5, 0.125, 0.03, 0.002}, 1'000'000);
    const auto text = Json::encodeText(a);
    // The largest 64-bit seed has to appear digit for digit. Passing it through a double would
    // round it up to 2^64, and a signed 64-bit integer cannot hold it.
    EXPECT_NE(text.find("\"seed\":18446744073709551615"), std::string::npos);
    EXPECT_EQ(roundTrip(a), a);

    auto value = Json::encode(a);
    // Extra keys are added at the top level and inside a nested section, since both levels have to
    // ignore them.
    value["future"] = {{"x", 1}};
    value["course"]["sections"][0]["banked"] = true;
    EXPECT_EQ(Json::Reader(value).as<RaceAttempt>(), a);
}

TEST(RaceCoding, ReadingChecksKindsNotRules) {
    // Out-of-range values read without error; validation rejects them where it runs.
    auto a = attempt(course({}));
    a.player.statistics.speed = -5;
    a.rival.level = 0;
    a.contentVersion = 0;
    EXPECT_EQ(roundTrip(a), a);

    const auto valid = Json::encode(attempt(course({section("a", 10)})));
    struct Case { const char* pointer; Json::Value replacement; DecodeError::Kind kind; };
    // Each row puts one value of the wrong JSON kind at a pointer into an otherwise valid attempt.
    // Nothing is converted: a quoted number, a boolean or a fraction is not taken for an integer.
    // Null, accepted for the optional level and modifiers, is an error for a required key such as
    // vehicleID.
    const Case cases[] = {
        {"/seed", -1, DecodeError::Kind::wrongType},
        {"/seed", 1.5, DecodeError::Kind::wrongType},
        {"/seed", "7", DecodeError::Kind::wrongType},
        {"/rulesVersion", 1.5, DecodeError::Kind::wrongType},
        {"/course/version", true, DecodeError::Kind::wrongType},
        {"/course/sections", Json::Value::object(), DecodeError::Kind::wrongType},
        {"/course/sections/0/length", "10", DecodeError::Kind::wrongType},
        {"/player/statistics", Json::Value::array(), DecodeError::Kind::wrongType},
        {"/rival/vehicleID", nullptr, DecodeError::Kind::wrongType},
        {"/player/level", 2.5, DecodeError::Kind::wrongType},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one replacement from hiding the next.
        auto broken = valid;
        broken[Json::Value::json_pointer(c.pointer)] = c.replacement;
        EXPECT_EQ(decodeFailure<RaceAttempt>(Json::dump(broken)), c.kind) << c.pointer;
    }
    auto missing = valid;
    missing["player"].erase("statistics");
    EXPECT_EQ(decodeFailure<RaceAttempt>(Json::dump(missing)), DecodeError::Kind::missingKey);
}

TEST(RaceCoding, NonFiniteRealIsCorruptedData) {
    // JSON text cannot hold one, but a value built in memory can.
    Json::Value value = Json::encode(VehicleStatistics{1, 2, 3, 4});
    value["handling"] = std::numeric_limits<double>::infinity();
    // Written out instead of using decodeFailure because the error's path is checked too, and that
    // helper returns just the kind.
    try {
        (void)Json::Reader(value).as<VehicleStatistics>();
        FAIL() << "accepted a non-finite rating";
    } catch (const DecodeError& error) {
        EXPECT_EQ(error.kind, DecodeError::Kind::corrupted);
        EXPECT_EQ(error.path, "/handling");
    }
    // 1e400 is beyond the largest double, about 1.8e308, so text can reach the same error through
    // overflow.
    EXPECT_EQ(decodeFailure<VehicleStatistics>(R"({"speed":1e400,"acceleration":1,"handling":1,"ruggedness":1})"),
              DecodeError::Kind::corrupted);
}

TEST(RaceCoding, OutcomeIsItsCaseName) {
    EXPECT_EQ(Json::encodeText(RaceOutcome::tie), "\"tie\"");
    EXPECT_EQ(Json::decodeText<RaceOutcome>("\"rivalWin\""), RaceOutcome::rivalWin);
    // A string with the wrong case is the right kind but an unknown name, hence corrupted; an
    // object is the wrong kind altogether.
    EXPECT_EQ(decodeFailure<RaceOutcome>("\"Tie\""), DecodeError::Kind::corrupted);
    EXPECT_EQ(decodeFailure<RaceOutcome>("{}"), DecodeError::Kind::wrongType);
}

}  // namespace
}  // namespace RavuzUzov
