// Building a race start review and deciding whether it still matches the game.

#include "RacerUI/RaceConfirmation/RaceStartReview.h"
#include "RacerUI/RaceConfirmation/RaceConfirmationPresenter.h"

#include <QLocale>
#include <QVariant>

#include <gtest/gtest.h>

#include "RacerUI/tests/RaceModel/TestIDs.h"

namespace {

using RacerUI::ModelTests::uuid;
using namespace RacerUI;

// A game in which a start review can be built; a test then changes one thing in it. The source
// points at this object's own profile, so a change to the profile shows in the next build. For the
// same reason a Game must stay where it was constructed: a copy's source would still point at the
// first one's profile.
struct Game {
    RacerStorage::ProfileState profile;
    RaceStartReviewSource source;

    Game() {
        profile.id = uuid(1);
        profile.settings.name = "Mia";
        profile.completedWins = 0;
        ShowdownPreview preview;
        preview.eventID = "event-3";
        preview.number = 3;
        preview.courseName = "Rocky Ridge";
        preview.vehicleID = "balanced";
        // The hinted stats choose the stat rows on the sheet, so this one entry gives one row for
        // each side.
        preview.hint.stats = {RavuzUzov::VehicleCharacteristic::ruggedness};
        source.profile = &profile;
        source.readiness = RaceReadiness::ready;
        source.preview = preview;
        source.vehicleName = [](const std::string& id) { return "Name of " + id; };
        source.vehicleLook = [](const std::string&) { return RacerRendering::RaceVehicleLook::standard(); };
        source.items = {"booster"};
    }
    // Asks for whichever racer the profile holds now, so the two IDs agree here. A test of a
    // mismatch has to call buildRaceStartReview itself.
    std::optional<RaceStartReview> build(unsigned char id = 50) const {
        return buildRaceStartReview(source, profile.id, uuid(id));
    }
};

TEST(RaceStartReview, BuiltFromTheCurrentRacerAndTheReadyShowdown) {
    Game game;
    const auto review = game.build();
    ASSERT_TRUE(review);
    EXPECT_EQ(review->id, uuid(50));
    EXPECT_EQ(review->profileID, uuid(1));
    EXPECT_EQ(review->playerName, "Mia");
    EXPECT_EQ(review->vehicleName, "Name of balanced");
    EXPECT_EQ(review->items, std::vector<std::string>{"booster"});
    EXPECT_EQ(review->meterUnits, 1600);
    // The meter size follows the wins: none gives 1600 units, one gives 6400. The second build
    // sees the new count through the source's pointer.
    game.profile.completedWins = 1;
    EXPECT_EQ(game.build()->meterUnits, 6400);
}

// Each entry breaks one condition in a fresh Game, so a failure points at a single check.
TEST(RaceStartReview, NoneWhenAnyCheckFails) {
    const std::function<void(Game&)> failures[] = {
        [](Game& g) { g.source.profile = nullptr; },
        [](Game& g) { g.profile.id = uuid(9); },
        [](Game& g) { g.source.raceBusy = true; },
        [](Game& g) { g.source.saveChoicePending = true; },
        [](Game& g) { g.source.loadFailed = true; },
        [](Game& g) { g.source.readiness = RaceReadiness::needsCharge; },
        [](Game& g) { g.source.readiness = RaceReadiness::savedRace; },
        [](Game& g) { g.source.preview.reset(); },
        [](Game& g) { g.source.preview->vehicleID.reset(); },
    };
    for (std::size_t i = 0; i < std::size(failures); ++i) {
        Game game;
        failures[i](game);
        // The requested racer is fixed at uuid(1). Game::build() would pass on the changed uuid(9)
        // and the second entry would no longer be a mismatch.
        EXPECT_FALSE(buildRaceStartReview(game.source, uuid(1), uuid(50))) << i;
    }
    Game game;
    // Without a requested racer there is no review, even though the game itself is ready.
    EXPECT_FALSE(buildRaceStartReview(game.source, std::nullopt, uuid(50)));
}

TEST(RaceStartReview, StaleWhenAnyComparedFieldChangesCurrentOtherwise) {
    Game base;
    // The dereference relies on an unchanged Game giving a review.
    const auto review = *base.build();
    EXPECT_TRUE(reviewStillMatches(review, base.build(60)));  // a new ID alone changes nothing

    // All but the last change still give a review, one that differs in some field. The last, a
    // busy race, gives none, and an empty optional has to count as stale too.
    const std::function<void(Game&)> changes[] = {
        [](Game& g) { g.source.preview->number = 4; },
        [](Game& g) { g.source.preview->courseName = "Other"; },
        [](Game& g) { g.source.preview->vehicleID = "speed"; },
        [](Game& g) { g.source.preview->hint.stats.clear(); },
        [](Game& g) { g.source.preview->zeroLevel = 3; },
        [](Game& g) { g.source.items = {}; },
        [](Game& g) { g.source.items = {"booster", "shield"}; },
        [](Game& g) { g.profile.completedWins = 1; },
        [](Game& g) { g.profile.settings.name = "Max"; },
        [](Game& g) {
            // The look reaches the review through this lookup, so the lookup is swapped. One
            // differing field, the number, is enough to make the review stale.
            g.source.vehicleLook = [](const std::string&) {
                auto look = RacerRendering::RaceVehicleLook::standard();
                look.number = 7;
                return look;
            };
        },
        [](Game& g) { g.source.raceBusy = true; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        Game game;
        changes[i](game);
        EXPECT_FALSE(reviewStillMatches(review, game.build())) << i;
    }
    // The vehicle's display name is not compared: it follows from the preview's vehicle.
    Game renamed;
    renamed.source.vehicleName = [](const std::string&) { return std::string("Renamed"); };
    EXPECT_TRUE(reviewStillMatches(review, renamed.build()));
}

TEST(RaceConfirmationPresenter, ShowsTheReviewAndTheLiveGame) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Game game;
    // The fourth value is the ruggedness, the one hinted stat. The player's 62.5 is shown as 63
    // and the rival's 70 stays 70.
    game.source.preview->vehicle = RavuzUzov::VehicleStatistics{50, 50, 50, 62.5};
    game.source.preview->rival = RavuzUzov::VehicleStatistics{50, 50, 50, 70};
    game.source.preview->zeroLevel = 4;
    game.source.items = {"booster", "mystery"};
    const auto review = *game.build();
    RaceConfirmationPresenter presenter;
    // The map names only "booster", so "mystery" is listed by its ID. The 10 is the total in the
    // season line.
    presenter.showReview(review, 10, {{"booster", "Booster"}});
    EXPECT_EQ(presenter.seasonLine(), QString::fromUtf8("Season 1 · Showdown 3 of 10"));
    EXPECT_EQ(presenter.courseTitleText(), "Rocky Ridge");
    EXPECT_EQ(presenter.playerStatRows(), QStringList{"Ruggedness: 63"});
    EXPECT_EQ(presenter.rivalStatRows(), QStringList{"Ruggedness: 70"});
    EXPECT_EQ(presenter.zeroLevelText(), "Level 4");
    // Only zeroLevel was set on the preview, so the player's level stays empty.
    EXPECT_EQ(presenter.playerLevelText(), "");
    EXPECT_EQ(presenter.itemsText(), "Packed: Booster, mystery");

    // The property is set by its name. With a misspelt one Qt would merely add a dynamic property,
    // and the retry checks below would fail.
    presenter.setProperty("attemptedStart", true);
    // The retry needs both the attempt set above and the "saveFailed" code.
    presenter.showGame(true, false, "saveFailed", "");
    EXPECT_EQ(presenter.startText(), "Try again");
    EXPECT_TRUE(presenter.showsRetryNotice());
    // attemptedStart is still set here, yet a review that no longer matches removes the start
    // button and offers the way back.
    presenter.showGame(false, false, "", "");
    EXPECT_FALSE(presenter.showsStart());
    EXPECT_EQ(presenter.secondText(), "Back to setup");
    QLocale::setDefault(QLocale::c());
}

}  // namespace
