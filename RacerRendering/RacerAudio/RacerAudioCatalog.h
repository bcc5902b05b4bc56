#pragma once
// The logical names of every sound of an edition. A logical name is dotted text; shared
// sounds begin with "shared.", edition sounds with the theme word ("street" or "space").

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "RacerRendering/RacerAudio/RacerCue.h"
#include "RacerRendering/RacerAudio/RacerEngineVoice.h"
#include "RacerRendering/RacerAudio/RacerMusicTrack.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerRendering::RacerAudioCatalog {

// "street" for the street theme, "space" for every other.
std::string_view themeWord(RavuzUzov::RacerTheme theme);
// The files of a cue, never empty; only the coin cue has several (three variants in order).
std::vector<std::string> files(RacerCue cue, RavuzUzov::RacerTheme theme);
// The theme word, ".music.", the track's raw string.
std::string musicFile(RacerMusicTrack track, RavuzUzov::RacerTheme theme);
// The theme word, ".engine.", the body's raw string, ".loop"; the rival's is "<theme>.engine.rival.loop".
std::string engineLoopFile(const RacerEngineVoice& voice, RavuzUzov::RacerTheme theme);
// Every cue file, both music files and the five engine loops: 32 distinct names.
std::set<std::string> allFiles(RavuzUzov::RacerTheme theme);

}  // namespace RacerRendering::RacerAudioCatalog
