/*
 * Holds the one table that pairs each music track with its raw string and forwards both directions
 * of the conversion to the shared JSON enum helpers.
 */
#include "RacerRendering/RacerAudio/RacerMusicTrack.h"

namespace RacerRendering {

namespace {
constexpr std::array<RavuzUzov::Json::EnumEntry<RacerMusicTrack>, 2> kTrackNames{{
    {RacerMusicTrack::practice, "practice"},
    {RacerMusicTrack::race, "race"},
}};
}  // namespace

// The argument picks the overload by its type and its value is ignored; the span stays valid
// because the table has static storage.
std::span<const RavuzUzov::Json::EnumEntry<RacerMusicTrack>> rawValues(RacerMusicTrack) { return kTrackNames; }

std::optional<RacerMusicTrack> racerMusicTrackFromRaw(std::string_view raw) {
    return RavuzUzov::Json::enumFromRaw<RacerMusicTrack>(raw);
}

std::string_view racerMusicTrackRaw(RacerMusicTrack track) { return RavuzUzov::Json::rawValue(track); }

}  // namespace RacerRendering
