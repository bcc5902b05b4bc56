/*
 * Checks the JSON codec with a small record that has a reader and a writer of its own. Text goes
 * through parse to a Value, a Reader turns that into typed members, and the encoding side runs
 * back to text through dump. The failure tests start from one valid text, break it in one place
 * and compare the kind and path of the error thrown. The rest pins exact output text, number
 * limits, nesting depth and escaping.
 */
#include "RavuzUzov/Base/Json.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace RavuzUzov::Json {
namespace {

enum class Colour { red, deepBlue };

// The names are the exact texts stored in JSON, matched with case: "DeepBlue" is refused where
// "deepBlue" is read.
constexpr EnumEntry<Colour> kColourNames[] = {{Colour::red, "red"}, {Colour::deepBlue, "deepBlue"}};
// The argument's value is ignored; its type alone picks this table for the codec.
std::span<const EnumEntry<Colour>> rawValues(Colour) { return kColourNames; }

struct Sample {
    std::string name;
    std::int64_t count = 0;
    std::uint64_t seed = 0;
    double weight = 0;
    Colour colour = Colour::red;
    std::optional<std::int64_t> level;
    std::vector<std::string> tags;
    friend bool operator==(const Sample&, const Sample&) = default;
};

// Members are asked for by key, so a key that is not named here, such as "extra", is never looked
// at. Level alone may be missing or null; the other members throw in either case.
void fromJson(const Reader& r, Sample& s) {
    s.name = r.get<std::string>("name");
    s.count = r.get<std::int64_t>("count");
    s.seed = r.get<std::uint64_t>("seed");
    s.weight = r.get<double>("weight");
    s.colour = r.get<Colour>("colour");
    s.level = r.getOptional<std::int64_t>("level");
    s.tags = r.get<std::vector<std::string>>("tags");
}

// The keys must stay the same as those in fromJson, or the round trip fails. An empty level writes
// no key at all rather than null.
Value toJson(const Sample& s) {
    return ObjectWriter()
        .put("name", s.name)
        .put("count", s.count)
        .put("seed", s.seed)
        .put("weight", s.weight)
        .put("colour", s.colour)
        .putOptional("level", s.level)
        .put("tags", s.tags)
        .take();
}

// The seed is 2^64 - 1, which no signed 64-bit integer can hold, so it shows that unsigned values
// are read as such. Other tests cut and replace pieces of this text, so its spelling and spacing
// matter to them.
const char* kValid =
    R"({"name":"a","count":-3,"seed":18446744073709551615,"weight":0.1,"colour":"deepBlue","tags":["x"],"extra":{"ignored":true}})";

TEST(JsonCodec, ReadsRecordIgnoringUnknownKeysAndRoundTrips) {
    const auto s = decodeText<Sample>(kValid);
    EXPECT_EQ(s.name, "a");
    EXPECT_EQ(s.count, -3);
    EXPECT_EQ(s.seed, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(s.colour, Colour::deepBlue);
    EXPECT_FALSE(s.level.has_value());
    const std::string text = encodeText(s);
    EXPECT_EQ(text.find("level"), std::string::npos) << "absent optionals are left out";
    EXPECT_EQ(decodeText<Sample>(text), s);
}

TEST(JsonCodec, NullOptionalReadsAsAbsentAndPresentOptionalIsRead) {
    auto root = parse(kValid);
    // Adds the key that the valid text lacks, so that null and a missing key are seen to give the
    // same empty optional.
    root["level"] = nullptr;
    EXPECT_FALSE(Reader(root).as<Sample>().level.has_value());
    root["level"] = 7;
    EXPECT_EQ(Reader(root).as<Sample>().level, 7);
}

// One change to the valid text and the error it must cause. A replacement of "null" sets the
// member to JSON null, which differs from removing it: a required member then has the wrong type
// instead of a missing key.
struct FailureCase {
    const char* label;
    const char* key;
    const char* replacement;  // JSON text, or nullptr to remove the key
    DecodeError::Kind kind;
    const char* path;
};

TEST(JsonCodec, RefusesEachBrokenMemberWithTypedErrorAndPath) {
    // Numbers one past the limit, such as 2^63 for count and 2^64 for seed, are refused as a wrong
    // type instead of being wrapped or rounded. An unknown enum name is a string as it should be,
    // so it counts as corrupted. List places start at 0, so the 1 in ["x",1] is at /tags/1.
    const FailureCase cases[] = {
        {"missing key", "count", nullptr, DecodeError::Kind::missingKey, "/count"},
        {"null required", "name", "null", DecodeError::Kind::wrongType, "/name"},
        {"bool as integer", "count", "true", DecodeError::Kind::wrongType, "/count"},
        {"real as integer", "count", "3.0", DecodeError::Kind::wrongType, "/count"},
        {"int64 overflow", "count", "9223372036854775808", DecodeError::Kind::wrongType, "/count"},
        {"negative unsigned", "seed", "-1", DecodeError::Kind::wrongType, "/seed"},
        {"uint64 overflow", "seed", "18446744073709551616", DecodeError::Kind::wrongType, "/seed"},
        {"fractional unsigned", "seed", "1.5", DecodeError::Kind::wrongType, "/seed"},
        {"string as real", "weight", "\"1\"", DecodeError::Kind::wrongType, "/weight"},
        {"enum case mismatch", "colour", "\"DeepBlue\"", DecodeError::Kind::corrupted, "/colour"},
        {"unknown enum case", "colour", "\"green\"", DecodeError::Kind::corrupted, "/colour"},
        {"object as list", "tags", "{}", DecodeError::Kind::wrongType, "/tags"},
        {"wrong element", "tags", "[\"x\",1]", DecodeError::Kind::wrongType, "/tags/1"},
    };
    for (const auto& c : cases) {
        // Parsed anew for each case, so that one broken member does not carry over into the next.
        auto root = parse(kValid);
        if (c.replacement) root[c.key] = parse(c.replacement);
        else root.erase(c.key);
        try {
            (void)Reader(root).as<Sample>();
            // Reached when nothing was thrown. It does not end the test, so the remaining cases
            // still run.
            ADD_FAILURE() << c.label << ": decoded";
        } catch (const DecodeError& e) {
            EXPECT_EQ(e.kind, c.kind) << c.label;
            EXPECT_EQ(e.path, c.path) << c.label;
        }
    }
}

struct Shelf {
    std::vector<Sample> samples;
    std::map<std::string, std::int64_t> counts;
};

// Counts is one flat array of key, value, key, value, not a JSON object, so it is read through
// alternatingMap on the member's own Reader.
void fromJson(const Reader& r, Shelf& s) {
    s.samples = r.get<std::vector<Sample>>("samples");
    s.counts = r.field("counts").alternatingMap<std::map<std::string, std::int64_t>>();
}

TEST(JsonCodec, ErrorPathsNameTheNestedMemberOrElementByItsPlace) {
    struct Case {
        const char* label;
        std::string second;  // the second sample
        const char* counts;
        DecodeError::Kind kind;
        const char* path;
    };
    std::string withoutCount = kValid;
    // 11 is the length of the text searched for, comma included, so the object stays well formed.
    // Likewise 5 is the length of ["x"] below. If the valid text changes so that the search finds
    // nothing, replace throws.
    withoutCount.replace(withoutCount.find("\"count\":-3,"), 11, "");
    std::string badTag = kValid;
    badTag.replace(badTag.find("[\"x\"]"), 5, "[\"x\",1]");
    const Case cases[] = {
        {"wrong element of a nested list", badTag, R"(["a",1])", DecodeError::Kind::wrongType, "/samples/1/tags/1"},
        {"missing key of a nested record", withoutCount, R"(["a",1])", DecodeError::Kind::missingKey, "/samples/1/count"},
        // The repeated key equals the first one: the path names its own place.
        {"repeated key of an alternating map", kValid, R"(["a",1,"a",1])", DecodeError::Kind::corrupted, "/counts/2"},
        {"null value in an alternating map", kValid, R"(["a",null])", DecodeError::Kind::wrongType, "/counts/1"},
    };
    for (const auto& c : cases) {
        // The first sample is valid in each case, so a broken second one must be reported under
        // /samples/1. In the repeated key case the array is "a",1,"a",1 and the second "a" stands
        // at place 2.
        const Value root = parse(std::string(R"({"samples":[)") + kValid + "," + c.second + R"(],"counts":)" + c.counts + "}");
        // A Reader may begin at a path other than the root; that path must come first in the
        // error, unchanged.
        for (const std::string start : {"", "/catalogue/shelf"}) {
            try {
                (void)Reader(root, start).as<Shelf>();
                ADD_FAILURE() << c.label << ": decoded";
            } catch (const DecodeError& e) {
                EXPECT_EQ(e.kind, c.kind) << c.label;
                EXPECT_EQ(e.path, start + c.path) << c.label;
            }
        }
    }
}

TEST(JsonCodec, IntegerLimitsRoundTripExactly) {
    const std::int64_t signedValues[] = {std::numeric_limits<std::int64_t>::min(), -1, 0,
                                         std::numeric_limits<std::int64_t>::max()};
    for (const auto v : signedValues) {
        const auto text = dump(encode(v));
        EXPECT_EQ(Reader(parse(text)).int64(), v) << text;
    }
    // 2^63 is the first value past the signed range, where a detour through int64 would turn it
    // negative.
    const std::uint64_t unsignedValues[] = {0, 1ull << 63, std::numeric_limits<std::uint64_t>::max()};
    for (const auto v : unsignedValues) {
        const auto text = dump(encode(v));
        EXPECT_EQ(Reader(parse(text)).uint64(), v) << text;
    }
}

TEST(JsonCodec, RealsRoundTripBitForBitInShortestForm) {
    // Holds the smallest and largest positive doubles, negative zero and whole numbers beyond
    // 2^53. The literal 9007199254740993.0 is 2^53 + 1, which a double cannot hold, so the value
    // tested is already 9007199254740992.
    const double values[] = {0.1, 1.0 / 3.0, -0.0, 5e-324, 1.7976931348623157e308, 30.0, 9007199254740993.0,
                             -9223372036854775808.0, 1e21, 123456789012345680.0};
    for (const double v : values) {
        const auto text = dump(encode(v));
        const double back = Reader(parse(text)).real();
        // Compares bytes because == treats -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text;
    }
    EXPECT_EQ(realText(0.1), "0.1");
    EXPECT_EQ(realText(30.0), "30");
    // Whole numbers drop their fraction, but negative zero keeps it: a 64-bit integer has no zero
    // with a sign.
    EXPECT_EQ(realText(-0.0), "-0.0");
}

TEST(JsonCodec, RefusesNonFiniteRealsOnWrite) {
    for (const double v : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW((void)encode(v), EncodeError);
        // A real pushed straight into a Value has not been through encode, so dump must refuse it
        // too, even inside an array.
        Value raw = Value::array();
        raw.push_back(v);
        EXPECT_THROW((void)dump(raw), EncodeError);
    }
}

TEST(JsonCodec, AlternatingMaps) {
    using Map = std::map<Colour, std::int64_t>;
    // The map sorts by the enum's value, so red (0) comes before deepBlue (1) in the array,
    // although the names would sort the other way.
    const Map map{{Colour::red, 1}, {Colour::deepBlue, 2}};
    const auto encoded = alternatingArray(map);
    EXPECT_EQ(dump(encoded), R"(["red",1,"deepBlue",2])");
    EXPECT_EQ(Reader(encoded).alternatingMap<Map>(), map);

    struct Bad {
        const char* text;
        DecodeError::Kind kind;
    };
    const Bad bad[] = {
        {R"(["red",1,"deepBlue"])", DecodeError::Kind::corrupted},    // odd length
        {R"(["red",1,"red",2])", DecodeError::Kind::corrupted},       // duplicate key
        {R"({"red":1})", DecodeError::Kind::wrongType},               // not an array
        {R"(["red","one"])", DecodeError::Kind::wrongType},           // value of another kind
    };
    for (const auto& b : bad) {
        try {
            (void)Reader(parse(b.text)).alternatingMap<Map>();
            ADD_FAILURE() << b.text;
        } catch (const DecodeError& e) {
            EXPECT_EQ(e.kind, b.kind) << b.text;
        }
    }
    EXPECT_TRUE(Reader(parse("[]")).alternatingMap<Map>().empty());
}

TEST(JsonCodec, ParseRefusesMalformedTextDeepNestingAndBadUtf8) {
    EXPECT_THROW(parse("{"), DecodeError);
    EXPECT_THROW(parse(""), DecodeError);
    EXPECT_THROW(parse("[1] x"), DecodeError);
    EXPECT_THROW(parse("\"\xC3\x28\""), DecodeError);
    // 200 levels are refused and 100 accepted, so the limit is pinned only to somewhere between
    // them.
    EXPECT_THROW(parse(std::string(200, '[') + std::string(200, ']')), DecodeError);
    EXPECT_NO_THROW(parse(std::string(100, '[') + std::string(100, ']')));
    // Brackets inside strings do not count as nesting.
    EXPECT_NO_THROW(parse("\"" + std::string(500, '[') + "\""));
}

TEST(JsonCodec, DumpSortsKeysAndEscapes) {
    Value v = Value::object();
    // Put in as b, then a, to show that the output order comes from the keys and not from
    // insertion.
    v["b"] = 1;
    v["a"] = "line\nbreak \"q\" \x01";
    EXPECT_EQ(dump(v), R"({"a":"line\nbreak \"q\" \u0001","b":1})");
    EXPECT_EQ(parse(dump(v)), v);
    // Escapes at either end, back to back, and plain runs around them.
    using namespace std::string_literals;
    const std::pair<std::string, std::string> strings[] = {
        {"", R"("")"},
        {"\"", R"("\"")"},
        {"a\\", R"("a\\")"},
        {"\t\x1f\x7f", "\"\\t\\u001f\x7f\""},
        {"\b\f\r\0z"s, R"("\b\f\r\u0000z")"},
        {"caf\xC3\xA9 \"x\" \\ end", "\"caf\xC3\xA9 \\\"x\\\" \\\\ end\""},
    };
    for (const auto& [text, expected] : strings) EXPECT_EQ(dump(Value(text)), expected) << expected;
}

}  // namespace
}  // namespace RavuzUzov::Json
