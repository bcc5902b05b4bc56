#pragma once
// The race items with a visible effect, when each shows, and the per-frame options the
// renderer receives. Which effect shows is decided from the frame and the track alone,
// so a replayed race shows the same effects at the same places.

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "RacerRendering/RacePresentation/RaceFrame.h"
#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerRendering {

struct RacePresentationTimeline;

enum class RaceItemEffect { booster, rocketStart, grip, shield, luckyCharm, bubbleBlaster };

// Raw values "booster", "rocket-start", "grip", "shield", "lucky-charm", "bubble-blaster":
// the IDs of the items that have a visible effect.
std::span<const RavuzUzov::Json::EnumEntry<RaceItemEffect>> rawValues(RaceItemEffect);
std::string_view raceItemEffectText(RaceItemEffect effect);
std::optional<RaceItemEffect> raceItemEffectFromRaw(std::string_view raw);

// The effects of the packed items (IDs without an effect skipped) that show in this frame:
// none during the countdown, once the player has reached the line, or off the track.
// Booster on a calm, nearly straight section; rocket start in the first section; grip in
// any bend; shield on rough ground; lucky charm always; bubble blaster while the rival is
// still in the first section. Only the timeline's track is read.
std::set<RaceItemEffect> activeEffects(const std::vector<std::string>& items, const RaceFrame& frame,
                                       const RacePresentationTimeline& timeline);

struct RacePresentationOptions {
    bool reducedMotion = false;
    std::set<RaceItemEffect> activeItems;

    friend bool operator==(const RacePresentationOptions&, const RacePresentationOptions&) = default;
};

}  // namespace RacerRendering

// An effect hashes as its raw value.
template <>
struct std::hash<RacerRendering::RaceItemEffect> {
    std::size_t operator()(RacerRendering::RaceItemEffect effect) const noexcept {
        return std::hash<std::string_view>{}(RacerRendering::raceItemEffectText(effect));
    }
};
