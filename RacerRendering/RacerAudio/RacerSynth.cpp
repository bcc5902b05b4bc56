/*
 * Computes horn sounds from note tables and derives engine voices by filtering a loop. For a horn,
 * hornNotes picks the table, appendNote adds one note after another, hornSamples scales the whole
 * result, and render wraps it in a buffer. For an engine, recipe gives the body, rate and cutoff,
 * and engineVoice applies a cutoff to a loop it is handed. Nothing is cached here, so a repeated
 * call computes its samples again.
 */
#include "RacerRendering/RacerAudio/RacerSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace RacerRendering::RacerSynth {

using RavuzUzov::EngineSound;
using RavuzUzov::HornSound;

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// The values are start and end frequency in Hz, then length and following pause in seconds: the
// first beep is 5,760 samples of 880 Hz and 3,360 of silence.
constexpr std::array<HornNote, 2> kBeep{{{880, 880, 0.12, 0.07, {}, false}, {880, 880, 0.12, 0.04, {}, false}}};
constexpr std::array<HornNote, 2> kToot{{{262, 262, 0.20, 0.08, {}, false}, {262, 277, 0.30, 0.04, {}, false}}};
constexpr std::array<HornNote, 2> kChirp{{{700, 1400, 0.14, 0.05, {}, false}, {800, 1600, 0.14, 0.04, {}, false}}};
constexpr std::array<HornNote, 3> kTune{
    {{523, 523, 0.13, 0.03, {}, false}, {659, 659, 0.13, 0.03, {}, false}, {784, 784, 0.26, 0.04, {}, false}}};
constexpr std::array<HornNote, 1> kBell{{{1318, 1318, 0.80, 0.04, {}, true}}};
constexpr std::array<HornNote, 2> kBoing{{{330, 165, 0.18, 0.00, {}, false}, {165, 330, 0.22, 0.04, {}, false}}};
// The vibrato swings the 600 Hz tone between 545 and 655 Hz eleven times a second.
constexpr std::array<HornNote, 1> kWobble{{{600, 600, 0.50, 0.04, Vibrato{11, 55}, false}}};
constexpr std::array<HornNote, 4> kFanfare{{{392, 392, 0.10, 0.03, {}, false},
                                             {523, 523, 0.10, 0.03, {}, false},
                                             {659, 659, 0.10, 0.03, {}, false},
                                             {784, 784, 0.34, 0.04, {}, false}}};

void appendNote(const HornNote& note, std::vector<float>& out) {
    const auto n = static_cast<std::int64_t>(note.duration * sampleRate);
    // Dividing by n - 1 makes the last sample land on endFrequency; very short notes use 1, which
    // avoids dividing by zero.
    const double span = n >= 3 ? static_cast<double>(n - 1) : 1.0;
    double phase = 0;
    for (std::int64_t j = 0; j < n; ++j) {
        const double t = static_cast<double>(j) / sampleRate;
        double frequency = note.startFrequency + (note.endFrequency - note.startFrequency) * static_cast<double>(j) / span;
        if (note.vibrato) frequency += std::sin(twoPi * note.vibrato->rate * t) * note.vibrato->depth;
        // The phase is summed sample by sample because the frequency can change within a note;
        // taking the sine of frequency times t would bend glides wrongly.
        phase += frequency * twoPi / sampleRate;
        double value = 0;
        double envelope = 0;
        if (note.bell) {
            // The overtone at 2.76 times the pitch, about 3,638 Hz for the 1,318 Hz bell, starts
            // at 0.35 and dies away faster than the main tone.
            value = std::sin(phase) + 0.35 * std::exp(-6.0 * t) * std::sin(2.76 * phase);
            envelope = std::exp(-4.2 * t) * std::min(t / 0.012, 1.0) * std::min((note.duration - t) / releaseTime, 1.0);
        } else {
            value = std::sin(phase) + 0.22 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase);
            const double attack = std::min(t / attackTime, 1.0);
            // Falls below 1 in the last 0.06 s of the note, and from there fades it to silence.
            const double remaining = (note.duration - t) / releaseTime;
            envelope = attack * (remaining < 1 ? remaining : 1.0);
        }
        out.push_back(static_cast<float>(value * std::max(envelope, 0.0)));
    }
    const auto pause = static_cast<std::int64_t>(note.pauseAfter * sampleRate);
    out.insert(out.end(), static_cast<std::size_t>(std::max<std::int64_t>(pause, 0)), 0.0f);
}

}  // namespace

std::span<const HornNote> hornNotes(HornSound horn) {
    switch (horn) {
        case HornSound::beep: return kBeep;
        case HornSound::toot: return kToot;
        case HornSound::chirp: return kChirp;
        case HornSound::tune: return kTune;
        case HornSound::bell: return kBell;
        case HornSound::boing: return kBoing;
        case HornSound::wobble: return kWobble;
        case HornSound::fanfare: return kFanfare;
    }
    // Reached when the value is none of the enumerators.
    return kBeep;
}

std::vector<float> hornSamples(HornSound horn) {
    std::vector<float> out;
    for (const HornNote& note : hornNotes(horn)) appendNote(note, out);
    float peak = 0;
    // The peak is taken over the whole horn rather than per note, so the notes keep their loudness
    // relative to each other.
    for (float sample : out) peak = std::max(peak, std::fabs(sample));
    if (peak > 0) {
        for (float& sample : out) sample = sample / peak * hornPeak;
    }
    return out;
}

RacerPcmBufferPtr render(std::vector<float> samples) {
    return RacerPcmBuffer::make(effectAudioFormat, std::move(samples));
}

RacerPcmBufferPtr hornBuffer(HornSound horn) { return render(hornSamples(horn)); }

EngineRecipe recipe(EngineSound sound) {
    switch (sound) {
        case EngineSound::purr: return {RacerVehicleBody::balanced, 0.85f, 1200.0};
        case EngineSound::rumble: return {RacerVehicleBody::rugged, 0.75f, 700.0};
        case EngineSound::buzz: return {RacerVehicleBody::speed, 1.25f, 4000.0};
        case EngineSound::whoosh: return {RacerVehicleBody::handling, 1.1f, 2000.0};
    }
    return {RacerVehicleBody::balanced, 0.85f, 1200.0};
}

std::vector<float> lowPass(std::span<const float> samples, double cutoff) {
    std::vector<float> out(samples.size());
    if (samples.empty()) return out;
    // Turns the cutoff into the share of the remaining distance covered per sample: 700 Hz gives
    // about 0.088, and a higher cutoff moves closer to 1.
    const auto k = static_cast<float>(1.0 - std::exp(-twoPi * cutoff / sampleRate));
    float state = 0;
    for (float x : samples) state = state + (x - state) * k;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        state = state + (samples[i] - state) * k;
        out[i] = state;
    }
    return out;
}

RacerPcmBufferPtr engineVoice(const RacerPcmBufferPtr& loop, std::optional<double> cutoff) {
    // The null test must stand before the channel test, which dereferences the loop; a null loop
    // comes back as null.
    if (!cutoff || !loop || loop->format().channelCount != 1) return loop;
    // The copy is labelled with the effect format whatever the loop's own rate was, so the loop
    // has to be at that rate already.
    return render(lowPass(loop->samples(), *cutoff));
}

}  // namespace RacerRendering::RacerSynth
