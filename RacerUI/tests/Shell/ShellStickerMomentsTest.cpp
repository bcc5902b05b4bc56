// Sticker moments over a real store in a temporary folder: which moment comes next, what
// showing one takes from the queue and saves, the cue it plays, and what closing it ends.

#include <gtest/gtest.h>

#include <algorithm>

#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "ShellSessionSupport.h"

namespace RacerUI::ShellTests {
namespace {

using Moment = StickerMoment;

// Builds the expected peel for comparing with EXPECT_EQ. The order of the IDs matters, because a
// peel shows them in queue order.
Moment peel(const Uuid& profile, std::vector<std::string> ids) { return Moment{profile, Moment::Peel{std::move(ids)}}; }
Moment catchUp(const Uuid& profile, std::int64_t count) { return Moment{profile, Moment::CatchUp{count}}; }

// A session with one chosen racer, Mia, and loaded content. The reference to the collections can
// be bound in its initialiser because the base, which holds the model, is built before the members
// here.
struct MomentRig : SessionRig {
    Uuid mia;
    CollectionsModel& collections = model.collections();

    // Mia has to be chosen after she is added. Without a current racer there is no pending moment,
    // and the tests would find nothing to show.
    MomentRig() {
        model.setContent(RavuzUzov::loadCurrentContent());
        mia = addRacer("Mia");
        choose(mia);
    }
    // The queue as the store holds it.
    RacerStorage::LocalStickerMetadata stored() { return session->stickerMetadata(); }
    // Counts exact matches only, so other sounds in the log don't disturb the number. The cast
    // keeps the comparison with 3u free of mixed signs.
    std::size_t cues() const {
        return static_cast<std::size_t>(std::count(recorded.audio->calls.begin(), recorded.audio->calls.end(),
                                                   std::string("playCue purchase")));
    }
    // Shows the moment the peel would show now, and returns it.
    Moment showPending() {
        const auto moment = collections.pendingStickerMoment();
        EXPECT_TRUE(moment);
        // EXPECT_TRUE notes the failure but carries on, and reading an empty optional is
        // undefined. ASSERT_TRUE can't stand here because it returns without a value.
        if (!moment) return Moment{};
        collections.showStickerMoment(*moment);
        return *moment;
    }
};

TEST(StickerMoments, ACatchUpComesFirstThenPeelsOfAtMostThreeEachTakenFromTheSavedQueue) {
    MomentRig rig;
    RacerStorage::LocalStickerMetadata queued;
    // Five IDs with peels of at most three make two peels, 3 + 2. With the catch-up in front that
    // is three moments in all.
    queued.waiting[rig.mia] = {"answers-1", "answers-10", "races-1", "wins-1", "level-2"};
    queued.catchUps[rig.mia] = 2;
    rig.collections.setStickerMetadata(queued);

    const auto first = rig.showPending();
    EXPECT_EQ(first, catchUp(rig.mia, 2));
    EXPECT_EQ(rig.collections.stickerPeelShowing(), first);
    // The entry leaves the saved queue when the moment is shown, not when it is closed. Mia's five
    // waiting IDs are untouched, since a catch-up takes only its own count.
    EXPECT_TRUE(rig.stored().catchUps.empty());
    EXPECT_EQ(rig.stored().waiting.at(rig.mia).size(), 5u);
    // While it shows, it is the moment to show.
    EXPECT_EQ(rig.collections.pendingStickerMoment(), first);
    rig.collections.closeStickerMoment(first);

    const auto second = rig.showPending();
    EXPECT_EQ(second, peel(rig.mia, {"answers-1", "answers-10", "races-1"}));
    // The first three IDs went from the front, so 5 - 3 = 2 stay in their old order for the next
    // peel.
    EXPECT_EQ(rig.stored().waiting.at(rig.mia), (std::vector<std::string>{"wins-1", "level-2"}));
    rig.collections.closeStickerMoment(second);

    const auto third = rig.showPending();
    EXPECT_EQ(third, peel(rig.mia, {"wins-1", "level-2"}));
    // An emptied list goes.
    EXPECT_TRUE(rig.stored().waiting.empty());
    EXPECT_EQ(rig.collections.stickerMetadata(), rig.stored());
    rig.collections.closeStickerMoment(third);
    EXPECT_FALSE(rig.collections.pendingStickerMoment());
    // One cue for each of the three showings. Closing a moment adds none.
    EXPECT_EQ(rig.cues(), 3u);
}

TEST(StickerMoments, ShowingTheMomentThatShowsChangesNothingAndClosingEndsOnlyThatMoment) {
    MomentRig rig;
    RacerStorage::LocalStickerMetadata queued;
    queued.waiting[rig.mia] = {"answers-1"};
    rig.collections.setStickerMetadata(queued);
    const auto shown = rig.showPending();
    // A later queue written behind the model's back stays as it is: no second save.
    RacerStorage::LocalStickerMetadata later;
    // The model's own queue no longer has answers-1, as showing it took it out. If the repeated
    // call below saved that queue, races-1 would vanish from the store and the comparison with the
    // later queue would fail.
    later.waiting[rig.mia] = {"races-1"};
    rig.session->saveStickerMetadata(later);

    rig.collections.showStickerMoment(shown);
    EXPECT_EQ(rig.stored(), later);
    EXPECT_EQ(rig.cues(), 1u);

    // Moments are matched by value. This peel has other IDs than the one showing, so closing it is
    // ignored and the shown one stays.
    rig.collections.closeStickerMoment(peel(rig.mia, {"races-1"}));
    EXPECT_EQ(rig.collections.stickerPeelShowing(), shown);
    rig.collections.closeStickerMoment(shown);
    EXPECT_FALSE(rig.collections.stickerPeelShowing());
}

TEST(StickerMoments, AnotherRacersShowingMomentDoesNotBlockAndNoRacerHasNone) {
    MomentRig rig;
    RacerStorage::LocalStickerMetadata queued;
    queued.waiting[rig.mia] = {"answers-1"};
    rig.collections.setStickerMetadata(queued);
    // Puts another racer's moment on show directly, without a queue entry. A showing moment is
    // returned as pending only when it belongs to the current racer, so Mia still gets her own
    // peel.
    rig.collections.setStickerPeelShowing(catchUp(uuid(99), 4));
    EXPECT_EQ(rig.collections.pendingStickerMoment(), peel(rig.mia, {"answers-1"}));

    // Mia's list still holds answers-1 here. It is the lack of a current racer, not an empty
    // queue, that leaves no moment.
    rig.choose(std::nullopt);
    EXPECT_FALSE(rig.collections.pendingStickerMoment());
}

TEST(StickerMoments, AFailedSaveKeepsTheQueueInMemoryAndTheCuePlays) {
    MomentRig rig;
    RacerStorage::LocalStickerMetadata queued;
    queued.waiting[rig.mia] = {"answers-1", "races-1"};
    // A count of 0 is refused by the session's check, so the save fails.
    queued.catchUps[uuid(99)] = 0;
    rig.collections.setStickerMetadata(queued);
    // Read after the queue was set, so the later comparison shows only what showing the moment
    // does to the store.
    const auto before = rig.stored();

    const auto shown = rig.collections.pendingStickerMoment();
    ASSERT_TRUE(shown);
    // The count of 0 belongs to another racer, so it spoils the save but not Mia's moment, which
    // is a plain peel of her two IDs.
    EXPECT_EQ(*shown, peel(rig.mia, {"answers-1", "races-1"}));
    rig.collections.showStickerMoment(*shown);
    EXPECT_EQ(rig.stored(), before);
    // The model's copy moves on although the store did not. Both IDs fit in one peel, so Mia's
    // list is gone from memory and the same peel does not come up again from there.
    EXPECT_FALSE(rig.collections.stickerMetadata().waiting.contains(rig.mia));
    EXPECT_EQ(rig.cues(), 1u);
}

TEST(StickerMoments, ACardsStickersAreThePeelsOwnOrTheFirstFourInBookOrder) {
    MomentRig rig;
    // A copy. The stickers added to it count only once setProfile hands it back to the model.
    auto racer = *rig.model.profile();
    // Seven stickers in jumbled order, so the expected order below can't come from the order in
    // which they were added.
    for (const char* id : {"wins-1", "answers-10", "level-2", "answers-1", "races-1", "answers-50", "addition-answers-10"})
        racer.stickers[id] = RavuzUzov::Timestamp{800'000'100};
    rig.model.setProfile(racer);

    const auto ids = [](const std::vector<StickerCell>& cells) {
        std::vector<std::string> out;
        for (const auto& cell : cells) out.push_back(cell.id);
        return out;
    };
    // The count of 40 plays no part in the choice. The badges come from the racer's seven earned
    // stickers, cut to the first four, so races-1, wins-1 and level-2 are left out.
    EXPECT_EQ(ids(rig.collections.stickerMomentCells(catchUp(rig.mia, 40))),
              (std::vector<std::string>{"answers-1", "answers-10", "answers-50", "addition-answers-10"}));
    // An ID the catalogue does not know gets no badge, but the sentence counts it.
    const auto unknown = peel(rig.mia, {"races-1", "no-such-sticker"});
    EXPECT_EQ(ids(rig.collections.stickerMomentCells(unknown)), (std::vector<std::string>{"races-1"}));
    EXPECT_EQ(rig.collections.stickerMomentSentence(unknown), "2 new stickers!");
}

TEST(StickerMoments, ThePeelIsToldOfEveryNewMomentAlsoWhenAClosedOneIsFollowedByAnEqualOne) {
    MomentRig rig;
    RacerStorage::LocalStickerMetadata queued;
    queued.catchUps[rig.mia] = 3;
    rig.collections.setStickerMetadata(queued);
    // The key holds just the kind and the count, so two backlogs of three give the same text. The
    // revision is what tells them apart.
    EXPECT_EQ(rig.collections.stickerMomentKeyText(), "catch-3");
    // Later checks are relative to this value, because setting up the rig and the queue may
    // already have moved it.
    const int revision = rig.collections.stickerMomentRevision();

    const auto shown = rig.showPending();
    EXPECT_EQ(rig.collections.stickerMomentRevision(), revision);
    // Another backlog of three arrives while the first shows.
    auto again = rig.collections.stickerMetadata();
    // Showing the first moment took its entry out, so this is a fresh backlog and not a change to
    // the old one. It stays behind the showing moment, and the revision holds still.
    again.catchUps[rig.mia] = 3;
    rig.collections.setStickerMetadata(again);
    EXPECT_EQ(rig.collections.stickerMomentRevision(), revision);

    rig.collections.closeStickerMoment(shown);
    EXPECT_EQ(rig.collections.stickerMomentRevision(), revision + 1);
    EXPECT_EQ(rig.collections.stickerMomentKeyText(), "catch-3");
    rig.showPending();
    // The second catch-up equals the first by value, so the same variable closes it too. Nothing
    // is left then, and the change to no moment also counts as a step.
    rig.collections.closeStickerMoment(shown);
    EXPECT_EQ(rig.collections.stickerMomentKeyText(), "");
    EXPECT_EQ(rig.collections.stickerMomentRevision(), revision + 2);
}

}  // namespace
}  // namespace RacerUI::ShellTests
