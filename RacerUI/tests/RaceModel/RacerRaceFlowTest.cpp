// The race commands against a scripted store: starts, retries under the same operation,
// refusals, settlements, and the playback's completion.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QPointer>

#include "OrreryCore/OrreryLogger.h"
#include "RaceFlowFixtures.h"
#include "RacerUI/RaceModel/RacerRaceFlow.h"

namespace RacerUI {
namespace {

using namespace FlowTests;

// Every byte one more than the one before, so every drawn ID and seed differs.
struct CountingRandom final : RavuzUzov::RandomSource {
    // One counter runs on through all draws of a test and wraps from 255 to 0, so a draw depends
    // on how many bytes were taken before it.
    std::uint8_t next = 1;
    void fill(std::span<std::uint8_t> bytes) override {
        for (auto& byte : bytes) byte = next++;
    }
};

// Collects the "racer.race" log lines.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        // The sink is process-wide and holds this object's address, so the capture must stay where
        // it was built until its destructor removes the sink.
        OrreryCore::OrreryLogger::setSink([this](OrreryCore::LogLevel level, const std::string& category, const std::string& message) {
            // Any category ending in "racer.race" is taken, and any level other than error is
            // stored with the "info: " prefix.
            if (category.ends_with("racer.race")) lines.push_back(std::string(level == OrreryCore::LogLevel::error ? "error: " : "info: ") + message);
        });
    }
    // The destructor body runs before the members are destroyed, so the sink is gone before the
    // vector it writes to.
    ~LogCapture() { OrreryCore::OrreryLogger::setSink(std::nullopt); }
    // A part of a line is enough for a match, so the level prefix and the message can be looked
    // for separately.
    bool has(const std::string& text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

struct RaceFlowTest : ::testing::Test {
    FakeHost host;
    CountingRandom random;
    // The flow is built from the host and the random source, so it is declared after them; members
    // are destroyed in reverse, which ends the flow first.
    RacerRaceFlow flow{host, random};
    const Uuid me = uuid(1);
    LogCapture logs;

    void SetUp() override {
        host.session.durable = racer(me);
        host.loadFromStore();
        // Waits between result cues end inside the same call, so the cues are already in the
        // host's log when a settlement returns.
        flow.resultCuePlayer().setSleep([](double, std::function<void(bool)> done) { done(true); });
    }

    // Null means that no start is waiting for this racer. Otherwise the pointer leads into the
    // flow's own map, so copy the value before a call that may replace or erase it.
    const PendingRaceStart* pending() const {
        const auto found = flow.pendingRaceStart().find(me);
        return found == flow.pendingRaceStart().end() ? nullptr : &found->second;
    }

    // Plays the presented race to its end through the renderer's frames.
    void finishPlayback() {
        ASSERT_TRUE(host.playback);
        // The completion may release the playback during a frame, so the loop checks this guarded
        // pointer before it touches the playback or the renderer again.
        QPointer<RacerRacePlayback> playback(host.playback.get());
        auto* renderer = host.renderer;
        playback->begin();
        // The bound is 6000 frames, or 100 seconds at 60 Hz, so a playback that never completes
        // fails the test's later checks instead of hanging it.
        for (int i = 0; playback && playback->lifecycle() == RacerRacePlayback::Lifecycle::presenting && i < 100 * 60; ++i) {
            renderer->frame(i / 60.0);
        }
    }
};

TEST_F(RaceFlowTest, AStartIsAppliedAndItsRaceOpens) {
    bool busyDuringCall = false;
    // A step's flag says whether the command is applied to the store; its callback runs during the
    // call and may throw, as other tests use it to do.
    host.session.script.push_back({true, [&] {
                                       busyDuringCall = flow.isRaceBusy();
                                       flow.startRace(me);  // a second start meanwhile does nothing
                                   }});
    flow.startRace(me);

    // A single call shows that the nested start was dropped: the flow was already busy when it
    // arrived.
    ASSERT_EQ(host.session.calls.size(), 1u);
    EXPECT_TRUE(busyDuringCall);
    EXPECT_FALSE(flow.isRaceBusy());
    const auto* start = host.session.calls[0].command.as<RacerStorage::ProfileCommand::StartRace>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->vehicleID, "balanced");
    EXPECT_EQ(host.session.calls[0].profileID, me);
    EXPECT_TRUE(flow.pendingRaceStart().empty());
    ASSERT_EQ(host.kind, RacePresentationKind::racing);
    EXPECT_EQ(host.playback->raceID(), start->raceID);
    EXPECT_EQ(host.playback->profileID(), me);
    // The order matters here: the profile is read again first, then the chosen items are cleared,
    // and the route changes last.
    EXPECT_EQ(host.log, (std::vector<std::string>{"reload", "clear items", "route race"}));
    EXPECT_TRUE(logs.has("info: ") && logs.has("Race start was confirmed from durable storage."));
    // The first frame is on screen before the race begins.
    EXPECT_EQ(host.renderer->presented.size(), 1u);
}

TEST_F(RaceFlowTest, EveryFailedCheckEndsTheStartSilently) {
    struct Case {
        const char* name;
        // Breaks one precondition of a start; the first two cases leave the state whole and break
        // the argument instead.
        std::function<void(RaceFlowTest&)> arrange;
        std::optional<Uuid> argument;
    };
    const Case cases[] = {
        {"no racer given", [](RaceFlowTest&) {}, std::nullopt},
        {"another racer", [](RaceFlowTest&) {}, uuid(9)},
        {"no current racer", [](RaceFlowTest& t) { t.host.profile.reset(); }, uuid(1)},
        {"load failed", [](RaceFlowTest& t) { t.host.loadFailed = true; }, uuid(1)},
        {"vehicle not owned", [](RaceFlowTest& t) { t.host.profile->economy.vehicles.clear(); }, uuid(1)},
        {"no vehicle", [](RaceFlowTest& t) { t.host.profile->selectedVehicleID.reset(); }, uuid(1)},
        {"meter not full", [](RaceFlowTest& t) { t.host.meterFull = false; }, uuid(1)},
        {"no session", [](RaceFlowTest& t) { t.host.hasSession = false; }, uuid(1)},
    };
    for (const auto& c : cases) {
        // Undoes whatever an earlier case arranged, so that each start fails for its own reason
        // alone. A new case that changes another field needs its reset here too.
        host.session.calls.clear();
        host.profile = racer(me);
        host.loadFailed = false;
        host.meterFull = true;
        host.hasSession = true;
        host.log.clear();
        c.arrange(*this);
        flow.startRace(c.argument);
        EXPECT_TRUE(host.session.calls.empty()) << c.name;
        EXPECT_EQ(host.kind, RacePresentationKind::idle) << c.name;
        EXPECT_FALSE(host.error) << c.name;
        EXPECT_FALSE(flow.isRaceBusy()) << c.name;
    }
}

TEST_F(RaceFlowTest, ACapturedRaceOpensInsteadOfANewStart) {
    host.session.capture(uuid(7), std::nullopt);
    host.loadFromStore();
    // A new start would be refused with the meter not full, so the race that opens below shows
    // that a captured race is opened without that check.
    host.meterFull = false;
    flow.startRace(me);
    EXPECT_TRUE(host.session.calls.empty());
    ASSERT_EQ(host.kind, RacePresentationKind::racing);
    EXPECT_EQ(host.playback->raceID(), uuid(7));
    EXPECT_EQ(host.route, RaceFlowRoute::race);
}

TEST_F(RaceFlowTest, FailuresAreRefusedUnknownOrFoundApplied) {
    struct Case {
        const char* name;
        ScriptedSession::Step step;
        bool reloadFails;
        bool opens;
        // The operation is kept while its outcome is unknown, and dropped once the store refuses
        // it or is known to hold the race.
        bool pendingKept;
        // The note appears when the outcome was unknown and a working reload shows no race; with a
        // failed reload there is none.
        std::optional<RaceNote> note;
        bool errorShown;
        // The log line is written when the error arrives, before the reload answers. So "applied,
        // then an error" logs it, yet ends with the race open and nothing pending.
        bool loggedKept;
    };
    const Case cases[] = {
        {"unknown before applying", {false, throwUnknown}, false, false, true, RaceNote::saveFailed, false, true},
        {"refused by the store", {false, throwRejection}, false, false, false, std::nullopt, true, false},
        {"refused by the rules", {false, throwRule}, false, false, false, std::nullopt, true, false},
        {"applied, then an error", {true, throwUnknown}, false, true, false, std::nullopt, false, true},
        {"unknown and the reload fails", {false, throwUnknown}, true, false, true, std::nullopt, false, true},
        // The store holds the start: it must never be resent under its old ID.
        {"applied, then the reload fails", {true, nullptr}, true, false, false, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        host.session = ScriptedSession{};
        host.session.durable = racer(me);
        host.loadFromStore();
        // A failed reload in an earlier case leaves this flag set, and the next start would then
        // stop at the load check without sending anything.
        host.loadFailed = false;
        host.kind = RacePresentationKind::idle;
        host.playback.reset();
        host.error.reset();
        host.reloadFails = c.reloadFails;
        // The first case leaves its start pending; with the same racer and items, the next case
        // would reuse that operation instead of drawing a new one.
        flow.setPendingRaceStart({});
        flow.setRaceNote(std::nullopt);
        logs.lines.clear();

        host.session.script.push_back(c.step);
        flow.startRace(me);
        EXPECT_EQ(host.kind == RacePresentationKind::racing, c.opens) << c.name;
        EXPECT_EQ(pending() != nullptr, c.pendingKept) << c.name;
        EXPECT_EQ(flow.raceNote(), c.note) << c.name;
        EXPECT_EQ(host.error.has_value(), c.errorShown) << c.name;
        EXPECT_EQ(logs.has("error: ") && logs.has("A race action could not be confirmed; its operation is kept for retry."),
                  c.loggedKept)
            << c.name;
        EXPECT_FALSE(flow.isRaceBusy()) << c.name;
    }
}

TEST_F(RaceFlowTest, ARetryReusesThePendingStartOnlyWhenNothingChanged) {
    host.session.script.push_back({false, throwUnknown});
    host.itemSlots = {"booster", "shield"};
    flow.startRace(me);
    ASSERT_NE(pending(), nullptr);
    // A copy, because the cases below replace the pending start and compare the new one with this
    // one.
    const PendingRaceStart first = *pending();
    const auto* sent = host.session.calls[0].command.as<RacerStorage::ProfileCommand::StartRaceWithItems>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->items, (std::vector<std::string>{"booster", "shield"}));
    EXPECT_EQ(sent->raceID, first.raceID);
    EXPECT_EQ(sent->seed, first.seed);
    // The command carries the pending operation's ID, which is what lets a retry count as the same
    // operation and not as a second start.
    EXPECT_EQ(host.session.calls[0].commandID, first.operationID);

    struct Case {
        const char* name;
        std::function<void(FakeHost&)> change;
        bool reused;
    };
    const Case cases[] = {
        {"nothing changed", [](FakeHost&) {}, true},
        {"one item more", [](FakeHost& h) { h.itemSlots.push_back("grip"); }, false},
        {"items reordered", [](FakeHost& h) { h.itemSlots = {"shield", "booster"}; }, false},
        {"another vehicle",
         [](FakeHost& h) {
             // The vehicle must be owned as well as selected, or the start would end silently and
             // no call would be made.
             h.profile->economy.vehicles["speedy"] = {};
             h.profile->selectedVehicleID = "speedy";
         },
         false},
        {"another win count", [](FakeHost& h) { h.profile->completedWins = 1; }, false},
        // Its race is in the profile already: the start was applied.
        {"race already held", [&](FakeHost& h) { h.profile->races[first.raceID] = capturedRace(first.raceID); }, false},
    };
    for (const auto& c : cases) {
        host.profile = racer(me);
        host.itemSlots = {"booster", "shield"};
        // Puts the first start back as pending before the change, so the flow has to compare it
        // with the altered racer or items.
        flow.setPendingRaceStart({{me, first}});
        c.change(host);
        // The outcome is unknown again, so the start that was sent stays pending and can be
        // compared with the first.
        host.session.script.push_back({false, throwUnknown});
        host.session.calls.clear();
        flow.startRace(me);
        ASSERT_EQ(host.session.calls.size(), 1u) << c.name;
        ASSERT_NE(pending(), nullptr) << c.name;
        EXPECT_EQ(*pending() == first, c.reused) << c.name;
        EXPECT_EQ(host.session.calls[0].commandID == first.operationID, c.reused) << c.name;
        // A changed start needs a new race ID and seed as well as a new operation; keeping any of
        // them would tie it to the old attempt.
        if (!c.reused) {
            EXPECT_NE(pending()->raceID, first.raceID) << c.name;
            EXPECT_NE(pending()->seed, first.seed) << c.name;
        }
    }
    // No items: the plain start.
    host.profile = racer(me);
    // An empty item list selects StartRace, not StartRaceWithItems with nothing in it. No step is
    // scripted, so the store simply applies the command.
    host.itemSlots.clear();
    host.session.calls.clear();
    flow.startRace(me);
    ASSERT_EQ(host.session.calls.size(), 1u);
    EXPECT_NE(host.session.calls[0].command.as<RacerStorage::ProfileCommand::StartRace>(), nullptr);
}

// A start confirmed while the reload failed must not come back as a replay of its old
// receipt: once the racer's data is open again, the next start is a new one and runs.
TEST_F(RaceFlowTest, AConfirmedStartWithAFailedReloadIsNotResent) {
    host.reloadFails = true;
    flow.startRace(me);
    EXPECT_EQ(host.kind, RacePresentationKind::idle);
    // Nothing is kept although the reload failed: the store confirmed the start, so there is
    // nothing left to retry.
    EXPECT_EQ(pending(), nullptr);
    const Uuid firstOperation = host.session.calls[0].commandID;

    // The racer comes back with the race lost and settled.
    auto& durable = host.session.durable;
    // Copied out of the optional, which is reset two lines below.
    const Uuid firstRace = *durable.activeRaceID;
    durable.races[firstRace].settledAt = RavuzUzov::Timestamp{1};
    durable.activeRaceID.reset();
    host.reloadFails = false;
    // The failed reload left this set; while it is, a start is refused.
    host.loadFailed = false;
    host.loadFromStore();

    flow.startRace(me);
    ASSERT_EQ(host.session.calls.size(), 2u);
    EXPECT_NE(host.session.calls[1].commandID, firstOperation);
    ASSERT_EQ(host.kind, RacePresentationKind::racing);
    EXPECT_NE(host.playback->raceID(), firstRace);
}

TEST_F(RaceFlowTest, APlayedRaceIsShownThenSettledWithItsFollowUpsAndCues) {
    flow.startRace(me);
    const Uuid raceID = host.playback->raceID();
    host.log.clear();
    finishPlayback();
    // deleteLater() waits for an event loop, and none runs in these tests, so deferred deletions
    // are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The result is shown unsettled before the store is asked. After the reload it turns settled,
    // then the follow-ups (slots, level, events) run, and the cues come last.
    EXPECT_EQ(host.log, (std::vector<std::string>{"result unsettled", "route result", "stop speech", "reload", "result settled",
                                                  "slots", "level", "events", "cue win", "cue zeroDefeated"}));
    ASSERT_TRUE(host.result);
    EXPECT_TRUE(host.result->isSettled);
    EXPECT_EQ(host.result->raceID, raceID);
    EXPECT_TRUE(flow.pendingRaceSettle().empty());
    EXPECT_FALSE(flow.raceNote());
    EXPECT_TRUE(logs.has("Race settlement was confirmed from durable storage."));
    const auto* settle = host.session.calls.back().command.as<RacerStorage::ProfileCommand::SettleRace>();
    ASSERT_NE(settle, nullptr);
    EXPECT_EQ(settle->raceID, raceID);
}

TEST_F(RaceFlowTest, AnUnknownSettlementIsRetriedUnderTheSameOperation) {
    flow.startRace(me);
    const Uuid raceID = host.playback->raceID();
    // Scripted after the start has used its call, so this step meets the settlement: not applied,
    // outcome unknown.
    host.session.script.push_back({false, throwUnknown});
    finishPlayback();
    EXPECT_EQ(flow.raceNote(), RaceNote::settleFailed);
    ASSERT_EQ(flow.pendingRaceSettle().count(me), 1u);
    // Copied, since a successful retry erases the entry.
    const Uuid operation = flow.pendingRaceSettle().at(me).operationID;
    EXPECT_FALSE(host.result->isSettled);

    host.log.clear();
    // The script is used up, so this attempt is applied. It must carry the operation ID kept from
    // the first one.
    flow.settleRace(raceID, me);
    EXPECT_EQ(host.session.calls.back().commandID, operation);
    EXPECT_FALSE(flow.raceNote());
    EXPECT_TRUE(flow.pendingRaceSettle().empty());
    EXPECT_TRUE(host.result->isSettled);
    // The log begins with the reload: the result is already on screen, so a retry neither presents
    // it nor routes to it again.
    EXPECT_EQ(host.log[0], "reload");
}

TEST_F(RaceFlowTest, ASettlementFoundDoneRunsNoFollowUps) {
    flow.startRace(me);
    const Uuid raceID = host.playback->raceID();
    // The store settled the race under another operation; this model has not seen it.
    host.session.apply(RacerStorage::ProfileCommand::SettleRace{raceID}, uuid(40));
    host.log.clear();
    // Called directly, as the playback's completion would be, since the frames do not matter here.
    flow.completeRace(raceID, me);
    // Compared with a settlement made by this flow, "slots", "level" and "events" are absent,
    // while the cues still play because the player sees this result for the first time.
    EXPECT_EQ(host.log, (std::vector<std::string>{"result unsettled", "route result", "stop speech", "reload", "result settled",
                                                  "cue win", "cue zeroDefeated"}));
}

TEST_F(RaceFlowTest, ARefusedSettlementLeavesNoNote) {
    flow.startRace(me);
    const Uuid raceID = host.playback->raceID();
    host.session.script.push_back({false, throwRejection});
    flow.completeRace(raceID, me);
    // A refusal is a final answer, so no operation is kept and no retry is offered; the error is
    // shown instead. An unknown outcome would leave the settleFailed note.
    EXPECT_FALSE(flow.raceNote());
    EXPECT_TRUE(flow.pendingRaceSettle().empty());
    EXPECT_TRUE(host.error);
}

TEST_F(RaceFlowTest, ASettledRaceShowsItsEarliestReceiptWithoutCuesAndNeverReplays) {
    host.session.capture(uuid(7), std::nullopt);
    host.session.apply(RacerStorage::ProfileCommand::SettleRace{uuid(7)}, uuid(50));  // committed at 102
    // Duplicates the receipt under another ID with time 5, before the original's 102. Though added
    // second, uuid(51) is therefore the earliest and must be chosen.
    auto early = host.session.durable.transactions.at(uuid(50));
    early.commandID = uuid(51);
    early.committedAt = RavuzUzov::Timestamp{5};
    early.chargeDelta = 800;
    host.session.durable.transactions[uuid(51)] = early;
    host.loadFromStore();
    // Leftovers of an attempt whose outcome was unknown; finding the race settled must clear both
    // the operation and the note.
    flow.setPendingRaceSettle({{me, {uuid(60), me, uuid(7)}}});
    flow.setRaceNote(RaceNote::settleFailed);

    const auto receipt = RacerRaceFlow::settleReceipt(host.profile->races.at(uuid(7)), *host.profile);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->commandID, uuid(51));

