/*
 * Turns text into blocks of speech for the mixer on one worker thread. speak posts a start command
 * and queues a job; run takes the jobs in order, and synthesize sends the engine's samples through
 * Stream and pushBlock into the mixer's ring. Utterance numbers only grow, so the single atomic
 * cutThrough_ cancels all utterances up to its value. mutex_ guards the queue, the quit flag and
 * synthesizedThrough_, while nextUtterance_ and speaking_ are not touched by the worker.
 */
#include "RacerRendering/RacerAudio/RacerSpeechVoice.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "RacerRendering/RacerAudio/CatmullRom.h"

namespace RacerRendering {

namespace {

// libespeak-ng keeps one global synthesizer: every use goes through this lock, and it is
// initialised once for the process.
std::mutex& engineLock() {
    static std::mutex lock;
    return lock;
}

int engineSampleRate() {
    // The initialiser runs on the first call only, so a failed start is remembered and later calls
    // return the same non-positive rate.
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (r > 0) espeak_SetVoiceByName("en-us");
        return r;
    }();
    return rate;
}

// Carries one synthesis from the engine's callback to the mixer's speech ring.
struct Stream {
    std::function<bool(float)> deliver;  // false: the utterance was cut
    double step = 1.0;                   // input frames per output frame
    std::array<float, 4> history{};
    double phase = 0;
    bool primed = false;
    bool cut = false;

    // Shifts one input sample in and emits the outputs that fall between history[1] and
    // history[2]. At 22050 Hz step is about 0.459, so phases 0, 0.459 and 0.919 give three
    // outputs, and the next phase, 1.378, carries over as 0.378.
    void input(float sample) {
        if (!primed) {
            history = {sample, sample, sample, sample};
            primed = true;
        }
        history = {history[1], history[2], history[3], sample};
        while (!cut && phase < 1.0) {
            if (!deliver(catmullRom(history[0], history[1], history[2], history[3], static_cast<float>(phase)))) cut = true;
            phase += step;
        }
        phase -= 1.0;
    }
};

// Runs inside espeak_Synth; returning 1 makes the engine abort. The engine marks the end with null
// samples, which the loop condition skips.
int synthCallback(short* samples, int count, espeak_EVENT* events) {
    auto* stream = static_cast<Stream*>(events ? events->user_data : nullptr);
    if (!stream) return 0;
    for (int i = 0; samples && i < count && !stream->cut; ++i) stream->input(static_cast<float>(samples[i]) / 32768.0f);
    return stream->cut ? 1 : 0;
}

}  // namespace

// The thread starts during member initialisation, which works because worker_ is declared last and
// the members that run uses already exist.
RacerSpeechVoice::RacerSpeechVoice(RacerMixer& mixer, std::function<void(const MixerCommand&)> post)
    : mixer_(mixer), post_(std::move(post)), worker_([this] { run(); }) {}

RacerSpeechVoice::~RacerSpeechVoice() {
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
        // Makes a synthesis in progress give up at its next delivered sample, so the join does not
        // wait for the whole text.
        cutThrough_.store(nextUtterance_);
    }
    wake_.notify_all();
    worker_.join();
}

std::uint64_t RacerSpeechVoice::speak(const std::string& text, bool lively) {
    // Must come before the number is raised: with utterance 3 current, the cut mark becomes 3 and
    // the new text gets 4, which the mark does not cover.
    stop();
    const std::uint64_t utterance = ++nextUtterance_;
    MixerCommand start;
    start.kind = MixerCommand::Kind::startSpeech;
    start.id = utterance;
    post_(start);
    speaking_ = utterance;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Job{utterance, text.substr(0, maximumTextBytes), lively});
    }
    wake_.notify_one();
    return utterance;
}

void RacerSpeechVoice::stop() {
    if (nextUtterance_ == 0) return;
    cutThrough_.store(nextUtterance_);
    MixerCommand cut;
    cut.kind = MixerCommand::Kind::stopSpeech;
    cut.id = nextUtterance_;
    post_(cut);
    speaking_ = 0;
}

