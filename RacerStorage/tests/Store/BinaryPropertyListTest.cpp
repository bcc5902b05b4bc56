// The binary property-list reader against lists from an independent writer, round trips of
// every kind through our writer, and a table of malformed lists.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "RacerStorage/Store/BinaryPropertyList.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

using namespace StoreTests;
using Dictionary = PropertyList::Dictionary;
using Array = PropertyList::Array;

// The result of `dictionary` is dereferenced without a check, so the entries passed in must be
// ones it accepts.
PropertyList dict(Dictionary entries) { return *PropertyList::dictionary(std::move(entries)); }

PropertyList roundTrip(const PropertyList& value) {
    return BinaryPropertyList::decode(BinaryPropertyList::encode(value));
}

// Compares bit patterns because == treats 0.0 and -0.0 as equal and would hide a lost sign.
bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

TEST(BinaryPropertyListTest, readsTheListsOfAnIndependentWriter) {
    const auto expected = nlohmann::json::parse(readFile(testdata("bplist/expected.json")));
    // Fixes the number of lists, so an expectation file with missing entries cannot pass by giving
    // the loop less to do.
    ASSERT_EQ(expected.size(), 4u);
    for (const auto& [name, fields] : expected.items()) {
        SCOPED_TRACE(name);
        const PropertyList list = BinaryPropertyList::decode(readFile(testdata("bplist/" + name + ".bplist")));
        ASSERT_TRUE(list.is<Dictionary>());
        // The eight keys are the four strings checked next, plus parentIDs, schemaVersion,
        // createdAt and payload. An extra key in the list would therefore be noticed.
        EXPECT_EQ(list.get<Dictionary>()->size(), 8u);
        for (const auto* key : {"id", "profileID", "deviceID", "checksum"}) {
            ASSERT_NE(list.find(key), nullptr) << key;
            EXPECT_EQ(*list.find(key)->get<std::string>(), fields[key].get<std::string>()) << key;
        }
        Array parents;
        for (const auto& parent : fields["parentIDs"]) parents.emplace_back(parent.get<std::string>());
        EXPECT_EQ(*list.find("parentIDs"), PropertyList(parents));
        EXPECT_EQ(*list.find("schemaVersion")->get<std::int64_t>(), fields["schemaVersion"].get<std::int64_t>());
        ASSERT_TRUE(list.find("createdAt")->is<PropertyList::Date>());
        EXPECT_TRUE(sameBits(list.find("createdAt")->get<PropertyList::Date>()->secondsSinceReference,
                             fields["createdAt"].get<double>()));
        const auto& payload = *list.find("payload")->get<PropertyList::Data>();
        // The expectation file holds the payload's length and SHA-256 instead of its bytes. A
        // wrong length shows up separately from wrong content.
        EXPECT_EQ(payload.size(), fields["payloadLength"].get<std::size_t>());
        EXPECT_EQ(sha256Hex(payload), fields["payloadSHA256"].get<std::string>());

        // Our writer's form of the same value reads back equal.
        EXPECT_EQ(roundTrip(list), list);
    }
}

