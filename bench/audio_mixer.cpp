// The mixer's cost for one 10 ms period at 48 kHz stereo with everything sounding: both
// music players, both engine loops through their varispeeds, all eight cue voices, the
// speech voice and the limiter. Each iteration also stages the period's commands (two
// loop rates and a level, as a racing frame does) and hands the mixer one speech block, as
// the speech worker does; sources that run out are restarted on the controlling side.
// The "allocations" counter counts heap allocations made inside the render calls.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "RacerRendering/RacerAudio/RacerMixer.h"
#include "RacerRendering/RacerAudio/RacerPcmBuffer.h"

namespace {

std::atomic<std::uint64_t> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace RacerRendering;

RacerPcmBufferPtr noise(AudioFormat format, std::size_t frames, std::uint32_t seed) {
    std::vector<float> samples(frames * format.channelCount);
    for (auto& s : samples) {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) - 0.5f;
    }
    return RacerPcmBuffer::make(format, std::move(samples));
}

MixerCommand command(MixerCommand::Kind kind, std::uint8_t target, float value = 0, const RacerPcmBufferPtr& source = nullptr,
                     std::uint64_t id = 0) {
    MixerCommand c;
    c.kind = kind;
    c.target = target;
    c.value = value;
    c.id = id;
    if (source) {
        c.view = source->view();
        c.owner = source.get();
    }
    return c;
}

void BM_MixerPeriodEverythingActive(benchmark::State& state) {
    RacerMixer mixer(standardMusicFormat);
    const auto music = noise(standardMusicFormat, 480'000, 1);
    const auto loopSource = noise(effectAudioFormat, 48'000, 2);
    const auto cue = noise(effectAudioFormat, 479'999, 3);
    for (std::uint8_t player = 0; player < 2; ++player) {
        for (int i = 0; i < 3; ++i) mixer.stage(command(MixerCommand::Kind::queueMusic, player, 0, music, 1));
        mixer.stage(command(MixerCommand::Kind::startMusic, player));
    }
    for (std::uint8_t loop = 0; loop < 2; ++loop) {
        mixer.stage(command(MixerCommand::Kind::startLoop, loop, 0, loopSource));
        mixer.stage(command(MixerCommand::Kind::setGain, static_cast<std::uint8_t>(MixerGain::playerLoopMixer) + loop, 0.8f));
    }
    for (std::uint8_t v = 0; v < RacerMixer::voiceCount; ++v) mixer.stage(command(MixerCommand::Kind::playVoice, v, 0.7f, cue));
    mixer.stage(command(MixerCommand::Kind::startSpeech, 0, 0, nullptr, 1));
    mixer.commit();
    SpeechBlock block;
    block.utterance = 1;
    block.count = SpeechBlock::capacity;
    block.samples.fill(0.1f);
    for (int i = 0; i < 8; ++i) mixer.speechBlocks().push(block);

    std::vector<float> out(2 * RacerMixer::periodFrames);
    std::uint64_t allocated = 0;
    std::uint64_t periods = 0;
    for (auto _ : state) {
        // The controlling side of one turn.
        const float t = static_cast<float>(periods % 600) / 600.0f;
        mixer.stage(command(MixerCommand::Kind::setRate, 0, 0.82f + 0.6f * t));
        mixer.stage(command(MixerCommand::Kind::setRate, 1, 1.4f - 0.5f * t));
        mixer.stage(command(MixerCommand::Kind::setGain, static_cast<std::uint8_t>(MixerGain::rivalLoopMixer), 0.7f * t));
        if (periods % 900 == 899) {
            for (std::uint8_t v = 0; v < RacerMixer::voiceCount; ++v) mixer.stage(command(MixerCommand::Kind::playVoice, v, 0.7f, cue));
        }
        for (MixerNotice n; mixer.popNotice(n);) {
            if (n.kind == MixerNotice::Kind::segmentConsumed) mixer.stage(command(MixerCommand::Kind::queueMusic, n.target, 0, music, 1));
        }
        mixer.commit();
        mixer.speechBlocks().push(block);

        const std::uint64_t before = allocations.load(std::memory_order_relaxed);
        mixer.render(out.data(), RacerMixer::periodFrames);
        allocated += allocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(out.data());
        ++periods;
    }
    state.counters["allocations"] = static_cast<double>(allocated);
    state.counters["periods"] = static_cast<double>(periods);
}
BENCHMARK(BM_MixerPeriodEverythingActive)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
