// Arbitrary bytes as depth tables: decode, check against a small game content, write back
// and read again, and ask the lookups that must hold for any decoded catalogue.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/DepthContent.h"
#include "RavuzUzov/Catalogue/DepthValidation.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RavuzUzov/Race/RaceSimulationError.h"

namespace {

using namespace RavuzUzov;

const GameContent& game() {
    static const GameContent content = [] {
        GameContent g;
        g.events.resize(12);
        for (const char* id : {"balanced", "speed", "handling", "rugged"}) {
            VehicleDefinition v;
            v.id = id;
            v.pricePoints = 1000;
            v.base = {40, 40, 40, 40};
            v.maximum = {60, 60, 60, 60};
            v.upgradePrices = {100, 200, 300};
            g.vehicles.push_back(v);
        }
        ThemePresentation street;
        street.vehicleNames = {{"speed", "Speed"}};
        g.themes.push_back(street);
        return g;
    }();
    return content;
}

void askLookups(const DepthContent& depth) {
    for (const std::int64_t index : {std::int64_t{-1}, std::int64_t{0}, std::int64_t{13}, std::int64_t{200}, INT64_MAX}) {
        (void)depth.zeroExperience(index);
        (void)depth.zeroRival(index, index / 2, std::nullopt);
        (void)depth.bookRival(index);
        (void)depth.itemSlots(index, index);
    }
    OwnedLevels owned;
    for (const auto& vehicle : depth.garage) {
        owned[vehicle.id] = {5, 4, 3, 2};
        try {
            (void)vehicle.participant({1, 2, 3, 0});
        } catch (const GameRuleError&) {
        } catch (const RaceSimulationError&) {
        }
        (void)vehicle.turboLevels();
        (void)vehicle.fullPrice();
    }
    (void)depth.turboProgress(owned);
    (void)depth.isClassOpen(VehicleClass::legend, owned);
    std::vector<std::string> ids;
    for (const auto& item : depth.items) ids.push_back(item.id);
    (void)depth.itemModifiers(ids);
    for (const auto& sticker : depth.stickers) (void)depth.sticker(sticker.rungID(5));
    if (depth.shine) {
        (void)depth.shine->price(depth.shine->maximumLevel);
        (void)depth.shine->looks(10);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DepthContent depth;
    try {
        depth = Json::decodeText<DepthContent>(text);
    } catch (const Json::DecodeError&) {
        return 0;
    }
    const auto issues = validateDepthContent(depth, game());
    askLookups(depth);
    if (issues.empty()) {
        // A ladder is walked value by value; only checked ladders (rising from 1) are
        // sure to reach a count quickly.
        for (const auto& sticker : depth.stickers) {
            (void)sticker.rungsReached(1000);
            (void)sticker.nextRung(1000);
        }
    }
    try {
        const auto written = Json::encodeText(depth);
        if (!(Json::decodeText<DepthContent>(written) == depth)) {
            // Only a NaN could tell the two apart, and JSON text carries none.
            __builtin_trap();
        }
    } catch (const Json::EncodeError&) {
    }
    return 0;
}