void RacerSpeechVoice::utteranceEnded(std::uint64_t utterance) {
    // A late notice for a replaced utterance does not match and leaves the current one speaking.
    if (speaking_ == utterance) speaking_ = 0;
}

void RacerSpeechVoice::waitUntilSynthesized(std::uint64_t utterance) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return synthesizedThrough_ >= utterance || quitting_; });
}

bool RacerSpeechVoice::pushBlock(SpeechBlock& block, std::uint64_t utterance) {
    auto& ring = mixer_.speechBlocks();
    while (!ring.push(block)) {
        // The mixer plays 10 ms a period; wait for it to make room, unless the line was cut.
        if (cutThrough_.load() >= utterance) return false;
        std::unique_lock lock(mutex_);
        if (quitting_) return false;
        // Waiting on wake_ lets the destructor end the pause early; a cut is noticed after 5 ms at
        // the latest.
        wake_.wait_for(lock, std::chrono::milliseconds(5));
    }
    block.count = 0;
    return true;
}

void RacerSpeechVoice::synthesize(const Job& job) {
    SpeechBlock block;
    block.utterance = job.utterance;
    bool open = true;
    auto deliver = [&](float sample) {
        // The assignment in the return latches the closed state, so later samples are refused too.
        if (!open || cutThrough_.load() >= job.utterance) return open = false;
        block.samples[block.count++] = sample;
        if (block.count == SpeechBlock::capacity) open = pushBlock(block, job.utterance);
        return open;
    };
    if (job.lively) {
        const auto leadIn = static_cast<int>(std::lround(livelyLeadIn * RacerMixer::sampleRate));
        for (int i = 0; i < leadIn && open; ++i) deliver(0.0f);
    }
    {
        std::lock_guard engine(engineLock());
        const int rate = engineSampleRate();
        if (rate > 0 && open && !job.text.empty()) {
            espeak_SetSynthCallback(&synthCallback);
            // Asking with 0 gives the engine's default values, so the factors do not build up from
            // one utterance to the next.
            const int defaultRate = espeak_GetParameter(espeakRATE, 0);
            const int defaultPitch = espeak_GetParameter(espeakPITCH, 0);
            const double rateFactor = job.lively ? livelyRate : calmRate;
            espeak_SetParameter(espeakRATE, static_cast<int>(std::lround(defaultRate * rateFactor)), 0);
            // A default pitch of 50 becomes 70 for lively speech; 80 would give 112 and is held at
            // 100.
            espeak_SetParameter(espeakPITCH,
                                std::clamp(static_cast<int>(std::lround(defaultPitch * (job.lively ? livelyPitch : 1.0))), 0, 100), 0);
            Stream stream;
            stream.deliver = deliver;
            stream.step = static_cast<double>(rate) / RacerMixer::sampleRate;
            unsigned int id = 0;
            // The engine was initialised as synchronous, so the call returns after the last
            // callback and the local stream outlives its use. The size includes the terminating
            // zero.
            espeak_Synth(job.text.c_str(), job.text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, &id, &stream);
            espeak_SetParameter(espeakRATE, defaultRate, 0);
            espeak_SetParameter(espeakPITCH, defaultPitch, 0);
        }
    }
    // Sent even when no samples are left or the engine failed to start, so that an uncut utterance
    // still reaches its end.
    if (open && cutThrough_.load() < job.utterance) {
        block.last = true;
        pushBlock(block, job.utterance);
    }
}

void RacerSpeechVoice::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return quitting_ || !jobs_.empty(); });
            if (quitting_) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // A job cut while it was queued is skipped but still counted below, which releases a
        // caller waiting for it.
        if (cutThrough_.load() < job.utterance) synthesize(job);
        {
            std::lock_guard lock(mutex_);
            synthesizedThrough_ = std::max(synthesizedThrough_, job.utterance);
        }
        done_.notify_all();
    }
    done_.notify_all();
}

}  // namespace RacerRendering