    host.log.clear();
    flow.settleRace(uuid(7), me);
    // The loaded profile already holds the settled race, so its result is shown with no command,
    // reload, follow-up or cue.
    EXPECT_EQ(host.log, std::vector<std::string>{"result settled"});
    EXPECT_TRUE(flow.pendingRaceSettle().empty());
    EXPECT_FALSE(flow.raceNote());
    EXPECT_TRUE(host.session.calls.empty());

    // A settled race that is still marked captured is never opened.
    host.profile->activeRaceID = uuid(7);
    // Starts from an idle home screen, so that opening the race by mistake would change the kind
    // or the route.
    host.kind = RacePresentationKind::idle;
    host.route = RaceFlowRoute::home;
    flow.openActiveRace(me);
    EXPECT_EQ(host.kind, RacePresentationKind::idle);
    EXPECT_EQ(host.route, RaceFlowRoute::home);
    EXPECT_TRUE(host.error);
    EXPECT_TRUE(logs.has("error: ") && logs.has("The captured race could not be opened for playback."));
}

TEST_F(RaceFlowTest, ALateCompletionIsIgnored) {
    flow.startRace(me);
    QPointer<RacerRacePlayback> playback(host.playback.get());
    // A second owner keeps the playback alive through skip(), whatever the host does with its own
    // pointer.
    std::shared_ptr<RacerRacePlayback> keep = host.playback;
    // The screen moved on to something else without stopping this playback.
    host.kind = RacePresentationKind::idle;
    host.log.clear();
    // Skipping completes the playback at once; its completion finds that the screen no longer
    // shows a race and must leave everything alone.
    playback->skip();
    EXPECT_TRUE(host.log.empty());
    // The one call is the start itself, so no settlement was sent.
    EXPECT_TRUE(host.session.calls.size() == 1u);
}