TEST(BinaryPropertyListTest, everyKindRoundTripsExactly) {
    // Values sit on both sides of each size step: 255 and 256, 65535 and 65536, 0xFFFFFFFF and
    // 0x100000000. Counts of 14, 15 and 16 do the same for the marker byte: its low four bits hold
    // a count up to 14, and 15 there means that an integer with the real count follows.
    const std::vector<std::pair<std::string, PropertyList>> cases{
        {"booleans", PropertyList(Array{true, false})},
        {"integers at each width", PropertyList(Array{0, 255, 256, 65535, 65536, std::int64_t{0xFFFFFFFF},
                                                      std::int64_t{0x100000000}, -1,
                                                      std::numeric_limits<std::int64_t>::min(),
                                                      std::numeric_limits<std::int64_t>::max()})},
        {"reals", PropertyList(Array{0.1 + 0.2, -0.0, 5e-324, std::numeric_limits<double>::max(), 1.0 / 3})},
        {"dates", PropertyList(Array{PropertyList::Date{788918583.75}, PropertyList::Date{std::nextafter(7e8, 8e8)},
                                     PropertyList::Date{-978307200.125}})},
        {"strings", PropertyList(Array{"", "plain", "Grüße, Zoë", "日本語", "🏎️ race", std::string(300, 'x')})},
        {"data", PropertyList(Array{PropertyList::Data{}, PropertyList::Data{0, 1, 2}, randomBytes(70000, 3)})},
        {"counts around the marker nibble", PropertyList(Array{PropertyList(Array(14, 1)), PropertyList(Array(15, 1)),
                                                               PropertyList(Array(16, 1))})},
        {"empty containers", dict({{"array", PropertyList(Array{})}, {"dictionary", dict({})}})},
        {"nested", dict({{"a", dict({{"b", PropertyList(Array{dict({{"c", 1}})})}})}, {"é", "key with an accent"}})},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        const auto encoded = BinaryPropertyList::encode(value);
        const PropertyList back = BinaryPropertyList::decode(encoded);
        EXPECT_EQ(back, value);
        // Encoding the decoded value must give the same bytes again, so the writer's output
        // depends on the value alone and the reader loses nothing the writer needs.
        EXPECT_EQ(BinaryPropertyList::encode(back), encoded);
    }
    // Reals and dates keep their exact bits, negative zero included.
    const auto reals = roundTrip(PropertyList(Array{-0.0, PropertyList::Date{-0.0}}));
    // The sign is read directly because -0.0 == 0.0 would let a lost sign through.
    EXPECT_TRUE(std::signbit(*reals.get<Array>()->at(0).get<double>()));
    EXPECT_TRUE(std::signbit(reals.get<Array>()->at(1).get<PropertyList::Date>()->secondsSinceReference));
}

TEST(BinaryPropertyListTest, offsetsAndReferencesWidenWithTheFile) {
    // The trailer is the last 32 bytes of the file. Its bytes 6 and 7 are the offset width and the
    // reference width, which lie 26 and 25 bytes from the end.
    const auto widths = [](const std::vector<std::uint8_t>& file) {
        return std::pair<int, int>(file[file.size() - 26], file[file.size() - 25]);
    };
    EXPECT_EQ(widths(BinaryPropertyList::encode(dict({{"payload", PropertyList::Data(100, 7)}}))), std::pair(1, 1));
    // A payload past 65,535 bytes puts later objects past 16-bit offsets.
    const PropertyList big = dict({{"a", PropertyList::Data(70000, 7)}, {"z", "after"}});
    // The offset width goes from 2 straight to 4 bytes. References stay at 1 byte, since they
    // number objects and this list has only a handful.
    EXPECT_EQ(widths(BinaryPropertyList::encode(big)), std::pair(4, 1));
    EXPECT_EQ(roundTrip(big), big);
    // More than 256 objects need 2-byte references.
    const PropertyList many(Array(300, PropertyList("x")));
    // The 300 equal strings must be written as separate objects: with the array they make 301, too
    // many for 1-byte references. Stored once and shared, they would need only one byte.
    EXPECT_EQ(widths(BinaryPropertyList::encode(many)).second, 2);
    EXPECT_EQ(roundTrip(many), many);
}

