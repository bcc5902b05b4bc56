/*
 * Passes a race playback's cues, horns and engine sounds on to the shell's audio control. It keeps
 * no state beyond that reference, and engine levels alone take a detour through the game audio
 * behind the control.
 */
#include "RacerUI/Shell/ShellPlaybackSound.h"

#include "RacerRendering/RacerAudio/RacerAudio.h"
#include "RacerUI/AppServices/RacerAudioControl.h"

namespace RacerUI {

void ShellPlaybackSound::playCue(RacerRendering::RacerCue cue) { audio_.playCue(cue); }

void ShellPlaybackSound::playHorn(RavuzUzov::HornSound horn) { audio_.playHorn(horn); }

void ShellPlaybackSound::prepareEngineSounds(RacerRendering::RacerVehicleBody body,
                                             std::optional<RavuzUzov::EngineSound> sound) {
    audio_.prepareEngineSounds(body, sound);
}

void ShellPlaybackSound::updateEngineSounds(bool racing, double playerSpeed, double rivalSpeed, double gap) {
    // The pointer is asked for anew on each update and may be null, in which case the levels are
    // dropped without an error.
    if (auto* game = audio_.gameAudio()) game->updateEngineSounds(racing, playerSpeed, rivalSpeed, gap);
}

void ShellPlaybackSound::stopEngineSounds() { audio_.stopEngineSounds(); }

}  // namespace RacerUI
