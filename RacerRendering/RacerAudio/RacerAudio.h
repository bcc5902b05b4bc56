#pragma once
// The game's audio controller: cues, coin bursts, horns, engine-sound previews, the music of
// the shown screen, the two engine loops of a race, ducking under speech, and mute and the
// two volumes. Every operation runs on the main thread and is fire-and-forget: nothing is
// returned or reported, and a sound that cannot play is skipped. The graph, and the ramp
// timer with it, is built by the first sound that should be heard, never while the
// controller is silenced.

#include <QObject>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "RacerRendering/RacePresentation/RaceFrame.h"
#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/RacerAudio/GainRamp.h"
#include "RacerRendering/RacerAudio/RacerAudioEnvironment.h"
#include "RacerRendering/RacerAudio/RacerAudioGraph.h"
#include "RacerRendering/RacerAudio/RacerAudioResources.h"
#include "RacerRendering/RacerAudio/RacerAudioSession.h"
#include "RacerRendering/RacerAudio/RacerCoinBurst.h"
#include "RacerRendering/RacerAudio/RacerCue.h"
#include "RacerRendering/RacerAudio/RacerMixLevels.h"
#include "RacerRendering/RacerAudio/RacerMusicFile.h"
#include "RacerRendering/RacerAudio/RacerMusicTrack.h"
#include "RavuzUzov/Catalogue/CosmeticStyles.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerRendering {

class RacerSpeechVoice;

class RacerAudio : public QObject {
    Q_OBJECT

public:
    // A gain channel that can be ramped: the two ducks, a music player, the two loops.
    struct RampKey {
        enum class Kind { musicDuck, effectsDuck, music, playerLoop, rivalLoop };
        Kind kind = Kind::musicDuck;
        int node = 0;  // the music player, for `music` only

        static RampKey music(int node) { return RampKey{Kind::music, node}; }
        bool operator==(const RampKey& other) const { return kind == other.kind && (kind != Kind::music || node == other.node); }
        bool operator<(const RampKey& other) const {
            if (kind != other.kind) return kind < other.kind;
            return kind == Kind::music && node < other.node;
        }
    };

    static constexpr double speechDuckTime = 0.15;
    static constexpr double engineFadeIn = 0.18;
    static constexpr double engineFadeOut = 0.25;
    static constexpr double defaultMusicFade = 0.5;
    static constexpr double rivalSmoothing = 0.3;
    static constexpr double engineSampleLength = 1.6;
    static constexpr double rampInterval = 1.0 / 60.0;

    RacerAudio(RavuzUzov::RacerTheme theme, RacerAudioResources resources, std::unique_ptr<RacerAudioSessionControlling> session,
               bool silenced, RacerAudioEnvironment environment);
    ~RacerAudio() override;

    bool isSilenced() const { return silenced_; }
    bool isMuted() const { return levels_.muted; }
    void setMuted(bool muted);
    float musicVolume() const { return levels_.musicVolume; }
    void setMusicVolume(float volume);
    float effectsVolume() const { return levels_.effectsVolume; }
    void setEffectsVolume(float volume);
    const RacerMixLevels& levels() const { return levels_; }
    bool isSpeechDucked() const { return duckCount_ > 0; }
    bool hasAudioFiles() const;

    void preloadCues();
    void playCue(RacerCue cue);
    void playCoinBurst(const RacerCoinBurst& burst);
    void playHorn(RavuzUzov::HornSound horn);
    void playEngineSample(RavuzUzov::EngineSound sound);
    void setMusic(std::optional<RacerMusicTrack> track, double fade);
    void prepareEngineSounds(RacerVehicleBody body, std::optional<RavuzUzov::EngineSound> sound);
    void updateEngineSounds(bool racing, double playerSpeed, double rivalSpeed, double gap);
    void updateEngineSounds(const RaceFrame& frame, bool racing);
    void stopEngineSounds();
    void beginSpeechDuck();
    void endSpeechDuck();
    void stopAll();

    // The voice that speech plays through, on this controller's graph (built and started
    // here when needed), so spoken lines are mixed, ducked around and stopped with the rest
    // of the game's sound. None while no sound may be heard: silenced, muted or inactive.
    RacerSpeechVoice* speechVoice();

    // What the controller holds, for its callers' tests and diagnostics.
    RacerAudioGraph* graph() const { return graph_.get(); }
    RacerAudioSessionControlling& session() const { return *session_; }
    std::optional<RacerMusicTrack> wantedMusic() const { return wantedMusic_; }
    std::optional<std::pair<RacerMusicTrack, int>> playingMusic() const { return playingMusic_; }
    bool enginesRunning() const { return enginesRunning_; }
    // Whether the ramp timer runs: only while something fades.
    bool hasRampTimer() const { return rampTimer_ && rampTimer_->isRunning(); }
    bool isObservingSystem() const { return observingSystem_; }
    std::optional<GainRamp> ramp(RampKey key) const;
    float rivalCloseness() const { return rivalCloseness_; }
    float playerLoopLevel() const { return playerLoopLevel_; }
    bool isUnavailable(const std::string& name) const { return unavailable_.count(name) > 0; }

