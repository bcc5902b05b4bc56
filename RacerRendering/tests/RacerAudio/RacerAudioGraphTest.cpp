// The graph in offline mode: no sound device is needed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "RacerRendering/RacerAudio/RacerAudioGraph.h"
#include "RacerRendering/RacerAudio/RacerSpeechVoice.h"
#include "RacerRendering/RacerAudio/WavFile.h"

namespace RacerRendering {
namespace {

namespace fs = std::filesystem;

// QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so all three
// are at namespace scope and declared ahead of the application.
int argc = 1;
char name[] = "RacerAudioGraphTests";
char* argv[] = {name, nullptr};
QCoreApplication application(argc, argv);

// The integer division i / channelCount gives every channel of a frame the same sample. A sine
// period is about 126 frames, so even the shortest buffers here come close to the requested level.
RacerPcmBufferPtr tone(AudioFormat format, std::size_t frames, float level = 0.5f) {
    std::vector<float> samples(frames * format.channelCount);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = level * static_cast<float>(std::sin(0.05 * static_cast<double>(i / format.channelCount)));
    }
    return RacerPcmBuffer::make(format, samples);
}

float peak(const std::vector<float>& samples) {
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

class GraphTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    void SetUp() override {
        graph_ = RacerAudioGraph::build(std::nullopt, true);
        ASSERT_TRUE(graph_);
        folder_ = fs::temp_directory_path() / ("racer-graph-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Writes a quiet tone as a float WAV file and opens it again. The counter gives each file its
    // own name, so one test can hold several.
    RacerMusicFilePtr musicFile(AudioFormat format, std::size_t frames) {
        const auto buffer = tone(format, frames, 0.3f);
        const auto bytes = encodeFloatWav(format, buffer->samples());
        const fs::path path = folder_ / ("music-" + std::to_string(++files_) + ".wav");
        // The stream is a temporary, closed at the end of this statement, so the file is fully
        // written before it is opened below.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return RacerMusicFile::open(path);
    }

    std::unique_ptr<RacerAudioGraph> graph_;
    fs::path folder_;
    int files_ = 0;
};

TEST_F(GraphTest, ABuiltGraphIsPreparedButStoppedWithSilentLoops) {
    EXPECT_FALSE(graph_->isRunning());
    EXPECT_EQ(graph_->gain(MixerGain::playerLoopMixer), 0.0f);
    EXPECT_EQ(graph_->gain(MixerGain::rivalLoopMixer), 0.0f);
    for (double end : graph_->voiceEnds) EXPECT_EQ(end, 0.0);
    EXPECT_EQ(graph_->effectFormat(), effectAudioFormat);
    EXPECT_EQ(graph_->musicFormat(), standardMusicFormat);
    EXPECT_TRUE(graph_->start());
    EXPECT_TRUE(graph_->isRunning());
    // A zero rate or a third channel makes the build return null instead of a graph.
    EXPECT_EQ(RacerAudioGraph::build(AudioFormat{0, 2}, true), nullptr);
    EXPECT_EQ(RacerAudioGraph::build(AudioFormat{48'000, 3}, true), nullptr);
}

TEST_F(GraphTest, ACueBufferOfAnotherRateOrWithTwoChannelsNeverPlays) {
    EXPECT_FALSE(graph_->playVoice(0, tone(AudioFormat{44'100, 1}, 4'800), 1.0f, 0));
    EXPECT_FALSE(graph_->playVoice(1, tone(AudioFormat{48'000, 2}, 4'800), 1.0f, 0));
    EXPECT_FALSE(graph_->startLoop(MixerLoop::player, tone(AudioFormat{48'000, 2}, 4'800)));
    EXPECT_FALSE(graph_->playVoice(0, nullptr, 1.0f, 0));
    // Rendering after the refusals shows that none of them left anything scheduled on a voice or
    // loop.
    EXPECT_EQ(peak(graph_->renderOffline(9'600)), 0.0f);
    EXPECT_TRUE(graph_->playVoice(2, tone(effectAudioFormat, 4'800), 1.0f, 0));
    // The tolerance is there because the samples of the sine need not hit its crest exactly.
    EXPECT_NEAR(peak(graph_->renderOffline(9'600)), 0.5f, 1e-3f);
}

TEST_F(GraphTest, OnlyMusicOfTheGraphsMusicFormatIsQueued) {
    // The format given to build replaces the standard one, and the match is strict both ways: rate
    // and channel count must both agree.
    const auto mono44 = RacerAudioGraph::build(AudioFormat{44'100, 1}, true);
    EXPECT_FALSE(mono44->queueMusicSegment(0, musicFile(standardMusicFormat, 4'800), 1));
    EXPECT_TRUE(mono44->queueMusicSegment(0, musicFile(AudioFormat{44'100, 1}, 4'410), 1));
    EXPECT_FALSE(graph_->queueMusicSegment(0, musicFile(AudioFormat{44'100, 2}, 4'410), 1));
    EXPECT_FALSE(graph_->queueMusicSegment(0, musicFile(AudioFormat{48'000, 1}, 4'800), 1));
}

TEST_F(GraphTest, SegmentsReportConsumptionAndBuffersLiveUntilTheMixerLetsGo) {
    QSignalSpy consumed(graph_.get(), &RacerAudioGraph::segmentConsumed);
    auto file = musicFile(standardMusicFormat, 1'000);
    // A weak pointer observes the file without keeping it alive, so after the reset below only the
    // graph's hold on it counts.
    std::weak_ptr<const RacerMusicFile> watch = file;
    ASSERT_TRUE(graph_->queueMusicSegment(1, file, 41));
    ASSERT_TRUE(graph_->queueMusicSegment(1, file, 42));
    graph_->startMusicPlayer(1);
    file.reset();
    EXPECT_FALSE(watch.expired());  // the graph holds it for the mixer
    // 480 frames end inside the first 1,000-frame segment. The next 4,800 run past both segments,
    // which end at 2,000.
    graph_->renderOffline(480);
    EXPECT_FALSE(watch.expired());
    graph_->renderOffline(4'800);
    EXPECT_TRUE(watch.expired());
    ASSERT_EQ(consumed.count(), 2);
    // The signal carries the player index first and then the tag given when the segment was
    // queued; the notices come in queue order.
    EXPECT_EQ(consumed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(consumed.at(0).at(1).toULongLong(), 41u);
    EXPECT_EQ(consumed.at(1).at(1).toULongLong(), 42u);
}

TEST_F(GraphTest, EachPlayedBufferIsKeptUntilNoVoiceReadsIt) {
    // Three sounds ending in an order unlike the order they started in, the shortest on two
    // voices (the second delayed): each is let go once its last voice ends, and not before.
    auto shortTone = tone(effectAudioFormat, 960), middle = tone(effectAudioFormat, 4'800);
    auto longTone = tone(effectAudioFormat, 9'600);
    // Counted in frames from now, voice 0 ends at 9,600, voice 1 at 960, voice 2 at 4,800, and
    // voice 3 at 2,400 + 960 = 3,360.
    ASSERT_TRUE(graph_->playVoice(0, longTone, 1.0f, 0));
    ASSERT_TRUE(graph_->playVoice(1, shortTone, 1.0f, 0));
    ASSERT_TRUE(graph_->playVoice(2, middle, 1.0f, 0));
    ASSERT_TRUE(graph_->playVoice(3, shortTone, 1.0f, 2'400));
    const std::weak_ptr<const RacerPcmBuffer> watchShort = shortTone, watchMiddle = middle, watchLong = longTone;
    // The test gives up its own references, so from here on a buffer lives only as long as the
    // graph keeps it.
    shortTone.reset();
    middle.reset();
    longTone.reset();
    const auto alive = [&] {
        return std::vector<bool>{!watchShort.expired(), !watchMiddle.expired(), !watchLong.expired()};
    };
    graph_->renderOffline(1'920);  // the first short voice is done, the delayed one waits
    EXPECT_EQ(alive(), (std::vector<bool>{true, true, true}));
    graph_->renderOffline(1'920);  // 3,840: the delayed short voice is done
    EXPECT_EQ(alive(), (std::vector<bool>{false, true, true}));
    graph_->renderOffline(1'920);  // 5,760: the middle one is done
    EXPECT_EQ(alive(), (std::vector<bool>{false, false, true}));
    graph_->renderOffline(3'840);  // 9,600
    EXPECT_EQ(alive(), (std::vector<bool>{false, false, false}));
}

TEST_F(GraphTest, StoppingLoopsAndVoicesLeavesTheMusicPlaying) {
    // 48,000 frames outlast the 24,000 rendered in this test, so the music cannot run out by
    // itself before the last check.
    ASSERT_TRUE(graph_->queueMusicSegment(0, musicFile(standardMusicFormat, 48'000), 0));
    graph_->startMusicPlayer(0);
    graph_->startLoop(MixerLoop::player, tone(effectAudioFormat, 4'800));
    graph_->setLoopMixerVolume(MixerLoop::player, 0.8f);
    graph_->playVoice(5, tone(effectAudioFormat, 48'000), 1.0f, 0);
    // Set by hand, so that the check for 0 after the stop proves a reset.
    graph_->voiceEnds[5] = 12.5;
    graph_->renderOffline(4'800);
    graph_->setMusicBusVolume(0);
    // This output is thrown away so that the measurement on the next line starts well after the
    // volume change. The same is done after the music comes back.
    graph_->renderOffline(4'800);
    EXPECT_GT(peak(graph_->renderOffline(4'800)), 0.1f);  // loop and voice
    graph_->stopLoopsAndVoices();
    EXPECT_EQ(graph_->gain(MixerGain::playerLoopMixer), 0.0f);
    EXPECT_FALSE(graph_->isLoopPlaying(MixerLoop::player));
    EXPECT_EQ(graph_->voiceEnds[5], 0.0);
    graph_->setMusicBusVolume(1);
    graph_->renderOffline(4'800);
    const auto after = graph_->renderOffline(4'800);
    EXPECT_TRUE(graph_->isMusicPlayerPlaying(0));
    EXPECT_NEAR(peak(after), 0.3f, 0.01f);  // only the music is left
}

TEST_F(GraphTest, SpeechIsHeardAndEnds) {
    QSignalSpy heard(graph_.get(), &RacerAudioGraph::speechHeard);
    QSignalSpy ended(graph_.get(), &RacerAudioGraph::speechEnded);
    graph_->setMusicBusVolume(0);
    graph_->setEffectsBusVolume(0);  // speech is outside the buses
    const auto utterance = graph_->speech().speak("Ready, set, go!", false);
    EXPECT_TRUE(graph_->speech().isSpeaking());
    graph_->commit();
    // Offline rendering does not run at the pace of real time, so the test waits for the
    // synthesized speech before it pulls any frames.
    graph_->speech().waitUntilSynthesized(utterance);
    std::vector<float> all;
    // At most 40 * 4,800 = 192,000 frames, four seconds at 48 kHz, so speech that never ends fails
    // the checks below instead of hanging the test.
    for (int i = 0; i < 40 && ended.count() == 0; ++i) {
        const auto out = graph_->renderOffline(4'800);
        all.insert(all.end(), out.begin(), out.end());
    }
    ASSERT_EQ(heard.count(), 1);
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.at(0).at(0).toULongLong(), utterance);
    EXPECT_FALSE(graph_->speech().isSpeaking());
    EXPECT_GT(peak(all), 0.05f);
}

TEST_F(GraphTest, LivelySpeechStartsAfterALeadInAndAStopCutsItAtOnce) {
    const auto utterance = graph_->speech().speak("Zarov is catching up!", true);
    graph_->commit();
    graph_->speech().waitUntilSynthesized(utterance);
    const auto start = graph_->renderOffline(9'600);
    // Counts the silent frames at the front. The output is interleaved stereo, so frame n has its
    // left sample at 2 * n.
    std::size_t first = 0;
    while (first < start.size() / 2 && start[2 * first] == 0) ++first;
    // The lead-in is 7,200 frames, 0.15 s at 48 kHz, and the mixer's own latency comes on top of
    // it.
    EXPECT_GE(first, 7'200u + graph_->mixer().latencyFrames());
    // If the whole render were silent, the loop would stop at 9,600 and this check would fail.
    EXPECT_LT(first, 9'600u);
    graph_->speech().stop();
    EXPECT_FALSE(graph_->speech().isSpeaking());
    const auto after = graph_->renderOffline(9'600);
    // Frames already inside the mixer may still come out for the length of its latency; after that
    // each sample must be exactly zero.
    for (std::size_t i = 2 * graph_->mixer().latencyFrames(); i < after.size(); ++i) ASSERT_EQ(after[i], 0.0f);
}

}  // namespace
}  // namespace RacerRendering
