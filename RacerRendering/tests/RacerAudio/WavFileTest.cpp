/*
 * Checks WAV decoding in memory, then reading and mapping files from a temporary folder. Most
 * inputs begin as a valid float file from the encoder, whose header or samples are then patched at
 * fixed offsets. The refusal tests compare the kind of WavError as well as the fact that one was
 * thrown, so the order in which the decoder makes its checks matters to them. The folder tests
 * create and remove their directory around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "RacerRendering/RacerAudio/RacerMusicFile.h"
#include "RacerRendering/RacerAudio/WavFile.h"

namespace RacerRendering {
namespace {

namespace fs = std::filesystem;

std::vector<std::byte> wav(AudioFormat format, std::vector<float> samples) { return encodeFloatWav(format, samples); }

// WAV numbers are little-endian: 0x1234 is stored as 34 12. The bytes are overwritten in place, so
// the vector must already reach at + 1.
void put16(std::vector<std::byte>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::byte>(value & 0xFF);
    bytes[at + 1] = static_cast<std::byte>(value >> 8);
}

void put32(std::vector<std::byte>& bytes, std::size_t at, std::uint32_t value) {
    put16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
    put16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// A 16-bit file of the given samples.
std::vector<std::byte> wav16(std::uint16_t channels, std::uint32_t rate, const std::vector<std::int16_t>& samples) {
    // Only the 44-byte header of this float file is kept; the resize and the copy below replace
    // its sample data.
    auto bytes = wav(AudioFormat{static_cast<double>(rate), channels}, std::vector<float>(samples.size() / 2 + 1));
    bytes.resize(44 + samples.size() * 2);
    // The RIFF size leaves out the first 8 bytes of the file, so it is 44 - 8 = 36 plus the data.
    put32(bytes, 4, static_cast<std::uint32_t>(36 + samples.size() * 2));
    // Format tag 1 is integer PCM.
    put16(bytes, 20, 1);
    // Byte rate and frame size have to agree with the new sample width: mono at 48,000 Hz gives
    // 96,000 bytes a second and 2 bytes a frame.
    put32(bytes, 28, rate * channels * 2);
    put16(bytes, 32, static_cast<std::uint16_t>(channels * 2));
    put16(bytes, 34, 16);
    put32(bytes, 40, static_cast<std::uint32_t>(samples.size() * 2));
    std::memcpy(bytes.data() + 44, samples.data(), samples.size() * 2);
    return bytes;
}

TEST(WavFileTest, FloatFilesRoundTrip) {
    const std::vector<float> samples{0.0f, 0.5f, -0.25f, 1.0f, -1.0f, 0.125f};
    const auto buffer = decodeWav(wav(AudioFormat{44100, 2}, samples));
    EXPECT_EQ(buffer->format(), (AudioFormat{44100, 2}));
    // Six interleaved samples over two channels make three frames.
    EXPECT_EQ(buffer->frameLength(), 3u);
    EXPECT_EQ(std::vector<float>(buffer->samples().begin(), buffer->samples().end()), samples);
}

TEST(WavFileTest, SixteenBitFilesDecodeToFloats) {
    const auto buffer = decodeWav(wav16(1, 48000, {0, 16384, -32768, 32767}));
    EXPECT_EQ(buffer->format(), effectAudioFormat);
    EXPECT_EQ(buffer->sample(1, 0), 0.5f);
    EXPECT_EQ(buffer->sample(2, 0), -1.0f);
    // The divisor is 32,768 for both signs, so -32,768 reaches -1 exactly while the largest
    // positive value stays just below 1.
    EXPECT_EQ(buffer->sample(3, 0), 32767.0f / 32768.0f);
}

TEST(WavFileTest, ExtraChunksAreSkipped) {
    auto bytes = wav(effectAudioFormat, {0.25f});
    // A "LIST" chunk of odd length (with its pad byte) between the format and the data.
    std::vector<std::byte> list{std::byte{'L'}, std::byte{'I'}, std::byte{'S'}, std::byte{'T'}, std::byte{3},
                                std::byte{0},   std::byte{0},   std::byte{0},   std::byte{1},   std::byte{2},
                                std::byte{3},   std::byte{0}};
    // Offset 36 follows the 12-byte RIFF header and the 24-byte format chunk, which is where the
    // data chunk began. The size field says 3, so a reader that ignored the pad byte would look
    // for the next chunk one byte early.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    put32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
    EXPECT_EQ(decodeWav(bytes)->sample(0, 0), 0.25f);
}

TEST(WavFileTest, RefusesWhatItDoesNotPlay) {
    using Kind = WavError::Kind;
    // Four mono floats make 44 + 16 = 60 bytes, with a RIFF size of 52.
    const auto good = wav(effectAudioFormat, {0.1f, 0.2f, 0.3f, 0.4f});
    struct Case {
        const char* name;
        std::function<void(std::vector<std::byte>&)> damage;
        Kind kind;
    };
    // Each edit should leave one reason for refusal. "Partial frame" therefore corrects the RIFF
    // size and the file length along with the data size, so that only 15 bytes against 4-byte
    // frames remains wrong. "Truncated" leaves the RIFF size at 52 while 50 bytes follow it.
    // Changing the first letter of a chunk name turns it into an unknown chunk, which is skipped,
    // so its absence is what gets reported.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, Kind::notWav},
        {"not riff", [](auto& b) { b[0] = std::byte{'X'}; }, Kind::notWav},
        {"riff size past the end", [](auto& b) { put32(b, 4, 1000); }, Kind::notWav},
        {"data past the end", [](auto& b) { put32(b, 40, 1000); }, Kind::malformedChunk},
        {"truncated", [](auto& b) { b.resize(b.size() - 2); }, Kind::notWav},
        {"8-bit", [](auto& b) { put16(b, 34, 8); }, Kind::unsupportedEncoding},
        {"64-bit float", [](auto& b) { put16(b, 34, 64); }, Kind::unsupportedEncoding},
        {"a-law", [](auto& b) { put16(b, 20, 6); }, Kind::unsupportedEncoding},
        {"three channels", [](auto& b) { put16(b, 22, 3); }, Kind::unsupportedChannels},
        {"no channels", [](auto& b) { put16(b, 22, 0); }, Kind::unsupportedChannels},
        {"rate 0", [](auto& b) { put32(b, 24, 0); }, Kind::badSampleRate},
        {"byte rate", [](auto& b) { put32(b, 28, 7); }, Kind::badSampleRate},
        {"block size", [](auto& b) { put16(b, 32, 8); }, Kind::badFrameSize},
        {"partial frame", [](auto& b) { put32(b, 40, 15); put32(b, 4, 36 + 15); b.resize(44 + 15); }, Kind::badFrameSize},
        {"no frames", [](auto& b) { put32(b, 40, 0); put32(b, 4, 36); b.resize(44); }, Kind::empty},
        {"format after data", [](auto& b) { b[12] = std::byte{'j'}; }, Kind::missingFormat},
        {"no data", [](auto& b) { b[36] = std::byte{'j'}; }, Kind::missingData},
        {"short format", [](auto& b) { put32(b, 16, 12); }, Kind::malformedChunk},
        {"not a number", [](auto& b) { const float v = std::nanf(""); std::memcpy(b.data() + 48, &v, 4); }, Kind::nonFiniteSample},
        {"infinite", [](auto& b) { const float v = std::numeric_limits<float>::infinity(); std::memcpy(b.data() + 44, &v, 4); },
         Kind::nonFiniteSample},
    };
    for (const auto& c : cases) {
        // Every case damages a new copy, so edits do not add up.
        auto bytes = good;
        c.damage(bytes);
        try {
            decodeWav(bytes);
            // Reached only if decoding did not throw. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const WavError& error) {
            EXPECT_EQ(error.kind, c.kind) << c.name << ": " << error.what();
        }
    }
}

TEST(WavFileTest, TheFrameLimitIsBelow480000) {
    // 479,999 is the longest length accepted: the limit itself, 10 s at 48 kHz, is already
    // refused.
    EXPECT_EQ(decodeWav(wav(effectAudioFormat, std::vector<float>(479'999)))->frameLength(), 479'999u);
    try {
        decodeWav(wav(effectAudioFormat, std::vector<float>(480'000)));
        ADD_FAILURE() << "480,000 frames were accepted";
    } catch (const WavError& error) {
        EXPECT_EQ(error.kind, WavError::Kind::tooLong);
    }
}

class WavFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        root_ = fs::temp_directory_path() / ("racer-wav-" + std::to_string(::getpid()));
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path write(const std::string& name, const std::vector<std::byte>& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before its path is returned.
        std::ofstream(root_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
        return root_ / name;
    }
    fs::path root_;
};

TEST_F(WavFolderTest, FilesAreSizedBeforeTheyAreRead) {
    const auto small = write("small.wav", wav(effectAudioFormat, std::vector<float>(100, 0.5f)));
    EXPECT_EQ(readWavFile(small)->frameLength(), 100u);
    // A file far larger than the limit allows is refused on its size alone.
    const auto big = write("big.wav", std::vector<std::byte>(100 * 8 + 65'536 + 1));
    try {
        // With a limit of 100 frames the file is one byte longer than 100 * 8 + 65,536. It holds
        // only zeros, so decoding it would report notWav; tooLong shows that the size is judged
        // first.
        readWavFile(big, 100);
        ADD_FAILURE();
    } catch (const WavError& error) {
        EXPECT_EQ(error.kind, WavError::Kind::tooLong);
    }
    try {
        readWavFile(root_ / "missing.wav");
        ADD_FAILURE();
    } catch (const WavError& error) {
        // A file that cannot be opened is reported as a WavError too, so callers need only one
        // handler.
        EXPECT_EQ(error.kind, WavError::Kind::unreadable);
    }
}

TEST_F(WavFolderTest, MusicFilesAreMappedAndPlayedInPlace) {
    const auto path = write("music.wav", wav16(2, 44100, {100, -100, 16384, -16384}));
    const auto music = RacerMusicFile::open(path);
    EXPECT_EQ(music->processingFormat(), (AudioFormat{44100, 2}));
    EXPECT_EQ(music->frames(), 2u);
    // Frame 1 holds the last two samples, 16,384 and -16,384, read as left and right and scaled by
    // 32,768.
    EXPECT_EQ(music->view().sample(1, 0), 0.5f);
    EXPECT_EQ(music->view().sample(1, 1), -0.5f);
    const auto broken = write("broken.wav", std::vector<std::byte>(64));
    // 64 zero bytes are long enough for a header but have no RIFF mark.
    EXPECT_THROW(RacerMusicFile::open(broken), WavError);
    // A directory exists but is not a readable file, and it has to fail with the same exception
    // type.
    EXPECT_THROW(RacerMusicFile::open(root_), WavError);
}

}  // namespace
}  // namespace RacerRendering
