// Bodies and art IDs read out of vehicle IDs and picture names.
#include <gtest/gtest.h>

#include "RacerRendering/RacePresentation/Fnv1aHash.h"
#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/RacePresentation/VehicleArtIdentity.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerRendering {
namespace {

TEST(RacerVehicleBody, FromVehicleID) {
    // A body name is found alone or behind "pro-" or "legend-". Parts in between and a trailing
    // dash are passed over, so "legend-x-speed" and "legend-speed-" both give speed. Other
    // prefixes, capital letters and empty IDs end in balanced instead of an error.
    const std::pair<const char*, RacerVehicleBody> cases[] = {
        {"rugged", RacerVehicleBody::rugged},
        {"pro-handling", RacerVehicleBody::handling},
        {"legend-x-speed", RacerVehicleBody::speed},
        {"legend-speed-", RacerVehicleBody::speed},
        {"pro-", RacerVehicleBody::balanced},
        {"pro-custom", RacerVehicleBody::balanced},
        {"turbo-speed", RacerVehicleBody::balanced},
        {"zero-speed", RacerVehicleBody::balanced},
        {"Speed", RacerVehicleBody::balanced},
        {"", RacerVehicleBody::balanced},
    };
    for (const auto& [id, body] : cases) EXPECT_EQ(racerVehicleBody(id), body) << id;
}

TEST(RacerVehicleBody, RawValuesAreExactAndCoded) {
    EXPECT_EQ(racerVehicleBodyFromRaw("handling"), RacerVehicleBody::handling);
    // Unlike racerVehicleBody, this reading takes the bare name alone: no prefix is removed and
    // nothing falls back to balanced.
    EXPECT_EQ(racerVehicleBodyFromRaw("pro-speed"), std::nullopt);
    EXPECT_EQ(racerVehicleBodyFromRaw("Rugged"), std::nullopt);
    EXPECT_EQ(RavuzUzov::Json::encodeText(RacerVehicleBody::rugged), "\"rugged\"");
    EXPECT_EQ(RavuzUzov::Json::decodeText<RacerVehicleBody>("\"speed\""), RacerVehicleBody::speed);
    // Decoding has no empty result to return, so an unknown name throws.
    EXPECT_THROW(RavuzUzov::Json::decodeText<RacerVehicleBody>("\"fast\""), RavuzUzov::Json::DecodeError);
}

TEST(VehicleArtIdentity, ArtIDsOfVehicleIDsAndCacheKeys) {
    struct Case { const char* id; const char* art; bool ownArt; };
    // Art of its own needs a tier followed directly by a body. In "legend-x-speed" the extra part
    // breaks that, so the vehicle borrows the plain "speed" art. The bare "speed" maps to itself
    // and still does not count as its own art, so comparing the two IDs cannot replace hasOwnArt.
    const Case cases[] = {
        {"legend-rugged", "legend-rugged", true},
        {"pro-speed", "pro-speed", true},
        {"pro-custom", "balanced", false},
        {"zero-speed", "balanced", false},
        {"legend-x-speed", "speed", false},
        {"speed", "speed", false},
        {"pro-balanced", "pro-balanced", true},
        {"", "balanced", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VehicleArtIdentity::artVehicleID(c.id), c.art) << c.id;
        EXPECT_EQ(VehicleArtIdentity::hasOwnArt(c.id), c.ownArt) << c.id;
        // Whichever art ID a vehicle gets, it names the same body.
        EXPECT_EQ(racerVehicleBody(VehicleArtIdentity::artVehicleID(c.id)), racerVehicleBody(c.id)) << c.id;
    }
    // A known prefix is removed first and the rest is resolved like a vehicle ID:
    // "PlayerRear-pro-custom" becomes "pro-custom" and then "balanced". After one removal
    // "VehicleThumb-speed" is left, which names no body.
    const std::pair<const char*, const char*> keys[] = {
        {"ZeroThumb-pro-speed", "pro-speed"},
        {"VehicleShowroom-legend-handling", "legend-handling"},
        {"PlayerRear-pro-custom", "balanced"},
        {"ZeroRear-rugged", "rugged"},
        {"VehicleThumb-VehicleThumb-speed", "balanced"},  // one prefix only
        {"Showroom-speed", "balanced"},
    };
    for (const auto& [key, art] : keys) EXPECT_EQ(VehicleArtIdentity::artVehicleIDForCacheKey(key), art) << key;
}

// The empty text gives the starting value, and each byte is combined by XOR before the
// multiplication. Bytes above 0x7F must be taken as unsigned, or sign extension would change the
// upper bits of the hash. The static_assert also keeps the function usable at compile time.
TEST(Fnv1aHash, KnownValues) {
    static_assert(fnv1aHash("") == 0xcbf29ce484222325ull);
    EXPECT_EQ(fnv1aHash("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(fnv1aHash("foobar"), 0x85944171f73967e8ull);
    // UTF-8 bytes, not code points: "é" is two bytes.
    EXPECT_EQ(fnv1aHash("\xC3\xA9"), ((0xcbf29ce484222325ull ^ 0xC3) * 0x100000001b3ull ^ 0xA9) * 0x100000001b3ull);
}

}  // namespace
}  // namespace RacerRendering
