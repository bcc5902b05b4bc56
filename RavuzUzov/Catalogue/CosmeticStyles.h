#pragma once
// The fixed ways a styled cosmetic is drawn or played. Each enumeration keeps its raw
// strings in one table; the lookups that read a definition's style live with
// CosmeticDefinition.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "RavuzUzov/Base/JsonRawValues.h"

namespace RavuzUzov {

enum class BodyKitStyle { aero, guard, fin };
enum class RimStyle { spoke, turbine, star, mesh, disc, orbit };
enum class HelmetStyle { comet, rally, aurora, champion };
enum class OutfitStyle { explorer, mechanic, lightning, starlight };
enum class FinishStyle { metallic, pearl, glitter, fade, chrome, rainbow, coinGold };
enum class TrailStyle { sparkles, stars, hearts, bubbles, rainbow, lightning, flags, crowns, rainbowSparkles };
enum class HornSound { beep, toot, chirp, tune, bell, boing, wobble, fanfare };
enum class EngineSound { purr, rumble, buzz, whoosh };
enum class CelebrationStyle { confetti, fireworks, balloons, coins, stars, rainbow };
// `double` is a C++ keyword; its raw string stays "double".
enum class FrameStyle { ring, double_, dashed, dotted, stars, sparkle, gems, hearts, laurel, rainbow };
enum class BackdropStyle { stars, sunset, city, aurora, planet, waves, candy, checkered, neon, brick, rays };
enum class CabinetStyle { wood, chrome, glass, station, candy, gold };
enum class MeterPattern { solid, stripes, dots, stars, zigzag, rainbow };

std::span<const Json::EnumEntry<BodyKitStyle>> rawValues(BodyKitStyle);
std::span<const Json::EnumEntry<RimStyle>> rawValues(RimStyle);
std::span<const Json::EnumEntry<HelmetStyle>> rawValues(HelmetStyle);
std::span<const Json::EnumEntry<OutfitStyle>> rawValues(OutfitStyle);
std::span<const Json::EnumEntry<FinishStyle>> rawValues(FinishStyle);
std::span<const Json::EnumEntry<TrailStyle>> rawValues(TrailStyle);
std::span<const Json::EnumEntry<HornSound>> rawValues(HornSound);
std::span<const Json::EnumEntry<EngineSound>> rawValues(EngineSound);
std::span<const Json::EnumEntry<CelebrationStyle>> rawValues(CelebrationStyle);
std::span<const Json::EnumEntry<FrameStyle>> rawValues(FrameStyle);
std::span<const Json::EnumEntry<BackdropStyle>> rawValues(BackdropStyle);
std::span<const Json::EnumEntry<CabinetStyle>> rawValues(CabinetStyle);
std::span<const Json::EnumEntry<MeterPattern>> rawValues(MeterPattern);

// Every case of a style enumeration, in declared order.
template <class E>
std::vector<E> allCases() {
    std::vector<E> out;
    for (const auto& entry : rawValues(E{})) out.push_back(entry.value);
    return out;
}

// The case whose raw string is exactly `raw`, or none.
template <class E>
std::optional<E> styleFromRaw(std::string_view raw) {
    return Json::enumFromRaw<E>(raw);
}

// Rainbow trails are drawn in rainbow hues instead of the trail's own colour.
constexpr bool isRainbow(TrailStyle style) {
    return style == TrailStyle::rainbow || style == TrailStyle::rainbowSparkles;
}

}  // namespace RavuzUzov
