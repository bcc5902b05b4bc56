#pragma once
// The sounds a race playback makes, all through the game's audio controller. The playback
// holds this weakly: once the sound host is gone, its sounds are skipped.

#include <memory>
#include <optional>

#include <QPointer>

#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/RacerAudio/RacerCue.h"
#include "RavuzUzov/Catalogue/CosmeticStyles.h"

namespace RacerRendering {
class RacerAudio;
}

namespace RacerUI {

class RacePlaybackSound {
public:
    virtual ~RacePlaybackSound() = default;
    virtual void playCue(RacerRendering::RacerCue cue) = 0;
    virtual void playHorn(RavuzUzov::HornSound horn) = 0;
    virtual void prepareEngineSounds(RacerRendering::RacerVehicleBody body,
                                     std::optional<RavuzUzov::EngineSound> sound) = 0;
    // gap = rival distance − player distance; racing false keeps the loops silent.
    virtual void updateEngineSounds(bool racing, double playerSpeed, double rivalSpeed, double gap) = 0;
    virtual void stopEngineSounds() = 0;
};

// The playback's sounds played by a RacerAudio; skipped once that controller is gone.
class RacerAudioPlaybackSound final : public RacePlaybackSound {
public:
    explicit RacerAudioPlaybackSound(RacerRendering::RacerAudio* audio);
    void playCue(RacerRendering::RacerCue cue) override;
    void playHorn(RavuzUzov::HornSound horn) override;
    void prepareEngineSounds(RacerRendering::RacerVehicleBody body, std::optional<RavuzUzov::EngineSound> sound) override;
    void updateEngineSounds(bool racing, double playerSpeed, double rivalSpeed, double gap) override;
    void stopEngineSounds() override;

private:
    QPointer<RacerRendering::RacerAudio> audio_;
};

}  // namespace RacerUI
