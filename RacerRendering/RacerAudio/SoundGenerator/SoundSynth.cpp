/*
 * Parses a line-based sound description into a SoundBook and renders its entries to float samples.
 * parseSoundBook gathers the patches and expands music tracks into plain notes timed in seconds.
 * render then mixes the output of renderNote, or builds an engine loop with renderEngine, and
 * normalise scales the result to the sound's peak. A patch must stand before the notes and tracks
 * that name it, and a pattern before its track; broken statements throw with their line number.
 * Rendering only reads the book, so several sounds can be rendered at once.
 */
#include "RacerRendering/RacerAudio/SoundGenerator/SoundSynth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <sstream>

#include "RavuzUzov/Base/SplitMix64.h"

namespace RacerRendering::SoundSynth {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

[[noreturn]] void fail(int line, const std::string& message) {
    throw SoundDataError("sound data line " + std::to_string(line) + ": " + message);
}

double number(int line, const std::string& text) {
    double value = 0;
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The end test rejects trailing text such as "12x" and the finite test rejects "inf" and
    // "nan", which from_chars accepts. Callers can therefore rely on a finite value.
    if (result.ec != std::errc{} || result.ptr != end || !std::isfinite(value)) fail(line, "not a number: " + text);
    return value;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    // A comment line; '#' elsewhere is a sharp.
    if (!out.empty() && out[0].front() == '#') out.clear();
    return out;
}

// The key=value settings of a statement, after its first `skip` words.
std::map<std::string, std::string> settings(int line, const std::vector<std::string>& w, std::size_t skip) {
    std::map<std::string, std::string> out;
    for (std::size_t i = skip; i < w.size(); ++i) {
        const auto eq = w[i].find('=');
        if (eq == std::string::npos || eq == 0) fail(line, "expected key=value: " + w[i]);
        // A repeated key keeps its last value. A key that the statement does not ask for has no
        // effect.
        out[w[i].substr(0, eq)] = w[i].substr(eq + 1);
    }
    return out;
}

double setting(int line, const std::map<std::string, std::string>& s, const std::string& key, double fallback) {
    const auto it = s.find(key);
    return it == s.end() ? fallback : number(line, it->second);
}

double requiredSetting(int line, const std::map<std::string, std::string>& s, const std::string& key) {
    if (!s.count(key)) fail(line, "missing " + key + "=");
    return number(line, s.at(key));
}

// Gives a frequency in Hz from "x" (a fixed 100), a number ending in "hz", or a note name. C#5 is
// semitone 1 in octave 5, so midi is 73 and the result is about 554.4 Hz; A4 gives 69 and exactly
// 440.
double pitch(int line, const std::string& text) {
    if (text == "x") return 100.0;
    if (text.size() > 2 && text.substr(text.size() - 2) == "hz") return number(line, text.substr(0, text.size() - 2));
    static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (text.empty() || !steps.count(text[0])) fail(line, "not a pitch: " + text);
    int semitone = steps.at(text[0]);
    std::size_t at = 1;
    // Reads the accidental and steps past it in one go. In "Bb3" the first letter is the note and
    // the second the flat, which gives semitone 10.
    if (at < text.size() && (text[at] == '#' || text[at] == 'b')) semitone += text[at++] == '#' ? 1 : -1;
    // What is left must be a number, so a name without an octave fails here. A negative octave is
    // accepted: C-1 is midi 0.
    const double octave = number(line, text.substr(at));
    const double midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<double> chord(int line, const std::string& text) {
    std::vector<double> out;
    std::size_t start = 0;
    // The test includes the end of the text so that "C4+" yields an empty last part, which pitch
    // rejects, instead of being read as C4.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('+', start), text.size());
        out.push_back(pitch(line, text.substr(start, end - start)));
        start = end + 1;
    }
    return out;
}

Wave waveNamed(int line, const std::string& name) {
    if (name == "sine") return Wave::sine;
    if (name == "triangle") return Wave::triangle;
    if (name == "square") return Wave::square;
    if (name == "saw") return Wave::saw;
    if (name == "noise") return Wave::noise;
    fail(line, "unknown wave " + name);
}

double envelope(const Patch& patch, double t, double held) {
    auto adsr = [&](double at) {
        if (at < patch.attack) return at / patch.attack;
        if (at < patch.attack + patch.decay) return 1.0 - (1.0 - patch.sustain) * (at - patch.attack) / patch.decay;
        return patch.sustain;
    };
    if (t < held) return adsr(t);
    // Without a release the note ends at once, and the division below is avoided.
    if (patch.release <= 0) return 0.0;
    return adsr(held) * std::max(0.0, 1.0 - (t - held) / patch.release);
}

double uniform(std::uint64_t& state) {
    // Keeps the top 53 bits, as many as a double holds exactly, scales them to the range from 0 to
    // just under 1, and stretches that to -1 up to just under 1.
    return static_cast<double>(RavuzUzov::splitMix64Next(state) >> 11) * 0x1.0p-53 * 2.0 - 1.0;
}

// One note, mono, from its start.
std::vector<double> renderNote(const Patch& patch, const Note& note, std::uint64_t seed) {
    // Leaves room for the release, which sounds after the held duration.
    const auto frames = static_cast<std::size_t>(std::ceil((note.duration + patch.release) * sampleRate));
    std::vector<double> out(frames, 0.0);
    // Dividing by the square root keeps chords from growing louder in step with their size: four
    // tones are each halved.
    const double voices = std::sqrt(static_cast<double>(note.frequencies.size()));
    for (double frequency : note.frequencies) {
        double phase = 0;
        std::uint64_t noise = seed;
        double filtered = 0;
        // A cutoff of 0 or less gives a factor of 1, which passes the wave through unfiltered.
        const double k = patch.cutoff > 0 ? 1.0 - std::exp(-twoPi * patch.cutoff / sampleRate) : 1.0;
        // The pitch drop decays by the same factor every sample.
        const double dropDecay = std::exp(-1.0 / (patch.dropTime * sampleRate));
        // The excess over the final pitch. A drop of 3 on a 100 Hz note starts at 300 Hz; after
        // dropTime seconds the extra 200 Hz has shrunk to about 74. A drop of 1 leaves the pitch
        // alone.
        double drop = patch.drop - 1.0;
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            double f = frequency * (1.0 + drop);
            drop *= dropDecay;
            // The depth is a share of the pitch, not Hz: 0.01 swings a 440 Hz tone by 4.4 Hz
            // either way.
            if (patch.vibratoRate > 0) f *= 1.0 + patch.vibratoDepth * std::sin(twoPi * patch.vibratoRate * t);
            phase += f / sampleRate;
            // The phase counts cycles and is kept from 0 to below 1, the range the wave shapes
            // below expect.
            phase -= std::floor(phase);
            double value = 0;
            switch (patch.wave) {
                case Wave::sine:
                    value = std::sin(twoPi * phase);
                    if (patch.bright > 0) {
                        value += patch.bright * (0.5 * std::sin(2 * twoPi * phase) + 0.25 * std::sin(3 * twoPi * phase));
                    }
                    break;
                case Wave::triangle: value = 2.0 * std::fabs(2.0 * phase - 1.0) - 1.0; break;
                case Wave::square: value = phase < 0.5 ? 1.0 : -1.0; break;
                case Wave::saw: value = 2.0 * phase - 1.0; break;
                // Does not use the phase, so pitch, drop and vibrato leave noise unchanged.
                case Wave::noise: value = uniform(noise); break;
            }
            filtered += (value - filtered) * k;
            // The envelope is applied after the filter, so a low cutoff does not smear the note's
            // attack and release.
            out[i] += filtered * envelope(patch, t, note.duration) * patch.gain * note.gain / voices;
        }
    }
    return out;
}

