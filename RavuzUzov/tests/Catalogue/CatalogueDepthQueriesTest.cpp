// The catalogue queries and the race set-up on a catalogue with depth tables.
#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "RavuzUzov/Catalogue/CatalogueQueries.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RavuzUzov {
namespace {

template <class Call>
void expectGameRuleError(Call&& call, const GameRuleError& expected) {
    try {
        call();
        ADD_FAILURE() << "expected " << expected.description();
    } catch (const GameRuleError& error) {
        EXPECT_EQ(error, expected) << error.description();
    }
}

class DepthQueries : public ::testing::Test {
protected:
    RaceAttempt attempt(std::int64_t index, std::optional<std::int64_t> experience,
                        std::vector<std::string> items = {}, std::optional<std::int64_t> proStart = std::nullopt,
                        std::string vehicle = "speed") const {
        return makeRaceAttempt(content, {"race-1", 42, index, vehicle, UpgradeLevels{1, 0, 0, 0}, experience, items,
                                       proStart, std::nullopt});
    }

    GameContent content = Fixture::depthContent();
};

TEST_F(DepthQueries, EventsReplaySeasonAfterSeason) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "event-01"}, {11, "event-12"}, {12, "event-01"}, {23, "event-12"}, {30, "event-07"}};
    for (const auto& [index, id] : cases) EXPECT_EQ(event(content, index).id, id) << index;
    auto longSeasons = content;
    longSeasons.depth->seasons.showdownsPerSeason = 13;
    expectGameRuleError([&] { event(longSeasons, 12); }, GameRuleError::invalid("Invalid season rules."));
}

TEST_F(DepthQueries, RivalIsZerosBookMachineFromTheFirstBookSeason) {
    for (std::int64_t index = 0; index < 12; ++index) EXPECT_EQ(rival(content, index), content.rivals[index].participant);

    const RaceParticipant seasonTwo{"speed", "season-2", 1, {40, 41, 42, 43}, std::nullopt, std::nullopt};
    EXPECT_EQ(rival(content, 12), seasonTwo);
    EXPECT_EQ(rival(content, 13).statistics, (VehicleStatistics{41, 42, 43, 44}));
    // Season 11 is past the buyable part of the book (its last season drives a legend
    // vehicle, not buyable): the last buyable season, 7, stands in.
    EXPECT_EQ(rival(content, 120).configurationID, "season-7");
    EXPECT_EQ(rival(content, 120).vehicleID, "pro-balanced");

    // A machine without four statistics falls back to the event's own rival.
    auto broken = content;
    broken.depth->zeroSeasonBook.seasons[0][0].statistics.pop_back();
    EXPECT_EQ(rival(broken, 12), content.rivals[0].participant);
}

TEST_F(DepthQueries, ZerosNextMachineIsTheMachineRaced) {
    // Index 96 is season 9. Without the book starts the rival is season 7; since the pro
    // book started at 96 Zero is held at season 5, and that machine is the one raced.
    EXPECT_EQ(rival(content, 96).configurationID, "season-7");
    const auto next = racedRival(content, 96, 96, std::nullopt);
    EXPECT_EQ(next.configurationID, "season-5");
    EXPECT_EQ(next, content.depth->zeroRival(96, 96, std::nullopt));
    EXPECT_EQ(attempt(96, std::nullopt, {}, 96).rival, next);
    EXPECT_EQ(racedRival(content, 96, 36, std::nullopt).configurationID, "season-7");
    // Without a pro start the starts are not in play.
    EXPECT_EQ(racedRival(content, 96, std::nullopt, std::nullopt), rival(content, 96));
    EXPECT_EQ(attempt(96, std::nullopt).rival, rival(content, 96));
}

TEST_F(DepthQueries, OnlyBuyableGarageVehiclesAreOffered) {
    const auto& garage = content.depth->garage;
    EXPECT_EQ(vehicleDefinition(content, "balanced"), content.vehicles[0]);  // shared vehicles first
    EXPECT_EQ(vehicleDefinition(content, "pro-balanced"), garage[2].vehicleDefinition());
    expectGameRuleError([&] { vehicleDefinition(content, "legend-speed"); },
                        GameRuleError::unknownVehicle("legend-speed"));
    EXPECT_EQ(vehicleDefinitions(content),
              (std::vector<VehicleDefinition>{garage[0].vehicleDefinition(), garage[1].vehicleDefinition(),
                                              garage[2].vehicleDefinition()}));

    const UpgradeLevels levels{2, 1, 0, 3};
    EXPECT_EQ(playerParticipant(content, "pro-balanced", levels), garage[2].participant(levels));
    EXPECT_EQ(playerParticipant(content, "pro-balanced", levels).configurationID, "s2-a1-h0-r3");
    expectGameRuleError([&] { playerParticipant(content, "legend-speed", levels); },
                        GameRuleError::unknownVehicle("legend-speed"));
    expectGameRuleError([&] { playerParticipant(content, "nobody", levels); }, GameRuleError::unknownVehicle("nobody"));
}

