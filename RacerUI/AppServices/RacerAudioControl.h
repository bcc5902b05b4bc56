#pragma once
// The game audio as the shell hands it to the screens: the sound host and every screen
// reach the audio controller through this interface, so tests (and the shell model's own
// tests) put a recording stand-in in its place. `GameAudioControl` forwards to the real
// controller; `RecordingAudio` is silent and writes down every call.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RacerRendering/RacePresentation/RaceFrame.h"
#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/RacerAudio/RacerCoinBurst.h"
#include "RacerRendering/RacerAudio/RacerCue.h"
#include "RacerRendering/RacerAudio/RacerMusicTrack.h"
#include "RavuzUzov/Catalogue/CosmeticStyles.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerRendering {
class RacerAudio;
}

namespace RacerUI {

class RacerAudioControl {
public:
    virtual ~RacerAudioControl() = default;

    // Fixed at construction: no sound is ever made.
    virtual bool isSilenced() const = 0;
    // The mute state last set; callers skip speaking while it is true.
    virtual bool isMuted() const = 0;
    virtual void setMuted(bool muted) = 0;
    virtual void setMusicVolume(float level) = 0;
    virtual void setEffectsVolume(float level) = 0;
    virtual void preloadCues() = 0;
    virtual void setMusic(std::optional<RacerRendering::RacerMusicTrack> track, double transition) = 0;
    virtual void beginSpeechDuck() = 0;
    virtual void endSpeechDuck() = 0;

    virtual void playCue(RacerRendering::RacerCue cue) = 0;
    virtual void playCoinBurst(const RacerRendering::RacerCoinBurst& burst) = 0;
    virtual void playHorn(RavuzUzov::HornSound horn) = 0;
    virtual void playEngineSample(RavuzUzov::EngineSound sound) = 0;
    virtual void prepareEngineSounds(RacerRendering::RacerVehicleBody body, std::optional<RavuzUzov::EngineSound> sound) = 0;
    virtual void updateEngineSounds(const RacerRendering::RaceFrame& frame, bool racing) = 0;
    virtual void stopEngineSounds() = 0;
    virtual void stopAll() = 0;

    // The real controller behind this one; none for a stand-in. Speech plays on its graph.
    virtual RacerRendering::RacerAudio* gameAudio() { return nullptr; }
};

class GameAudioControl final : public RacerAudioControl {
public:
    explicit GameAudioControl(std::unique_ptr<RacerRendering::RacerAudio> audio);
    ~GameAudioControl() override;

    // The edition's controller over the application's sound files, silenced by the launch
    // arguments "-RacerPrototypeMuted" and "-RacerAudioSilent" and under the test harness.
    static std::unique_ptr<GameAudioControl> make(RavuzUzov::RacerTheme theme, const std::vector<std::string>& arguments);

    bool isSilenced() const override;
    bool isMuted() const override;
    void setMuted(bool muted) override;
    void setMusicVolume(float level) override;
    void setEffectsVolume(float level) override;
    void preloadCues() override;
    void setMusic(std::optional<RacerRendering::RacerMusicTrack> track, double transition) override;
    void beginSpeechDuck() override;
    void endSpeechDuck() override;
    void playCue(RacerRendering::RacerCue cue) override;
    void playCoinBurst(const RacerRendering::RacerCoinBurst& burst) override;
    void playHorn(RavuzUzov::HornSound horn) override;
    void playEngineSample(RavuzUzov::EngineSound sound) override;
    void prepareEngineSounds(RacerRendering::RacerVehicleBody body, std::optional<RavuzUzov::EngineSound> sound) override;
    void updateEngineSounds(const RacerRendering::RaceFrame& frame, bool racing) override;
    void stopEngineSounds() override;
    void stopAll() override;
    RacerRendering::RacerAudio* gameAudio() override { return audio_.get(); }

private:
    std::unique_ptr<RacerRendering::RacerAudio> audio_;
};

// Silent audio that writes down every call as one line ("setMuted true", "setMusic race 0.6",
// "playCue correct"), keeping only the mute state, so the shell's tests read what was asked.
class RecordingAudio final : public RacerAudioControl {
public:
    explicit RecordingAudio(bool silenced = true) : silenced_(silenced) {}

    std::vector<std::string> calls;

    bool isSilenced() const override { return silenced_; }
    bool isMuted() const override { return muted_; }
    void setMuted(bool muted) override;
    void setMusicVolume(float level) override;
    void setEffectsVolume(float level) override;
    void preloadCues() override;
    void setMusic(std::optional<RacerRendering::RacerMusicTrack> track, double transition) override;
    void beginSpeechDuck() override;
    void endSpeechDuck() override;
    void playCue(RacerRendering::RacerCue cue) override;
    void playCoinBurst(const RacerRendering::RacerCoinBurst& burst) override;
    void playHorn(RavuzUzov::HornSound horn) override;
    void playEngineSample(RavuzUzov::EngineSound sound) override;
    void prepareEngineSounds(RacerRendering::RacerVehicleBody body, std::optional<RavuzUzov::EngineSound> sound) override;
    void updateEngineSounds(const RacerRendering::RaceFrame& frame, bool racing) override;
    void stopEngineSounds() override;
    void stopAll() override;

private:
    bool silenced_ = true;
    bool muted_ = false;
};

}  // namespace RacerUI
