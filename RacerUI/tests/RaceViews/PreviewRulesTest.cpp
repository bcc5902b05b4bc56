// The showdown preview's texts, cards and hero button.

// The profile state behind the readiness comes before any Qt header (Qt's keyword macros).
#include "RacerUI/RaceModel/RaceReadiness.h"
#include "RacerUI/RaceModel/ShowdownPreview.h"

#include <QLocale>
#include <QVariant>
#include <gtest/gtest.h>

#include "RacerUI/RaceViews/PreviewRules.h"
#include "RacerUI/RaceViews/RacePreviewPresenter.h"

namespace {

using namespace RacerUI;
using RavuzUzov::RacerTheme;

// The arguments are season, showdown number and total. The total appears in season one, where 12
// and 10 give different titles, and is left out of the season two title. The banner subtitle takes
// the tier as its third argument instead and ends with it in both seasons.
TEST(PreviewHeading, SeasonOneCountsShowdownsLaterSeasonsNameTheSeason) {
    EXPECT_EQ(previewHeading(1, 3, 12),
              (PreviewHeading{"Showdown 3 of 12", "Zarov Edur is waiting at the start line."}));
    EXPECT_EQ(previewHeading(1, 3, 10).title, "Showdown 3 of 10");
    EXPECT_EQ(previewHeading(2, 1, 12),
              (PreviewHeading{QString::fromUtf8("Season 2 · Showdown 1"),
                              "Zarov Edur upgraded his garage. He is waiting at the start line."}));
    EXPECT_EQ(previewBannerSubtitle(1, 3, 2), QString::fromUtf8("SHOWDOWN 3 · TIER 2"));
    EXPECT_EQ(previewBannerSubtitle(2, 1, 1), QString::fromUtf8("SEASON 2 · SHOWDOWN 1 · TIER 1"));
}

// The card and the items follow different rules. A vehicle ID without statistics hides the vehicle
// card but does not hide the items, so the two conditions must not be merged. Each false items row
// changes one flag of the true row, which shows that each flag can hide them alone.
TEST(PreviewVehicleCard, OwnVehicleOnlyWithItsStatistics) {
    EXPECT_TRUE(previewShowsOwnVehicle(true, true));
    // A selected vehicle the catalogue does not know: the card asks for a vehicle.
    EXPECT_FALSE(previewShowsOwnVehicle(true, false));
    EXPECT_FALSE(previewShowsOwnVehicle(false, false));
    // Items need only the vehicle ID, and no captured race waiting.
    EXPECT_TRUE(previewShowsItems(true, true, false));
    EXPECT_FALSE(previewShowsItems(true, true, true));
    EXPECT_FALSE(previewShowsItems(false, true, false));
    EXPECT_FALSE(previewShowsItems(true, false, false));
}

// The price arrives as finished text, so these functions place it in the sentence and do no number
// formatting. The theme picks the nouns: car, Garage and Fuel for street, spacecraft, Hangar and
// Energy for space.
TEST(PreviewTexts, EditionWords) {
    EXPECT_EQ(previewYourVehicleText(RacerTheme::street), "Your car");
    EXPECT_EQ(previewYourVehicleText(RacerTheme::space), "Your spacecraft");
    EXPECT_EQ(previewNeedVehicleText(RacerTheme::space), "You need a spacecraft to race");
    EXPECT_EQ(previewStarterPriceText(RacerTheme::street, "Balanced", "100"), "Balanced costs 100 coins in the Garage.");
    EXPECT_EQ(previewStarterPriceText(RacerTheme::space, "Comet", "100"), "Comet costs 100 coins in the Hangar.");
    EXPECT_EQ(previewMachineText("Zero Basher"), "He drives the Zero Basher");
    EXPECT_EQ(previewRetryText(RacerTheme::street), "Your race didn't start. Your Fuel is safe. Tap Start race again.");
    EXPECT_EQ(previewRetryText(RacerTheme::space), "Your race didn't start. Your Energy is safe. Tap Start race again.");
}

TEST(PreviewHero, OneButtonPerReadiness) {
    using Action = PreviewHeroAction;
    // The readiness decides the action, and the theme changes words and, for the charge, also the
    // symbol: a fuel pump or a bolt. Needing charge and needing coins both lead to practice, but
    // the text gives a different reason. The price "100" is passed in each case and shows up only
    // in the needsCoins hint.
    struct Case {
        RaceReadiness readiness;
        RacerTheme theme;
        PreviewHeroLook look;
    } cases[] = {
        {RaceReadiness::ready, RacerTheme::street,
         {"Start race", "flag.checkered", "Opens a final check before your race starts", Action::reviewRace}},
        {RaceReadiness::savedRace, RacerTheme::street,
         {"Finish your race!", "play.fill", "Your saved race plays from the start. Its result is already decided.",
          Action::openCapturedRace}},
        {RaceReadiness::needsCharge, RacerTheme::street, {"Fill your Fuel: Practice", "fuelpump.fill", "", Action::practice}},
        {RaceReadiness::needsCharge, RacerTheme::space, {"Fill your Energy: Practice", "bolt.fill", "", Action::practice}},
        {RaceReadiness::needsCoins, RacerTheme::space,
         {"Earn coins: Practice", "plus.forwardslash.minus", "Earn 100 coins for your first spacecraft", Action::practice}},
        {RaceReadiness::canBuyVehicle, RacerTheme::street,
         {"Get your first car: Garage", "cart.fill", "", Action::showStarterInGarage}},
        {RaceReadiness::canBuyVehicle, RacerTheme::space,
         {"Get your first ship: Hangar", "cart.fill", "", Action::showStarterInGarage}},
    };
    for (const auto& c : cases) EXPECT_EQ(previewHero(c.readiness, c.theme, "100"), c.look) << c.look.text.toStdString();
}

// Sets the inputs by property name and reads the result back from the look map, so the path from
// property to button is covered along with the rule.
TEST(PreviewHero, BusyDisablesWhateverTheReadiness) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RacePreviewHeroPresenter hero;
    hero.setProperty("readiness", QStringLiteral("needsCoins"));
    // The price is given in units, and 1600 of them read as 100 coins in the hint, which is 16
    // units to a coin.
    hero.setProperty("starterPriceUnits", 1600.0);
    // No theme has been set, and the hint says "car": the presenter starts with the street words.
    EXPECT_EQ(hero.look().value("hint").toString(), "Earn 100 coins for your first car");
    EXPECT_TRUE(hero.look().value("enabled").toBool());
    // The readiness stays needsCoins, so busy alone turns the button off.
    hero.setProperty("busy", true);
    EXPECT_FALSE(hero.look().value("enabled").toBool());
    // The locale is shared by the process, so it is put back by hand. The checks above are EXPECT,
    // which carry on after a failure; an ASSERT could leave the test before this line.
    QLocale::setDefault(QLocale::c());
}

