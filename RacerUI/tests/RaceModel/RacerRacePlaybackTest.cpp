// The race playback driven frame by frame on hand-made races, with a renderer and a sound
// host that only record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QPointer>

#include "PlaybackFixtures.h"
#include "RacerRendering/RacePresentation/RaceSceneSetup.h"
#include "RacerUI/RaceModel/RaceTaunt.h"
#include "RacerUI/RaceModel/RacerRacePlayback.h"
#include "TestIDs.h"

namespace RacerUI {
namespace {

using ModelTests::uuid;
using namespace PlaybackTests;
using RacerRendering::RaceCameraMode;
using RacerRendering::RaceLead;
using RacerRendering::RacePresentationTimeline;
using RacerRendering::RaceSceneSetup;
using Lifecycle = RacerRacePlayback::Lifecycle;
using State = RacerRacePlayback::State;

int argc = 1;
char name[] = "RacerUIRaceModelTests";
char* argv[] = {name, nullptr};
QCoreApplication application(argc, argv);

constexpr double kFrame = 1.0 / 60.0;

// One playback with its recording renderer and sound host; the renderer's callback ticks
// the playback through a guarded pointer, as the race commands install it.
struct Rig {
    std::vector<std::string> log;
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>(&log);
    FakeRenderer* renderer = nullptr;
    std::unique_ptr<RacerRacePlayback> playback;
    int completions = 0;

    explicit Rig(const RavuzUzov::RaceSimulationResult& race, RaceCameraMode camera = RaceCameraMode::chase,
                 std::vector<std::string> items = {}) {
        RacePresentationTimeline timeline(race, 3.0);
        auto setup = RaceSceneSetup::forRace(RavuzUzov::RacerTheme::street, timeline, std::nullopt, std::nullopt,
                                             std::nullopt, camera, RacerRendering::RaceLook::day);
        setup.playerLook.horn = RavuzUzov::HornSound::toot;
        auto owned = std::make_unique<FakeRenderer>();
        renderer = owned.get();
        playback = std::make_unique<RacerRacePlayback>(uuid(1), uuid(2), std::move(timeline), std::move(setup),
                                                       RacerRendering::RacerVehicleBody::balanced, std::move(items),
                                                       std::move(owned), sound);
        QObject::connect(playback.get(), &RacerRacePlayback::announcementChanged, [this, raw = playback.get()] {
            log.push_back("say: " + std::string(raw->announcement()->text));
        });
        playback->setOnComplete([this] {
            ++completions;
            log.push_back("complete");
        });
        renderer->callback = [guarded = QPointer<RacerRacePlayback>(playback.get())](double now) {
            if (guarded) guarded->tick(now);
        };
    }

