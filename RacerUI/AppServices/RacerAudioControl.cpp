/*
 * Implements both sides of the audio interface: one class passes each call to the controller it
 * owns, the other appends a line of text to a public list and makes no sound. The lines stand in
 * call order, so a test can check the sequence as well as the values. Their wording and spacing
 * are therefore part of what a test compares. The reads of the mute and silenced states leave no
 * line.
 */
#include "RacerUI/AppServices/RacerAudioControl.h"

#include <sstream>

#include "RacerRendering/RacerAudio/RacerAudio.h"
#include "RacerRendering/RacerAudio/RacerAudioResources.h"

namespace RacerUI {

using RacerRendering::RacerCue;
using RacerRendering::RacerMusicTrack;

// ------------------------------------------------------------------ the real controller

GameAudioControl::GameAudioControl(std::unique_ptr<RacerRendering::RacerAudio> audio) : audio_(std::move(audio)) {}

// Defined here because the header only forward-declares RacerAudio, and unique_ptr needs the
// complete type to delete it.
GameAudioControl::~GameAudioControl() = default;

// The launch arguments are passed on unread; whether the result is silenced is settled while the
// controller is built, and isSilenced reports it afterwards.
std::unique_ptr<GameAudioControl> GameAudioControl::make(RavuzUzov::RacerTheme theme, const std::vector<std::string>& arguments) {
    return std::make_unique<GameAudioControl>(
        RacerRendering::makeRacerAudio(theme, RacerRendering::RacerAudioResources::fromMainBundle(), arguments));
}

// This and the forwards below dereference audio_ without a check, so the constructor must be given
// a controller. No state is cached here, so the controller's own answer is the one callers see.
bool GameAudioControl::isSilenced() const { return audio_->isSilenced(); }
bool GameAudioControl::isMuted() const { return audio_->isMuted(); }
void GameAudioControl::setMuted(bool muted) { audio_->setMuted(muted); }
void GameAudioControl::setMusicVolume(float level) { audio_->setMusicVolume(level); }
void GameAudioControl::setEffectsVolume(float level) { audio_->setEffectsVolume(level); }
void GameAudioControl::preloadCues() { audio_->preloadCues(); }
void GameAudioControl::setMusic(std::optional<RacerMusicTrack> track, double transition) { audio_->setMusic(track, transition); }
void GameAudioControl::beginSpeechDuck() { audio_->beginSpeechDuck(); }
void GameAudioControl::endSpeechDuck() { audio_->endSpeechDuck(); }
void GameAudioControl::playCue(RacerCue cue) { audio_->playCue(cue); }
void GameAudioControl::playCoinBurst(const RacerRendering::RacerCoinBurst& burst) { audio_->playCoinBurst(burst); }
void GameAudioControl::playHorn(RavuzUzov::HornSound horn) { audio_->playHorn(horn); }
void GameAudioControl::playEngineSample(RavuzUzov::EngineSound sound) { audio_->playEngineSample(sound); }
void GameAudioControl::prepareEngineSounds(RacerRendering::RacerVehicleBody body, std::optional<RavuzUzov::EngineSound> sound) {
    audio_->prepareEngineSounds(body, sound);
}
void GameAudioControl::updateEngineSounds(const RacerRendering::RaceFrame& frame, bool racing) {
    audio_->updateEngineSounds(frame, racing);
}
void GameAudioControl::stopEngineSounds() { audio_->stopEngineSounds(); }
void GameAudioControl::stopAll() { audio_->stopAll(); }

// ------------------------------------------------------------------ the recording stand-in

namespace {
// Default stream formatting keeps six significant digits, which hides the widening from float to
// double: 0.6f arrives as about 0.6000000238 and is written as "0.6". With std::to_string it would
// read "0.600000" and no longer match the expected lines.
std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
std::string flag(bool value) { return value ? "true" : "false"; }
}  // namespace

// The state is stored as well as logged, so a later isMuted gives the value last set. Setting the
// same value twice still adds two lines.
void RecordingAudio::setMuted(bool muted) {
    muted_ = muted;
    calls.push_back("setMuted " + flag(muted));
}
void RecordingAudio::setMusicVolume(float level) { calls.push_back("setMusicVolume " + number(level)); }
void RecordingAudio::setEffectsVolume(float level) { calls.push_back("setEffectsVolume " + number(level)); }
void RecordingAudio::preloadCues() { calls.emplace_back("preloadCues"); }
// An empty track is written as the word "none", so stopping the music over half a second reads
// "setMusic none 0.5".
void RecordingAudio::setMusic(std::optional<RacerMusicTrack> track, double transition) {
    calls.push_back("setMusic " + std::string(track ? RacerRendering::racerMusicTrackRaw(*track) : "none") + " " + number(transition));
}
void RecordingAudio::beginSpeechDuck() { calls.emplace_back("beginSpeechDuck"); }
void RecordingAudio::endSpeechDuck() { calls.emplace_back("endSpeechDuck"); }
void RecordingAudio::playCue(RacerCue cue) { calls.push_back("playCue " + std::string(RacerRendering::racerCueRaw(cue))); }
// Only the hit count goes into the line; bursts that differ in anything else look alike in the
// list.
void RecordingAudio::playCoinBurst(const RacerRendering::RacerCoinBurst& burst) {
    calls.push_back("playCoinBurst " + std::to_string(burst.hits));
}
void RecordingAudio::playHorn(RavuzUzov::HornSound horn) {
    calls.push_back("playHorn " + std::string(RavuzUzov::Json::rawValue(horn)));
}
void RecordingAudio::playEngineSample(RavuzUzov::EngineSound sound) {
    calls.push_back("playEngineSample " + std::string(RavuzUzov::Json::rawValue(sound)));
}
// Body first, then the sound, with "none" when no sound is given, so the line has two values after
// the name either way.
void RecordingAudio::prepareEngineSounds(RacerRendering::RacerVehicleBody body, std::optional<RavuzUzov::EngineSound> sound) {
    calls.push_back("prepareEngineSounds " + std::string(RacerRendering::racerVehicleBodyText(body)) + " " +
                    std::string(sound ? RavuzUzov::Json::rawValue(*sound) : "none"));
}
// The frame is left out of the line; just the racing flag can be checked from the list.
void RecordingAudio::updateEngineSounds(const RacerRendering::RaceFrame&, bool racing) {
    calls.push_back("updateEngineSounds " + flag(racing));
}
void RecordingAudio::stopEngineSounds() { calls.emplace_back("stopEngineSounds"); }
void RecordingAudio::stopAll() { calls.emplace_back("stopAll"); }

}  // namespace RacerUI
