// The collections model over a scripted host: its upgrade answers follow the host's
// catalogue and racer at every call, and a change of either is announced.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QVariantMap>

#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"
#include "ScriptedCollectionsHost.h"

namespace RacerUI {
namespace {

using CollectionsTests::ScriptedCollectionsHost;

// Runs a CollectionsModel over a scripted host whose fields the tests write directly, standing in
// for the catalogue, racer, edition and trophy data. The model's answers are read back after those
// writes, and its change signals are raised by calling gameChanged or trophyRoomInputsChanged.
// Settled wins go in through raceEvents, which yields a season start and course rollups and hands
// the updated season metadata to the host to save. In each test the host is declared before the
// model, so it outlives the model that refers to it.
TEST(CollectionsModel, UpgradeAnswersFollowTheHostAndChangesAreAnnounced) {
    ScriptedCollectionsHost host;
    CollectionsModel model(host);
    QSignalSpy announced(&model, &CollectionsModel::upgradesChanged);

    // With neither catalogue nor racer set, the maximum still has an answer, 3, while class
    // progress is an invalid QVariant rather than a map of zeros.
    EXPECT_EQ(model.maximumUpgradeLevel("speed"), 3);
    EXPECT_FALSE(model.classProgressValue().isValid());

    host.catalogue = RavuzUzov::loadCurrentContent();
    host.current.emplace();
    host.current->completedWins = 12;
    // These four numbers add up to 3, the owned count expected below.
    host.current->economy.vehicles["speed"] = {3, 0, 0, 0};
    // Catalogue and racer were both replaced, yet one call announces them with one signal.
    model.gameChanged();
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(model.maximumUpgradeLevel("speed"), 5);
    // The price of level 4 comes to 5600.
    EXPECT_EQ(model.upgradePrice("speed", 4), 350 * 16);
    const QVariantMap progress = model.classProgressValue().toMap();
    EXPECT_EQ(progress.value("owned").toDouble(), 3);
    EXPECT_EQ(progress.value("total").toDouble(), 80);
    EXPECT_EQ(progress.value("vehicleClass").toString(), "standard");

    EXPECT_EQ(model.classProgressCaption({3, 80, RavuzUzov::VehicleClass::standard}), "Max every car to unlock Pro cars!");
    // No gameChanged follows this write: the caption reads the edition at each call, so a cached
    // edition would fail here.
    host.edition = RavuzUzov::RacerTheme::space;
    EXPECT_EQ(model.classProgressCaption({3, 80, RavuzUzov::VehicleClass::standard}),
              "Max every ship to unlock Pro ships!");
}

// Builds a settled player win. The number fixes the race's ID, so calling again with the same
// number describes the same race; completedWins is the win total recorded with that race.
RacerStorage::SavedRace wonRace(int id, const std::string& courseID, std::int64_t completedWins) {
    RacerStorage::SavedRace race;
    race.id = TestBuilders::uuid(id);
    race.attempt.course.id = courseID;
    race.summary.outcome = RavuzUzov::RaceOutcome::playerWin;
    race.progression.completedWins = completedWins;
    race.settledAt = RacerStorage::Timestamp{900'000'000};
    return race;
}

// A racer whose 12th showdown, race 100, was its 10th win on "rough-hills".
RacerStorage::ProfileState racerAfterShowdown12() {
    auto racer = TestBuilders::racer(1);
    racer.completedWins = 12;
    // Races 60 to 68 carry win totals 3 to 11, and race 100 carries 12. That makes ten wins on
    // this course out of twelve, so the course count and the overall count can't be mistaken for
    // each other.
    for (int i = 0; i < 9; ++i) racer.races.emplace(TestBuilders::uuid(60 + i), wonRace(60 + i, "rough-hills", 3 + i));
    racer.races.emplace(TestBuilders::uuid(100), wonRace(100, "rough-hills", 12));
    return racer;
}

// Each quiet row differs from the winning case below in just one condition, so a failing row
// points to the one check that let it through.
TEST(CollectionsModel, RaceEventsComeOnlyFromTheCurrentRacersSettledWin) {
    using RavuzUzov::RaceOutcome;
    struct Row {
        const char* name;
        RaceOutcome outcome;
        bool settled;
        int profile;
        bool current;
    };
    const Row quiet[] = {{"a tie", RaceOutcome::tie, true, 1, true},
                         {"a rival win", RaceOutcome::rivalWin, true, 1, true},
                         {"another racer", RaceOutcome::playerWin, true, 2, true},
                         {"an unsettled race", RaceOutcome::playerWin, false, 1, true},
                         {"no current racer", RaceOutcome::playerWin, true, 1, false}};
    for (const auto& row : quiet) {
        SCOPED_TRACE(row.name);
        // A fresh host and model for each row keep one row's events or saves from showing up in
        // the next.
        ScriptedCollectionsHost host;
        if (row.current) host.current = racerAfterShowdown12();
        CollectionsModel model(host);
        auto race = wonRace(100, "rough-hills", 12);
        race.summary.outcome = row.outcome;
        // A race counts as settled by having a settledAt at all; the outcome stays a player win
        // here.
        if (!row.settled) race.settledAt.reset();
        model.raceEvents(race, TestBuilders::uuid(row.profile));
        EXPECT_FALSE(model.seasonStart());
        EXPECT_TRUE(model.rollups().empty());
        EXPECT_EQ(model.seasonMetadata(), RacerStorage::LocalSeasonMetadata{});
        EXPECT_TRUE(host.saved.empty());
    }

    ScriptedCollectionsHost host;
    host.current = racerAfterShowdown12();
    host.level = 50;
    CollectionsModel model(host);
    const auto p = TestBuilders::uuid(1);
    model.raceEvents(wonRace(100, "rough-hills", 12), p);
    ASSERT_TRUE(model.seasonStart());
    // Win 12 closes season 1 and opens season 2, so the event carries both numbers beside the race
    // and racer IDs.
    EXPECT_EQ(*model.seasonStart(), (SeasonStartEvent{TestBuilders::uuid(100), p, 1, 2,
                                                      "Season 2! I upgraded my garage. Zero chance, champ!"}));
    ASSERT_EQ(model.rollups().size(), 1u);
    EXPECT_EQ(model.rollups()[0].key, "rough-hills");
    // Race 100 is already among the racer's stored races, so the count is 10, not 11: the race
    // passed in is not added a second time.
    EXPECT_EQ(model.rollups()[0].count, 10);
    // The marks are kept per racer: the season last announced, and the last count announced for
    // each course. They are what a repeated race is held against.
    const RacerStorage::LocalSeasonMetadata marked{{{p, 2}}, {{p, {{"rough-hills", 10}}}}};
    EXPECT_EQ(model.seasonMetadata(), marked);
    // Both marks go out in a single save, not one save per event.
    EXPECT_EQ(host.saved, std::vector<RacerStorage::LocalSeasonMetadata>{marked});

    // The same race again makes nothing new: the events stay and nothing is saved.
    const auto before = model.rollups();
    // Season 2 and count 10 are already marked, so this call must neither clear the shown events
    // nor save again.
    model.raceEvents(wonRace(100, "rough-hills", 12), p);
    EXPECT_TRUE(model.seasonStart());
    EXPECT_EQ(model.rollups(), before);
    EXPECT_EQ(host.saved.size(), 1u);
}

TEST(CollectionsModel, SeasonReadsFollowTheCurrentRacer) {
    ScriptedCollectionsHost host;
    CollectionsModel model(host);
    EXPECT_EQ(model.seasonRules(), RavuzUzov::SeasonRules::standard());
    // Without a racer the position falls back to the first showdown of season 1, and the cabinet
    // still shows that season's cup as not won.
    EXPECT_EQ(model.seasonPosition(), (SeasonSpot{1, 1}));
    EXPECT_EQ(model.cupCabinet().seasonCups, (std::vector<SeasonCupSlot>{{1, "Gold Cup", false}}));
    host.current = racerAfterShowdown12();
    // Twelve wins fill season 1, so the next showdown is the first of season 2. The racer was
    // swapped without any notification, so the position is worked out at each call.
    EXPECT_EQ(model.seasonPosition(), (SeasonSpot{2, 1}));
    EXPECT_EQ(model.showdownTitle(2, 1, "Dune Loop"), "Season 2 \u00B7 Showdown 1: Dune Loop");
    EXPECT_EQ(model.cupCabinet().counts, host.current->cupCounts());
}

TEST(CollectionsModel, TheTrophyRoomReadsItsHostsShelvesSixRacesRecordAndShownResult) {
    ScriptedCollectionsHost host;
    CollectionsModel model(host);
    QSignalSpy announced(&model, &CollectionsModel::trophyRoomChanged);

    // Building the room is what asks the host for recent races, so the limit of 6 can only be
    // checked after this call.
    auto room = model.trophyRoom();
    EXPECT_EQ(host.recentLimit, 6);
    EXPECT_TRUE(room.shelves.empty());
    EXPECT_EQ(room.recordLine, "Beat Zarov Edur to win your first trophy.");
    EXPECT_EQ(model.newTrophyCourseID(), std::nullopt);
    EXPECT_FALSE(model.racerReducedMotion());

    host.current.emplace();
    host.current->id = TestBuilders::uuid(4);
    host.current->settings.reducedMotion = true;
    host.shelves = {TrophyShelf{RavuzUzov::CourseStyle::turns, "Turns", {{"turns-1", 1, 1}}}};
    host.races = {RecentRaceRow{TestBuilders::uuid(9), "Twisty", RavuzUzov::CourseStyle::turns,
                                RavuzUzov::RaceOutcome::playerWin, {}}};
    host.recordText = "You 1 · Zero 0";
    // The shown result carries the same racer ID as the current racer, and its course is the one
    // expected as the new trophy.
    host.shown = ShownRaceResult{TestBuilders::uuid(4), "turns-1", true};
    model.trophyRoomInputsChanged();
    EXPECT_EQ(announced.count(), 1);

    // The room is a value taken at the time of the call, so it has to be fetched again to see the
    // new host data.
    room = model.trophyRoom();
    // One trophy on the shelf gives the singular wording.
    EXPECT_EQ(room.countText, "1 trophy");
    EXPECT_EQ(room.recordLine, "You 1 · Zero 0");
    ASSERT_EQ(room.races.size(), 1u);
    EXPECT_EQ(room.races[0].outcomeText, "You won");
    EXPECT_EQ(room.cupRows.size(), 2u);
    EXPECT_EQ(model.newTrophyCourseID(), "turns-1");
    EXPECT_TRUE(model.racerReducedMotion());
}

}  // namespace
}  // namespace RacerUI