    // 60 Hz frames from frame time `from` while the playback presents, at most `seconds`.
    void run(double from, double seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i <= frames && playback->lifecycle() == Lifecycle::presenting; ++i) {
            renderer->frame(from + i * kFrame);
        }
    }
};

// Every cue and announcement of a whole race, in order, from 60 Hz frames.
TEST(RacerRacePlayback, PlaysWholeRacesCueByCue) {
    using Log = std::vector<std::string>;
    const Log countdown{"prepareEngines", "countdownTick", "countdownTick", "countdownTick", "countdownGo", "say: Go!", "horn"};
    const auto with = [&](Log rest) {
        Log all = countdown;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    struct Case {
        const char* name;
        RavuzUzov::RaceSimulationResult race;
        Log expected;
        std::optional<RaceBanner> lastBanner;
    };
    const Case cases[] = {
        {"win", playerWin(),
         with({"zeroChallenge", "say: Zarov Edur took the lead!", "submit", "say: You took the lead!", "say: Halfway!",
               "say: You finished first!", "finish", "stopEngines", "complete"}),
         RaceBanner::youFinishedFirst},
        // Nothing is said at the player's finish after a loss, but its cue still plays.
        {"loss", rivalWin(),
         with({"zeroChallenge", "say: Zarov Edur took the lead!", "say: Halfway!", "say: Zarov Edur finished!", "finish",
               "stopEngines", "complete"}),
         RaceBanner::zeroFinished},
        {"tie", tie(), with({"say: Halfway!", "say: Photo finish!", "finish", "stopEngines", "complete"}),
         RaceBanner::photoFinish},
    };
    for (const auto& c : cases) {
        Rig rig(c.race);
        rig.playback->begin();
        rig.run(100, 60);
        EXPECT_EQ(rig.log, c.expected) << c.name;
        EXPECT_EQ(rig.completions, 1) << c.name;
        EXPECT_EQ(rig.playback->state(), State::finished) << c.name;
        EXPECT_EQ(rig.playback->lifecycle(), Lifecycle::completed) << c.name;
        EXPECT_EQ(rig.playback->moments().banner, c.lastBanner) << c.name;
        EXPECT_EQ(rig.playback->progress(), 1.0) << c.name;
        // Engines stay quiet through the countdown: racing updates only from time 0.
        EXPECT_LT(rig.sound->racingUpdates, rig.sound->engineUpdates) << c.name;
        // Further frames and a skip after completion do nothing.
        rig.renderer->frame(200);
        rig.playback->skip();
        EXPECT_EQ(rig.completions, 1) << c.name;
    }
}

TEST(RacerRacePlayback, FastForwardsTheTailOfALoss) {
    Rig rig(rivalWin());
    rig.playback->begin();
    bool sawFastForward = false;
    int frames = 0;
    for (; rig.playback->lifecycle() == Lifecycle::presenting && frames < 10000; ++frames) {
        rig.renderer->frame(frames * kFrame);
        sawFastForward = sawFastForward || rig.playback->moments().fastForwarding;
    }
    EXPECT_TRUE(sawFastForward);
    // 3 s countdown + 41 s of race, of which 31.2…39.5 runs three times as fast.
    const double realSeconds = frames * kFrame;
    EXPECT_NEAR(realSeconds, 3 + 41 - (39.5 - 31.2) * 2.0 / 3.0, 0.1);
}

TEST(RacerRacePlayback, CutsTheFrameStepAndRestartsItAfterEveryInterruption) {
    Rig rig(playerWin());
    // Frames before begin only mark the scene ready.
    rig.renderer->frame(5);
    EXPECT_TRUE(rig.playback->sceneReady());
    EXPECT_TRUE(rig.renderer->presented.empty());
    EXPECT_EQ(rig.playback->state(), State::ready);
    EXPECT_TRUE(rig.playback->isCountingDown());

    rig.playback->begin();
    const auto time = [&] { return rig.playback->clock().time; };
    rig.renderer->frame(10);  // first frame after begin: no step
    EXPECT_DOUBLE_EQ(time(), -3.0);
    rig.renderer->frame(12);  // a 2 s gap moves the race 0.25 s
    EXPECT_DOUBLE_EQ(time(), -2.75);
    rig.renderer->frame(11);  // time going backwards moves nothing
    EXPECT_DOUBLE_EQ(time(), -2.75);
    rig.renderer->frame(11.1);
    EXPECT_NEAR(time(), -2.65, 1e-12);

    rig.playback->pause();
    rig.renderer->frame(11.2);
    EXPECT_NEAR(time(), -2.65, 1e-12);
    rig.playback->resume();
    rig.renderer->frame(13);  // first frame after resume: no step
    EXPECT_NEAR(time(), -2.65, 1e-12);
    rig.renderer->frame(13.1);
    EXPECT_NEAR(time(), -2.55, 1e-12);
}

TEST(RacerRacePlayback, InactiveSceneStaysPausedUntilTheChildResumes) {
    Rig rig(playerWin());
    rig.playback->begin();
    rig.run(0, 4);  // into the race
    ASSERT_EQ(rig.playback->state(), State::racing);
    rig.log.clear();

    rig.playback->setActive(false);
    EXPECT_EQ(rig.playback->state(), State::paused);
    EXPECT_FALSE(rig.playback->isActive());
    EXPECT_EQ(rig.renderer->activeCalls.back(), false);
    EXPECT_EQ(rig.log, std::vector<std::string>{"stopEngines"});
    const double pausedAt = rig.playback->clock().time;
    rig.playback->resume();  // does nothing while inactive
    rig.run(10, 1);
    EXPECT_EQ(rig.playback->state(), State::paused);
    EXPECT_EQ(rig.playback->clock().time, pausedAt);

    rig.playback->setActive(true);
    rig.run(20, 1);
    EXPECT_EQ(rig.playback->state(), State::paused);  // active again, still paused
    rig.playback->resume();
    EXPECT_EQ(rig.playback->state(), State::racing);
    rig.run(30, 1);
    EXPECT_NEAR(rig.playback->clock().time, pausedAt + 1, 1e-9);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"stopEngines", "resume"}));

    // Begun while inactive, a race starts paused.
    Rig hidden(playerWin());
    hidden.playback->setActive(false);
    hidden.playback->begin();
    EXPECT_EQ(hidden.playback->state(), State::paused);
    EXPECT_EQ(std::count(hidden.log.begin(), hidden.log.end(), "prepareEngines"), 0);
    // Its engine sounds are made for its own vehicle once the child resumes, and only then.
    hidden.playback->setActive(true);
    hidden.playback->resume();
    hidden.playback->resume();
    EXPECT_EQ(std::count(hidden.log.begin(), hidden.log.end(), "prepareEngines"), 1);
}

