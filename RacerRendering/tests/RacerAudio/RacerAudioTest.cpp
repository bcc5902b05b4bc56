// The audio controller over an offline graph, a fake clock, a fake ramp timer and a fake
// application state, with sound files written into a fixture resource folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "RacerRendering/RacerAudio/RacerAudio.h"
#include "RacerRendering/RacerAudio/RacerSpeechVoice.h"
#include "RacerRendering/RacerAudio/WavFile.h"

namespace RacerRendering {
namespace {

namespace fs = std::filesystem;
using RavuzUzov::EngineSound;
using RavuzUzov::RacerTheme;
using Key = RacerAudio::RampKey;

// These stay at namespace scope because the application refers to them until it is destroyed at
// exit.
int argc = 1;
char name[] = "RacerAudioTests";
char* argv[] = {name, nullptr};
QCoreApplication application(argc, argv);

// Replaces the controller's surroundings with state held in the fixture. Time moves only when a
// test changes clock_ or calls advance, ramp ticks run only inside advance, and audio is produced
// only by renderOffline. The environment's functions capture the fixture, so the controller must
// be destroyed before the members they use.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("racer-audio-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Audio");
        // Cues of one second, so every play holds its voice while a test runs.
        for (const char* cue : {"shared.cue.key_tap", "shared.cue.correct", "shared.ui.select"}) write(cue, effectAudioFormat, 48'000);
        // The three coin files differ in length so that a test can tell from a voice's remaining
        // frames which of them was played.
        write("shared.cue.coin.1", effectAudioFormat, 1'000);
        write("shared.cue.coin.2", effectAudioFormat, 2'000);
        write("shared.cue.coin.3", effectAudioFormat, 3'000);
        // A readable file at a rate the effect voices do not take, for the case of a cue that
        // loads but cannot be scheduled.
        write("shared.cue.wrong", AudioFormat{44'100, 1}, 4'410);
        for (const char* loop : {"street.engine.balanced.loop", "street.engine.rugged.loop", "street.engine.rival.loop"}) {
            write(loop, effectAudioFormat, 48'000);
        }
        // 4,800 frames are a tenth of a second, so a few short renders take the music through
        // several repeats.
        write("street.music.practice", standardMusicFormat, 4'800);
        write("street.music.race", standardMusicFormat, 4'800);
        makeAudio();
    }
    void TearDown() override {
        // Destroying the controller runs the timer's destructor and the hook token, both of which
        // write to fixture members, so it happens while those still exist.
        audio_.reset();
        fs::remove_all(root_);
    }

    // Writes a sine under the file name that belongs to the logical name, for example
    // shared-cue-coin-2.wav for shared.cue.coin.2. An existing file is replaced, which tests use
    // to change a format before the first load.
    void write(const std::string& logical, AudioFormat format, std::size_t frames) {
        std::vector<float> samples(frames * format.channelCount);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * static_cast<float>(std::sin(0.07 * static_cast<double>(i)));
        const auto bytes = encodeFloatWav(format, samples);
        std::ofstream(root_ / "Audio" / RacerAudioResources::fileName(logical), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Builds a controller over the fixture's environment and puts it in place of the current one.
    // The counters of graphs and timers are not reset, so they run on across calls within a test.
    void makeAudio(bool silenced = false) {
        RacerAudioEnvironment environment;
        environment.uptime = [this] { return clock_; };
        // The ramp timer: `advance` calls its tick while it runs.
        struct Timer final : RacerRepeatingTimer {
            explicit Timer(AudioTest& test) : test(test) {}
            // Clearing the tick lets a test see that the controller has released its timer, and
            // keeps advance from calling into a destroyed controller.
            ~Timer() override {
                test.tick_ = nullptr;
                test.timerRunning_ = false;
            }
            void start() override { test.timerRunning_ = true; }
            void stop() override { test.timerRunning_ = false; }
            bool isRunning() const override { return test.timerRunning_; }
            AudioTest& test;
        };
        environment.makeTimer = [this](double interval, std::function<void()> tick) -> std::unique_ptr<RacerRepeatingTimer> {
            EXPECT_DOUBLE_EQ(interval, 1.0 / 60.0);
            // The tick is kept in the fixture, not in the timer, because advance is what calls it.
            // Counting the timers made separates a restarted timer from a newly made one.
            tick_ = std::move(tick);
            ++timersMade_;
            return std::make_unique<Timer>(*this);
        };
        environment.buildGraph = [this](std::optional<AudioFormat> musicFormat) {
            // Counting the builds lets tests prove that a guarded call did not create a graph at
            // all, rather than only that it made no sound.
            ++graphsBuilt_;
            musicFormat_ = musicFormat;
            return RacerAudioGraph::build(musicFormat, true);
        };
        environment.applicationIsActive = [this] { return active_; };
        // Keeps the controller's callback so that tests can act as the system and report a change.
        // The returned token empties it again when the controller drops the token.
        environment.observeApplication = [this](std::function<void(bool)> changed) {
            applicationHook_ = std::move(changed);
            return std::make_unique<RacerHookToken>([this] { applicationHook_ = nullptr; });
        };
        audio_ = std::make_unique<RacerAudio>(RacerTheme::street, RacerAudioResources::inResourceFolder(root_),
                                              std::make_unique<SystemAudioSession>(), silenced, std::move(environment));
    }

    // Moves the clock and runs the ramp timer as the run loop would.
    void advance(double seconds) {
        // Time moves in steps of at most 1/60 s, and the last step is cut short so that the clock
        // lands on the end and not past it.
        const double end = clock_ + seconds;
        while (clock_ < end) {
            clock_ = std::min(end, clock_ + 1.0 / 60.0);
            // Asked anew at each step, because a tick may stop the timer once the last fade is
            // over.
            if (timerRunning_ && tick_) tick_();
        }
    }
    // Dereferences the graph, so it may be called only after something has caused one to be built.
    const std::array<double, 8>& ends() const { return audio_->graph()->voiceEnds; }
    int busyVoices() const {
        int busy = 0;
        // A voice whose end equals the current time counts as free.
        for (double end : ends()) busy += end > clock_ ? 1 : 0;
        return busy;
    }
    // The voice that has just started, as (end - now) in frames of 48 kHz.
    std::vector<long> lengthsFromNow() const {
        // The result is in voice order, not in the order of starting, and voices that have ended
        // are left out.
        std::vector<long> out;
        for (double end : ends()) {
            // Rounding absorbs the small error of adding and subtracting seconds as doubles, so
            // the tests can compare whole frames.
            if (end > clock_) out.push_back(std::lround((end - clock_) * 48'000));
        }
        return out;
    }

    fs::path root_;
    double clock_ = 100;
    std::function<void()> tick_;
    bool timerRunning_ = false;
    int timersMade_ = 0;
    int graphsBuilt_ = 0;
    // Two levels: the outer one is empty until a graph has been built, the inner one is empty when
    // it was built without a music format.
    std::optional<std::optional<AudioFormat>> musicFormat_;
    bool active_ = true;
    std::function<void(bool)> applicationHook_;
    // Declared last, so that it would also be destroyed first among the members.
    std::unique_ptr<RacerAudio> audio_;
};

// ------------------------------------------------------------------ cues

TEST_F(AudioTest, KeyTapsInsideTheWindowAreDroppedAndDoNotRestartIt) {
    audio_->playCue(RacerCue::keyTap);
    EXPECT_EQ(busyVoices(), 1);
    clock_ = 100.039;
    // This tap is dropped. If it restarted the window, the tap at 100.04 would come only 0.001 s
    // later and be dropped too.
    audio_->playCue(RacerCue::keyTap);
    EXPECT_EQ(busyVoices(), 1);
    clock_ = 100.04;  // 0.04 after the tap that played
    audio_->playCue(RacerCue::keyTap);
    EXPECT_EQ(busyVoices(), 2);
    // Taps every 0.03 s sound every other time.
    for (int i = 0; i < 4; ++i) {
        // Counted from the tap at 100.04: 100.07 is too early, 100.10 plays, 100.13 is too early
        // against 100.10, and 100.16 plays. That makes two more voices, four in all.
        clock_ += 0.03;
        audio_->playCue(RacerCue::keyTap);
    }
    EXPECT_EQ(busyVoices(), 4);
    // Other cues have no window.
    audio_->playCue(RacerCue::correct);
    audio_->playCue(RacerCue::correct);
    EXPECT_EQ(busyVoices(), 6);
}

TEST_F(AudioTest, CoinCuesAndBurstsShareOneCycle) {
    audio_->playCue(RacerCue::coin);
    // Two seconds outlast each coin file, so the next list of lengths holds only what was started
    // after this point.
    clock_ += 2;
    audio_->playCue(RacerCue::coin);
    EXPECT_EQ(lengthsFromNow(), std::vector<long>{2'000});
    clock_ += 2;
    // A burst of two continues the cycle: coin.3 at once, coin.1 after 0.07 s at -2 dB.
    audio_->playCoinBurst(RacerCoinBurst::withHits(2));
    EXPECT_EQ(lengthsFromNow(), (std::vector<long>{3'000, 3'360 + 1'000}));
    clock_ += 2;
    audio_->playCue(RacerCue::coin);
    // The burst took coin.3 and coin.1, so a single cue goes on with coin.2.
    EXPECT_EQ(lengthsFromNow(), std::vector<long>{2'000});
}

TEST_F(AudioTest, ABurstWhoseSecondFileIsMissingPlaysTheOthersAndStillAdvances) {
    fs::remove(root_ / "Audio" / "shared-cue-coin-2.wav");
    audio_->playCoinBurst(RacerCoinBurst::withHits(3));
    // The hits are 0.07 s apart, so the third starts at 0.14 s, which is 6,720 frames. The missing
    // second hit leaves its slot empty and does not pull the third one forward.
    EXPECT_EQ(lengthsFromNow(), (std::vector<long>{1'000, 6'720 + 3'000}));
    EXPECT_TRUE(audio_->isUnavailable("shared.cue.coin.2"));
    clock_ += 2;
    audio_->playCue(RacerCue::coin);  // the cycle moved by three: coin.1 again
    EXPECT_EQ(lengthsFromNow(), std::vector<long>{1'000});
    // A file that failed is never tried again, even when it appears later.
    write("shared.cue.coin.2", effectAudioFormat, 2'000);
    clock_ += 2;
    // It is the turn of coin.2, which was marked unavailable during the burst, so nothing plays
    // although the file now exists.
    audio_->playCue(RacerCue::coin);
    EXPECT_EQ(busyVoices(), 0);
}

TEST_F(AudioTest, TheNinthOverlappingCueTakesTheVoiceThatEndsFirst) {
    // Each cue lasts 1 s and starts 0.01 s after the one before, so voice 0 ends first, at 101,
    // while the clock stands at 100.08.
    for (int i = 0; i < 8; ++i) {
        audio_->playCue(RacerCue::correct);
        clock_ += 0.01;
    }
    EXPECT_EQ(busyVoices(), 8);
    audio_->playCue(RacerCue::select);
    // Voice 0 was due to end at 101. An end one full second from now shows that the new cue
    // replaced the old one there.
    EXPECT_DOUBLE_EQ(ends()[0], clock_ + 1.0);
    // Equal end times: the lower index wins.
    for (auto& end : audio_->graph()->voiceEnds) end = clock_ + 5;
    // Voices 3 and 6 now tie for the earliest end, and the higher index is set first so that the
    // order of writing does not favour 3.
    audio_->graph()->voiceEnds[6] = clock_ + 4;
    audio_->graph()->voiceEnds[3] = clock_ + 4;
    audio_->playCue(RacerCue::correct);
    EXPECT_DOUBLE_EQ(ends()[3], clock_ + 1.0);
}

TEST_F(AudioTest, ACueInAnotherFormatIsNotPlayed) {
    audio_->playCue(RacerCue::wrong);  // 44.1 kHz: loaded, and dropped where it would be scheduled
    ASSERT_NE(audio_->graph(), nullptr);
    EXPECT_EQ(busyVoices(), 0);
    // The file itself was read without trouble, so it is not marked as unavailable; only the
    // scheduling was refused.
    EXPECT_FALSE(audio_->isUnavailable("shared.cue.wrong"));
    audio_->playCue(RacerCue::correct);
    audio_->playCue(RacerCue::wrong);
    // The refused cue neither takes a voice nor disturbs the one that is playing.
    EXPECT_EQ(busyVoices(), 1);
}

TEST_F(AudioTest, NothingPlaysAndNoGraphIsBuiltWhileAGuardHolds) {
    // The guards are tried one at a time, each lifted before the next: muted, effects volume 0,
    // application inactive. The graph count at the end covers all of them.
    audio_->setMuted(true);
    audio_->playCue(RacerCue::correct);
    audio_->playHorn(RavuzUzov::HornSound::bell);
    audio_->playCoinBurst(RacerCoinBurst::withHits(2));
    audio_->setMuted(false);
    audio_->setEffectsVolume(0);
    audio_->playCue(RacerCue::correct);
    audio_->setEffectsVolume(1);
    active_ = false;
    audio_->playCue(RacerCue::correct);  // the first sound installs the observers and finds it inactive
    EXPECT_TRUE(audio_->isObservingSystem());
    EXPECT_EQ(graphsBuilt_, 0);
    // active_ is still false here. Once the observer is installed, the controller goes by what the
    // callback reports and not by asking again.
    applicationHook_(true);
    audio_->playCue(RacerCue::correct);
    EXPECT_EQ(graphsBuilt_, 1);
    EXPECT_TRUE(audio_->session().isActive());

    makeAudio(true);
    audio_->preloadCues();
    audio_->playCue(RacerCue::correct);
    audio_->setMusic(RacerMusicTrack::practice, 0.6);
    // A silenced controller still remembers which track is wanted, although it builds no graph and
    // plays nothing.
    EXPECT_EQ(audio_->wantedMusic(), RacerMusicTrack::practice);
    EXPECT_FALSE(audio_->hasAudioFiles());
    EXPECT_EQ(audio_->graph(), nullptr);
    // The fixture has no file for this cue, so an attempt to preload it would have marked it
    // unavailable. That it is not marked shows that no file was tried.
    EXPECT_FALSE(audio_->isUnavailable("shared.cue.submit"));
}

TEST_F(AudioTest, CuesUnderADuckPlayAtTheDuckedBusLevel) {
    audio_->playCue(RacerCue::correct);
    audio_->beginSpeechDuck();
    EXPECT_TRUE(audio_->levels().speechDucked);
    // Long enough for the duck's fade to finish, so the gains below are the exact end values. The
    // first cue lasts 1 s and still holds its voice.
    advance(0.2);
    audio_->playCue(RacerCue::select);
    EXPECT_EQ(busyVoices(), 2);
    EXPECT_EQ(audio_->graph()->gain(MixerGain::effectsBus), 0.3548134f);
    // The duck gain multiplies the usual 0.7 music factor and does not replace it.
    EXPECT_EQ(audio_->graph()->gain(MixerGain::musicBus), 0.25118864f * 0.7f);
    EXPECT_FALSE(audio_->hasRampTimer());  // nothing fades any more
    // Nested ducks keep the level down; an unmatched end changes nothing.
    audio_->beginSpeechDuck();
    // Two begins and one end leave one duck open, so the levels have to stay down.
    audio_->endSpeechDuck();
    advance(0.2);
    EXPECT_TRUE(audio_->isSpeechDucked());
    EXPECT_EQ(audio_->graph()->gain(MixerGain::effectsBus), 0.3548134f);
    audio_->endSpeechDuck();
    advance(0.2);
    EXPECT_EQ(audio_->graph()->gain(MixerGain::effectsBus), 1.0f);
    // The surplus end must not start a fade, which the stopped ramp timer confirms.
    audio_->endSpeechDuck();
    EXPECT_FALSE(audio_->isSpeechDucked());
    EXPECT_FALSE(audio_->hasRampTimer());
}

TEST_F(AudioTest, EngineSamplesAreClippedPreviewsAndHornsAreSynthesized) {
    audio_->playEngineSample(EngineSound::rumble);
    EXPECT_EQ(lengthsFromNow(), std::vector<long>{48'000});  // the loop is 1 s, shorter than 1.6 s
    audio_->playHorn(RavuzUzov::HornSound::beep);
    // The synthesized beep is 16,800 frames long, 0.35 s at 48 kHz.
    EXPECT_EQ(lengthsFromNow(), (std::vector<long>{48'000, 16'800}));
    // While the race loops run, previews stay silent.
    audio_->prepareEngineSounds(RacerVehicleBody::balanced, std::nullopt);
    audio_->updateEngineSounds(true, 10, 10, 0);
    // Lets the earlier preview and horn run out, so a busy voice afterwards could only be the new
    // preview.
    clock_ += 2;
    audio_->playEngineSample(EngineSound::purr);
    EXPECT_EQ(busyVoices(), 0);
}

TEST_F(AudioTest, AnEngineSampleFadesInAndOutAtEightTenths) {
    // A constant signal makes the fade readable straight from the output, which a sine would hide.
    // The file is replaced before the controller first loads it.
    std::vector<float> constant(48'000, 0.3f);
    const auto bytes = encodeFloatWav(effectAudioFormat, constant);
    std::ofstream(root_ / "Audio" / "street-engine-rugged-loop.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    audio_->playEngineSample(EngineSound::rumble);
    // Longer than the 48,000 frames of the preview plus the latency, so that the point at its very
    // end is inside the buffer.
    const auto out = audio_->graph()->renderOffline(60'000);
    const std::size_t latency = audio_->graph()->mixer().latencyFrames();
    // min(i / 2400, 1, (n - i) / 9600) x 0.8 of the low-passed loop (still 0.3).
    const std::pair<std::size_t, float> points[] = {{0, 0.0f}, {1'200, 0.12f}, {2'400, 0.24f}, {24'000, 0.24f},
                                                    {48'000 - 4'800, 0.12f}, {48'000, 0.0f}};
    // At i = 1,200 the fade-in is 1,200 / 2,400 = 0.5, so the output is 0.5 * 0.8 * 0.3 = 0.12. At
    // 43,200 the fade-out is 4,800 / 9,600 = 0.5, which gives 0.12 again.
    for (const auto& [i, expected] : points) {
        // The mixer delays its output by its latency, so frame i of the preview is found that many
        // frames later, and the factor 2 steps over stereo pairs.
        EXPECT_NEAR(out[2 * (i + latency)], expected, 1e-5f) << i;
        EXPECT_EQ(out[2 * (i + latency)], out[2 * (i + latency) + 1]);
    }
}

TEST_F(AudioTest, SpeechPlaysThroughTheControllersGraphWhileSoundMayBeHeard) {
    audio_->setMuted(true);
    EXPECT_EQ(audio_->speechVoice(), nullptr);
    EXPECT_EQ(graphsBuilt_, 0);
    audio_->setMuted(false);
    // Asking for the voice is enough to build and start the graph; no cue or music has to come
    // first.
    RacerSpeechVoice* voice = audio_->speechVoice();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice, &audio_->graph()->speech());
    EXPECT_TRUE(audio_->graph()->isRunning());
}

// ------------------------------------------------------------------ music

TEST_F(AudioTest, SetMusicFadesInAndRepeatsNothingForTheSameTrack) {
    audio_->setMusic(RacerMusicTrack::practice, 0.6);
    ASSERT_TRUE(audio_->playingMusic());
    EXPECT_EQ(*audio_->playingMusic(), std::make_pair(RacerMusicTrack::practice, 0));
    // The caller's 0.6 s applies only to a change between tracks. A start from silence takes 0.5
    // s.
    EXPECT_EQ(audio_->ramp(Key::music(0))->duration, 0.5);  // nothing was playing
    EXPECT_EQ(musicFormat_, std::optional<AudioFormat>(standardMusicFormat));
    // Asking for the track that already plays leaves its ramp alone, so the 3.0 s has no effect.
    audio_->setMusic(RacerMusicTrack::practice, 3.0);
    EXPECT_EQ(audio_->ramp(Key::music(0))->duration, 0.5);
    // A different track: the old fades out over the caller's fade, the new fades in on the other player.
    audio_->setMusic(RacerMusicTrack::race, 0.6);
    EXPECT_EQ(*audio_->playingMusic(), std::make_pair(RacerMusicTrack::race, 1));
    EXPECT_EQ(audio_->ramp(Key::music(1))->duration, 0.6);
    EXPECT_EQ(audio_->ramp(Key::music(0))->to, 0.0f);
    advance(0.7);
    // The old track's player is stopped only when its 0.6 s fade is over, which 0.7 s has passed.
    EXPECT_FALSE(audio_->graph()->isMusicPlayerPlaying(0));
    EXPECT_TRUE(audio_->graph()->isMusicPlayerPlaying(1));
    // None fades the playing track out and stops its player at the end.
    audio_->setMusic(std::nullopt, 0.4);
    // The playing track is cleared at once, while its player goes on until the fade has ended.
    EXPECT_FALSE(audio_->playingMusic());
    advance(0.5);
    EXPECT_FALSE(audio_->graph()->isMusicPlayerPlaying(1));
    EXPECT_FALSE(audio_->hasRampTimer());
}

TEST_F(AudioTest, OnlyTheLastOfThreeQuickTracksKeepsLooping) {
    // There are two players for three requests: practice on 0, race on 1, then practice on 0 again
    // while the first two are still fading. Notices from the first use of player 0 must not be
    // taken for the current one.
    audio_->setMusic(RacerMusicTrack::practice, 0.6);
    audio_->setMusic(RacerMusicTrack::race, 0.6);
    audio_->setMusic(RacerMusicTrack::practice, 0.6);
    EXPECT_EQ(*audio_->playingMusic(), std::make_pair(RacerMusicTrack::practice, 0));
    // Play several loops' worth: the consumed notices of the old generations queue nothing more.
    for (int i = 0; i < 8; ++i) {
        // Each round plays one length of the file, lets queued notices reach the controller so
        // that it can queue the next repeat, and then moves the fades on.
        audio_->graph()->renderOffline(4'800);
        QCoreApplication::processEvents();
        advance(0.1);
    }
    EXPECT_TRUE(audio_->graph()->isMusicPlayerPlaying(0));
    EXPECT_FALSE(audio_->graph()->isMusicPlayerPlaying(1));
    const auto tail = audio_->graph()->renderOffline(4'800);
    float peak = 0;
    for (float s : tail) peak = std::max(peak, std::fabs(s));
    // By now nine file lengths have been rendered, so sound here can only come from segments
    // queued along the way.
    EXPECT_GT(peak, 0.1f) << "the last track still loops";
}

TEST_F(AudioTest, MusicVolumeZeroStopsAndRaisingItRestarts) {
    audio_->setMusic(RacerMusicTrack::practice, 0.6);
    audio_->setMusicVolume(0);
    EXPECT_FALSE(audio_->playingMusic());
    // The clock has not moved since the volume changed, so the player was stopped at once and not
    // by a fade.
    EXPECT_FALSE(audio_->graph()->isMusicPlayerPlaying(0));
    audio_->setMusicVolume(0.5f);
    ASSERT_TRUE(audio_->playingMusic());
    // The player index is read from the controller because the restart may use either player.
    EXPECT_EQ(audio_->ramp(Key::music(audio_->playingMusic()->second))->duration, 0.5);
    EXPECT_EQ(audio_->graph()->gain(MixerGain::musicBus), 0.5f * 0.7f);
    // Infinity is taken as 0 and not as full volume, so it stops the music in the same way as a
    // volume of 0.
    audio_->setMusicVolume(std::numeric_limits<float>::infinity());
    EXPECT_EQ(audio_->musicVolume(), 0.0f);
    EXPECT_FALSE(audio_->playingMusic());
}

TEST_F(AudioTest, MusicWantedWhileMutedStartsOnUnmute) {
    audio_->setMuted(true);
    audio_->setMusic(RacerMusicTrack::race, 0.6);
    // The request is remembered while muted, and unmuting below starts it without another call to
    // setMusic.
    EXPECT_EQ(audio_->wantedMusic(), RacerMusicTrack::race);
    EXPECT_FALSE(audio_->playingMusic());
    audio_->setMuted(false);
    ASSERT_TRUE(audio_->playingMusic());
    EXPECT_EQ(audio_->playingMusic()->first, RacerMusicTrack::race);
    EXPECT_EQ(audio_->ramp(Key::music(0))->duration, 0.5);
}

TEST_F(AudioTest, MusicOfAnotherFormatThanTheFirstTrackPlaysNothing) {
    // The race track is rewritten before the first load. It is asked for first, yet it is refused,
    // and the practice track in the standard format then plays on the graph that was built.
    write("street.music.race", AudioFormat{44'100, 2}, 4'410);
    audio_->setMusic(RacerMusicTrack::race, 0.6);
    EXPECT_FALSE(audio_->playingMusic());
    audio_->setMusic(RacerMusicTrack::practice, 0.6);
    EXPECT_TRUE(audio_->playingMusic());
}

// ------------------------------------------------------------------ engine loops

TEST_F(AudioTest, AnUpdateBeforePreparingDoesNothing) {
    // Without a prepared vehicle there is no loop to start, so neither a graph nor a running
    // engine may result, even with a speed given.
    audio_->updateEngineSounds(true, 40, 40, 0);
    audio_->stopEngineSounds();
    EXPECT_EQ(graphsBuilt_, 0);
    EXPECT_FALSE(audio_->enginesRunning());
}

TEST_F(AudioTest, RatesAndLevelsFollowTheSpeedsAndTheGap) {
    audio_->prepareEngineSounds(RacerVehicleBody::rugged, EngineSound::buzz);
    struct Case {
        double speed;
        float rate;
        float level;
    };
    const Case cases[] = {{0, 0.82f, 0.35f}, {40, 1.135f, 0.575f}, {80, 1.45f, 0.80f}, {-10, 0.82f, 0.35f}};
    for (const auto& c : cases) {
        audio_->updateEngineSounds(true, c.speed, c.speed, 0);
        // This engine sound multiplies only the player's rate by 1.25: at speed 40 the player gets
        // 1.135 * 1.25 = 1.41875, while the rival stays at 1.135.
        EXPECT_EQ(audio_->graph()->varispeedRate(MixerLoop::player), c.rate * 1.25f) << c.speed;
        EXPECT_EQ(audio_->graph()->varispeedRate(MixerLoop::rival), c.rate) << c.speed;
        EXPECT_FLOAT_EQ(audio_->playerLoopLevel(), c.level) << c.speed;
    }
    // The first racing frame takes the rival's level straight from the gap.
    const std::pair<double, float> gaps[] = {{0, 0.7f}, {20, 0.35f}, {-20, 0.35f}, {40, 0.0f}, {-40, 0.0f}};
    for (const auto& [gap, level] : gaps) {
        // Stopping everything makes the next update a first frame again. Without it the level
        // would move only gradually from the previous row's value.
        audio_->stopAll();
        audio_->updateEngineSounds(true, 40, 40, gap);
        EXPECT_EQ(audio_->rivalCloseness(), level) << gap;
    }
    // Later frames move toward the target by 1 - e^(-step / 0.3).
    clock_ += 0.3;
    // The last row left the closeness at 0, and the target for a gap of 0 is 0.7. A step of 0.3 s
    // gives 0.7 * (1 - 1 / e), about 0.442.
    audio_->updateEngineSounds(true, 40, 40, 0);
    EXPECT_NEAR(audio_->rivalCloseness(), 0.7f * (1 - std::exp(-1.0)), 1e-6);
}

TEST_F(AudioTest, PreparingARacesEnginesBuildsTheGraphOnlyWhenSoundMayBeHeard) {
    audio_->setMuted(true);
    audio_->prepareEngineSounds(RacerVehicleBody::balanced, std::nullopt);
    EXPECT_EQ(graphsBuilt_, 0);
    audio_->setMuted(false);
    audio_->prepareEngineSounds(RacerVehicleBody::balanced, std::nullopt);
    EXPECT_EQ(graphsBuilt_, 1);
    ASSERT_NE(audio_->graph(), nullptr);
    EXPECT_TRUE(audio_->graph()->isRunning());
    // Nothing fades yet and the loops wait for the first racing frame; the ramp timer is made,
    // stopped, so the race's fades only start it.
    EXPECT_FALSE(audio_->enginesRunning());
    EXPECT_EQ(timersMade_, 1);
    // This reports a running timer, not an existing one, so it is false although one timer has
    // been made.
    EXPECT_FALSE(audio_->hasRampTimer());
    audio_->updateEngineSounds(true, 40, 40, 0);
    EXPECT_TRUE(audio_->enginesRunning());
    EXPECT_EQ(graphsBuilt_, 1);
}

TEST_F(AudioTest, EffectsVolumeZeroFadesTheLoopsAndTheNextAudibleFrameStartsThemAfresh) {
    audio_->prepareEngineSounds(RacerVehicleBody::balanced, std::nullopt);
    audio_->updateEngineSounds(true, 40, 40, 0);
    EXPECT_TRUE(audio_->enginesRunning());
    EXPECT_TRUE(audio_->graph()->isLoopPlaying(MixerLoop::player));
    EXPECT_EQ(audio_->ramp({Key::Kind::playerLoop, 0})->duration, 0.18);
    // Lets the 0.18 s fade-in finish, so that the fade-out below starts from the full level.
    advance(0.2);
    audio_->setEffectsVolume(0);
    // The update after the volume change finds the effects inaudible and turns the loops off with
    // a 0.25 s fade to 0.
    audio_->updateEngineSounds(true, 40, 40, 0);
    EXPECT_FALSE(audio_->enginesRunning());
    EXPECT_EQ(audio_->ramp({Key::Kind::playerLoop, 0})->to, 0.0f);
    EXPECT_EQ(audio_->ramp({Key::Kind::playerLoop, 0})->duration, 0.25);
    audio_->stopEngineSounds();  // a second stop does nothing
    EXPECT_EQ(audio_->ramp({Key::Kind::playerLoop, 0})->start, clock_);
    advance(0.3);
    // The loop keeps playing during the fade and is stopped at its end, together with the ramp
    // timer.
    EXPECT_FALSE(audio_->graph()->isLoopPlaying(MixerLoop::player));
    EXPECT_FALSE(audio_->hasRampTimer());
    audio_->setEffectsVolume(0.5f);
    audio_->updateEngineSounds(true, 40, 40, 0);
    EXPECT_TRUE(audio_->graph()->isLoopPlaying(MixerLoop::player));
    // The whole ramp is compared: a fresh fade from 0 to 1 that starts now and does not pick up
    // the old one.
    EXPECT_EQ(*audio_->ramp({Key::Kind::playerLoop, 0}), (GainRamp{0, 1, clock_, 0.18}));
    EXPECT_TRUE(audio_->hasRampTimer());
    EXPECT_EQ(timersMade_, 1);  // stopped when the fade-out ended and started again
}

// ------------------------------------------------------------------ the surroundings

TEST_F(AudioTest, ResigningActiveSilencesEverythingAndBecomingActiveResumesTheTrack) {
    audio_->setMusic(RacerMusicTrack::practice, 0.6);
    audio_->prepareEngineSounds(RacerVehicleBody::balanced, std::nullopt);
    audio_->updateEngineSounds(true, 40, 40, 0);
    ASSERT_TRUE(applicationHook_);
    // Plays the part of the system reporting that the application is no longer active. No time
    // passes before the checks, so everything has to stop at once and not by fading.
    applicationHook_(false);
    EXPECT_FALSE(audio_->playingMusic());
    EXPECT_FALSE(audio_->enginesRunning());
    EXPECT_FALSE(audio_->graph()->isRunning());
    EXPECT_FALSE(audio_->graph()->isLoopPlaying(MixerLoop::player));
    EXPECT_FALSE(audio_->session().isActive());
    audio_->playCue(RacerCue::correct);
    // The cue is refused while inactive, and no voice from before is left marked as busy.
    EXPECT_EQ(busyVoices(), 0);
    applicationHook_(true);
    // The track returns without a new request, because the wanted track is kept when the playing
    // one is cleared.
    ASSERT_TRUE(audio_->playingMusic());
    EXPECT_EQ(audio_->ramp(Key::music(audio_->playingMusic()->second))->duration, 0.5);
    EXPECT_TRUE(audio_->graph()->isRunning());
    EXPECT_TRUE(audio_->session().isActive());
}

TEST_F(AudioTest, AConfigurationChangeRestartsOnlyWhatMayPlay) {
    audio_->setMusic(RacerMusicTrack::practice, 0.6);
    audio_->prepareEngineSounds(RacerVehicleBody::balanced, std::nullopt);
    audio_->updateEngineSounds(true, 40, 40, 0);
    // Inactive: everything is marked stopped, nothing restarts.
    applicationHook_(false);
    emit audio_->graph()->configurationChanged();
    // Lets a queued notice be handled before the checks, which would otherwise look at the state
    // from before the change.
    QCoreApplication::processEvents();
    EXPECT_FALSE(audio_->playingMusic());
    EXPECT_FALSE(audio_->graph()->isRunning());
    applicationHook_(true);
    // Muted: startMusic refuses, so no music and no engine start.
    audio_->setMuted(true);
    emit audio_->graph()->configurationChanged();
    QCoreApplication::processEvents();
    EXPECT_FALSE(audio_->playingMusic());
    EXPECT_FALSE(audio_->graph()->isRunning());
    // Active and unmuted: the wanted track comes back with a 0.5 s fade.
    audio_->setMuted(false);
    audio_->updateEngineSounds(true, 40, 40, 0);
    emit audio_->graph()->configurationChanged();
    QCoreApplication::processEvents();
    // The engine loops do not come back by themselves after the change, unlike the wanted music.
    EXPECT_FALSE(audio_->enginesRunning());
    ASSERT_TRUE(audio_->playingMusic());
    EXPECT_TRUE(audio_->graph()->isRunning());
    // One player plays the track again: the one that played before the change stopped with it.
    const int node = audio_->playingMusic()->second;
    EXPECT_TRUE(audio_->graph()->isMusicPlayerPlaying(static_cast<std::size_t>(node)));
    // There are two players, so 1 - node is the other one. If it were still playing, the track
    // would be heard twice.
    EXPECT_FALSE(audio_->graph()->isMusicPlayerPlaying(static_cast<std::size_t>(1 - node)));
}

TEST_F(AudioTest, ReleasingTheControllerRemovesItsHooksAndTimer) {
    audio_->setMusic(RacerMusicTrack::practice, 0.6);
    ASSERT_TRUE(applicationHook_);
    ASSERT_TRUE(audio_->hasRampTimer());
    audio_.reset();
    // The callback is emptied by the token and the tick by the timer's destructor, so both being
    // empty shows that the controller let go of each.
    EXPECT_FALSE(applicationHook_);
    EXPECT_FALSE(tick_);
}

TEST(MakeRacerAudioTest, UnderTheTestHarnessOrWithALaunchSwitchTheControllerIsSilenced) {
    // The variable has to be set by whatever runs the tests. It is checked first because the next
    // line depends on it alone to silence the controller.
    ASSERT_STREQ(std::getenv("RACER_UNDER_TESTS"), "1");
    EXPECT_TRUE(makeRacerAudio(RacerTheme::street, {}, {})->isSilenced());
    ::unsetenv("RACER_UNDER_TESTS");
    // With the variable removed, an unrelated switch leaves the controller audible, while either
    // of the two below silences it.
    EXPECT_FALSE(makeRacerAudio(RacerTheme::street, {}, {"-RacerDisableDiagnostics"})->isSilenced());
    EXPECT_TRUE(makeRacerAudio(RacerTheme::street, {}, {"-RacerAudioSilent"})->isSilenced());
    EXPECT_TRUE(makeRacerAudio(RacerTheme::street, {}, {"-RacerPrototypeMuted"})->isSilenced());
    ::setenv("RACER_UNDER_TESTS", "1", 1);
    // The variable is set again by now, so tests that run later in this process find the
    // environment as it was.
    const auto audio = makeRacerAudio(RacerTheme::street, {}, {});
    EXPECT_FALSE(audio->session().isActive());
    // Creating the controller activates no session and starts from the default levels.
    EXPECT_EQ(audio->levels(), RacerMixLevels{});
}

}  // namespace
}  // namespace RacerRendering