    // The handlers of the surroundings (normally called through the installed hooks).
    void applicationDidBecomeActive();
    void applicationWillResignActive();
    void engineConfigurationChanged();
    void rampTick();

private:
    double now() const { return environment_.uptime(); }
    bool effectsGuard() const;
    RacerPcmBufferPtr buffer(const std::string& name);
    RacerPcmBufferPtr load(const std::string& name);
    RacerPcmBufferPtr cueBuffer(RacerCue cue);
    RacerPcmBufferPtr engineVoiceBuffer(RavuzUzov::EngineSound sound, const RacerPcmBufferPtr& base);
    RacerAudioGraph* activeGraph();
    void installApplicationObservers();
    void playBuffer(RacerAudioGraph& graph, const RacerPcmBufferPtr& buffer, double at, double delay, float gain);
    void applyMix(double at);
    float rampValue(RampKey key, double at, float fallback) const;
    void rampTo(RampKey key, float target, double duration);
    void ensureRampTimer();
    void startMusic(RacerMusicTrack track, double fade);
    void fadeOutMusic(int node, double fade);
    void stopMusic();
    void scheduleMusicLoop(int node, std::uint64_t generation);
    void musicSegmentConsumed(int node, quint64 generation);
    RacerPcmBufferPtr playerLoopBuffer();
    void silenceEngines();
    void stopWhenSilentAfterFade(RampKey key);
    void commit();

    RavuzUzov::RacerTheme theme_;
    bool silenced_ = false;
    RacerAudioResources resources_;
    std::unique_ptr<RacerAudioSessionControlling> session_;
    RacerAudioEnvironment environment_;
    std::string rivalLoopName_;
    std::string bodyLoopName_;
    std::string baseLoopName_;
    RacerMixLevels levels_;
    int duckCount_ = 0;
    std::unordered_map<std::string, RacerPcmBufferPtr> buffers_;
    std::unordered_set<std::string> unavailable_;
    std::unique_ptr<RacerAudioGraph> graph_;
    bool applicationActive_ = true;
    std::uint64_t coinIndex_ = 0;
    // The edition's file names of each cue, made once, and when each cue last played (−∞:
    // never), so a cue looks its sound up without building any text or table entry.
    static constexpr std::size_t cueCount = 23;
    std::array<std::vector<std::string>, cueCount> cueFiles_;
    std::array<double, cueCount> lastPlayed_;
    std::optional<RacerMusicTrack> wantedMusic_;
    std::optional<std::pair<RacerMusicTrack, int>> playingMusic_;
    std::array<RacerMusicFilePtr, 2> musicFiles_{};
    std::uint64_t musicGeneration_ = 0;
    int musicNodeCursor_ = 0;
    std::optional<RacerVehicleBody> engineBody_;
    std::optional<RavuzUzov::EngineSound> engineSound_;
    std::map<RavuzUzov::HornSound, RacerPcmBufferPtr> hornBuffers_;
    bool enginesRunning_ = false;
    float playerLoopLevel_ = 0;
    float rivalCloseness_ = 0;
    std::optional<double> lastEngineUpdate_;
    // Every gain channel has its entry from the start (silent), so a ramp never adds one.
    std::map<RampKey, GainRamp> ramps_;
    // The channels to stop once their fade ends; room for every channel is kept from the start.
    std::vector<RampKey> stopWhenSilent_;
    bool observingSystem_ = false;
    std::map<RavuzUzov::EngineSound, RacerPcmBufferPtr> engineLoops_;
    // The hooks: removed, with the ramp timer, when the controller goes.
    std::vector<std::unique_ptr<RacerHookToken>> hookTokens_;
    // Made with the graph and kept: a fade starts it, the tick that finds nothing left to do
    // stops it, and neither allocates.
    std::unique_ptr<RacerRepeatingTimer> rampTimer_;
};

// The controller of an edition, with a new inactive session. Silenced when the arguments hold
// "-RacerPrototypeMuted" or "-RacerAudioSilent", or the process runs under the test harness
// (RACER_UNDER_TESTS=1).
std::unique_ptr<RacerAudio> makeRacerAudio(RavuzUzov::RacerTheme theme, RacerAudioResources resources,
                                           const std::vector<std::string>& arguments,
                                           RacerAudioEnvironment environment = RacerAudioEnvironment::system());

}  // namespace RacerRendering
