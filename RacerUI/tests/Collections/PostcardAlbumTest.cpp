// The postcard album over the collections model and a scripted host: the album's states for
// a count and a page, its pages newest first, the page kept within the album after a racer
// switch or a removal, a postcard's words in two locales, and a postcard played again: the
// same race twice, the look of its season, the vehicle as the postcard keeps it, the rival as
// the live race showed it, and a postcard this build cannot play.

#include <gtest/gtest.h>

#include <QLocale>
#include <QSignalSpy>

#include <algorithm>

#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RacerRendering/RacePresentation/RaceLook.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Collections/PostcardAlbum.h"
#include "RacerUI/Collections/RacerPostcardAlbumPresenter.h"
#include "RacerUI/Kit/GroupedNumberText.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"
#include "ScriptedCollectionsHost.h"

namespace RacerUI {
namespace {

using CollectionsTests::ScriptedCollectionsHost;
using RacerStorage::Postcard;
using RavuzUzov::RaceOutcome;

// QLocale's default is process-wide, so the destructor hands later tests the C locale. That is a
// fixed value, not whatever was set before. Declare it first in a test, ahead of anything that
// formats text.
struct AlbumEnglishLocale {
    AlbumEnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~AlbumEnglishLocale() { QLocale::setDefault(QLocale::c()); }
};

// 2025-03-05 12:00 UTC plus `n` minutes.
RavuzUzov::Timestamp albumMarch5(int n = 0) { return RavuzUzov::Timestamp::fromUnixSeconds(1741176000.0 + 60.0 * n); }

// A postcard of the catalogue's first course that the simulation can run.
Postcard albumPostcard(const RavuzUzov::GameContent& content, int id, std::int64_t winsAtStart = 0) {
    Postcard card;
    // The id and the time both come from `id`, so postcard 5 is taken five minutes after noon and
    // a later number is always a newer postcard. The page tests read the number back from the
    // time.
    card.id = TestBuilders::uuid(id);
    card.takenAt = albumMarch5(id);
    card.eventID = "event-1";
    // Course and version come from the loaded catalogue, so a replay can find the course. Raising
    // the version by one is enough to make the postcard unplayable, which a later test does.
    card.courseID = content.courses.front().course.id;
    card.courseVersion = content.courses.front().course.version;
    card.contentVersion = 1;
    card.rulesVersion = 1;
    // One fixed seed for every postcard, since a replay must give the same race each time.
    card.seed = 4242;
    card.winsAtStart = winsAtStart;
    card.player = {"balanced", {60, 55, 50, 45}, std::nullopt, std::nullopt};
    card.rival = {"speed", {58, 57, 52, 40}, std::nullopt, std::nullopt};
    card.outcome = RaceOutcome::playerWin;
    // The margin is in hundredths of a second: 7 reads as "0.07 s".
    card.marginHundredths = 7;
    return card;
}

// Loaded on the first call and shared by every test in the file. It is const, and each host takes
// a copy, so a test may clear or reset its host's catalogue without touching the others.
const RavuzUzov::GameContent& albumContent() {
    static const RavuzUzov::GameContent content = RavuzUzov::loadCurrentContent();
    return content;
}

// A racer whose album holds `count` postcards, numbered 1 (oldest) to count (newest).
ScriptedCollectionsHost albumHost(int count) {
    ScriptedCollectionsHost host;
    host.catalogue = albumContent();
    host.current = TestBuilders::racer(1);
    // Stored oldest first, so the newest-first order the tests expect has to come from the model.
    for (int i = 1; i <= count; ++i) host.current->album.push_back(albumPostcard(albumContent(), i));
    return host;
}

// A page holds 12 postcards: 12 fit on one page, 13 need two and the full 240 need 20. In the
// expected values, the flag after the empty album's text turns true at 240, the next one once
// there is a second page, and the two after the page line say whether previous and next are on.
TEST(PostcardAlbum, TheAlbumsStatesForItsCountAndPage) {
    const AlbumEnglishLocale english;
    const GroupedNumberWriter number;
    struct Row {
        const char* name;
        std::size_t count;
        std::int64_t page;
        bool pitStopOpen;
        AlbumScreen expected;
    };
    // The empty album's text depends on the pit stop: while it is closed the racer is told how to
    // open it, and once open where to find the camera. An album with postcards has no such text.
    const char* bronze =
        "Win Zero's Bronze Cup to open the pit stop. Its race camera keeps a postcard of a race for this album.";
    const char* camera = "Take the race camera to a race and its postcard lands here. Find the camera in the pit stop.";
    const Row rows[] = {
        {"empty, pit stop closed", 0, 0, false, {"0 of 240 postcards", true, bronze, false, false, "Page 1 of 1", false, false, 4}},
        {"empty, pit stop open", 0, 0, true, {"0 of 240 postcards", true, camera, false, false, "Page 1 of 1", false, false, 4}},
        {"one page", 12, 0, true, {"12 of 240 postcards", false, "", false, false, "Page 1 of 1", false, false, 4}},
        {"two pages", 13, 0, true, {"13 of 240 postcards", false, "", false, true, "Page 1 of 2", false, true, 4}},
        {"the second page", 13, 1, true, {"13 of 240 postcards", false, "", false, true, "Page 2 of 2", true, false, 4}},
        {"one short of full", 239, 0, true, {"239 of 240 postcards", false, "", false, true, "Page 1 of 20", false, true, 4}},
        {"full", 240, 19, true, {"240 of 240 postcards", false, "", true, true, "Page 20 of 20", true, false, 4}},
        {"a page past the last", 13, 7, true, {"13 of 240 postcards", false, "", false, true, "Page 2 of 2", true, false, 4}},
    };
    // The last row asks for index 7 of a two-page album and gets "Page 2 of 2" with next off, so
    // the screen limits the page itself and callers need not.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(albumScreen(row.count, row.page, row.pitStopOpen, false, false, number), row.expected);
    }
    // The last flag alone narrows four columns to two. With the flag before it also set there is
    // one column, so that one takes precedence.
    EXPECT_EQ(albumScreen(3, 0, true, false, true, number).columns, 2u);
    EXPECT_EQ(albumScreen(3, 0, true, true, true, number).columns, 1u);
}

// Undoes albumPostcard's time: postcard 13 lies 780 seconds after the base, and 780 / 60 gives 13
// again. The lists below thus show which postcards a page holds and in what order.
std::vector<int> albumPageOf(const CollectionsModel& model, std::int64_t page) {
    std::vector<int> numbers;
    for (const auto* card : model.albumPostcards(page)) numbers.push_back(static_cast<int>(card->takenAt.unixSeconds() - 1741176000.0) / 60);
    return numbers;
}

TEST(PostcardAlbum, PagesRunNewestFirstAndStayWithinTheAlbum) {
    auto host = albumHost(13);
    CollectionsModel model(host);
    EXPECT_EQ(albumPageOf(model, 0), (std::vector<int>{13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(albumPageOf(model, 1), (std::vector<int>{1}));
    // Reading a page outside the album gives the nearest one: 9 gives the last page and -4 the
    // first.
    EXPECT_EQ(albumPageOf(model, 9), (std::vector<int>{1}));
    EXPECT_EQ(albumPageOf(model, -4), albumPageOf(model, 0));

    // A page index left past the end by another racer: next is off, previous lowers it.
    model.setAlbumPageIndex(5);
    // From a stored index of 5, next settles on the last page, index 1. Previous below takes one
    // off the stored 5 and gives 4.
    model.showNextAlbumPage();
    EXPECT_EQ(model.albumPageIndex(), 1);
    model.setAlbumPageIndex(5);
    model.showPreviousAlbumPage();
    EXPECT_EQ(model.albumPageIndex(), 4);

    // Taking out the only postcard of the last page shows the page before it.
    model.setAlbumPageIndex(1);
    // Postcard 1 is the oldest and so alone on the second page. The host erases it during the
    // command, which leaves 12 postcards and one page, and the index has to drop from 1 to 0.
    model.removePostcard(TestBuilders::uuid(1));
    ASSERT_EQ(host.albumCommands.size(), 1u);
    EXPECT_EQ(host.albumCommands[0], RacerStorage::ProfileCommand(RacerStorage::ProfileCommand::RemovePostcard{TestBuilders::uuid(1)}));
    EXPECT_EQ(model.albumPageIndex(), 0);
    EXPECT_EQ(model.albumPaging().count, 12);

    // Without a racer there is nothing to page or take out.
    host.current.reset();
    EXPECT_TRUE(model.albumPostcards(0).empty());
    // The count stays at the one command sent earlier: with no racer the model stops before it
    // reaches the host.
    model.removePostcard(TestBuilders::uuid(2));
    EXPECT_EQ(host.albumCommands.size(), 1u);
}

TEST(PostcardAlbum, ARefusedRemovalKeepsTheAlbum) {
    auto host = albumHost(13);
    // The host still receives the command but leaves the album as it is and sets its error. The
    // page may therefore move only when the album has really shrunk, and the host's message must
    // remain.
    host.refuseAlbumCommands = true;
    CollectionsModel model(host);
    model.setAlbumPageIndex(1);
    model.removePostcard(TestBuilders::uuid(1));
    EXPECT_EQ(model.albumPaging().count, 13);
    EXPECT_EQ(model.albumPageIndex(), 1);
    EXPECT_EQ(host.error, "refused");
}

TEST(PostcardAlbum, APostcardsWords) {
    auto card = albumPostcard(albumContent(), 0);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(postcardResultText(card, english), "You won by 0.07 s");
    // The outcome alone decides who won. The margin's sign is dropped, so -7 reads the same as 7.
    card.marginHundredths = -7;
    EXPECT_EQ(postcardResultText(card, english), "You won by 0.07 s");
    card.marginHundredths = 1234;
    // The locale changes the number only, here to a decimal comma; the words stay English.
    EXPECT_EQ(postcardResultText(card, german), "You won by 12,34 s");
    card.outcome = RaceOutcome::rivalWin;
    EXPECT_EQ(postcardResultText(card, english), "Zarov Edur won by 12.34 s");
    // The margin is still 1234 here, and a tie leaves it out of the text.
    card.outcome = RaceOutcome::tie;
    EXPECT_EQ(postcardResultText(card, english), "A photo finish!");

    EXPECT_EQ(postcardDateText(albumMarch5(), "en_US", "UTC"), "Mar 5, 2025");
    EXPECT_EQ(postcardDateText(albumMarch5(), "de_DE", "UTC"), "5. M\u00e4rz 2025");
    // Late in the evening in New York is the next day in UTC.
    EXPECT_EQ(postcardDateText(RavuzUzov::Timestamp::fromUnixSeconds(1741225000.0), "en_US", "America/New_York"),
              "Mar 5, 2025");
    EXPECT_EQ(postcardDateText(RavuzUzov::Timestamp::fromUnixSeconds(1741225000.0), "en_US", "UTC"), "Mar 6, 2025");

    EXPECT_EQ(postcardCaption("Harbour Loop", "Mar 5, 2025", "You won by 0.07 s", "Zoomer"),
              "Postcard: Harbour Loop, Mar 5, 2025. You won by 0.07 s, in your Zoomer.");
    EXPECT_EQ(postcardRemovalMessage("Harbour Loop", "Mar 5, 2025"), "Harbour Loop, Mar 5, 2025. It can't come back.");
}

TEST(PostcardAlbum, TheAdaptersCardsAndActions) {
    const AlbumEnglishLocale english;
    auto host = albumHost(13);
    host.pitStopOpen = true;
    CollectionsModel model(host);
    // Declared after the model it points to, so it is destroyed first.
    RacerPostcardAlbumPresenter presenter;
    presenter.setCollections(&model);
    EXPECT_EQ(presenter.countLine(), "13 of 240 postcards");
    EXPECT_EQ(presenter.pageLine(), "Page 1 of 2");
    ASSERT_EQ(presenter.rows().size(), 3);  // 12 cards in rows of 4
    // Rows and cards are variant maps read by string key, so renaming a key breaks readers without
    // a compile error. The first card is postcard 13, the newest.
    const auto first = presenter.rows()[0].toMap()["cards"].toList()[0].toMap();
    EXPECT_EQ(first["id"].toString().toStdString(), TestBuilders::uuid(13).text());
    EXPECT_TRUE(first["won"].toBool());
    EXPECT_EQ(first["resultText"].toString(), "You won by 0.07 s");
    // The scripted host names courses "Course " and vehicles "Car " plus their id, so both ends of
    // the caption prove that the names were asked of the host.
    EXPECT_TRUE(first["caption"].toString().startsWith("Postcard: Course "));
    EXPECT_TRUE(first["caption"].toString().endsWith(", in your Car balanced."));

    presenter.nextPage();
    EXPECT_EQ(presenter.pageLine(), "Page 2 of 2");
    ASSERT_EQ(presenter.rows().size(), 1);
    // The thirteenth postcard stands alone in a row of four, and three fillers make up the row.
    EXPECT_EQ(presenter.rows()[0].toMap()["fillers"].toInt(), 3);

    // Set by property name, the way QML would set it.
    presenter.setProperty("compact", true);
    EXPECT_EQ(presenter.columns(), 2);
}

TEST(PostcardReplay, TheSamePostcardPlaysTheSameRace) {
    auto host = albumHost(1);
    CollectionsModel model(host);
    model.playPostcard(TestBuilders::uuid(1));
    model.playPostcard(TestBuilders::uuid(1));
    ASSERT_EQ(host.replays.size(), 2u);
    // These references point into the host's vector, so nothing may be played while they are in
    // use.
    const auto& first = host.replays[0];
    const auto& second = host.replays[1];
    EXPECT_EQ(first.profileID, TestBuilders::uuid(1));
    EXPECT_EQ(first.postcardID, TestBuilders::uuid(1));
    EXPECT_EQ(first.timeline.raceID, TestBuilders::uuid(1).text());
    // Finish times are compared exactly, with no tolerance: the same postcard has to run to
    // identical numbers.
    EXPECT_EQ(first.timeline.playerFinishTime, second.timeline.playerFinishTime);
    EXPECT_EQ(first.timeline.rivalFinishTime, second.timeline.rivalFinishTime);
    EXPECT_EQ(first.timeline.outcome, second.timeline.outcome);
    EXPECT_EQ(first.timeline.leadChanges.size(), second.timeline.leadChanges.size());
    EXPECT_EQ(first.timeline.countdown, 3.0);
    EXPECT_EQ(first.playerBody, RacerRendering::RacerVehicleBody::balanced);
    EXPECT_FALSE(host.error);
}

// The season comes from the wins at the start of the race: 12 / 12 = 1 whole season done, so
// season 2. A negative count is treated as none. In season 1 the rival's body is the host's
// "rugged"; from the second row of wins on it is the postcard's own "speed".
TEST(PostcardReplay, TheSeasonsLookAndTheRivalTheLiveRaceShowed) {
    struct Row {
        std::int64_t winsAtStart;
        RacerRendering::RaceLook look;
        RacerRendering::RacerVehicleBody rival;
    };
    // Twelve showdowns to a season: season 1 in the day with the event's own machine, season 2
    // at sunset with the season book's machine, the rival vehicle the postcard kept.
    const Row rows[] = {{0, RacerRendering::RaceLook::day, RacerRendering::RacerVehicleBody::rugged},
                        {-3, RacerRendering::RaceLook::day, RacerRendering::RacerVehicleBody::rugged},
                        {12, RacerRendering::RaceLook::sunset, RacerRendering::RacerVehicleBody::speed}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.winsAtStart);
        auto host = albumHost(0);
        host.current->album.push_back(albumPostcard(albumContent(), 1, row.winsAtStart));
        CollectionsModel model(host);
        model.playPostcard(TestBuilders::uuid(1));
        ASSERT_EQ(host.replays.size(), 1u);
        EXPECT_EQ(host.replays[0].setup.look, row.look);
        EXPECT_EQ(host.replays[0].setup.rivalBody, row.rival);
    }

    // Without the edition's presentation the replay is shown in the day look.
    auto host = albumHost(0);
    host.current->album.push_back(albumPostcard(albumContent(), 1, 12));
    // Twelve wins gave sunset above, so day here can only come from the missing themes. The host's
    // own copy of the catalogue is cleared.
    host.catalogue->depth->themes.clear();
    CollectionsModel model(host);
    model.playPostcard(TestBuilders::uuid(1));
    ASSERT_EQ(host.replays.size(), 1u);
    EXPECT_EQ(host.replays[0].setup.look, RacerRendering::RaceLook::day);
}

TEST(PostcardReplay, TheVehicleAsThePostcardKeepsIt) {
    auto host = albumHost(0);
    auto card = albumPostcard(albumContent(), 1);
    const auto& cosmetics = albumContent().depth->cosmetics;
    const auto vehicleCosmetic = std::find_if(cosmetics.begin(), cosmetics.end(), [](const auto& cosmetic) {
        return RavuzUzov::CosmeticSlots::isVehicleSlot(cosmetic.slot);
    });
    // Stops the test here, because the iterator is dereferenced below.
    ASSERT_NE(vehicleCosmetic, cosmetics.end());
    // A cosmetic the catalogue dropped is left out; the one it holds is worn.
    card.lookIDs = std::vector<std::string>{"dropped-paint", vehicleCosmetic->id};
    card.shine = 2;
    host.current->album.push_back(card);
    // The name is on the racer's settings and not on the postcard, so the plate shows the name
    // held when the postcard is played.
    host.current->settings.name = "Mia";
    CollectionsModel model(host);

    model.playPostcard(card.id);
    ASSERT_EQ(host.replays.size(), 1u);
    EXPECT_EQ(host.replays[0].setup.playerLook.plateName, "Mia");
    EXPECT_EQ(host.replays[0].setup.playerLook.shine, 2);
    ASSERT_TRUE(host.lastLook);
    // Two ids went in and one comes out. The look is the one the host was last asked to draw,
    // keyed by slot.
    EXPECT_EQ(host.lastLook->equipped.size(), 1u);
    EXPECT_EQ(host.lastLook->equipped.begin()->second, vehicleCosmetic->id);

    host.plateHidden = true;
    EXPECT_FALSE(model.postcardVehicleLook(card).plateName);
}

TEST(PostcardReplay, APostcardThisBuildCannotPlayChangesNothing) {
    auto host = albumHost(0);
    auto card = albumPostcard(albumContent(), 1);
    // Two separate reasons to refuse: this card's course version is not in the catalogue, and the
    // other card's rules version is 9 where playable ones have 1.
    card.courseVersion += 1;  // a course this catalogue does not have
    host.current->album.push_back(card);
    auto unsupported = albumPostcard(albumContent(), 2);
    unsupported.rulesVersion = 9;
    host.current->album.push_back(unsupported);
    CollectionsModel model(host);

    for (const auto& id : {card.id, unsupported.id}) {
        // Cleared on each pass, so the message must come from this postcard and not from the one
        // before.
        host.error.reset();
        model.playPostcard(id);
        EXPECT_EQ(host.error, "This postcard can't play on this version of the game.");
    }
    EXPECT_TRUE(host.replays.empty());

    // An unknown postcard, no racer or no catalogue: nothing at all.
    host.error.reset();
    model.playPostcard(TestBuilders::uuid(77));
    // The order matters: first the catalogue goes while the racer still holds the card, then the
    // racer too. With a catalogue this same card set an error, and without one it must stay
    // silent.
    host.catalogue.reset();
    model.playPostcard(card.id);
    host.current.reset();
    model.playPostcard(card.id);
    EXPECT_FALSE(host.error);
    EXPECT_TRUE(host.replays.empty());
}

// The first opening changes the tab and signals once; the second finds it already set and signals
// nothing, though the host is still asked to show the book.
TEST(PostcardAlbum, OpeningTheBookWritesTheTabOnlyWhenItDiffers) {
    ScriptedCollectionsHost host;
    CollectionsModel model(host);
    QSignalSpy tabs(&model, &CollectionsModel::stickerBookTabChanged);
    model.openStickerBook(StickerBookTab::postcards);
    model.openStickerBook(StickerBookTab::postcards);
    EXPECT_EQ(tabs.count(), 1);
    EXPECT_EQ(model.stickerBookTab(), StickerBookTab::postcards);
    EXPECT_TRUE(host.stickerBookShown);
}

}  // namespace
}  // namespace RacerUI