// Sync moved to another store while the race played: the same racer, without this race. The
// finished playback leaves for home instead of holding a finish line with every control off.
TEST_F(RaceFlowTest, AFinishedRaceTheRacerNoLongerHoldsLeavesForHome) {
    flow.startRace(me);
    ASSERT_EQ(host.kind, RacePresentationKind::racing);
    // Replaces the stored racer with one that holds no races, while the playback of the old race
    // is still presented.
    host.session.durable = racer(me);
    host.loadFromStore();
    host.log.clear();
    host.playback->skip();
    EXPECT_EQ(host.kind, RacePresentationKind::idle);
    // The route home is the whole log: no result is shown and no settlement is tried for a race
    // the racer lacks.
    EXPECT_EQ(host.log, std::vector<std::string>{"route home"});
}

TEST_F(RaceFlowTest, LeavingEndsThePlaybackOrTheReplay) {
    flow.startRace(me);
    QPointer<RacerRacePlayback> playback(host.playback.get());
    host.log.clear();
    flow.leaveRace();
    EXPECT_EQ(host.kind, RacePresentationKind::idle);
    EXPECT_EQ(host.log, std::vector<std::string>{"route home"});
    // Leaving releases the playback through a deferred deletion, so the guarded pointer is checked
    // after that event has been delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(playback);

    // Set by hand, with no playback behind it: leaving a postcard closes it and does not route
    // home.
    host.kind = RacePresentationKind::postcard;
    host.log.clear();
    flow.leaveRace();
    EXPECT_EQ(host.log, std::vector<std::string>{"close postcard"});
}

}  // namespace
}  // namespace RacerUI