// Scales the mix so that its largest magnitude equals the peak: a mix reaching 2.0 with a peak of
// 0.5 is multiplied by 0.25. Silence gets a scale of 0, which avoids dividing by zero, and an
// empty mix gives no samples.
void normalise(std::vector<float>& samples, const std::vector<double>& mix, double peak) {
    double largest = 0;
    for (double v : mix) largest = std::max(largest, std::fabs(v));
    const double scale = largest > 0 ? peak / largest : 0.0;
    samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) samples[i] = static_cast<float>(mix[i] * scale);
}

std::vector<double> renderEngine(const EngineLoopRecipe& recipe, std::uint64_t seed) {
    // One second exactly, so a tone of a whole number of Hz completes whole cycles and the end
    // meets the start.
    const auto frames = static_cast<std::size_t>(sampleRate);
    std::vector<double> noise(frames);
    std::uint64_t state = seed;
    for (double& v : noise) v = uniform(state);
    // Filtered around the circle: the state is primed by one pass, so the loop has no seam.
    const double k = 1.0 - std::exp(-twoPi * recipe.noiseCutoff / sampleRate);
    double filtered = 0;
    for (double v : noise) filtered += (v - filtered) * k;
    for (double& v : noise) {
        filtered += (v - filtered) * k;
        v = filtered;
    }
    std::vector<double> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double tone = 0;
        for (std::size_t h = 0; h < recipe.harmonics.size(); ++h) {
            // The first entry is the base itself: with a base of 40, three harmonics sound at 40,
            // 80 and 120 Hz.
            tone += recipe.harmonics[h] * std::sin(twoPi * static_cast<double>((h + 1) * recipe.base) * t);
        }
        // Moves the volume between 1 and 1 - throbDepth: a depth of 0.4 starts at 1 and dips to
        // 0.6 halfway through a throb.
        const double throb = 1.0 - recipe.throbDepth * 0.5 * (1.0 - std::cos(twoPi * recipe.throb * t));
        out[i] = (tone + recipe.noise * noise[i]) * throb;
    }
    return out;
}

}  // namespace