TEST(RacerRacePlayback, SkipInTheCountdownCompletesAtOnceAndStopEndsEverything) {
    Rig rig(playerWin());
    rig.playback->begin();
    rig.run(0, 1);
    rig.log.clear();
    rig.playback->skip();
    EXPECT_EQ(rig.playback->state(), State::finished);
    EXPECT_EQ(rig.playback->lifecycle(), Lifecycle::completed);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"stopEngines", "complete"}));  // no "Go!", no cue
    EXPECT_EQ(rig.playback->moments().banner, RaceBanner::youFinishedFirst);
    EXPECT_FALSE(rig.playback->countdown());
    rig.playback->skip();
    EXPECT_EQ(rig.completions, 1);

    Rig stopped(playerWin());
    stopped.playback->begin();
    stopped.run(0, 1);
    stopped.playback->stop();
    EXPECT_EQ(stopped.playback->lifecycle(), Lifecycle::stopped);
    EXPECT_FALSE(stopped.renderer->callback);
    EXPECT_EQ(stopped.renderer->activeCalls.back(), false);
    stopped.log.clear();
    const auto presented = stopped.renderer->presented.size();
    stopped.playback->tick(50);
    stopped.playback->resume();
    stopped.playback->skip();
    stopped.playback->setActive(true);
    stopped.playback->setReducedMotion(true);
    stopped.playback->stop();
    EXPECT_TRUE(stopped.log.empty());
    EXPECT_EQ(stopped.completions, 0);
    EXPECT_EQ(stopped.renderer->presented.size(), presented);
}

// Lead changes 1 s apart are both announced but only the first is cued; 2.5 s or more
// after the last cued change the cue plays again. The rival's first lead says "Try to keep up!", its
// later leads rotate through the race's own order for 2.6 s each.
TEST(RacerRacePlayback, SpacesLeadCuesAndRotatesTaunts) {
    auto race = playerWin();
    Rig rig(race);
    auto& changes = const_cast<std::vector<RacerRendering::RaceLeadChange>&>(rig.playback->timeline().leadChanges);
    changes = {{1.0, RaceLead::behind}, {2.0, RaceLead::ahead}, {4.0, RaceLead::behind}, {7.0, RaceLead::ahead}};
    rig.playback->begin();
    std::vector<std::pair<double, std::string>> taunts;
    for (int i = 0; i <= 12 * 60; ++i) {
        rig.renderer->frame(i * kFrame);
        const auto& taunt = rig.playback->moments().taunt;
        const std::string text = taunt ? std::string(*taunt) : "";
        if (taunts.empty() || taunts.back().second != text) taunts.emplace_back(rig.playback->clock().time, text);
    }
    std::vector<std::string> leadLog;
    for (const auto& line : rig.log) {
        if (line == "submit" || line == "zeroChallenge" || line.find("lead") != std::string::npos) leadLog.push_back(line);
    }
    EXPECT_EQ(leadLog, (std::vector<std::string>{"zeroChallenge", "say: Zarov Edur took the lead!", "say: You took the lead!",
                                                 "zeroChallenge", "say: Zarov Edur took the lead!", "submit",
                                                 "say: You took the lead!"}));
    const std::string second(rivalTauntLine(rig.playback->timeline().raceID, 2));
    ASSERT_EQ(taunts.size(), 5u);
    EXPECT_EQ(taunts[1].second, "Try to keep up!");
    EXPECT_NEAR(taunts[1].first, 1.0, kFrame);
    EXPECT_EQ(taunts[2].second, "");
    EXPECT_NEAR(taunts[2].first, 2.0, kFrame);  // the player's lead ends it
    EXPECT_EQ(taunts[3].second, second);
    EXPECT_NEAR(taunts[3].first, 4.0, kFrame);
    EXPECT_EQ(taunts[4].second, "");
    EXPECT_NEAR(taunts[4].first, 6.6, kFrame);  // shown for 2.6 s
}

