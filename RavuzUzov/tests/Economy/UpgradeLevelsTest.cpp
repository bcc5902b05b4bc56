/*
 * Checks the four upgrade levels of a vehicle as a plain value: range rule, access by
 * characteristic, configuration ID and JSON form. Building or decoding levels accepts out-of-range
 * numbers, and validate is the step that refuses them. The raw characteristic texts and the
 * identifier character check are covered here too.
 */
#include "RavuzUzov/Economy/UpgradeLevels.h"

#include <gtest/gtest.h>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RavuzUzov/Base/IdentifierCharacters.h"

namespace RavuzUzov {
namespace {

TEST(UpgradeLevels, LevelRule) {
    const GameRuleError expected = GameRuleError::invalid("Upgrade levels must be 0 through 5.");
    EXPECT_NO_THROW((UpgradeLevels{5, 0, 0, 0}.validate()));
    EXPECT_NO_THROW((UpgradeLevels{0, 5, 5, 5}.validate()));
    // Puts a bad level in each of the four fields in turn, just above 5, just below 0 or at the
    // far negative end, so a rule that skips one field is caught.
    for (const UpgradeLevels bad : {UpgradeLevels{6, 0, 0, 0}, UpgradeLevels{0, -1, 0, 0}, UpgradeLevels{0, 0, 0, 6},
                                    UpgradeLevels{0, 0, INT64_MIN, 0}}) {
        try {
            bad.validate();
            ADD_FAILURE() << bad.configurationID();
        } catch (const GameRuleError& error) {
            EXPECT_EQ(error, expected);
        }
    }
}

TEST(UpgradeLevels, ReadsAndWritesEachCharacteristic) {
    UpgradeLevels levels;
    std::int64_t value = 1;
    // Writing 1, 2, 3, 4 gives each field a different value, so swapped fields show up, and it
    // fixes the order of the characteristic list as well.
    for (const auto characteristic : allVehicleCharacteristics) levels.setLevel(value++, characteristic);
    EXPECT_EQ(levels, (UpgradeLevels{1, 2, 3, 4}));
    EXPECT_EQ(levels.configurationID(), "s1-a2-h3-r4");
    EXPECT_EQ(levels.level(VehicleCharacteristic::handling), 3);
    EXPECT_EQ(levels.highest(), 4);
    EXPECT_EQ((UpgradeLevels{}.configurationID()), "s0-a0-h0-r0");
    EXPECT_EQ((UpgradeLevels{2, 0, 0, 5}.configurationID()), "s2-a0-h0-r5");
    EXPECT_EQ((UpgradeLevels{-1, 0, 0, 0}.configurationID()), "s-1-a0-h0-r0");
    // With negative levels alone the answer is still one of them: a maximum that started from 0
    // would give 0 here, not -1.
    EXPECT_EQ((UpgradeLevels{-1, -3, -2, -9}.highest()), -1);
}

TEST(UpgradeLevels, CodedForm) {
    const UpgradeLevels levels{1, 0, 3, 5};
    const auto text = Json::encodeText(levels);
    // Keys are written in alphabetical order, not in field order.
    EXPECT_EQ(text, R"({"acceleration":0,"handling":3,"ruggedness":5,"speed":1})");
    EXPECT_EQ(Json::decodeText<UpgradeLevels>(text), levels);
    // Decoding does not validate; a missing key or a real is refused.
    EXPECT_EQ(Json::decodeText<UpgradeLevels>(R"({"speed":9,"acceleration":-2,"handling":0,"ruggedness":0})"),
              (UpgradeLevels{9, -2, 0, 0}));
    EXPECT_THROW(Json::decodeText<UpgradeLevels>(R"({"speed":1,"acceleration":0,"handling":0})"), Json::DecodeError);
    EXPECT_THROW(Json::decodeText<UpgradeLevels>(R"({"speed":1.5,"acceleration":0,"handling":0,"ruggedness":0})"),
                 Json::DecodeError);
}

TEST(VehicleCharacteristic, TextsMatchExactly) {
    EXPECT_EQ(Json::rawValue(VehicleCharacteristic::ruggedness), "ruggedness");
    EXPECT_EQ(Json::enumFromRaw<VehicleCharacteristic>("acceleration"), VehicleCharacteristic::acceleration);
    EXPECT_EQ(Json::enumFromRaw<VehicleCharacteristic>("Speed"), std::nullopt);
    EXPECT_THROW(Json::decodeText<std::vector<VehicleCharacteristic>>(R"(["speed","grip"])"), Json::DecodeError);
}

TEST(IdentifierCharacters, NonIdentifierCharacter) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"", false},
        {"pro-speed", false},
        {"Az09._-", false},
        {"pro speed", true},
        {"caf\xC3\xA9", true},          // é
        {"\xF0\x9F\x9A\x97", true},     // an emoji
        {"ab/c", true},
    };
    for (const auto& c : cases) EXPECT_EQ(containsNonIdentifierCharacter(c.text), c.expected) << c.text;
    // The explicit length 3 keeps the zero byte inside the view. Built from the bare literal it
    // would end after "a" and hold nothing to refuse.
    EXPECT_TRUE(containsNonIdentifierCharacter(std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace RavuzUzov
