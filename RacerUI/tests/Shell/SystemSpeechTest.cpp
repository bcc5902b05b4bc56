// The system speech on the game audio's graph, rendered offline: no device, no waiting on
// a clock. The audio controller runs with a fake clock and ramp timer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "RacerRendering/RacerAudio/RacerAudio.h"
#include "RacerRendering/RacerAudio/RacerAudioGraph.h"
#include "RacerRendering/RacerAudio/RacerSpeechVoice.h"
#include "RacerUI/Shell/RacerSoundHost.h"
#include "RacerUI/AppServices/SystemSpeech.h"

namespace RacerUI {
namespace {

namespace fs = std::filesystem;
using RacerRendering::RacerAudio;
using RacerRendering::RacerAudioGraph;

// A ramp timer that never ticks: these tests read no fades.
struct IdleTimer final : RacerRendering::RacerRepeatingTimer {
    void start() override { running = true; }
    void stop() override { running = false; }
    bool isRunning() const override { return running; }
    bool running = false;
};

class SystemSpeechTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("racer-speech-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        RacerRendering::RacerAudioEnvironment environment;
        environment.uptime = [] { return 10.0; };
        environment.makeTimer = [](double, std::function<void()>) { return std::make_unique<IdleTimer>(); };
        environment.buildGraph = [](std::optional<RacerRendering::AudioFormat> format) { return RacerAudioGraph::build(format, true); };
        environment.applicationIsActive = [] { return true; };
        environment.observeApplication = [](std::function<void(bool)>) { return std::make_unique<RacerRendering::RacerHookToken>(nullptr); };
        audio_ = std::make_unique<RacerAudio>(RavuzUzov::RacerTheme::street, RacerRendering::RacerAudioResources::inResourceFolder(folder_),
                                              std::make_unique<RacerRendering::SystemAudioSession>(), false, std::move(environment));
        speech_ = std::make_unique<SystemSpeech>(*audio_, [this] { return hasDevice_; });
        speech_->setOnActivity([this](bool speaking) { reports_.push_back(speaking); });
    }
    void TearDown() override {
        speech_.reset();
        audio_.reset();
        fs::remove_all(folder_);
    }

    RacerAudioGraph& graph() { return *audio_->graph(); }
    void synthesized(std::uint64_t utterance) { graph().speech().waitUntilSynthesized(utterance); }
    // Renders until the voice has ended its line (or a bound is reached); gives the PCM.
    std::vector<float> renderUntilQuiet() {
        std::vector<float> all;
        for (int i = 0; i < 60 && speech_->isSpeaking(); ++i) {
            const auto out = graph().renderOffline(4'800);
            all.insert(all.end(), out.begin(), out.end());
        }
        return all;
    }
    static float peak(const std::vector<float>& samples) {
        float p = 0;
        for (float s : samples) p = std::max(p, std::abs(s));
        return p;
    }
    std::vector<bool> takeReports() {
        QCoreApplication::sendPostedEvents();
        return std::exchange(reports_, {});
    }

    fs::path folder_;
    bool hasDevice_ = true;
    std::vector<bool> reports_;
    std::unique_ptr<RacerAudio> audio_;
    std::unique_ptr<SystemSpeech> speech_;
};

TEST_F(SystemSpeechTest, AShortTextIsRenderedAndItsEndIsReportedOnTheMainLoop) {
    speech_->speak("Seven plus five", false);
    EXPECT_TRUE(speech_->isSpeaking());
    EXPECT_FALSE(graph().mixer().hasStaged());  // the start reaches the mixer now, not with a later sound
    EXPECT_TRUE(reports_.empty());  // reports come in a later turn
    EXPECT_EQ(takeReports(), std::vector<bool>{true});
    synthesized(1);
    const auto pcm = renderUntilQuiet();
    EXPECT_FALSE(speech_->isSpeaking());
    EXPECT_GT(peak(pcm), 0.05f);
    EXPECT_EQ(takeReports(), std::vector<bool>{false});
}

TEST_F(SystemSpeechTest, ASecondLineCutsTheFirst) {
    std::vector<std::uint64_t> heard, ended;
    speech_->speak("Zarov is catching up!", true);
    EXPECT_EQ(takeReports(), std::vector<bool>{true});
    QObject::connect(&graph(), &RacerAudioGraph::speechHeard, [&](quint64 id) { heard.push_back(id); });
    QObject::connect(&graph(), &RacerAudioGraph::speechEnded, [&](quint64 id) { ended.push_back(id); });
    synthesized(1);
    graph().renderOffline(14'400);  // past the lively lead-in: the first line is heard
    ASSERT_EQ(heard, std::vector<std::uint64_t>{1});
    speech_->speak("You win!", true);
    EXPECT_EQ(takeReports(), std::vector<bool>{true});
    synthesized(2);
    const auto pcm = renderUntilQuiet();
    EXPECT_EQ(heard, (std::vector<std::uint64_t>{1, 2}));
    EXPECT_EQ(ended, std::vector<std::uint64_t>{2});  // the first line never reached its end
    EXPECT_GT(peak(pcm), 0.05f);
    EXPECT_EQ(takeReports(), std::vector<bool>{false});
}

TEST_F(SystemSpeechTest, StopCutsAtOnceAndWithoutADeviceNothingIsSaid) {
    speech_->speak("Nine minus four", false);
    synthesized(1);
    speech_->stop();
    EXPECT_FALSE(speech_->isSpeaking());
    EXPECT_FALSE(graph().mixer().hasStaged());
    const auto after = graph().renderOffline(9'600);
    for (std::size_t i = 2 * graph().mixer().latencyFrames(); i < after.size(); ++i) ASSERT_EQ(after[i], 0.0f);
    takeReports();

    hasDevice_ = false;
    speech_->speak("Nobody hears this", false);
    EXPECT_FALSE(speech_->isSpeaking());
    EXPECT_EQ(takeReports(), std::vector<bool>{false});
}

TEST_F(SystemSpeechTest, MutedAudioSpeaksNothing) {
    audio_->setMuted(true);
    speech_->speak("Seven plus five", false);
    EXPECT_EQ(audio_->graph(), nullptr);
    EXPECT_FALSE(speech_->isSpeaking());
    EXPECT_EQ(takeReports(), std::vector<bool>{false});
}

}  // namespace
}  // namespace RacerUI
