// The result presenters filled from a result presentation and the current racer.

#include "RacerUI/RaceModel/RaceResultPresentation.h"
#include "RacerUI/RaceViews/RaceResultPresenter.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using namespace RacerUI;
using RavuzUzov::RaceOutcome;

// Fills the result and hero presenters from hand-made race results and checks the texts and flags
// they derive, without loading any QML. Each test starts from the same lost race, changes what it
// needs, passes it to show and then reads the outcome back through look or the properties. A
// result belongs to a racer by its profile ID, so this helper makes IDs that differ only in their
// last byte: equal arguments give equal IDs.
RavuzUzov::Uuid uuid(unsigned char last) {
    RavuzUzov::Uuid::Bytes bytes{};
    bytes[15] = last;
    return RavuzUzov::Uuid(bytes);
}

// The result belongs to racer 1. The explanation names ruggedness, and the two ruggedness values,
// 48 against 71, fit the loss; the tie tests take a copy and change the outcome.
RaceResultPresentation lossOnRocks() {
    RaceResultPresentation p;
    p.profileID = uuid(1);
    p.raceID = uuid(2);
    p.outcome = RaceOutcome::rivalWin;
    p.courseName = "Rocky Ridge";
    p.style = RavuzUzov::CourseStyle::rough;
    p.line = "Too slow!";
    p.explanation = {"Zarov Edur was faster on the rocky parts.", RavuzUzov::VehicleCharacteristic::ruggedness,
                     "mountain.2.fill"};
    p.isSettled = true;
    p.player.ruggedness = 48;
    p.rival.ruggedness = 71;
    p.vehicleID = "balanced";
    p.machine = {"Zero Basher", "rugged"};
    return p;
}

TEST(ResultPresenter, ShowsTheRacersOwnResultOnly) {
    RaceResultPresenter presenter;
    // The first value is the racer's ID and matches the result's profile ID, which is what lets
    // the result show.
    RaceResultPresenter::Racer racer{uuid(1), false, true, 2, std::nullopt};
    const auto loss = lossOnRocks();
    presenter.show(&loss, racer, "Street Runner", false);
    auto look = presenter.look();
    EXPECT_FALSE(look.value("empty").toBool());
    EXPECT_EQ(look.value("title").toString(), "Zarov Edur won this time");
    EXPECT_TRUE(look.value("showsVersusBars").toBool());
    EXPECT_EQ(presenter.property("explanationStat").toString(), "ruggedness");
    // The explained characteristic picks the pair of values: ruggedness, so 48 for the racer and
    // 71 for the rival.
    EXPECT_EQ(presenter.property("statYou").toDouble(), 48);
    EXPECT_EQ(presenter.property("statZero").toDouble(), 71);
    EXPECT_EQ(presenter.property("zeroName").toString(), "Zero Basher");
    EXPECT_EQ(presenter.property("style").toString(), "rough");

    // Another racer's result, or no racer: the empty card.
    presenter.show(&loss, RaceResultPresenter::Racer{uuid(9), false, true, 2, std::nullopt}, "x", false);
    EXPECT_TRUE(presenter.look().value("empty").toBool());
    presenter.show(&loss, std::nullopt, "x", false);
    EXPECT_TRUE(presenter.look().value("empty").toBool());
    presenter.show(nullptr, racer, "x", false);
    EXPECT_TRUE(presenter.look().value("empty").toBool());
}

TEST(ResultPresenter, TieRefundAndMeterAfterTheSettlement) {
    // The refund text contains a formatted number, so the default locale is fixed first. It is
    // global to the process and is put back to the C locale at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto tie = lossOnRocks();
    tie.outcome = RaceOutcome::tie;
    // The copied loss names a deciding characteristic, which a tie doesn't have.
    tie.explanation.stat.reset();
    tie.refundUnits = 1600;
    tie.isSettled = false;
    RaceResultPresenter presenter;
    const RaceResultPresenter::Racer racer{uuid(1), false, true, 0, std::nullopt};
    presenter.show(&tie, racer, "Street Runner", true);
    auto look = presenter.look();
    EXPECT_EQ(look.value("title").toString(), "A photo finish!");
    // The refund is already in the result, but it isn't announced before the settlement.
    EXPECT_FALSE(look.value("showsRefund").toBool());
    EXPECT_TRUE(look.value("showsMeter").toBool());
    EXPECT_TRUE(look.value("showsRetryNote").toBool());
    EXPECT_EQ(look.value("meterFull").toDouble(), 1600);
    tie.isSettled = true;
    // The map read earlier is a copy, so after the change the result is shown again and read
    // again.
    presenter.show(&tie, racer, "Street Runner", false);
    look = presenter.look();
    EXPECT_TRUE(look.value("showsRefund").toBool());
    // The 1600 refunded units appear as 100, sixteen units to one shown.
    EXPECT_EQ(look.value("refundText").toString(), "Your Fuel is back: +100");
    QLocale::setDefault(QLocale::c());
}

TEST(ResultHeroPresenter, FollowsTheResultAndTheBusyFlag) {
    RaceResultHeroPresenter hero;
    auto tie = lossOnRocks();
    tie.outcome = RaceOutcome::tie;
    // The last argument is the busy flag: it disables the button but leaves its text alone.
    hero.show(&tie, uuid(1), true);
    EXPECT_EQ(hero.look().value("text").toString(), "Race again");
    EXPECT_FALSE(hero.look().value("enabled").toBool());
    hero.show(&tie, uuid(1), false);
    EXPECT_TRUE(hero.look().value("enabled").toBool());
    // For another racer's result the button only leads home; without a result its text says so
    // too.
    hero.show(&tie, uuid(7), false);
    EXPECT_EQ(hero.look().value("action").toString(), "backHome");
    hero.show(nullptr, uuid(1), false);
    EXPECT_EQ(hero.look().value("text").toString(), "Back to launch pad");
}

}  // namespace
