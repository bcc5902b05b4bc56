/*
 * Maps item IDs to effects and decides for one frame which of them show. activeEffects() first
 * turns away frames in which nothing may show, then looks up the player's track section once and
 * tests each packed item against it. Nothing is kept between calls, so equal inputs give an equal
 * set.
 */
#include "RacerRendering/RacePresentation/RaceItemEffect.h"

#include <cmath>

#include "RacerRendering/RacePresentation/RacePresentationTimeline.h"

namespace RacerRendering {

namespace {
constexpr RavuzUzov::Json::EnumEntry<RaceItemEffect> kEffectNames[] = {
    {RaceItemEffect::booster, "booster"},
    {RaceItemEffect::rocketStart, "rocket-start"},
    {RaceItemEffect::grip, "grip"},
    {RaceItemEffect::shield, "shield"},
    {RaceItemEffect::luckyCharm, "lucky-charm"},
    {RaceItemEffect::bubbleBlaster, "bubble-blaster"},
};
}  // namespace

std::span<const RavuzUzov::Json::EnumEntry<RaceItemEffect>> rawValues(RaceItemEffect) { return kEffectNames; }

std::string_view raceItemEffectText(RaceItemEffect effect) {
    for (const auto& entry : kEffectNames) {
        if (entry.value == effect) return entry.raw;
    }
    // Reached only by a value outside the enum, since each effect has a row.
    return "booster";
}

std::optional<RaceItemEffect> raceItemEffectFromRaw(std::string_view raw) {
    return RavuzUzov::Json::enumFromRaw<RaceItemEffect>(raw);
}

std::set<RaceItemEffect> activeEffects(const std::vector<std::string>& items, const RaceFrame& frame,
                                       const RacePresentationTimeline& timeline) {
    std::set<RaceItemEffect> active;
    const RaceTrack& track = timeline.track;
    const double player = frame.playerDistance;
    if (!(frame.elapsed >= 0) || player / frame.courseLength >= 1) return active;
    // These tests must stay ahead of the lookup below: sectionIndex() is then asked only about a
    // finite distance within a track that has sections.
    if (!(std::isfinite(player) && player >= 0) || !(player < track.length) || track.sections.empty()) return active;

    const RaceTrackSection& section = track.sections[track.sectionIndex(player)];
    const double rival = frame.rivalDistance;
    // The rival needs its own range test before its lookup; once at or past the track's end it no
    // longer counts as in the first section.
    const bool rivalInFirstSection =
        std::isfinite(rival) && rival >= 0 && rival < track.length && track.sectionIndex(rival) == 0;

    for (const auto& id : items) {
        const auto effect = raceItemEffectFromRaw(id);
        if (!effect) continue;
        bool shown = false;
        switch (*effect) {
            // The conditions may overlap: a section of severity 0.2 and roughness 0 shows both
            // booster and grip, while one of roughness 0.6 shows the shield but no booster.
            case RaceItemEffect::booster: shown = section.roughness < 0.5 && section.severity < 0.3; break;
            case RaceItemEffect::rocketStart: shown = section.index == 0; break;
            case RaceItemEffect::grip: shown = section.severity > 0; break;
            case RaceItemEffect::shield: shown = section.roughness > 0; break;
            case RaceItemEffect::luckyCharm: shown = true; break;
            case RaceItemEffect::bubbleBlaster: shown = rivalInFirstSection; break;
        }
        // An item packed twice still gives one entry, as the result is a set.
        if (shown) active.insert(*effect);
    }
    return active;
}

}  // namespace RacerRendering
