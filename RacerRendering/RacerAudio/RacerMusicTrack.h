/*
 * Declares the track enum, a list of its values, the conversions to and from raw strings, and a
 * hash that lets tracks key unordered containers.
 */
#pragma once
// The background music tracks of the screens. Raw strings "practice" and "race".

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerRendering {

enum class RacerMusicTrack { practice, race };

inline constexpr std::array<RacerMusicTrack, 2> allRacerMusicTracks{RacerMusicTrack::practice, RacerMusicTrack::race};

std::span<const RavuzUzov::Json::EnumEntry<RacerMusicTrack>> rawValues(RacerMusicTrack);
std::optional<RacerMusicTrack> racerMusicTrackFromRaw(std::string_view raw);
std::string_view racerMusicTrackRaw(RacerMusicTrack track);

}  // namespace RacerRendering

template <>
struct std::hash<RacerRendering::RacerMusicTrack> {
    std::size_t operator()(RacerRendering::RacerMusicTrack track) const noexcept {
        // Hashing the raw string keeps the result independent of the enumerator's numeric value.
        return std::hash<std::string_view>{}(RacerRendering::racerMusicTrackRaw(track));
    }
};