TEST(RacerRacePlayback, RivalRightBehindOnlyWhenOutOfView) {
    // In the win the player leads by 4 units at 17.5 s and by 12 at 18.5 s.
    struct Case {
        RaceCameraMode camera;
        QSizeF size;
        bool expected;
    };
    const Case cases[] = {
        {RaceCameraMode::firstPerson, {800, 600}, true},
        {RaceCameraMode::chase, {0, 0}, true},  // nothing is in view of an empty view
        {RaceCameraMode::chase, {800, 600}, false},
    };
    for (const auto& c : cases) {
        Rig rig(playerWin(), c.camera);
        rig.renderer->viewSize = c.size;
        rig.playback->begin();
        rig.run(0, 3 + 18);
        EXPECT_EQ(rig.playback->moments().zeroRightBehind, c.expected) << static_cast<int>(c.camera);
        rig.run(30, 13);  // after the finish: never
        EXPECT_FALSE(rig.playback->moments().zeroRightBehind);
    }
}

// Discrete values publish on the very frame they change; continuous ones at most every
// 0.1 s of frame time, wherever the frame clock starts.
TEST(RacerRacePlayback, ThrottlesOnlyContinuousValues) {
    for (const double start : {-1000.0, 0.0, 0.05, 1e6}) {
        Rig rig(playerWin());
        int progressUpdates = 0;
        QObject::connect(rig.playback.get(), &RacerRacePlayback::progressChanged, [&] { ++progressUpdates; });
        rig.playback->begin();
        double lastProgressAt = -1;
        for (int i = 0; i <= 40 * 60 && rig.playback->lifecycle() == Lifecycle::presenting; ++i) {
            rig.renderer->frame(start + i * kFrame);
            const auto& p = *rig.playback;
            const double t = p.clock().time;
            const auto& timeline = p.timeline();
            ASSERT_EQ(p.countdown(), timeline.countdownNumber(t)) << start << " at " << t;
            ASSERT_EQ(p.showsGo(), t >= 0 && t < 0.8 && p.clock().state != State::finished) << t;
            ASSERT_EQ(p.lead(), t < 0 ? RaceLead::level : timeline.lead(t)) << t;
            ASSERT_EQ(p.state(), p.clock().state) << t;
            const double expectedProgress = timeline.frame(t).progress();
            if (p.progress() == expectedProgress) lastProgressAt = t;
            // Never more than the interval (and one frame) behind.
            ASSERT_LE(t - lastProgressAt, 0.1 + 1.5 * kFrame) << start << " at " << t;
        }
        // About ten updates a second over the 30 s the player moves.
        EXPECT_LE(progressUpdates, 30 * 10 + 20) << start;
        EXPECT_GE(progressUpdates, 30 * 9) << start;
    }
}

TEST(RacerRacePlayback, ShowsItemEffectsOnlyOnceTheRaceRuns) {
    Rig rig(playerWin(), RaceCameraMode::chase, {"lucky-charm", "unknown-item"});
    rig.playback->begin();
    rig.run(0, 2);
    EXPECT_TRUE(rig.playback->activeItemEffects().empty());
    EXPECT_TRUE(rig.renderer->lastOptions->activeItems.empty());
    rig.run(10, 2);
    const std::set<RacerRendering::RaceItemEffect> charm{RacerRendering::RaceItemEffect::luckyCharm};
    EXPECT_EQ(rig.playback->activeItemEffects(), charm);
    EXPECT_EQ(rig.renderer->lastOptions->activeItems, charm);

    const auto presented = rig.renderer->presented.size();
    rig.playback->setReducedMotion(true);  // re-presents the current frame
    EXPECT_EQ(rig.renderer->presented.size(), presented + 1);
    EXPECT_TRUE(rig.renderer->lastOptions->reducedMotion);
    rig.playback->setReducedMotion(true);
    EXPECT_EQ(rig.renderer->presented.size(), presented + 1);
}

// The completion replaces the presentation holding the playback: the playback is stopped
// and released while its own frame runs.
TEST(RacerRacePlayback, SurvivesBeingReplacedByItsOwnCompletion) {
    Rig rig(playerWin());
    QPointer<RacerRacePlayback> guarded(rig.playback.get());
    RacerRacePlayback* raw = rig.playback.release();
    raw->setOnComplete([&rig, raw] {
        ++rig.completions;
        raw->stop();
        raw->deleteLater();
    });
    raw->begin();
    for (int i = 0; guarded && guarded->lifecycle() == Lifecycle::presenting && i < 100 * 60; ++i) {
        rig.renderer->frame(i * kFrame);
    }
    ASSERT_TRUE(guarded);
    EXPECT_EQ(guarded->lifecycle(), Lifecycle::stopped);
    EXPECT_EQ(rig.completions, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guarded);
}

}  // namespace
}  // namespace RacerUI
