#pragma once
// The fixed graph every game sound plays on: two music players, the player's and the
// rival's engine loops (each with a varispeed and a loop mixer), eight cue voices, the
// music and effects buses, the speech voice, the limiter and the output (see RacerMixer
// for the signal flow). The controller drives it from the main thread through node
// volumes, varispeed rates and scheduled buffers; the mixer renders on its own thread into
// the sound device (or a null sink when there is none), or, in offline mode, only when
// asked, so tests need no device.
//
// Buffers handed to the graph are shared: the graph keeps each one alive while the render
// thread may read it and lets go of it on the main thread once the mixer hands it back.

#include <QObject>
#include <QPointer>

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "RacerRendering/RacerAudio/RacerMixer.h"
#include "RacerRendering/RacerAudio/RacerMusicFile.h"
#include "RacerRendering/RacerAudio/RacerPcmBuffer.h"

class QMediaDevices;
class QThread;

namespace RacerRendering {

class RacerAudioOutput;
class RacerSpeechVoice;

class RacerAudioGraph : public QObject {
    Q_OBJECT

public:
    static constexpr std::size_t voiceCount = RacerMixer::voiceCount;

    // A prepared graph whose engine is not running. `musicFormat` is the format every music
    // file must have (stereo 48 kHz when none is given); `offline` renders only through
    // `renderOffline`. None when a format cannot be used.
    static std::unique_ptr<RacerAudioGraph> build(std::optional<AudioFormat> musicFormat, bool offline);
    ~RacerAudioGraph() override;

    const AudioFormat& effectFormat() const { return effectFormat_; }
    const AudioFormat& musicFormat() const { return musicFormat_; }
    bool isOffline() const { return offline_; }

    // When each voice's current sound ends, on the controller's clock; kept by the controller.
    std::array<double, voiceCount> voiceEnds{};

    // The engine: rendering into the output while running.
    bool isRunning() const { return running_; }
    // Starts (or resumes) rendering; false when the output cannot be started.
    bool start();
    void pause();
    // Pauses and lets go of the output device; the next start opens the current default one.
    void stop();

    // Node controls; every one takes effect at the next period boundary together with the
    // others staged in the same main-thread turn.
    void setMusicBusVolume(float volume) { setGain(MixerGain::musicBus, volume); }
    void setEffectsBusVolume(float volume) { setGain(MixerGain::effectsBus, volume); }
    void setMusicPlayerVolume(std::size_t player, float volume);
    void setLoopMixerVolume(MixerLoop loop, float volume);
    void setVarispeedRate(MixerLoop loop, float rate);
    float gain(MixerGain which) const { return gains_[static_cast<std::size_t>(which)]; }
    float varispeedRate(MixerLoop loop) const { return rates_[static_cast<std::size_t>(loop)]; }

    // Cuts the voice and starts the buffer on it after `delayFrames`, at `gain`. False (and
    // nothing happens) when the buffer is not in the effect format.
    bool playVoice(std::size_t voice, const RacerPcmBufferPtr& buffer, float gain, std::uint32_t delayFrames);
    void stopVoice(std::size_t voice);

    // Appends the whole file behind what the player has queued; `notice` above 0 is handed
    // back through `segmentConsumed` once the segment's data has been taken. False when the
    // file does not have the music format.
    bool queueMusicSegment(std::size_t player, const RacerMusicFilePtr& file, std::uint64_t notice);
    void startMusicPlayer(std::size_t player);
    void stopMusicPlayer(std::size_t player);
    bool isMusicPlayerPlaying(std::size_t player) const { return musicPlaying_[player]; }

    // Loops the buffer without end through the loop's varispeed and mixer. False when the
    // buffer is not in the effect format.
    bool startLoop(MixerLoop loop, const RacerPcmBufferPtr& buffer);
    void stopLoop(MixerLoop loop);
    bool isLoopPlaying(MixerLoop loop) const { return loopPlaying_[static_cast<std::size_t>(loop)]; }

    // Both loops stopped with their mixers at 0, every voice stopped and its end time reset;
    // music is left alone.
    void stopLoopsAndVoices();

    RacerSpeechVoice& speech() { return *speech_; }
    RacerMixer& mixer() { return *mixer_; }

    // Publishes what this turn staged. Runs by itself at the end of the turn unless the
    // owner commits on its own (`setAutoCommit(false)`).
    void commit();
    void setAutoCommit(bool automatic) { autoCommit_ = automatic; }
    // Offline mode: renders `frames` interleaved stereo frames at 48 kHz and hands back the
    // mixer's notices. Empty in device mode.
    std::vector<float> renderOffline(std::uint32_t frames);

signals:
    void segmentConsumed(int player, quint64 notice);
    void speechHeard(quint64 utterance);
    void speechEnded(quint64 utterance);
    // The output device went away, changed or failed; the engine has stopped.
    void configurationChanged();

public slots:
    // Takes the mixer's notices on the main thread.
    void drainNotices();

private:
    RacerAudioGraph(AudioFormat musicFormat, bool offline);

    void setGain(MixerGain which, float value);
    void post(MixerCommand command, std::shared_ptr<const void> keep = nullptr);
    void outputFailed();

    struct Held {
        std::shared_ptr<const void> keep;
        int uses = 0;
    };

    AudioFormat effectFormat_ = effectAudioFormat;
    AudioFormat musicFormat_;
    bool offline_ = false;
    bool running_ = false;
    bool commitPosted_ = false;
    bool autoCommit_ = true;
    bool deviceFailed_ = false;
    std::atomic<bool> noticesPosted_{false};
    std::unique_ptr<RacerMixer> mixer_;
    std::unique_ptr<RacerSpeechVoice> speech_;
    // The buffers the render side may still read, by owner: a small list with room kept from
    // the start, so playing a sound adds no allocation.
    std::vector<std::pair<const void*, Held>> held_;
    std::array<float, mixerGainCount> gains_{};
    std::array<float, 2> rates_{1.0f, 1.0f};
    std::array<bool, RacerMixer::musicPlayerCount> musicPlaying_{};
    std::array<bool, 2> loopPlaying_{};
    QThread* outputThread_ = nullptr;
    RacerAudioOutput* output_ = nullptr;
    QMediaDevices* devices_ = nullptr;
};

}  // namespace RacerRendering
