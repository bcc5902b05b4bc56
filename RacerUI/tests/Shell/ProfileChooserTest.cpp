// The chooser's tiles and welcome card, and the trophies-and-coins line.
#include "RacerStorage/Profile/ProfileState.h"

#include <gtest/gtest.h>

#include "RacerUI/Shell/ProfileChooser.h"
#include "RacerUI/Shell/RacerSyncWords.h"

namespace {

using namespace RacerUI;

const QLocale english(QLocale::English, QLocale::UnitedStates);

RavuzUzov::Uuid chooserID(int n) {
    return *RavuzUzov::Uuid::parse("00000000-0000-4000-8000-0000000000" + std::to_string(10 + n));
}

RacerStorage::ProfileState chooserRacer(int n, const std::string& name) {
    return RacerStorage::ProfileState(chooserID(n), RacerStorage::ProfileSettings(name, "avatar-1", RavuzUzov::AgeBand::sevenToNine),
                                      42, RavuzUzov::ContentVersions{2, 2, 1, 1, 1, "splitmix64"},
                                      RacerStorage::Timestamp{800'000'000});
}

TEST(ProfileChooserTest, WelcomeCardOnlyWithoutRacersInBothEditions) {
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

TEST(ProfileChooserTest, TrophiesAndCoinsLine) {
    struct Case {
        std::int64_t trophies;
        std::int64_t units;
        const char* line;
    };
    const Case cases[] = {
        {1, 16, "1 trophy · 1 coin"},
        {0, 24, "0 trophies · 1.5 coins"},
        {2, 0, "2 trophies · 0 coins"},
        {1, 32, "1 trophy · 2 coins"},
        {1500, 16 * 1234, "1,500 trophies · 1,234 coins"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RacerSyncWords::trophiesAndCoins(c.trophies, c.units, english), QString::fromUtf8(c.line));
    }
    EXPECT_EQ(RacerSyncWords::trophiesAndCoins(3, 24, QLocale(QLocale::German, QLocale::Germany)),
              QString::fromUtf8("3 trophies · 1,5 coins"));
}

TEST(ProfileChooserTest, TileCountsWinsAndCupsAndShowsThePausedMark) {
    auto mia = chooserRacer(1, "Mia");
    mia.history.foldedRaces["course.harbour"] = RacerStorage::RaceTally{1, 3, 0};
    mia.economy.availablePointsUnits = 16;
    auto leo = chooserRacer(2, "Leo");
    leo.economy.availablePointsUnits = 24;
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
    EXPECT_EQ(second.line, QString::fromUtf8("0 trophies · 1.5 coins"));
    EXPECT_TRUE(second.paused);
    EXPECT_EQ(second.pausedIdentifier, "profile.Leo.paused");
}

TEST(ProfileChooserTest, TwoRacersOfOneNameShareTheIdentifierButNotTheId) {
    const auto chooser =
        ProfileChooser::of({chooserRacer(1, "Sam"), chooserRacer(2, "Sam")}, RavuzUzov::RacerTheme::street, nullptr, english);
    ASSERT_EQ(chooser.tiles.size(), 2u);
    EXPECT_EQ(chooser.tiles[0].identifier, chooser.tiles[1].identifier);
    EXPECT_NE(chooser.tiles[0].id, chooser.tiles[1].id);
}

}  // namespace
