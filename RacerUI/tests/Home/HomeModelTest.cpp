// The home model over a scripted host: the level-up moment once per level on this device,
// the welcome line for one run, and the celebration record kept in step with the store.

#include <gtest/gtest.h>

#include <QLocale>
#include <QSignalSpy>

#include "ExperienceFixtures.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerUI/Home/HomeHost.h"
#include "RacerUI/Home/HomeModel.h"
#include "RacerUI/Home/LaunchPad.h"
#include "ScriptedHomeHost.h"

namespace RacerUI {
namespace {

using namespace ExperienceTests;
using RacerStorage::LocalExperienceMetadata;

// A racer whose one kept race (id 1, a win) is the newest; what came before is folded ties.
struct LevelCase {
    std::int64_t win, tie;  // the catalogue's amounts
    std::int64_t foldedTies;
};

ProfileState racerWithNewestWin(const LevelCase& c) {
    ProfileState racer;
    racer.id = uuid(100);
    fold(racer, 0, 0, c.foldedTies);
    add(racer, keptRace(uuid(1), 10, RaceOutcome::playerWin));
    return racer;
}

TEST(HomeModel, ALevelUpIsRecordedAndSavedBeforeItIsPublishedOncePerLevel) {
    ScriptedHomeHost host;
    host.current = racerWithNewestWin({10, 6, 0});
    fold(*host.current, 1, 0, 0);  // a folded win and the newest: 10 + 10, level 1 to 2
    HomeModel model(host);
    QSignalSpy published(&model, &HomeModel::levelUpChanged);
    int savesWhenPublished = -1;
    QObject::connect(&model, &HomeModel::levelUpChanged, [&] { savesWhenPublished = host.saves; });

    const auto race = host.current->races.at(uuid(1));
    model.noteLevelUp(race, uuid(100));
    model.noteLevelUp(race, uuid(100));
    EXPECT_EQ(published.count(), 1);
    EXPECT_EQ(savesWhenPublished, 1);
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(host.stored.celebratedLevels.at(uuid(100)), 2);
    ASSERT_TRUE(model.levelUp());
    EXPECT_EQ(*model.levelUp(), (LevelUpEvent{uuid(1), uuid(100), 2, "Rookie", std::nullopt}));

    // Another racer's id, or a race of no racer, does nothing.
    model.setLevelUp(std::nullopt);
    host.stored = {};
    model.setExperienceMetadata({});
    model.noteLevelUp(race, uuid(101));
    host.current.reset();
    model.noteLevelUp(race, uuid(100));
    EXPECT_EQ(model.levelUp(), std::nullopt);
    EXPECT_EQ(host.saves, 1);
}

TEST(HomeModel, ARaceOverSeveralLevelsGivesOneEventUnlessTheDeviceCelebratedItAlready) {
    struct Case {
        std::string name;
        LevelCase racer;
        bool shippedLabels;
        std::optional<std::int64_t> celebrated;  // this device's record for the racer
        std::optional<LevelUpEvent> event;
    };
    // Levels: 3 from 45, 4 from 75, 5 from 110, 6 from 150. Titles: Rookie from 1, Racer from 5.
    const std::vector<Case> cases{
        {"3 to 5, one title", {70, 50, 1}, false, std::nullopt, LevelUpEvent{uuid(1), uuid(100), 5, "Rookie", {}}},
        {"3 to 5, a new title", {70, 50, 1}, true, std::nullopt, LevelUpEvent{uuid(1), uuid(100), 5, "Racer", "Racer"}},
        {"4 to 5 after a restored older save celebrated 6", {30, 80, 1}, true, 6, std::nullopt},
        {"4 to 5 with 5 celebrated", {30, 80, 1}, true, 5, std::nullopt},
        {"4 to 5 with 4 celebrated", {30, 80, 1}, true, 4, LevelUpEvent{uuid(1), uuid(100), 5, "Racer", "Racer"}},
        {"no level crossed", {10, 50, 1}, true, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        ScriptedHomeHost host;
        host.catalogue = contentWith(c.racer.win, c.racer.tie, 4);
        if (!c.shippedLabels) host.catalogue->depth->experience.labels = {{1, "Rookie"}, {15, "Speedster"}};
        host.current = racerWithNewestWin(c.racer);
        HomeModel model(host);
        LocalExperienceMetadata record;
        if (c.celebrated) record.celebratedLevels[uuid(100)] = *c.celebrated;
        model.setExperienceMetadata(record);
        model.noteLevelUp(host.current->races.at(uuid(1)), uuid(100));
        EXPECT_EQ(model.levelUp(), c.event) << c.name;
        EXPECT_EQ(host.saves, c.event ? 1 : 0) << c.name;
    }
}

TEST(HomeModel, AFailedSaveIsDroppedAndTheRecordStaysInMemory) {
    ScriptedHomeHost host;
    host.current = racerWithNewestWin({10, 6, 0});
    fold(*host.current, 1, 0, 0);
    host.saveFails = true;
    HomeModel model(host);
    model.noteLevelUp(host.current->races.at(uuid(1)), uuid(100));
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(model.experienceMetadata().celebratedLevels.at(uuid(100)), 2);
    EXPECT_TRUE(model.levelUp());
    // Without a session nothing is saved and the record is still changed.
    host.session = false;
    host.current->id = uuid(7);
    model.noteWelcomeShown();
    EXPECT_EQ(host.saves, 1);
    EXPECT_TRUE(model.experienceMetadata().welcomed.contains(uuid(7)));
}

struct LocaleScope {
    QLocale saved;
    explicit LocaleScope(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~LocaleScope() { QLocale::setDefault(saved); }
};

TEST(HomeModel, TheWelcomeLineCountsTheRacesOnceForRacersWithoutARecordedLevel) {
    LocaleScope english("en_US");
    ScriptedHomeHost host;
    host.current.emplace();
    host.current->id = uuid(100);
    HomeModel model(host);
    EXPECT_EQ(model.welcomeLine(), std::nullopt);  // no race yet

    fold(*host.current, 1, 0, 0);
    EXPECT_EQ(model.welcomeLine(), "Your 1 race counts: you're a level 1 Rookie!");

    fold(*host.current, 1000, 200, 34);  // 10,000 + 800 + 204: level 63 (from 10,695)
    EXPECT_EQ(model.welcomeLine(), "Your 1,234 races count: you're a level 63 Champ!");
    {
        LocaleScope german("de_DE");
        EXPECT_EQ(model.welcomeLine(), "Your 1.234 races count: you're a level 63 Champ!");
    }

    // A kept race that recorded the racer's level: the racer knows levels already.
    auto race = keptRace(uuid(1), 10, RaceOutcome::tie);
    race.attempt.player.level = 3;
    add(*host.current, race);
    EXPECT_EQ(model.welcomeLine(), std::nullopt);
    host.current->races.clear();

    // Shown: it stays for this run and is recorded once.
    QSignalSpy announced(&model, &HomeModel::experienceChanged);
    model.noteWelcomeShown();
    model.noteWelcomeShown();
    EXPECT_EQ(host.saves, 1);
    EXPECT_TRUE(host.stored.welcomed.contains(uuid(100)));
    EXPECT_EQ(model.welcomeShowing(), uuid(100));
    EXPECT_TRUE(model.welcomeLine());
    EXPECT_GE(announced.count(), 1);

    // A new run over the same store: welcomed, so gone.
    HomeModel restarted(host);
    restarted.refreshExperienceMetadata(std::nullopt);
    EXPECT_EQ(restarted.welcomeLine(), std::nullopt);
}

TEST(HomeModel, ARefreshAfterAStoreChangeMergesTheListedRacersAndSavesOnlyADifference) {
    const Uuid listed = uuid(1), unlisted = uuid(2);
    ScriptedHomeHost host;
    host.listed.resize(1);
    host.listed[0].id = listed;
    host.stored.celebratedLevels = {{listed, 3}};
    HomeModel model(host);

    // Start-up: the stored record as it is, nothing saved.
    model.refreshExperienceMetadata(std::nullopt);
    EXPECT_EQ(model.experienceMetadata(), host.stored);
    EXPECT_EQ(host.saves, 0);

    LocalExperienceMetadata previous;
    previous.celebratedLevels = {{listed, 5}, {unlisted, 8}};
    model.refreshExperienceMetadata(previous);
    const LocalExperienceMetadata merged{{{listed, 5}}, {}, {}};
    EXPECT_EQ(model.experienceMetadata(), merged);
    EXPECT_EQ(host.stored, merged);
    EXPECT_EQ(host.saves, 1);

    // The store holds the merge already: not saved again.
    model.refreshExperienceMetadata(previous);
    EXPECT_EQ(host.saves, 1);

    // A failing save keeps the merge in memory; a failing read keeps the record as it was.
    host.stored = {};
    host.saveFails = true;
    model.refreshExperienceMetadata(previous);
    EXPECT_EQ(model.experienceMetadata(), merged);
    host.readFails = true;
    model.setExperienceMetadata({});
    model.refreshExperienceMetadata(previous);
    EXPECT_EQ(model.experienceMetadata(), LocalExperienceMetadata{});
}

TEST(HomeModel, TheLaunchPadsControlsLeadWhereTheyNameAndTheSymbolSaveClosesOnlyWithoutAnError) {
    ScriptedHomeHost host;
    host.current = ProfileState();
    host.current->id = uuid(100);
    HomeModel model(host);
    for (const char* action : {"finish", "getVehicle", "upgradeSpeed", "race", "preview", "practice", "garage",
                               "chooseGoal", "trophies", "stickers", "unknown"}) {
        model.act(action);
    }
    EXPECT_EQ(host.calls, (std::vector<std::string>{"openActiveRace", "starter", "selected", "show preview", "show preview",
                                                    "show practice", "show garage", "show garage", "show trophies",
                                                    "stickers"}));

    // An earlier failure's sentence does not keep the sheet open after a save that worked.
    host.calls.clear();
    host.error = "An old failure.";
    EXPECT_TRUE(model.pickSymbol("avatar-3"));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"avatar avatar-3 for the racer"}));
    host.avatarSaveFails = true;
    EXPECT_FALSE(model.pickSymbol("star"));
    EXPECT_EQ(model.actionError(), "That did not work.");
}

TEST(HomeModel, TheLaunchPadReadsTheSeasonTitleFromTheSecondSeasonOn) {
    ScriptedHomeHost host;
    host.current = ProfileState();
    HomeModel model(host);
    auto facts = model.launchPadFacts();
    EXPECT_FALSE(facts.seasonHeadline);
    EXPECT_EQ(facts.machine, (AgentZeroMachine{"Machine of event-01", "balanced"}));
    host.season = 2;
    facts = model.launchPadFacts();
    EXPECT_EQ(facts.seasonHeadline, "Season 2 \u00B7 Showdown 1: Your first event");
    QSignalSpy changed(&model, &HomeModel::launchPadChanged);
    model.gameChanged();
    EXPECT_EQ(changed.count(), 1);
}

}  // namespace
}  // namespace RacerUI
