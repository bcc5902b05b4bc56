// The confirmation's actions over a scripted game.

#include "RacerUI/RaceConfirmation/RaceConfirmationActions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RacerUI/tests/RaceModel/TestIDs.h"

namespace {

using RacerUI::ModelTests::uuid;
using namespace RacerUI;

RaceStartReview reviewFor(unsigned char racer, std::string name = "Mia") {
    RaceStartReview review;
    review.id = uuid(99);
    review.profileID = uuid(racer);
    review.playerName = std::move(name);
    review.preview.vehicleID = "balanced";
    return review;
}

// The defaults describe a game in which a start succeeds. Each case below changes as little as it
// can, so a different outcome can be traced to that change.
struct ScriptedGame final : RaceConfirmationHost {
    bool reloads = true;
    std::optional<RaceStartReview> fresh = reviewFor(1);
    bool busy = false;
    RaceReadiness readiness = RaceReadiness::ready;
    std::optional<RavuzUzov::Uuid> current = uuid(1);
    bool capturesRace = true;
    std::optional<RavuzUzov::Uuid> presented = uuid(1);
    std::vector<std::string> calls;
    bool activeRace = false;

    bool reloadDurableState() override {
        calls.push_back("reload");
        return reloads;
    }
    std::optional<RaceStartReview> raceStartReview(const std::optional<RavuzUzov::Uuid>& id) override {
        // Gives a review only to the racer it belongs to; an empty id matches none.
        if (!fresh || id != fresh->profileID) return std::nullopt;
        return fresh;
    }
    bool isRaceBusy() const override { return busy; }
    RaceReadiness raceReadiness() const override { return readiness; }
    std::optional<RavuzUzov::Uuid> currentProfileID() const override { return current; }
    void startRace(const RavuzUzov::Uuid&) override {
        calls.push_back("start");
        // The call is logged even when no race results, so a test can tell "not started" from
        // "started but not captured".
        activeRace = capturesRace;
    }
    bool hasActiveRace() const override { return activeRace; }
    std::optional<RavuzUzov::Uuid> presentedPlaybackProfileID() const override { return presented; }
    void showPreview() override { calls.push_back("preview"); }
};

TEST(ConfirmStart, OpensTheRaceOnlyWhenEverythingHolds) {
    ScriptedGame game;
    EXPECT_TRUE(confirmStart(game, reviewFor(1)));
    // The exact list fixes the order as well: durable state is reloaded before the race starts.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"reload", "start"}));

    ScriptedGame failedReload;
    failedReload.reloads = false;
    EXPECT_FALSE(confirmStart(failedReload, reviewFor(1)));
    // The review still matches here, so the failed reload alone is what stops the start.
    EXPECT_EQ(failedReload.calls, std::vector<std::string>{"reload"});

    ScriptedGame renamed;
    renamed.fresh = reviewFor(1, "Max");
    EXPECT_FALSE(confirmStart(renamed, reviewFor(1)));
    EXPECT_EQ(renamed.calls, std::vector<std::string>{"reload"});  // nothing started

    ScriptedGame notCaptured;
    notCaptured.capturesRace = false;
    // The result depends on what the game holds after the start, not merely on having asked for
    // it.
    EXPECT_FALSE(confirmStart(notCaptured, reviewFor(1)));

    ScriptedGame otherPlayback;  // a race was captured but this racer's playback is not on show
    otherPlayback.presented = uuid(2);
    EXPECT_FALSE(confirmStart(otherPlayback, reviewFor(1)));
    ScriptedGame result;
    // No playback on show at all is refused just like another racer's.
    result.presented.reset();
    EXPECT_FALSE(confirmStart(result, reviewFor(1)));
}

TEST(CancelConfirmation, BackToTheSetupOnlyAfterAChangeForTheSameRacer) {
    ScriptedGame unchanged;
    cancelConfirmation(unchanged, reviewFor(1));
    EXPECT_TRUE(unchanged.calls.empty());

    ScriptedGame changed;
    changed.fresh = reviewFor(1, "Max");
    cancelConfirmation(changed, reviewFor(1));
    EXPECT_EQ(changed.calls, std::vector<std::string>{"preview"});

    ScriptedGame busy;  // a command running is not a setup change
    // Here and in the next case the fresh review is gone, which by itself could look like a
    // change. First the busy flag and then the other current racer must keep the route where it
    // is.
    busy.fresh.reset();
    busy.busy = true;
    cancelConfirmation(busy, reviewFor(1));
    EXPECT_TRUE(busy.calls.empty());

    ScriptedGame otherRacer;  // another racer became current: the route stays
    otherRacer.fresh.reset();
    otherRacer.current = uuid(2);
    cancelConfirmation(otherRacer, reviewFor(1));
    EXPECT_TRUE(otherRacer.calls.empty());
}

TEST(RaceAgain, TheReviewWhenReadyOtherwiseThePreview) {
    ScriptedGame ready;
    EXPECT_TRUE(raceAgainReview(ready, uuid(1)));
    // Getting the review moves nothing: no reload, no start, no change of screen.
    EXPECT_TRUE(ready.calls.empty());
    ScriptedGame empty;
    // A matching review is still available, so the readiness alone sends the player to the
    // preview.
    empty.readiness = RaceReadiness::needsCharge;
    EXPECT_FALSE(raceAgainReview(empty, uuid(1)));
    EXPECT_EQ(empty.calls, std::vector<std::string>{"preview"});
}

}  // namespace
