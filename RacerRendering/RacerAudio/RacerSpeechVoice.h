#pragma once
// The voice that speech plays through. libespeak-ng renders a text to PCM (synchronously,
// on a worker thread of ours), the PCM is resampled to 48 kHz and streamed into the mixer's
// speech voice, which joins the main mix outside the ducked buses. Calm speech is a little
// slower than the voice's default; lively speech is higher, a little faster and starts
// after a short lead-in. A stop cuts the voice at once.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "RacerRendering/RacerAudio/RacerMixer.h"

namespace RacerRendering {

class RacerSpeechVoice {
public:
    static constexpr double calmRate = 0.9;
    static constexpr double livelyRate = 1.02;
    static constexpr double livelyPitch = 1.4;
    static constexpr double livelyLeadIn = 0.15;
    // Longer texts are cut; nothing the game says comes close.
    static constexpr std::size_t maximumTextBytes = 4096;

    // `post` stages a mixer command on the main thread (the graph's own path, so it is
    // published with the rest of the turn).
    RacerSpeechVoice(RacerMixer& mixer, std::function<void(const MixerCommand&)> post);
    ~RacerSpeechVoice();

    RacerSpeechVoice(const RacerSpeechVoice&) = delete;
    RacerSpeechVoice& operator=(const RacerSpeechVoice&) = delete;

    // Main thread: cuts whatever is spoken and speaks the text; gives the utterance's number.
    std::uint64_t speak(const std::string& text, bool lively);
    // Main thread: cuts the voice at once.
    void stop();
    // Main thread: an utterance was started and has neither ended nor been stopped.
    bool isSpeaking() const { return speaking_ != 0; }
    // Main thread, from the mixer's notices.
    void utteranceEnded(std::uint64_t utterance);

    // Waits until the worker has handed the utterance to the mixer completely (or dropped it).
    void waitUntilSynthesized(std::uint64_t utterance);

private:
    struct Job {
        std::uint64_t utterance = 0;
        std::string text;
        bool lively = false;
    };

    void run();
    void synthesize(const Job& job);
    bool pushBlock(SpeechBlock& block, std::uint64_t utterance);

    RacerMixer& mixer_;
    std::function<void(const MixerCommand&)> post_;
    std::uint64_t nextUtterance_ = 0;
    std::uint64_t speaking_ = 0;
    std::atomic<std::uint64_t> cutThrough_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> jobs_;
    std::uint64_t synthesizedThrough_ = 0;
    bool quitting_ = false;
    std::thread worker_;
};

}  // namespace RacerRendering
