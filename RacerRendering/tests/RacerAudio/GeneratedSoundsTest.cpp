// The sound files the build renders: every catalogue name of both editions, in the format
// the game plays, seamless where they loop, and the same bytes every time.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RacerRendering/RacerAudio/RacerAudioCatalog.h"
#include "RacerRendering/RacerAudio/RacerAudioResources.h"
#include "RacerRendering/RacerAudio/RacerMusicFile.h"
#include "RacerRendering/RacerAudio/SoundGenerator/SoundSynth.h"
#include "RacerRendering/RacerAudio/WavFile.h"

namespace RacerRendering {
namespace {

namespace fs = std::filesystem;

// The build passes in the folder of the rendered sounds, so these tests need that step to have run
// first.
const fs::path soundDir{RACER_SOUND_DIR};

// Reads a whole file in binary mode so that no byte is translated. A file that cannot be opened
// gives an empty vector, which then fails the comparison. The extra parentheses around the first
// iterator keep the line from being parsed as a function declaration.
std::vector<std::byte> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> out(chars.size());
    std::memcpy(out.data(), chars.data(), chars.size());
    return out;
}

// Collects the names of all themes in a set, so that a shared sound is counted and checked once.
std::set<std::string> everyName() {
    std::set<std::string> names;
    for (auto theme : RavuzUzov::allRacerThemes) {
        const auto themeNames = RacerAudioCatalog::allFiles(theme);
        names.insert(themeNames.begin(), themeNames.end());
    }
    return names;
}

// Music and engine loops are recognised by name alone: "space.music.race" by its middle part,
// "street.engine.rugged.loop" by its end. A new looping sound must follow one of these patterns,
// or it is held to the peak rule for single effects.
bool loops(const std::string& name) { return name.find(".music.") != std::string::npos || name.find(".loop") != std::string::npos; }

// The jump from the last frame back to the first is no larger than the largest step
// between neighbouring frames inside the file: the loop has no click.
void expectSeamless(const PcmView& view, const std::string& name) {
    // Each channel is judged against its own largest step, so a lively channel cannot hide a click
    // in a quiet one. The view needs at least one frame, because frames - 1 is unsigned.
    for (std::uint32_t c = 0; c < view.format.channelCount; ++c) {
        float largest = 0;
        for (std::uint64_t i = 1; i < view.frames; ++i) {
            largest = std::max(largest, std::fabs(view.sample(i, c) - view.sample(i - 1, c)));
        }
        EXPECT_LE(std::fabs(view.sample(0, c) - view.sample(view.frames - 1, c)), largest) << name << " channel " << c;
    }
}

TEST(GeneratedSoundsTest, EveryFileExistsInThePlayedFormat) {
    const auto names = everyName();
    // The street theme has 32 names, so 10 of these 42 belong to space alone.
    ASSERT_EQ(names.size(), 42u);
    for (const auto& name : names) {
        const fs::path path = soundDir / RacerAudioResources::fileName(name);
        // An assert rather than an expectation, because the reads below need the file.
        ASSERT_TRUE(fs::is_regular_file(path)) << path;
        if (name.find(".music.") != std::string::npos) {
            const auto music = RacerMusicFile::open(path);
            EXPECT_EQ(music->processingFormat(), standardMusicFormat) << name;
            // At 48,000 frames per second this allows 30 to 60 seconds of music.
            EXPECT_GE(music->frames(), 30u * 48'000) << name;
            EXPECT_LE(music->frames(), 60u * 48'000) << name;
            expectSeamless(music->view(), name);
            // Music has its own format and no peak rule, so the checks for effects below are
            // skipped.
            continue;
        }
        const auto buffer = readWavFile(path);
        EXPECT_EQ(buffer->format(), effectAudioFormat) << name;
        EXPECT_LT(buffer->frameLength(), 480'000u) << name;
        float peak = 0;
        for (float s : buffer->samples()) peak = std::max(peak, std::fabs(s));
        if (loops(name)) {
            expectSeamless(buffer->view(), name);
        } else {
            // A peak of 0.5 is 20 × log10(0.5) = -6.02 dBFS. Engine loops are exempt and are
            // checked for their seam instead.
            EXPECT_NEAR(peak, 0.5f, 0.01f) << name << " should peak near -6 dBFS";
        }
    }
    EXPECT_LT(readWavFile(soundDir / "shared-cue-key_tap.wav")->frameLength(), 2'880u);  // under 60 ms
}

TEST(GeneratedSoundsTest, RenderingAgainGivesTheSameBytes) {
    std::ifstream in(RACER_SOUND_DATA);
    std::stringstream text;
    text << in.rdbuf();
    const auto book = SoundSynth::parseSoundBook(text.str());
    for (const char* name : {"shared.cue.coin.2", "street.engine.rugged.loop", "space.music.practice"}) {
        const auto it = std::find_if(book.sounds.begin(), book.sounds.end(), [&](const auto& s) { return s.name == name; });
        // The iterator is dereferenced below, so a name missing from the data must stop the test
        // here.
        ASSERT_NE(it, book.sounds.end()) << name;
        // The seed is the FNV-1a hash of the dotted name, so it depends on neither the order of
        // the sounds nor a clock. It has to match the seed used when the files were rendered, or
        // the comparison with the files on disk fails.
        std::uint64_t seed = 0xcbf29ce484222325ull;
        for (unsigned char c : std::string(name)) seed = (seed ^ c) * 0x100000001b3ull;
        const auto sound = SoundSynth::render(book, *it, seed);
        // A second render with the same seed shows that the first left nothing behind, such as a
        // random state that had moved on.
        const auto again = SoundSynth::render(book, *it, seed);
        EXPECT_EQ(sound.samples, again.samples) << name;
        const auto bytes = encodeFloatWav(AudioFormat{48'000, sound.channels}, sound.samples);
        // Compares the whole file, header included, so a change to the WAV encoding also shows up
        // here.
        EXPECT_TRUE(bytes == bytesOf(soundDir / RacerAudioResources::fileName(name))) << name;
    }
}

TEST(SoundDataTest, MistakesInTheDataNameTheirLine) {
    // Each entry pairs a faulty sound book with a part of the message it must cause. In the first,
    // "Q4" is no note and stands on the third line, with lines counted from 1.
    const std::pair<const char*, const char*> cases[] = {
        {"patch p wave=sine\ncue shared.ui.back\nnote 0 Q4 0.1 p\nend\n", "line 3"},
        {"patch p wave=sine\ncue shared.ui.back\nnote 0 C4 0.1 nope\nend\n", "unknown patch"},
        {"patch p wave=sine\nmusic m bpm=100 bars=1\npattern a C4 - - -\ntrack p play a\nend\n", "steps"},
        {"engine e base=55.5 harmonics=1\nend\n", "whole Hz"},
        {"cue shared.ui.back\n", "no end"},
        {"patch p wave=organ\n", "unknown wave"},
    };
    for (const auto& [text, message] : cases) {
        try {
            // The result is dropped because the call has to throw. If it returns, the next line
            // records the failure and the loop goes on to the other cases.
            SoundSynth::parseSoundBook(text);
            ADD_FAILURE() << text;
        } catch (const SoundSynth::SoundDataError& error) {
            // Looking for a part of the message leaves the rest of its wording free to change.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace RacerRendering
