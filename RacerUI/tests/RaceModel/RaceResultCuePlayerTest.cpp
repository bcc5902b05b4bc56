// The result's cue task, driven by a controllable sleep: nothing here waits on a clock.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RacerUI/RaceModel/RaceResultCuePlayer.h"
#include "TestIDs.h"

namespace {

using RacerUI::ModelTests::uuid;
using RacerRendering::RacerCue;
using RacerUI::RaceResultCuePlayer;
using RacerUI::RaceResultCues::schedule;
using RavuzUzov::RaceOutcome;
using RavuzUzov::Uuid;

// Records what the child would hear and lets a test change the screen or the mute switch between
// two steps. Cues and speech share one list so that their order can be compared; the "say: " in
// front tells them apart.
struct FakeHost : RacerUI::RaceResultCueHost {
    Uuid shownRace;
    bool muted = false;
    std::vector<std::string> heard;  // cue names and spoken texts, in order

    bool isShowingResult(const Uuid& raceID) const override { return raceID == shownRace; }
    bool isAudioMuted() const override { return muted; }
    void playCue(RacerCue cue) override { heard.emplace_back(RacerRendering::racerCueRaw(cue)); }
    void speak(const std::string& text) override { heard.push_back("say: " + text); }
};

// Keeps every requested wait until the test releases it.
struct ManualSleep {
    std::vector<std::pair<double, std::function<void(bool)>>> waits;

    RacerUI::ResultCueSleep function() {
        // Keeps a pointer to this object, so it must stay in place for as long as the player may
        // ask for a wait.
        return [this](double seconds, std::function<void(bool)> done) { waits.emplace_back(seconds, std::move(done)); };
    }
    // Answers the oldest unanswered wait.
    void release(bool slept = true) {
        ASSERT_FALSE(waits.empty());
        auto done = std::move(waits.front().second);
        // The callback is moved out and its entry removed before it runs, because it may ask for
        // the next wait at once and so add to this same list.
        waits.erase(waits.begin());
        done(slept);
    }
};

// The player is declared last and so destroyed first, while the host and the sleep it uses still
// exist. It sits in a pointer so that a test can end it early with a wait still open.
struct CuePlayerTest : ::testing::Test {
    FakeHost host;
    ManualSleep sleep;
    std::unique_ptr<RaceResultCuePlayer> player = std::make_unique<RaceResultCuePlayer>(host);

    void SetUp() override {
        host.shownRace = uuid(1);
        player->setSleep(sleep.function());
    }
    std::vector<double> waitTimes() const {
        std::vector<double> times;
        for (const auto& wait : sleep.waits) times.push_back(wait.first);
        return times;
    }
};

// A schedule gives times from its start, while the player sleeps from one step to the next: 0,
// 2.3, 4.1 and 4.8 become waits of 2.3, 1.8 and 0.7, requested one at a time. The differences are
// not exact in binary, hence the tolerance.
TEST_F(CuePlayerTest, PlaysTheFirstStepAtOnceAndTheRestAfterTheirWaits) {
    player->play(uuid(1), schedule(RaceOutcome::playerWin, true, "Well driven!"));
    EXPECT_EQ(host.heard, (std::vector<std::string>{"win"}));
    EXPECT_EQ(waitTimes(), (std::vector<double>{2.3}));
    sleep.release();
    ASSERT_EQ(waitTimes().size(), 1u);
    EXPECT_NEAR(sleep.waits[0].first, 1.8, 1e-12);  // 4.1 - 2.3
    sleep.release();
    EXPECT_NEAR(sleep.waits[0].first, 0.7, 1e-12);  // 4.8 - 4.1
    EXPECT_TRUE(player->isRunning());
    sleep.release();
    EXPECT_EQ(host.heard,
              (std::vector<std::string>{"win", "zeroDefeated", "trophySparkle", "say: Well driven!"}));
    EXPECT_TRUE(sleep.waits.empty());
    EXPECT_FALSE(player->isRunning());
}

// One release has to bring both steps at 1.5 s. If the player asked for a wait of zero between
// them, the speech would still be missing here.
TEST_F(CuePlayerTest, StepsAtTheSameTimeFollowWithoutAWait) {
    player->play(uuid(1), {{0, RacerCue::tie}, {1.5, RacerCue::finish}, {1.5, std::string("Again!")}});
    sleep.release();
    EXPECT_EQ(host.heard, (std::vector<std::string>{"tie", "finish", "say: Again!"}));
    EXPECT_FALSE(player->isRunning());
}

// The shown race is checked again after each wake-up, so the wait ending normally is not enough to
// go on.
TEST_F(CuePlayerTest, LeavingTheResultStopsTheRest) {
    player->play(uuid(1), schedule(RaceOutcome::rivalWin, false, "Ha!"));
    host.shownRace = uuid(9);  // at 2 s the child is on another screen
    sleep.release();
    EXPECT_EQ(host.heard, (std::vector<std::string>{"loss"}));
    EXPECT_TRUE(sleep.waits.empty());
    EXPECT_FALSE(player->isRunning());
}

// Replacing a task does not take back its wait: two are open, 2.0 s from the first and 2.3 s from
// the second, and each release answers the oldest.
TEST_F(CuePlayerTest, ASecondScheduleReplacesTheFirstAndKeepsItsEntry) {
    player->play(uuid(1), schedule(RaceOutcome::rivalWin, false, std::nullopt));
    player->play(uuid(1), schedule(RaceOutcome::playerWin, false, std::nullopt));  // within a second
    EXPECT_EQ(host.heard, (std::vector<std::string>{"loss", "win"}));
    sleep.release();  // the first task's late wake-up plays nothing and leaves the second alone
    EXPECT_EQ(host.heard, (std::vector<std::string>{"loss", "win"}));
    EXPECT_TRUE(player->isRunning());
    sleep.release();
    EXPECT_EQ(host.heard, (std::vector<std::string>{"loss", "win", "zeroDefeated"}));
    EXPECT_FALSE(player->isRunning());
}

TEST_F(CuePlayerTest, CancelASleepThatFailsAndMutedSpeech) {
    player->play(uuid(1), schedule(RaceOutcome::tie, false, "Close one!"));
    player->cancel();
    // A second cancel with nothing running must do no harm.
    player->cancel();
    EXPECT_FALSE(player->isRunning());
    sleep.release();
    EXPECT_EQ(host.heard, (std::vector<std::string>{"tie"}));

    player->play(uuid(1), schedule(RaceOutcome::rivalWin, false, std::nullopt));
    sleep.release(false);  // a cut-short wait ends the task
    EXPECT_FALSE(player->isRunning());
    EXPECT_EQ(host.heard.back(), "loss");

    host.heard.clear();
    host.muted = true;
    // A muted text is skipped without ending the schedule: the tie cue after "Hello" still plays,
    // and the wait for "Bye" is still requested.
    player->play(uuid(1), {{0, std::string("Hello")}, {0, RacerCue::tie}, {1, std::string("Bye")}});
    sleep.release();
    EXPECT_EQ(host.heard, (std::vector<std::string>{"tie"}));
}

// The open wait outlives the player, so its callback must notice that the player is gone before
// touching it.
TEST_F(CuePlayerTest, AWakeUpAfterThePlayerIsGoneDoesNothing) {
    player->play(uuid(1), schedule(RaceOutcome::playerWin, false, std::nullopt));
    player.reset();
    sleep.release();
    EXPECT_EQ(host.heard, (std::vector<std::string>{"win"}));
}

}  // namespace
