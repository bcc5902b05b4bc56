// Renders the game's sound files from the note and patch data into a folder:
//   racer_sound_generator <sounds.txt> <output folder>
// Every logical name of both editions' catalogues must be rendered exactly once, and every
// file must keep the format the game plays (mono 48 kHz effects below 480,000 frames,
// stereo 48 kHz music loops of 30 to 60 s); anything else stops the build.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <thread>

#include "RacerRendering/RacerAudio/RacerAudioCatalog.h"
#include "RacerRendering/RacerAudio/RacerAudioResources.h"
#include "RacerRendering/RacerAudio/SoundGenerator/SoundSynth.h"
#include "RacerRendering/RacerAudio/WavFile.h"

namespace fs = std::filesystem;
using namespace RacerRendering;

namespace {

// Depends on the name alone, so a sound keeps the same noise from run to run, wherever it stands
// in the data file and whichever thread renders it.
std::uint64_t nameSeed(const std::string& name) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : name) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

// Throws instead of returning a result, so a broken rule leaves the main thread's work at once and
// ends in main's catch with exit code 1.
void check(bool condition, const std::string& name, const std::string& message) {
    if (!condition) throw std::runtime_error(name + ": " + message);
}

void writeAtomically(const fs::path& path, const std::vector<std::byte>& bytes) {
    // The data goes to a neighbouring name first, so the final name does not show a file that is
    // still being written.
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    // The stream's scope has ended here, so the file is closed before it is renamed.
    fs::rename(temporary, path);
}

}  // namespace

// Checks the names before rendering, the format of a sound just before its file is written, and
// completeness last, so a failed run can leave some new files in the folder. The exit code is 2
// for wrong usage, 1 for a reported error and 0 for success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: racer_sound_generator <sounds.txt> <output folder>\n";
        return 2;
    }
    try {
        const auto began = std::chrono::steady_clock::now();
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        std::stringstream text;
        text << in.rdbuf();
        const SoundSynth::SoundBook book = SoundSynth::parseSoundBook(text.str());

        std::set<std::string> expected;
        for (auto theme : RavuzUzov::allRacerThemes) {
            const auto names = RacerAudioCatalog::allFiles(theme);
            // The set merges the editions, so a name they share is expected once.
            expected.insert(names.begin(), names.end());
        }
        std::set<std::string> rendered;
        const fs::path folder(argv[2]);
        fs::create_directories(folder);
        for (const auto& sound : book.sounds) {
            check(expected.count(sound.name) == 1, sound.name, "not a sound of the catalogue");
            // insert reports false for a name that is already in the set.
            check(rendered.insert(sound.name).second, sound.name, "rendered twice");
        }
        // Every sound is independent of the others: render them on a few threads.
        std::vector<SoundSynth::RenderedSound> outputs(book.sounds.size());
        // The workers share this counter and nothing else that changes: each index is handed out
        // once, and a worker writes to that slot of the presized vector, so no lock is needed.
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> workers;
        // hardware_concurrency may return 0 when the count is unknown, which becomes one thread;
        // 16 becomes four.
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        for (unsigned w = 0; w < threads; ++w) {
            workers.emplace_back([&] {
                for (std::size_t i; (i = next.fetch_add(1)) < book.sounds.size();) {
                    outputs[i] = SoundSynth::render(book, book.sounds[i], nameSeed(book.sounds[i].name));
                }
            });
        }
        // Must finish before the loop below reads the outputs.
        for (auto& worker : workers) worker.join();
        for (std::size_t index = 0; index < book.sounds.size(); ++index) {
            const auto& sound = book.sounds[index];
            const auto& out = outputs[index];
            // Samples are counted per channel: 2,880,000 stereo samples are 1,440,000 frames, or
            // 30 s, the shortest music allowed.
            const std::uint64_t frames = out.samples.size() / out.channels;
            if (sound.kind == SoundSynth::SoundKind::music) {
                check(out.channels == 2, sound.name, "music must be stereo");
                check(frames >= 30 * 48000 && frames <= 60 * 48000, sound.name, "music loops last 30 to 60 s");
            } else {
                // Engine loops take this branch too, so they are held to the same limits as cues.
                check(out.channels == 1, sound.name, "effects must be mono");
                check(frames >= 1 && frames <= maximumDecodedFrames, sound.name, "effects stay below 480,000 frames");
            }
            const AudioFormat format{SoundSynth::sampleRate, out.channels};
            writeAtomically(folder / RacerAudioResources::fileName(sound.name), encodeFloatWav(format, out.samples));
        }
        // Names outside the catalogue were refused above, so passing this loop means that the
        // rendered and expected sets are equal.
        for (const auto& name : expected) check(rendered.count(name) == 1, name, "no sound data");
        const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("Rendered %zu sound files in %.2f s\n", rendered.size(), took);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "racer_sound_generator: " << error.what() << "\n";
        return 1;
    }
}