SoundBook parseSoundBook(const std::string& text) {
    SoundBook book;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    // Points at the last element of book.sounds. Appending could move the elements, but it happens
    // only when no block is open, so the pointer in use stays valid.
    SoundEntry* open = nullptr;
    std::map<std::string, std::vector<std::string>> patterns;
    double stepSeconds = 0;
    std::uint64_t stepsPerLoop = 0;
    while (std::getline(in, raw)) {
        ++line;
        const auto w = words(raw);
        if (w.empty()) continue;
        const std::string& verb = w[0];
        if (verb == "patch") {
            if (w.size() < 2) fail(line, "patch needs a name");
            const auto s = settings(line, w, 2);
            Patch patch;
            if (s.count("wave")) patch.wave = waveNamed(line, s.at("wave"));
            // A setting left out keeps the default of the Patch type.
            patch.attack = setting(line, s, "attack", patch.attack);
            patch.decay = setting(line, s, "decay", patch.decay);
            patch.sustain = setting(line, s, "sustain", patch.sustain);
            patch.release = setting(line, s, "release", patch.release);
            patch.gain = setting(line, s, "gain", patch.gain);
            patch.cutoff = setting(line, s, "cutoff", patch.cutoff);
            patch.drop = setting(line, s, "drop", patch.drop);
            patch.dropTime = setting(line, s, "dropTime", patch.dropTime);
            patch.bright = setting(line, s, "bright", patch.bright);
            patch.vibratoRate = setting(line, s, "vibratoRate", patch.vibratoRate);
            patch.vibratoDepth = setting(line, s, "vibratoDepth", patch.vibratoDepth);
            // The first three are divisors in the envelope and the pitch drop, so zero must not
            // get through. A release of 0 is allowed because envelope handles it.
            if (!(patch.attack > 0) || !(patch.decay > 0) || !(patch.dropTime > 0) || patch.release < 0) {
                fail(line, "attack, decay and dropTime must be above 0, release not below 0");
            }
            // Notes store the patch name and render looks it up after parsing, so a later patch of
            // the same name also changes notes that came before it.
            book.patches[w[1]] = patch;
        } else if (verb == "cue" || verb == "music" || verb == "engine") {
            if (open) fail(line, "a block is still open");
            if (w.size() < 2) fail(line, verb + " needs a logical name");
            const auto s = settings(line, w, 2);
            book.sounds.push_back(SoundEntry{});
            open = &book.sounds.back();
            open->name = w[1];
            open->peak = setting(line, s, "peak", 0.5);
            if (verb == "cue") {
                open->kind = SoundKind::cue;
            } else if (verb == "music") {
                open->kind = SoundKind::music;
                const double bpm = requiredSetting(line, s, "bpm");
                const double bars = requiredSetting(line, s, "bars");
                const double beatsPerBar = setting(line, s, "beatsPerBar", 4);
                const double stepsPerBeat = setting(line, s, "stepsPerBeat", 2);
                // At 120 bpm with two steps per beat a step is 12,000 frames, or 0.25 s, and 16
                // bars of four beats make 128 steps and 1,536,000 frames. At 110 bpm the step
                // would be about 13,090.9 frames, and the tempo is refused: whole steps let the
                // notes and the loop length agree exactly.
                const double stepFrames = sampleRate * 60.0 / (bpm * stepsPerBeat);
                if (!(bpm > 0) || !(bars >= 1) || stepFrames != std::floor(stepFrames)) {
                    fail(line, "the tempo must give a whole number of frames per step");
                }
                stepSeconds = stepFrames / sampleRate;
                stepsPerLoop = static_cast<std::uint64_t>(bars * beatsPerBar * stepsPerBeat);
                open->loopFrames = stepsPerLoop * static_cast<std::uint64_t>(stepFrames);
                // Patterns belong to their own music block, so the next block can reuse a name and
                // cannot play an earlier block's steps.
                patterns.clear();
            } else {
                open->kind = SoundKind::engine;
                const double base = requiredSetting(line, s, "base");
                const double throb = setting(line, s, "throb", 0);
                // At 40.5 Hz the one-second loop would end half a cycle in and click when it
                // repeats.
                if (base < 1 || base != std::floor(base) || throb != std::floor(throb)) {
                    fail(line, "an engine's base and throb must be whole Hz");
                }
                open->engine.base = static_cast<int>(base);
                open->engine.throb = static_cast<int>(throb);
                open->engine.throbDepth = setting(line, s, "throbDepth", 0);
                open->engine.noise = setting(line, s, "noise", 0);
                open->engine.noiseCutoff = setting(line, s, "noiseCutoff", 2000);
                if (!s.count("harmonics")) fail(line, "missing harmonics=");
                std::string list = s.at("harmonics");
                // Spaces let the stream split the list, so "1,0.5,0.25" gives three amplitudes,
                // lowest harmonic first.
                std::replace(list.begin(), list.end(), ',', ' ');
                std::istringstream values(list);
                for (std::string v; values >> v;) open->engine.harmonics.push_back(number(line, v));
                open->loopFrames = static_cast<std::uint64_t>(sampleRate);
            }
        } else if (verb == "note") {
            if (!open || open->kind != SoundKind::cue) fail(line, "note outside a cue");
            if (w.size() < 5 || w.size() > 6) fail(line, "note <start> <pitch> <duration> <patch> [gain]");
            if (!book.patches.count(w[4])) fail(line, "unknown patch " + w[4]);
            Note note{number(line, w[1]), chord(line, w[2]), number(line, w[3]), w[4],
                      w.size() == 6 ? number(line, w[5]) : 1.0, 0};
            if (note.start < 0 || !(note.duration > 0)) fail(line, "a note needs a start of 0 or more and a length");
            open->notes.push_back(note);
        } else if (verb == "pattern") {
            if (!open || open->kind != SoundKind::music) fail(line, "pattern outside a music block");
            if (w.size() < 3) fail(line, "pattern <name> <step>...");
            patterns[w[1]] = std::vector<std::string>(w.begin() + 2, w.end());
        } else if (verb == "track") {
            if (!open || open->kind != SoundKind::music) fail(line, "track outside a music block");
            // The word "play" separates the settings from the pattern names.
            const auto play = std::find(w.begin(), w.end(), std::string("play"));
            if (w.size() < 2 || play == w.end()) fail(line, "track <patch> [gain= pan=] play <pattern>...");
            if (!book.patches.count(w[1])) fail(line, "unknown patch " + w[1]);
            const auto s = settings(line, std::vector<std::string>(w.begin(), play), 2);
            const double gain = setting(line, s, "gain", 1.0);
            const double pan = std::clamp(setting(line, s, "pan", 0.0), -1.0, 1.0);
            // The patterns are joined before the notes are read, so a held note can run from one
            // pattern into the next.
            std::vector<std::string> steps;
            for (auto it = play + 1; it != w.end(); ++it) {
                if (!patterns.count(*it)) fail(line, "unknown pattern " + *it);
                steps.insert(steps.end(), patterns[*it].begin(), patterns[*it].end());
            }
            // The length must match exactly, which keeps the tracks of a loop in step with one
            // another.
            if (steps.size() != stepsPerLoop) {
                fail(line, "the track has " + std::to_string(steps.size()) + " steps, the loop " + std::to_string(stepsPerLoop));
            }
            for (std::size_t i = 0; i < steps.size(); ++i) {
                // A dash is reached here as part of a note already stored or with no note to
                // prolong; either way it starts nothing, like the rest ".".
                if (steps[i] == "-" || steps[i] == ".") continue;
                // Counts the dashes after a note: "C4 - - ." holds three steps. At 0.25 s a step
                // the note lasts 0.69 s, because the factor 0.92 leaves a small gap before the
                // next one.
                std::size_t held = 1;
                while (i + held < steps.size() && steps[i + held] == "-") ++held;
                const double start = static_cast<double>(i) * stepSeconds;
                open->notes.push_back(Note{start, chord(line, steps[i]), static_cast<double>(held) * stepSeconds * 0.92, w[1], gain, pan});
            }
        } else if (verb == "end") {
            if (!open) fail(line, "end without a block");
            open = nullptr;
        } else {
            fail(line, "unknown statement " + verb);
        }
    }
    if (open) fail(line, "the last block has no end");
    return book;
}

