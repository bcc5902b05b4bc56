#pragma once
// The small synthesizer that makes the game's sound files at build time: oscillators,
// fixed-seed noise, envelopes, a low-pass filter and a step sequencer, driven by note and
// patch data kept as text. The same text always renders the same samples.
//
// The text, one statement a line (a line whose first word begins with '#' is a comment):
//   patch <name> wave=sine|triangle|square|saw|noise [attack= decay= sustain= release= gain=
//         cutoff= drop= dropTime= bright= vibratoRate= vibratoDepth=]
//   cue <logical name> [peak=]           one-shot sound (cues and jingles); then note lines
//     note <start s> <pitch> <duration s> <patch> [gain]
//   music <logical name> bpm= bars= [beatsPerBar=4 stepsPerBeat=2 peak=]
//     pattern <name> <step>...           a step is a pitch, pitches joined by '+', '-' (hold) or '.' (rest)
//     track <patch> gain= pan= play <pattern>...
//   engine <logical name> base=<whole Hz> harmonics=<a,b,...> [noise= noiseCutoff= throb= throbDepth= peak=]
//   end                                   closes a cue, music or engine block
// A pitch is a note name with octave (C4, F#3, Bb2), a frequency in Hz ("440hz"), or "x"
// (the patch's own hit, at 100 Hz).

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace RacerRendering::SoundSynth {

inline constexpr double sampleRate = 48000.0;

struct SoundDataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Wave { sine, triangle, square, saw, noise };

struct Patch {
    Wave wave = Wave::sine;
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;
    double gain = 1.0;
    double cutoff = 0;      // one-pole low-pass in Hz; 0: none
    double drop = 1;        // the pitch starts this many times higher and falls to the note
    double dropTime = 0.05; // time constant of that fall in seconds
    double bright = 0;      // second and third harmonics mixed into a sine
    double vibratoRate = 0;
    double vibratoDepth = 0;  // fraction of the frequency
};

struct Note {
    double start = 0;     // seconds
    std::vector<double> frequencies;
    double duration = 0;  // seconds the key is held
    std::string patch;
    double gain = 1.0;
    double pan = 0;       // -1 left ... 1 right
};

enum class SoundKind { cue, music, engine };

struct EngineLoopRecipe {
    int base = 0;  // whole Hz, so a one-second loop holds whole cycles
    std::vector<double> harmonics;
    double noise = 0;
    double noiseCutoff = 2000;
    int throb = 0;  // whole Hz
    double throbDepth = 0;
};

struct SoundEntry {
    std::string name;
    SoundKind kind = SoundKind::cue;
    double peak = 0.5;
    std::vector<Note> notes;
    std::uint64_t loopFrames = 0;  // music and engines: the exact loop length
    EngineLoopRecipe engine;
};

struct SoundBook {
    std::map<std::string, Patch> patches;
    std::vector<SoundEntry> sounds;
};

// Throws SoundDataError naming the line for anything it cannot read.
SoundBook parseSoundBook(const std::string& text);

struct RenderedSound {
    std::uint32_t channels = 1;
    std::vector<float> samples;  // interleaved
};

// Renders one sound: cues mono, music stereo (seamless: what rings past the loop's end is
// folded back onto its start), engines mono seamless loops of whole cycles. The result is
// scaled so its largest sample is the sound's peak.
RenderedSound render(const SoundBook& book, const SoundEntry& sound, std::uint64_t seed);

}  // namespace RacerRendering::SoundSynth
