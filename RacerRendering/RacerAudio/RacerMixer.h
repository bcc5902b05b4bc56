#pragma once
// The float mixer under the game's sound, rendered on one thread and driven from another.
//
// Signal flow: two music players sum into the music bus; the player's and the rival's
// engine loops each run through a varispeed (cubic resampling by rate) and a loop mixer
// into the effects bus, and so do the eight cue voices; both buses sum into the main mix,
// the speech voice joins the main mix directly (outside the ducked buses), and the main mix
// runs through the peak limiter to the output: interleaved stereo at 48 kHz.
//
// The controlling thread stages commands and publishes them together (`commit`); the
// render thread applies everything published at the start of its next render call, so
// commands staged in one turn take effect at the same period boundary. Rendering never
// locks, allocates or frees: sources are views whose owners the controlling thread keeps
// alive until the render thread hands them back through a `released` notice.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "RacerRendering/RacerAudio/PcmView.h"
#include "RacerRendering/RacerAudio/PeakLimiter.h"
#include "RacerRendering/RacerAudio/SpscRing.h"

namespace RacerRendering {

enum class MixerGain : std::uint8_t {
    musicBus,
    effectsBus,
    music0,
    music1,
    playerLoopMixer,
    rivalLoopMixer,
    speech,
};
inline constexpr std::size_t mixerGainCount = 7;

enum class MixerLoop : std::uint8_t { player, rival };

struct MixerCommand {
    enum class Kind : std::uint8_t {
        setGain,       // target: MixerGain; value: the gain
        setRate,       // target: MixerLoop; value: the varispeed rate
        playVoice,     // target: voice; cuts the voice, sets its gain, starts `view` after `delayFrames`
        stopVoice,     // target: voice
        queueMusic,    // target: music player; appends a whole-file segment; `id` above 0 asks for a consumed notice
        startMusic,    // target: music player
        stopMusic,     // target: music player; drops its queue
        startLoop,     // target: MixerLoop; loops `view` without end from its first frame
        stopLoop,      // target: MixerLoop
        startSpeech,   // id: the utterance whose blocks to play
        stopSpeech,    // id: every utterance up to this one is cut at once
    };
    Kind kind = Kind::setGain;
    std::uint8_t target = 0;
    float value = 0;
    std::uint32_t delayFrames = 0;
    PcmView view;
    const void* owner = nullptr;
    std::uint64_t id = 0;
};

struct MixerNotice {
    enum class Kind : std::uint8_t {
        released,         // the render thread no longer reads `owner`
        segmentConsumed,  // target: music player; id: the segment's id
        speechHeard,      // id: the utterance whose first frame just played
        speechEnded,      // id: the utterance whose last frame just played
    };
    Kind kind = Kind::released;
    std::uint8_t target = 0;
    const void* owner = nullptr;
    std::uint64_t id = 0;
};

// Speech reaches the mixer as blocks of mono 48 kHz samples tagged with their utterance.
struct SpeechBlock {
    static constexpr std::uint32_t capacity = 480;
    std::uint64_t utterance = 0;
    std::uint32_t count = 0;
    bool last = false;
    std::array<float, capacity> samples{};
};

class RacerMixer {
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr std::uint32_t periodFrames = 480;  // 10 ms
    static constexpr std::uint32_t maximumRenderFrames = 4096;
    static constexpr std::size_t voiceCount = 8;
    static constexpr std::size_t musicPlayerCount = 2;
    static constexpr std::size_t musicQueueCapacity = 4;

    // `musicFormat`: the rate and channel count every music segment has.
    explicit RacerMixer(AudioFormat musicFormat);

    const AudioFormat& musicFormat() const { return musicFormat_; }
    std::uint32_t latencyFrames() const { return limiter_.latencyFrames(); }

    // Controlling thread. `stage` is false when the queue is full (the command is dropped).
    bool stage(const MixerCommand& command) { return commands_.stage(command); }
    void commit() { commands_.publish(); }
    bool hasStaged() const { return commands_.hasStaged(); }
    bool popNotice(MixerNotice& notice) { return notices_.pop(notice); }
    bool hasNotices() const { return !notices_.empty(); }

    // The speech producer's side: blocks wait here until the render thread plays them.
    SpscRing<SpeechBlock>& speechBlocks() { return speech_; }

    // Render thread: `frames` (at most maximumRenderFrames) interleaved stereo frames.
    void render(float* stereo, std::uint32_t frames);

private:
    struct Gain {
        float current = 0;
        float target = 0;
    };
    struct Source {
        PcmView view;
        const void* owner = nullptr;
        std::uint64_t id = 0;
    };
    struct MusicPlayer {
        std::array<Source, musicQueueCapacity> queue{};
        std::size_t count = 0;
        std::uint64_t position = 0;  // next frame of queue[0]
        bool playing = false;
        // Resampling state when the music rate is not the mixer's.
        std::array<std::array<float, 2>, 4> history{};
        double phase = 0;
        bool primed = false;
    };
    struct LoopPlayer {
        Source source;
        bool playing = false;
        double position = 0;
        float rate = 1.0f;
    };
    struct Voice {
        Source source;
        bool playing = false;
        std::uint32_t wait = 0;
        std::uint64_t position = 0;
        float gain = 0;
    };

    void apply(const MixerCommand& command);
    void release(Source& source);
    void dropQueue(MusicPlayer& player);
    bool nextMusicFrame(std::size_t index, std::array<float, 2>& frame);
    void renderMusic(std::size_t index, float* bus, std::uint32_t frames);
    void renderLoop(LoopPlayer& loop, float* mono, std::uint32_t frames);
    void renderVoice(Voice& voice, float* bus, std::uint32_t frames);
    void renderSpeech(float* mono, std::uint32_t frames);
    void rampGain(Gain& gain, float* out, std::uint32_t frames);
    void notify(const MixerNotice& notice) { notices_.push(notice); }

    AudioFormat musicFormat_;
    double musicStep_ = 1.0;
    SpscRing<MixerCommand> commands_;
    SpscRing<MixerNotice> notices_;
    SpscRing<SpeechBlock> speech_;
    std::array<Gain, mixerGainCount> gains_{};
    std::array<MusicPlayer, musicPlayerCount> music_{};
    std::array<LoopPlayer, 2> loops_{};
    std::array<Voice, voiceCount> voices_{};
    std::uint64_t speechActive_ = 0;
    std::uint64_t speechCutThrough_ = 0;
    std::uint32_t speechOffset_ = 0;
    bool speechHeard_ = false;
    PeakLimiter limiter_;
    std::vector<float> musicBus_, effectsBus_, speechBus_, scratch_, musicGain_, effectsGain_, speechGain_;
};

}  // namespace RacerRendering
