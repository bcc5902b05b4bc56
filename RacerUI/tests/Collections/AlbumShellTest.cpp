// The postcard album through the shell model over a real store in a temporary folder: a racer
// whose pit stop is open packs the race camera, wins a showdown and finds its postcard in the
// album; the postcard plays again to its end and the book opens on the postcards, with nothing
// stored; a replay replaced before its end opens nothing; and the postcard comes out of the
// album, or stays when the store refuses.

#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Shell/ProfileActionErrors.h"
#include "RacerUI/tests/Items/ItemsTestSupport.h"
#include "RacerUI/tests/RaceModel/PlaybackFixtures.h"

namespace RacerUI {
namespace {

using ItemTests::ItemsRig;
using Kind = RacerShellModel::RacePresentation::Kind;

// Bytes that count up: every race and command ID differs, and the races are the same on
// every run.
struct AlbumCountingRandom final : RavuzUzov::RandomSource {
    std::uint8_t counter = 0;
    void fill(std::span<std::uint8_t> bytes) override {
        for (auto& byte : bytes) byte = ++counter;
    }
};

struct AlbumRig {
    ItemsRig rig;
    RacerShellModel& model = rig.model;
    CollectionsModel& collections = model.collections();
    AlbumCountingRandom random;
    std::vector<PlaybackTests::FakeRenderer*> renderers;

    AlbumRig() {
        model.raceRandom = &random;
        model.raceRendererFactory = [this](const RacerRendering::RaceSceneSetup&) {
            auto renderer = std::make_unique<PlaybackTests::FakeRenderer>();
            renderers.push_back(renderer.get());
            return std::unique_ptr<RacerRendering::RaceRenderer>(std::move(renderer));
        };
        model.resultCueSleep = [](double, std::function<void(bool)>) {};
        rig.items.itemCommands = nullptr;  // the session's own path
        // The race camera bought and packed, and a showdown raced with it to its settled end.
        rig.items.addToPitBasket("race-camera");
        EXPECT_TRUE(rig.items.buyPitBasket(rig.mia));
        rig.items.chooseItemForSlot("race-camera", 0);
        model.startRace(rig.mia);
        play(Kind::racing);
    }

    // Frames a quarter second apart while the presentation is of that kind.
    void play(Kind kind) {
        auto* playback = model.racePlayback();
        ASSERT_NE(playback, nullptr);
        playback->begin();
        auto* renderer = renderers.back();
        for (int frame = 0; frame < 4000 && model.racePresentation().kind == kind; ++frame) renderer->frame(frame * 0.25);
    }

    RacerStorage::ProfileState stored() { return rig.stored(); }
};

TEST(AlbumShell, ARaceWithTheCameraLeavesAPostcardThatPlaysAgainAndStoresNothing) {
    AlbumRig album;
    auto& model = album.model;
    ASSERT_EQ(model.route(), RacerRoute::result);
    // Nothing to close while a result shows.
    model.closePostcardReplay();
    EXPECT_EQ(model.route(), RacerRoute::result);

    const auto before = album.stored();
    ASSERT_EQ(before.album.size(), 1u);
    const auto postcard = before.album[0];
    EXPECT_EQ(album.collections.albumPaging().count, 1);

    album.collections.openStickerBook(StickerBookTab::postcards);
    EXPECT_EQ(model.route(), RacerRoute::stickers);
    EXPECT_EQ(album.collections.stickerBookTab(), StickerBookTab::postcards);

    album.collections.playPostcard(postcard.id);
    ASSERT_EQ(model.racePresentation().kind, Kind::postcard);
    EXPECT_EQ(model.route(), RacerRoute::race);
    auto* playback = model.racePlayback();
    ASSERT_NE(playback, nullptr);
    EXPECT_EQ(playback->raceID(), postcard.id);
    EXPECT_EQ(playback->profileID(), album.rig.mia);
    EXPECT_TRUE(playback->items().empty());
    // The first frame is presented at once, before any frame of the renderer's.
    EXPECT_EQ(album.renderers.back()->presented.size(), 1u);

    album.play(Kind::postcard);
    EXPECT_EQ(model.racePresentation().kind, Kind::idle);
    EXPECT_EQ(model.route(), RacerRoute::stickers);
    EXPECT_EQ(album.collections.stickerBookTab(), StickerBookTab::postcards);
    EXPECT_EQ(album.stored(), before);
    EXPECT_FALSE(model.error());
}

TEST(AlbumShell, AReplayReplacedBeforeItsEndOpensNothing) {
    AlbumRig album;
    auto& model = album.model;
    const auto id = album.stored().album[0].id;
    album.collections.playPostcard(id);
    auto* first = album.renderers.back();
    album.collections.playPostcard(id);
    ASSERT_EQ(album.renderers.size(), 3u);  // the showdown's and two replays'
    model.setRoute(RacerRoute::home);
    // The replaced replay's frames run on to its end: it was stopped and ends nothing.
    for (int frame = 0; frame < 4000; ++frame) first->frame(frame * 0.25);
    EXPECT_EQ(model.route(), RacerRoute::home);
    EXPECT_EQ(model.racePresentation().kind, Kind::postcard);
}

TEST(AlbumShell, APostcardComesOutOfTheStoreOrStaysWhenTheStoreRefuses) {
    AlbumRig album;
    auto& model = album.model;
    const auto id = album.stored().album[0].id;

    album.rig.faults.fault = RacerStorage::StoreCommitPoint::beforeSave;
    album.collections.removePostcard(id);
    EXPECT_EQ(album.stored().album.size(), 1u);
    EXPECT_EQ(model.profile()->album.size(), 1u);
    EXPECT_EQ(model.error(), std::string(ActionSentence::general));
    EXPECT_TRUE(album.rig.harness.logged("error", "A racer action did not finish. StorageError.injectedFailure"));

    model.setError(std::nullopt);
    album.collections.removePostcard(id);
    EXPECT_TRUE(album.stored().album.empty());
    EXPECT_TRUE(model.profile()->album.empty());
    EXPECT_FALSE(model.error());
    EXPECT_EQ(album.collections.albumPageIndex(), 0);
}

}  // namespace
}  // namespace RacerUI