TEST(PreviewPresenter, EmptyWithoutAPreviewAndTheRetryNoteOnlyAfterAFailedStart) {
    RacePreviewPresenter preview;
    EXPECT_TRUE(preview.look().value("empty").toBool());
    preview.setProperty("hasPreview", true);
    preview.setProperty("courseName", QStringLiteral("Rocky Ridge"));
    // A failed settlement is not a failed start, so this note must not bring up the retry text.
    // The saveFailed note further down does.
    preview.setProperty("raceNote", QStringLiteral("settleFailed"));
    // This is a copy of the map, so it does not follow later property changes. The checks after
    // the next change call look() again.
    auto look = preview.look();
    EXPECT_FALSE(look.value("empty").toBool());
    // With no course title set, the banner falls back to the course name. The next test sets both,
    // and there the title wins.
    EXPECT_EQ(look.value("bannerTitle").toString(), "Rocky Ridge");
    EXPECT_FALSE(look.value("showsRetry").toBool());
    preview.setProperty("raceNote", QStringLiteral("saveFailed"));
    EXPECT_TRUE(preview.look().value("showsRetry").toBool());
}

TEST(PreviewPresenter, FilledFromTheNextShowdown) {
    ShowdownPreview p;
    p.season = 2;
    p.number = 1;
    p.tier = 1;
    p.courseName = "Rocky Ridge";
    p.courseTitle = "Rocky Ridge at Sunset";
    p.style = RavuzUzov::CourseStyle::rough;
    p.look = RacerRendering::RaceLook::sunset;
    p.hint.stats = {RavuzUzov::VehicleCharacteristic::ruggedness};
    p.vehicleID = "mystery-car";  // a vehicle the catalogue does not know: no statistics
    p.machine = {"Zero Basher", "rugged"};
    RacePreviewPresenter presenter;
    // The two flags are the items' second condition, true here, and whether a captured race is
    // waiting, false here.
    presenter.show(&p, 12, "Mystery", "Balanced", 1600, true, false, "", "");
    auto look = presenter.look();
    EXPECT_EQ(look.value("title").toString(), QString::fromUtf8("Season 2 · Showdown 1"));
    EXPECT_EQ(look.value("bannerTitle").toString(), "Rocky Ridge at Sunset");
    EXPECT_FALSE(look.value("ownVehicle").toBool());
    EXPECT_TRUE(look.value("showsItems").toBool());  // the items ask only for the vehicle ID
    // Enum values reach the view as words, so style, look and stats are compared as strings.
    // Changing one of these words would break whatever reads the property.
    EXPECT_EQ(presenter.property("courseStyle").toString(), "rough");
    EXPECT_EQ(presenter.property("raceLook").toString(), "sunset");
    EXPECT_EQ(presenter.property("hintStats").toStringList(), QStringList{"ruggedness"});
    EXPECT_EQ(presenter.property("machineBodyID").toString(), "rugged");

    // Ruggedness is the fourth statistic, which is why it is read back as 4 below. A changed field
    // order would show up there.
    p.vehicle = RavuzUzov::VehicleStatistics{1, 2, 3, 4};
    // Two inputs change together: the statistics bring the vehicle card in, and the captured race
    // takes the items away, although the vehicle ID is still set.
    presenter.show(&p, 12, "Mystery", "Balanced", 1600, true, true, "", "");
    EXPECT_TRUE(presenter.look().value("ownVehicle").toBool());
    EXPECT_FALSE(presenter.look().value("showsItems").toBool());  // a captured race waits
    EXPECT_EQ(presenter.property("vehicleStats").toMap().value("ruggedness").toDouble(), 4);

    // A null preview after a filled one must return the presenter to its empty look, not leave the
    // last showdown on screen.
    presenter.show(nullptr, 12, "", "Balanced", 1600, true, false, "", "");
    EXPECT_TRUE(presenter.look().value("empty").toBool());
}

// The flag changes the size, 136 or 104, and leaves the mood alone.
TEST(PreviewPortrait, ZarovEdurSmirksOnTheRivalCard) {
    EXPECT_EQ(previewRivalPortrait(false), (AgentZeroPortraitLook{AgentZeroMood::taunt, 136}));
    EXPECT_EQ(previewRivalPortrait(true), (AgentZeroPortraitLook{AgentZeroMood::taunt, 104}));
}

}  // namespace