RenderedSound render(const SoundBook& book, const SoundEntry& sound, std::uint64_t seed) {
    RenderedSound out;
    if (sound.kind == SoundKind::engine) {
        normalise(out.samples, renderEngine(sound.engine, seed), sound.peak);
        return out;
    }
    const bool stereo = sound.kind == SoundKind::music;
    out.channels = stereo ? 2 : 1;
    std::size_t length = 0;
    for (const Note& note : sound.notes) {
        const Patch& patch = book.patches.at(note.patch);
        // The extra frame covers rounding, since the start and the length of a note are rounded
        // separately below.
        length = std::max(length, static_cast<std::size_t>(std::ceil((note.start + note.duration + patch.release) * sampleRate)) + 1);
    }
    std::vector<double> mix(length * out.channels, 0.0);
    std::uint64_t noteIndex = 0;
    for (const Note& note : sound.notes) {
        const Patch& patch = book.patches.at(note.patch);
        // Notes get different seeds, so two hits of one noise patch do not sound identical, yet
        // the same sound seed repeats the same result. Counting starts at 1 because 0 would leave
        // the seed unchanged.
        const auto samples = renderNote(patch, note, seed ^ (++noteIndex * 0x9E3779B97F4A7C15ull));
        const auto first = static_cast<std::size_t>(std::llround(note.start * sampleRate));
        // Maps a pan of -1 to 1 onto a quarter circle. The squares of cosine and sine add up to 1,
        // so the power stays even across the stereo field; the centre gives about 0.707 on both
        // sides.
        const double angle = (note.pan + 1.0) * std::numbers::pi / 4.0;
        const double left = stereo ? std::cos(angle) : 1.0;
        const double right = std::sin(angle);
        for (std::size_t i = 0; i < samples.size() && first + i < length; ++i) {
            if (stereo) {
                mix[2 * (first + i)] += samples[i] * left;
                mix[2 * (first + i) + 1] += samples[i] * right;
            } else {
                mix[first + i] += samples[i];
            }
        }
    }
    if (stereo) {
        // What rings on past the loop's end continues from its start when it repeats.
        const std::size_t loop = static_cast<std::size_t>(sound.loopFrames);
        std::vector<double> folded(loop * 2, 0.0);
        // With a loop of 1,536,000 frames, frame 1,540,000 is added onto frame 4,000. A mix
        // shorter than the loop leaves silence at the end.
        for (std::size_t i = 0; i < length; ++i) {
            folded[2 * (i % loop)] += mix[2 * i];
            folded[2 * (i % loop) + 1] += mix[2 * i + 1];
        }
        mix = std::move(folded);
    }
    // Comes after the folding because the added tails can raise the largest sample. Both channels
    // share one scale, which keeps the panning intact.
    normalise(out.samples, mix, sound.peak);
    return out;
}

}  // namespace RacerRendering::SoundSynth