// A list whose offset table starts at a width's boundary: every offset in the trailer,
// the table's own included, fits the offset width (as strict readers require), and the
// list reads back.
TEST(BinaryPropertyListTest, theOffsetWidthReachesTheTableItself) {
    const auto bigEndian = [](const std::vector<std::uint8_t>& file, std::size_t at, std::size_t width) {
        std::uint64_t value = 0;
        // Each step moves the value up one byte and adds the next, so the bytes 01 00 give 1, then
        // 1 * 256 + 0 = 256.
        for (std::size_t i = 0; i < width; ++i) value = value << 8 | file[at + i];
        return value;
    };
    // 255 is the last start that fits in one byte and 256 the first that needs two; 65,535 and
    // 65,536 are the same pair for two bytes.
    for (const std::uint64_t tableStart : {255u, 256u, 65'535u, 65'536u, 65'540u}) {
        SCOPED_TRACE(tableStart);
        // One data value, sized so that the table starts exactly there.
        std::optional<std::vector<std::uint8_t>> file;
        PropertyList list;
        // The data's size is searched for because its count also takes space. For a table at 256,
        // the 8-byte header, 3-byte dictionary, 2-byte key and 3 bytes of marker and one-byte
        // count make 16, so 240 bytes of data fit. The search starts at 226 and reaches it.
        for (std::size_t size = tableStart - 30; size < tableStart && !file; ++size) {
            list = dict({{"k", PropertyList::Data(size, 7)}});
            auto encoded = BinaryPropertyList::encode(list);
            // The table's start is the last 8 bytes of the trailer. Once it matches, the loop ends
            // before `list` is replaced, so `list` is still the value that `file` encodes.
            if (bigEndian(encoded, encoded.size() - 8, 8) == tableStart) file = std::move(encoded);
        }
        ASSERT_TRUE(file.has_value());
        const std::size_t width = (*file)[file->size() - 26];
        ASSERT_TRUE(width == 1 || width == 2 || width == 4 || width == 8);
        // A width of 8 is left out because shifting a 64-bit value by 64 bits is undefined. For
        // width 1 the bound is 256, so a table at 255 passes and one at 256 must use a wider
        // offset.
        if (width < 8) {
            EXPECT_LT(tableStart, std::uint64_t{1} << (8 * width)) << "width " << width;
        }
        EXPECT_EQ(BinaryPropertyList::decode(*file), list);
    }
}

// A list assembled by hand: the objects in order, 1-byte offsets, the given reference
// width and top object.
std::vector<std::uint8_t> handmade(const std::vector<ByteVector>& objects, std::uint8_t top = 0,
                                   std::uint8_t refWidth = 1, std::uint8_t offsetWidth = 1) {
    // The header takes 8 bytes, so the first object is at offset 8. Offsets are cut to one byte
    // here, so header and objects together must stay below 256 bytes or the table would point to
    // wrong places.
    ByteVector out = bytes("bplist00");
    ByteVector offsets;
    for (const auto& object : objects) {
        // The offset is taken before the object is appended, so it points at the object's marker
        // byte.
        offsets.push_back(static_cast<std::uint8_t>(out.size()));
        out.insert(out.end(), object.begin(), object.end());
    }
    const auto tableOffset = static_cast<std::uint8_t>(out.size());
    out.insert(out.end(), offsets.begin(), offsets.end());
    // The layout is six zero bytes, the two widths, then the object count, top object and table
    // offset as 8-byte big-endian numbers of which only the last byte is set. The widths are
    // merely declared: the table and references keep the bytes they were given, which lets a test
    // state a false width.
    const ByteVector trailer{0, 0, 0, 0, 0, 0, offsetWidth, refWidth, 0, 0, 0, 0, 0, 0, 0,
                             static_cast<std::uint8_t>(objects.size()), 0, 0, 0, 0, 0, 0, 0, top,
                             0, 0, 0, 0, 0, 0, 0, tableOffset};
    return concat({out, trailer});
}

TEST(BinaryPropertyListTest, malformedListsAreDecodeErrors) {
    // Shows first that a well-formed list from `handmade` is readable, so the failures below come
    // from the fault in each case and not from the helper. 0xA1 is an array of one reference, here
    // to object 1, the string "a".
    ASSERT_EQ(BinaryPropertyList::decode(handmade({{0xA1, 1}, {0x51, 'a'}})), PropertyList(Array{"a"}));

    // This list is 42 bytes long: the header, the value true at offset 8, a one-entry table at 9
    // and the trailer from 10. The changes below aim at those places.
    ByteVector badHeader = handmade({{0x09}});
    badHeader[7] = '1';
    ByteVector tableOutside = handmade({{0x09}});
    // The last byte of the trailer is the low byte of the table's offset; 0xF0 is 240, far beyond
    // the 42 bytes.
    tableOutside.back() = 0xF0;
    ByteVector offsetOutside = handmade({{0x09}});
    // Byte 9 is the table's only entry, so the object is now said to start at 48, past the end.
    offsetOutside[9] = 0x30;
    ByteVector objectsPastTable = handmade({{0x09}});
    // The count is the trailer's second group of 8 bytes, and its low byte lies 17 from the end.
    // It now claims 200 objects where the table has one entry.
    objectsPastTable[objectsPastTable.size() - 17] = 200;  // object count

    // Each level's array holds the level below twice: a tiny file naming 2^40 objects.
    std::vector<ByteVector> doubling;
    // Object i refers twice to object i + 1, and the leaf pushed next is object 40. The whole file
    // is 202 bytes, so a reader that expanded every reference would run out of time or memory long
    // before it finished.
    for (std::uint8_t i = 0; i < 40; ++i) doubling.push_back({0xA2, static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(i + 1)});
    doubling.push_back({0x09});
    std::vector<ByteVector> deep;
    // Each of the 80 arrays holds just the next one, so nothing multiplies and depth alone is at
    // fault.
    for (std::uint8_t i = 0; i < 80; ++i) deep.push_back({0xA1, static_cast<std::uint8_t>(i + 1)});
    deep.push_back({0x09});

    // A marker's high four bits give the kind, its low four a size or count: 0x1 integer, 0x4
    // data, 0x5 ASCII, 0x6 UTF-16, 0xA array, 0xD dictionary with all key references before the
    // values. So {0xD2, 1, 1, 2, 2} uses object 1 as both keys. The 16-byte integer is 2^64, whose
    // low 64 bits alone would read as zero, and the huge data count is 2^63 - 1, which overflows a
    // signed 64-bit sum when added to a position.
    const std::vector<std::pair<std::string, ByteVector>> cases{
        {"empty", {}},
        {"bad header", badHeader},
        {"too short", bytes("bplist00")},
        {"offset width 0", handmade({{0x09}}, 0, 1, 0)},
        {"reference width 9", handmade({{0x09}}, 0, 9)},
        {"top object past the count", handmade({{0x09}}, 1)},
        {"offset table outside the file", tableOutside},
        {"object offset past the objects", offsetOutside},
        {"object count past the table", objectsPastTable},
        {"reference past the objects", handmade({{0xA1, 5}, {0x09}})},
        {"array that contains itself", handmade({{0xA1, 0}})},
        {"cycle through a dictionary", handmade({{0xD1, 1, 2}, {0x51, 'k'}, {0xA1, 0}})},
        {"dictionary key that is not a string", handmade({{0xD1, 1, 1}, {0x10, 1}})},
        {"repeated dictionary key", handmade({{0xD2, 1, 1, 2, 2}, {0x51, 'k'}, {0x09}})},
        {"array count past the objects", handmade({{0xAF, 0x10, 0xFF, 1}, {0x09}})},
        {"data count past the objects", handmade({{0x4F, 0x13, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}})},
        {"count that is not an integer", handmade({{0x4F, 0x23, 0, 0, 0, 0, 0, 0, 0, 1}})},
        {"integer cut short", handmade({{0x13, 1, 2}})},
        {"integer wider than 16 bytes", handmade({{0x15, 0}})},
        {"16-byte integer past 64 bits", handmade({{0x14, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}})},
        {"real of 2 bytes", handmade({{0x21, 0, 0}})},
        {"date of 4 bytes", handmade({{0x32, 0, 0, 0, 0}})},
        {"byte above 0x7F in an ASCII string", handmade({{0x51, 0xC3}})},
        {"unpaired surrogate", handmade({{0x61, 0xD8, 0x3D}})},
        {"lone low surrogate", handmade({{0x62, 0xDC, 0x00, 0x00, 0x41}})},
        {"null", handmade({{0x00}})},
        {"unique identifier", handmade({{0x80, 1}})},
        {"set", handmade({{0xC1, 1}, {0x09}})},
        {"nesting past the depth bound", handmade(deep)},
        {"shared arrays that multiply", handmade(doubling)},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        // Another exception type fails as well as none, so an out-of-range or allocation error
        // escaping from the reader does not count as a refusal.
        EXPECT_THROW(BinaryPropertyList::decode(file), PropertyListError);
    }
}

// Sharing by itself is allowed: one string used three times reads as three equal elements. The
// reader must refuse cycles and multiplying arrays without refusing every object that is referred
// to twice.
TEST(BinaryPropertyListTest, sharedLeavesAreRead) {
    // Writers may store one string once and refer to it from several places.
    EXPECT_EQ(BinaryPropertyList::decode(handmade({{0xA3, 1, 1, 1}, {0x51, 'a'}})), PropertyList(Array{"a", "a", "a"}));
}

TEST(BinaryPropertyListTest, aStringThatIsNotUtf8CannotBeWritten) {
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is a plain "(" and not a continuation byte.
    // The writer must throw instead of storing such text.
    EXPECT_THROW(BinaryPropertyList::encode(PropertyList(std::string("\xC3\x28"))), PropertyListError);
}

}  // namespace
}  // namespace RacerStorage
