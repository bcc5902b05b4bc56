// The reader version a payload needs, over one table of payloads, and the supported version
// a test may lower.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/Cloud/CloudValues.h"

namespace RacerStorage {
namespace {

// Feeds hand-written JSON payloads through the function that says how new a reader must be, and
// checks the answers against one table. versionOf passes the text on as raw bytes; with, vehicle
// and nestedAlbum wrap a fragment in a small payload, so that a row shows little beyond the
// feature it is about. The schema number is decided on before the payload, and the highest version
// needed by anything in the payload wins. The later tests cover shorter ways to ask and the
// override that lowers the supported version.
std::int64_t versionOf(std::int64_t schema, const std::string& json) {
    return CloudFormat::minimumReaderVersion(
        schema, std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
}

// A payload with no vehicles and the given further members.
std::string with(const std::string& members) {
    // The first literal closes vehicles and economy but leaves the outer object open, so the
    // members land beside economy and not inside it. They are pasted in as they stand, which
    // allows rows with wrong types.
    return R"({"economy":{"vehicles":{}})" + (members.empty() ? "" : "," + members) + "}";
}

std::string vehicle(const std::string& id, const std::string& levels) {
    return R"({"economy":{"vehicles":{")" + id + R"(":)" + levels + "}}}";
}

// The payload's outer object adds one level of its own: 127 arrays reach depth 128, and 128 arrays
// reach 129.
std::string nestedAlbum(int arrays) {
    return with(R"("album":)" + std::string(static_cast<std::size_t>(arrays), '[') +
                std::string(static_cast<std::size_t>(arrays), ']'));
}

TEST(MinimumReaderVersion, AnswersTheNewestFeatureAPayloadUses) {
    struct Case {
        std::int64_t schema;
        std::string payload;
        // A 9 has two sources, a payload that can't be read and a newer cosmetic slot such as
        // rims, so the number alone does not show that reading failed.
        std::int64_t expected;
    };
    // These prefixes leave the array open for the row to finish. Races are expected as a flat
    // array of key, value, key, value: a key with no value, a number as key, or a JSON object in
    // place of the array makes the payload unreadable.
    const std::string race = R"("races":["K",)";
    const std::string receipt = R"("transactions":["K",)";
    // Some features count by presence and others by amount: a race-camera entry of 0 already needs
    // 6 and a bookFrom.pro counter of 0 needs 7, while foldedCosmetics needs 5 at 1 but not at 0.
    // Upgrade levels up to 3 stay at 2, and level 4 asks for 3. Ids match by case, so legend-comet
    // gives 8 and Legend-comet 2. A gold sticker (6) together with a legend counter (8) gives 8.
    const std::vector<Case> cases = {
        // Old schemas are not read; what cannot be read needs the newest reader.
        {3, "not JSON", 1},
        {-4, "{}", 1},
        {4, "not JSON", 9},
        {4, "", 9},
        {4, "{}", 9},
        {4, "[]", 9},
        {4, R"({"economy":null})", 9},
        {4, R"({"economy":{}})", 9},
        {4, with(""), 2},
        {5, with(R"("unread":[1,{"x":null}])"), 2},
        {4, R"({"economy":{"vehicles":{},"coins":12}})", 2},
        // Upgrade levels; integers as the codec reads them.
        {4, vehicle("speed", R"({"speed":4,"acceleration":0,"handling":0,"ruggedness":0})"), 3},
        {4, vehicle("speed", R"({"speed":3,"acceleration":3,"handling":3,"ruggedness":3})"), 2},
        {4, vehicle("speed", R"({"speed":3,"acceleration":3,"handling":3})"), 9},
        {4, vehicle("speed", R"({"speed":4.0,"acceleration":0,"handling":0,"ruggedness":0})"), 9},
        {4, vehicle("speed", R"({"speed":4.5,"acceleration":0,"handling":0,"ruggedness":0})"), 9},
        {4, vehicle("speed", R"({"speed":"4","acceleration":0,"handling":0,"ruggedness":0})"), 9},
        {4, vehicle("speed", R"({"speed":9223372036854775807,"acceleration":0,"handling":0,"ruggedness":0})"), 3},
        {4, vehicle("speed", R"({"speed":9223372036854775808,"acceleration":0,"handling":0,"ruggedness":0})"), 9},
        // Items.
        {4, with(R"("inventory":{},"races":[])"), 2},
        {4, with(R"("inventory":{"nitro":1})"), 4},
        {4, with(R"("inventory":{"nitro":true})"), 9},
        {4, with(race + R"({"items":[]}])"), 4},
        {4, with(race + R"({}])"), 2},
        {4, with(R"("races":["K"])"), 9},
        {4, with(R"("races":{"K":{}})"), 9},
        {4, with(R"("races":[7,{}])"), 9},
        {4, with(race + R"({"items":[3]}])"), 9},
        {4, with(receipt + R"({"itemsDelta":{}}])"), 4},
        {4, with(R"("history":{"foldedItems":{"nitro":{"bought":1,"used":0,"returned":0}}})"), 4},
        {4, with(R"("history":{"foldedItems":{"nitro":{"bought":1,"used":-1,"returned":0}}})"), 9},
        // Looks.
        {4, with(R"("ownedCosmetics":["paint-red"])"), 5},
        {4, with(R"("shine":{"gloss":1})"), 5},
        {4, with(R"("vehicleLooks":{"speed":{"equipped":{"bodykit":"x"}}})"), 5},
        {4, with(R"("profileLook":{"equipped":{}})"), 2},
        {4, with(R"("profileLook":{"equipped":{},"number":0})"), 5},
        {4, with(R"("profileLook":{"number":3})"), 9},
        {4, with(R"("history":{"foldedCosmetics":0})"), 2},
        {4, with(R"("history":{"foldedCosmetics":1})"), 5},
        {4, with(R"("history":{"foldedShine":{"gloss":2}})"), 5},
        {4, with(receipt + R"({"kind":"buyShine"}])"), 5},
        {4, with(receipt + R"({}])"), 2},
        {4, with(receipt + R"({"kind":5}])"), 9},
        // The album, stickers and the race camera.
        {4, with(R"("ownedCosmetics":["sticker.gold"])"), 6},
        {4, with(receipt + R"({"kind":"removePostcard"}])"), 6},
        {4, with(receipt + R"({"itemsDelta":{"race-camera":1}}])"), 6},
        {4, with(race + R"({"items":["race-camera"]}])"), 6},
        {4, with(R"("inventory":{"race-camera":0})"), 6},
        {4, with(R"("history":{"foldedItems":{"race-camera":{"bought":0,"used":0,"returned":0}}})"), 6},
        {4, with(R"("album":[1])"), 6},
        {4, with(R"("album":["x"])"), 6},
        {4, with(R"("album":[{}])"), 6},
        {4, with(R"("album":[])"), 2},
        {4, with(R"("album":{})"), 9},
        // Pro and legend vehicles.
        {4, with(R"("counters":{"bookFrom.pro":0})"), 7},
        {4, with(R"("counters":{"bookFrom.legend":0,"bookFrom.pro":5})"), 8},
        {4, with(R"("selectedVehicleID":"legend-comet")"), 8},
        {4, with(R"("selectedVehicleID":"Legend-comet")"), 2},
        {4, with(R"("savingsGoalVehicleID":"pro-bolt")"), 7},
        {4, vehicle("legend-comet", R"({"speed":0,"acceleration":0,"handling":0,"ruggedness":0})"), 8},
        {4, with(race + R"({"attempt":{"player":{"vehicleID":"speed"},"rival":{"vehicleID":"pro-x"}}}])"), 7},
        {4, with(race + R"({"attempt":{"player":{"vehicleID":"speed"}}}])"), 9},
        // The newer cosmetic slots.
        {4, with(R"("ownedCosmetics":["rims-chrome"])"), 9},
        {4, with(R"("vehicleLooks":{"speed":{"equipped":{"rims":"rims-chrome"}}})"), 9},
        {4, with(R"("profileLook":{"equipped":{"helmet":"x"}})"), 9},
        {4, with(R"("ownedCosmetics":["sticker.gold"],"counters":{"bookFrom.legend":1})"), 8},
        // Null optionals count as absent.
        {4, with(R"("inventory":null,"races":null,"history":null,"profileLook":null,"album":null)"), 2},
        // The parser's nesting limit: 128 levels are read, 129 are not.
        {4, nestedAlbum(127), 6},
        {4, nestedAlbum(128), 9},
    };
    for (const auto& c : cases) EXPECT_EQ(versionOf(c.schema, c.payload), c.expected) << c.schema << " " << c.payload;
}

TEST(MinimumReaderVersion, OfARevisionAndWithoutAPayload) {
    ProfileRevision revision;
    revision.schemaVersion = 4;
    const std::string payload = with(R"("inventory":{"nitro":2})");
    revision.payload.assign(payload.begin(), payload.end());
    EXPECT_EQ(revision.minimumReaderVersion(), 4);
    // The same payload that needed 4 now needs 1, because a schema below 4 settles the answer
    // whatever the payload holds.
    revision.schemaVersion = 3;
    EXPECT_EQ(revision.minimumReaderVersion(), 1);
    EXPECT_EQ(CloudFormat::minimumReaderVersion(3), 1);
    EXPECT_EQ(CloudFormat::minimumReaderVersion(4), 2);
}

TEST(SupportedReaderVersion, IsNineUnlessATestLowersItOnItsThread) {
    EXPECT_EQ(CloudFormat::supportedReaderVersion(), 9);
    {
        CloudFormat::ScopedReaderVersion lowered(5);
        EXPECT_EQ(CloudFormat::supportedReaderVersion(), 5);
        {
            // Overrides nest: each puts back the value it found, first 5 and then 9, so they must
            // end in reverse order, as nested scopes ensure.
            CloudFormat::ScopedReaderVersion again(3);
            EXPECT_EQ(CloudFormat::supportedReaderVersion(), 3);
        }
        EXPECT_EQ(CloudFormat::supportedReaderVersion(), 5);
    }
    EXPECT_EQ(CloudFormat::supportedReaderVersion(), 9);
}

}  // namespace
}  // namespace RacerStorage
