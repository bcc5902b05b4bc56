/*
 * Passes each playback sound on to an audio controller that it refers to but does not own.
 */
#include "RacerUI/RaceModel/RacePlaybackSound.h"

#include "RacerRendering/RacerAudio/RacerAudio.h"

namespace RacerUI {

// The QPointer becomes null when the controller is destroyed, which is why each method tests it
// anew on every call. A null `audio` is accepted too and makes every call do nothing.
RacerAudioPlaybackSound::RacerAudioPlaybackSound(RacerRendering::RacerAudio* audio) : audio_(audio) {}

void RacerAudioPlaybackSound::playCue(RacerRendering::RacerCue cue) {
    if (audio_) audio_->playCue(cue);
}

void RacerAudioPlaybackSound::playHorn(RavuzUzov::HornSound horn) {
    if (audio_) audio_->playHorn(horn);
}

void RacerAudioPlaybackSound::prepareEngineSounds(RacerRendering::RacerVehicleBody body,
                                                  std::optional<RavuzUzov::EngineSound> sound) {
    if (audio_) audio_->prepareEngineSounds(body, sound);
}

void RacerAudioPlaybackSound::updateEngineSounds(bool racing, double playerSpeed, double rivalSpeed, double gap) {
    if (audio_) audio_->updateEngineSounds(racing, playerSpeed, rivalSpeed, gap);
}

void RacerAudioPlaybackSound::stopEngineSounds() {
    if (audio_) audio_->stopEngineSounds();
}

}  // namespace RacerUI