TEST_F(DepthQueries, BothRacersAreSetToTheirExperienceLevels) {
    const auto& rules = content.depth->experience;
    const auto race = attempt(24, 300);  // the child at level 3; Zero has 240, level 2
    EXPECT_EQ(race.rulesVersion, 2);
    EXPECT_EQ(race.player.level, 3);
    EXPECT_EQ(race.player.modifiers, rules.modifiers(3));
    EXPECT_EQ(race.rival.level, 2);
    EXPECT_EQ(race.rival.modifiers, rules.modifiers(2));
    EXPECT_EQ(race.rival.configurationID, "season-3");

    const auto early = attempt(5, 0);  // both at level 1: no bonus, but the level is set
    EXPECT_EQ(early.player.modifiers, std::nullopt);
    EXPECT_EQ(early.player.level, 1);
    EXPECT_EQ(early.rival.level, 1);

    const auto noExperience = attempt(24, std::nullopt);
    EXPECT_EQ(noExperience.player.level, std::nullopt);
    EXPECT_EQ(noExperience.rival.level, std::nullopt);
}

TEST_F(DepthQueries, PackedItemsCountOnceAndSumInCatalogueOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> items;
        std::optional<RaceModifiers> player;
        std::optional<RaceModifiers> rival;
    };
    const Case cases[] = {
        // In catalogue order (0.01 + 0.02) + 0.03 is exactly 0.06; in packing order it would not be.
        {"reversed and repeated", {"grip-3", "grip-2", "grip-1", "grip-1"}, RaceModifiers{0, 0.06, 0, 0, 0},
         RaceModifiers{0, 0, 0.1, 0, 0}},
        {"cancelling items", {"jolt", "drag"}, std::nullopt, std::nullopt},
        {"item without effects", {"toolbox"}, std::nullopt, std::nullopt},
        {"one item", {"jolt"}, RaceModifiers{0.05, 0, 0, 0, 0}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto race = attempt(4, std::nullopt, c.items);
        EXPECT_EQ(race.player.modifiers, c.player) << c.name;
        EXPECT_EQ(race.rival.modifiers, c.rival) << c.name;
    }
    EXPECT_NE((0.03 + 0.02) + 0.01, 0.06);

    // Items add to the level's bonus, which replaced any modifiers before.
    const auto& rules = content.depth->experience;
    const auto race = attempt(4, 300, {"jolt"});
    EXPECT_EQ(race.player.modifiers->launch, rules.modifiers(3).launch + 0.05);
    EXPECT_EQ(race.player.modifiers->corner, rules.modifiers(3).corner);
    EXPECT_EQ(race.player.level, 3);
}

TEST_F(DepthQueries, ItemFailuresNameTheRightID) {
    expectGameRuleError([&] { attempt(4, std::nullopt, {"jolt", "nope", "gone"}); }, GameRuleError::unknownItem("nope"));
    // Under rules version 1 no item may be packed, and experience sets no level.
    content.versions.simulation = 1;
    expectGameRuleError([&] { attempt(4, std::nullopt, {"jolt", "nope"}); }, GameRuleError::unknownItem("jolt"));
    const auto race = attempt(24, 300);
    EXPECT_EQ(race.player.level, std::nullopt);
    EXPECT_EQ(race.player.modifiers, std::nullopt);
    EXPECT_EQ(race.rival.level, std::nullopt);
}

TEST_F(DepthQueries, WinsPastTheTwelfthReportNoTier) {
    EXPECT_EQ(progressionDecision(content, RaceOutcome::playerWin, 11), (ProgressionDecision{12, "course-12", 3, false}));
    EXPECT_EQ(progressionDecision(content, RaceOutcome::playerWin, 15),
              (ProgressionDecision{16, "course-04", std::nullopt, false}));
}

}  // namespace
}  // namespace RavuzUzov
