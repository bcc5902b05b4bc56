#pragma once
// A race playback's sounds through the shell's audio control, so they follow the sound
// host's mute and mix like every other game sound. Engine levels go to the game audio
// behind the control (a stand-in control has none: they are skipped).

#include "RacerUI/RaceModel/RacePlaybackSound.h"

namespace RacerUI {

class RacerAudioControl;

class ShellPlaybackSound final : public RacePlaybackSound {
public:
    // `audio` outlives this object (both belong to the shell model).
    explicit ShellPlaybackSound(RacerAudioControl& audio) : audio_(audio) {}
    void playCue(RacerRendering::RacerCue cue) override;
    void playHorn(RavuzUzov::HornSound horn) override;
    void prepareEngineSounds(RacerRendering::RacerVehicleBody body, std::optional<RavuzUzov::EngineSound> sound) override;
    void updateEngineSounds(bool racing, double playerSpeed, double rivalSpeed, double gap) override;
    void stopEngineSounds() override;

private:
    RacerAudioControl& audio_;
};

}  // namespace RacerUI
