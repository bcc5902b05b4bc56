// The chooser's tiles and welcome card.
#include "RacerStorage/Profile/ProfileState.h"

#include <gtest/gtest.h>

#include "RacerUI/Shell/ProfileChooser.h"

namespace {

using namespace RacerUI;

// A fixed locale keeps the plurals and the decimal point in "1.5 coins" the same on any machine.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// Adding 10 gives two digits, which complete the last group of twelve: n = 1 ends in 11. Keep n
// between 0 and 89; another length does not parse, and the result is used unchecked.
RavuzUzov::Uuid chooserID(int n) {
    return *RavuzUzov::Uuid::parse("00000000-0000-4000-8000-0000000000" + std::to_string(10 + n));
}

RacerStorage::ProfileState chooserRacer(int n, const std::string& name) {
    return RacerStorage::ProfileState(chooserID(n), RacerStorage::ProfileSettings(name, "avatar-1", RavuzUzov::AgeBand::sevenToNine),
                                      42, RavuzUzov::ContentVersions{2, 2, 1, 1, 1, "splitmix64"},
                                      RacerStorage::Timestamp{800'000'000});
}

TEST(ProfileChooserTest, WelcomeCardOnlyWithoutRacersInBothEditions) {
    // The null callback stands for no paused check, which the chooser has to accept.
    const auto street = ProfileChooser::of({}, RavuzUzov::RacerTheme::street, nullptr, english);
    EXPECT_TRUE(street.showsWelcome);
    EXPECT_TRUE(street.tiles.empty());
    EXPECT_EQ(street.welcomeText,
              "Ask a grown-up to create a profile. You start with zero coins and earn your first car.");
    const auto space = ProfileChooser::of({}, RavuzUzov::RacerTheme::space, nullptr, english);
    EXPECT_EQ(space.welcomeText,
              "Ask a grown-up to create a profile. You start with zero coins and earn your first spacecraft.");
    EXPECT_FALSE(ProfileChooser::of({chooserRacer(1, "Mia")}, RavuzUzov::RacerTheme::street, nullptr, english).showsWelcome);
}

TEST(ProfileChooserTest, TileCountsWinsAndCupsAndShowsThePausedMark) {
    auto mia = chooserRacer(1, "Mia");
    // The line below shows 1 trophy for this tally, so the 3 is not counted or added.
    mia.history.foldedRaces["course.harbour"] = RacerStorage::RaceTally{1, 3, 0};
    // Sixteen units make one coin: 16 reads "1 coin", and Leo's 24 reads "1.5 coins".
    mia.economy.availablePointsUnits = 16;
    auto leo = chooserRacer(2, "Leo");
    leo.economy.availablePointsUnits = 24;
    // The callback is asked by id and answers yes for Leo alone, so a mark on Mia's tile would
    // show that ids were mixed up.
    const auto chooser = ProfileChooser::of(
        {mia, leo}, RavuzUzov::RacerTheme::street, [](const RavuzUzov::Uuid& id) { return id == chooserID(2); }, english);
    ASSERT_EQ(chooser.tiles.size(), 2u);
    const ProfileTile& first = chooser.tiles[0];
    EXPECT_EQ(first.id, chooserID(1));
    EXPECT_EQ(first.name, "Mia");
    EXPECT_EQ(first.identifier, "profile.Mia");
    EXPECT_EQ(first.line, QString::fromUtf8("1 trophy · 1 coin"));
    EXPECT_FALSE(first.paused);
    const ProfileTile& second = chooser.tiles[1];
    // Zero takes the plural, and so does a fraction above one.
    EXPECT_EQ(second.line, QString::fromUtf8("0 trophies · 1.5 coins"));
    EXPECT_TRUE(second.paused);
    EXPECT_EQ(second.pausedIdentifier, "profile.Leo.paused");
}

TEST(ProfileChooserTest, TwoRacersOfOneNameShareTheIdentifierButNotTheId) {
    const auto chooser =
        ProfileChooser::of({chooserRacer(1, "Sam"), chooserRacer(2, "Sam")}, RavuzUzov::RacerTheme::street, nullptr, english);
    ASSERT_EQ(chooser.tiles.size(), 2u);
    // Identifiers are built from the name, so both tiles get "profile.Sam". Code that has to tell
    // racers apart must use the id.
    EXPECT_EQ(chooser.tiles[0].identifier, chooser.tiles[1].identifier);
    EXPECT_NE(chooser.tiles[0].id, chooser.tiles[1].id);
}

}  // namespace
