/*
 * Builds the logical sound names that the rest of the audio code looks up, from a theme and a cue,
 * music track or engine voice. These functions keep no state and touch no file, so they can be
 * called in any order. The theme word from themeWord starts the music, engine and race-result
 * names, while the other cues share one name across themes. allFiles runs the other functions over
 * every cue, track and voice, so a new enumerator reaches it through those lists.
 */
#include "RacerRendering/RacerAudio/RacerAudioCatalog.h"

namespace RacerRendering::RacerAudioCatalog {

using RavuzUzov::RacerTheme;

std::string_view themeWord(RacerTheme theme) { return theme == RacerTheme::street ? "street" : "space"; }

std::vector<std::string> files(RacerCue cue, RacerTheme theme) {
    const std::string word(themeWord(theme));
    // The switch has no default, so a compiler can warn when a new cue lacks a case. A value
    // outside the enumerators falls through to the key tap below, which keeps the result
    // non-empty.
    switch (cue) {
        case RacerCue::keyTap: return {"shared.cue.key_tap"};
        case RacerCue::submit: return {"shared.cue.submit"};
        case RacerCue::correct: return {"shared.cue.correct"};
        case RacerCue::wrong: return {"shared.cue.wrong"};
        case RacerCue::correctionDone: return {"shared.cue.correction_done"};
        case RacerCue::coin: return {"shared.cue.coin.1", "shared.cue.coin.2", "shared.cue.coin.3"};
        case RacerCue::meterFull: return {"shared.cue.meter_full"};
        case RacerCue::purchase: return {"shared.cue.purchase"};
        case RacerCue::upgrade: return {"shared.cue.upgrade"};
        case RacerCue::countdownTick: return {"shared.cue.countdown.tick"};
        case RacerCue::countdownGo: return {"shared.cue.countdown.go"};
        case RacerCue::finish: return {"shared.cue.finish"};
        case RacerCue::trophySparkle: return {"shared.cue.trophy_sparkle"};
        case RacerCue::select: return {"shared.ui.select"};
        case RacerCue::back: return {"shared.ui.back"};
        case RacerCue::pause: return {"shared.ui.pause"};
        case RacerCue::resume: return {"shared.ui.resume"};
        case RacerCue::win: return {word + ".result.win"};
        case RacerCue::loss: return {word + ".result.loss"};
        case RacerCue::tie: return {word + ".result.tie"};
        case RacerCue::zeroChallenge: return {"shared.zero.challenge"};
        case RacerCue::zeroDefeated: return {"shared.zero.defeated"};
        case RacerCue::zeroGloat: return {"shared.zero.gloat"};
    }
    return {"shared.cue.key_tap"};
}

std::string musicFile(RacerMusicTrack track, RacerTheme theme) {
    // The view becomes a string first because a string_view and a literal cannot be joined with +.
    return std::string(themeWord(theme)) + ".music." + std::string(racerMusicTrackRaw(track));
}

std::string engineLoopFile(const RacerEngineVoice& voice, RacerTheme theme) {
    const std::string word(themeWord(theme));
    // Tested before the body, so a rival's body never affects the name.
    if (voice.isRival) return word + ".engine.rival.loop";
    return word + ".engine." + std::string(racerVehicleBodyText(voice.body)) + ".loop";
}

std::set<std::string> allFiles(RacerTheme theme) {
    std::set<std::string> names;
    for (RacerCue cue : allRacerCues()) {
        // The names are moved out of the temporary vector; the set sorts them and drops repeats.
        for (auto& name : files(cue, theme)) names.insert(std::move(name));
    }
    for (RacerMusicTrack track : allRacerMusicTracks) names.insert(musicFile(track, theme));
    for (const auto& voice : allRacerEngineVoices()) names.insert(engineLoopFile(voice, theme));
    return names;
}

}  // namespace RacerRendering::RacerAudioCatalog
