// Racing experience derived from race results: the racer's progress, the rival's level, the
// gain of one race reconstructed from the current total, and the merge of the celebration
// record after a store change.

#include <gtest/gtest.h>

#include <limits>

#include "ExperienceFixtures.h"
#include "RacerUI/Home/RacerExperience.h"

namespace RacerUI {
namespace {

using namespace ExperienceTests;
using RacerStorage::LocalExperienceMetadata;

TEST(RacerExperience, ProgressCountsEverySettledRaceAndTheRivalLevelFollowsCompletedWins) {
    const auto* content = &shippedContent();
    EXPECT_EQ(experienceProgress(nullptr, nullptr), std::nullopt);
    ProfileState racer;
    EXPECT_EQ(experienceProgress(nullptr, &racer), std::nullopt);
    auto noDepth = shippedContent();
    noDepth.depth.reset();
    EXPECT_EQ(experienceProgress(&noDepth, &racer), std::nullopt);
    EXPECT_EQ(agentZeroLevel(&noDepth, &racer), std::nullopt);

    // No race yet: level 1 at 0.
    EXPECT_EQ(experienceProgress(content, &racer), content->depth->experience.progress(0));
    fold(racer, 1, 2, 1);                                      // 10 + 8 + 6
    add(racer, keptRace(uuid(1), 10, RaceOutcome::playerWin));  // 10
    add(racer, keptRace(uuid(2), 20, RaceOutcome::playerWin, false));
    const auto progress = experienceProgress(content, &racer);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->experience, 34);
    EXPECT_EQ(progress->level, 2);
    EXPECT_EQ(progress->label, "Rookie");

    // Ten per showdown: 12 wins are season 2, showdown 1, 120 experience.
    struct Case {
        std::int64_t completedWins;
        std::int64_t zeroExperience;
    };
    for (const auto& c : std::vector<Case>{{0, 0}, {-3, 0}, {5, 50}, {12, 120}}) {
        racer.completedWins = c.completedWins;
        EXPECT_EQ(agentZeroLevel(content, &racer), content->depth->experience.level(c.zeroExperience))
            << c.completedWins;
    }
}

// Folded: one win (10). Kept: A win at 10, B loss at 20, C tie at 30, all settled, and D, a
// win at 40 not settled yet. The total is 30.
ProfileState fourRaces() {
    ProfileState racer;
    racer.id = uuid(100);
    fold(racer, 1, 0, 0);
    add(racer, keptRace(uuid(1), 10, RaceOutcome::playerWin));
    add(racer, keptRace(uuid(2), 20, RaceOutcome::rivalWin));
    add(racer, keptRace(uuid(3), 30, RaceOutcome::tie));
    add(racer, keptRace(uuid(4), 40, RaceOutcome::playerWin, false));
    return racer;
}

TEST(RacerExperience, AGainTakesBackEveryLaterSettledRaceInTheRaceOrder) {
    struct Case {
        std::string name;
        std::vector<Uuid> raceOrder;
        int race;
        std::optional<std::int64_t> points, before, after;
    };
    const std::vector<Case> cases{
        {"newest settled", {}, 3, 6, 24, 30},
        {"older, by start time", {}, 2, 4, 20, 24},
        {"oldest, up a level", {}, 1, 10, 10, 20},
        {"unsettled", {}, 4, {}, {}, {}},
        {"not kept", {}, 5, {}, {}, {}},
        {"by the history's order", {uuid(3), uuid(1), uuid(2), uuid(4)}, 1, 10, 16, 26},
        {"first in the history's order", {uuid(3), uuid(1), uuid(2), uuid(4)}, 3, 6, 10, 16},
        {"missing from the history's order", {uuid(1), uuid(2)}, 3, {}, {}, {}},
        // Races of the order no longer kept are skipped.
        {"order naming folded races", {uuid(7), uuid(1), uuid(8), uuid(2), uuid(3)}, 1, 10, 10, 20},
    };
    const auto& rules = shippedContent().depth->experience;
    for (const auto& c : cases) {
        auto racer = fourRaces();
        racer.history.raceOrder = c.raceOrder;
        const auto kept = racer.races.find(uuid(c.race));
        const SavedRace race = kept != racer.races.end() ? kept->second : keptRace(uuid(c.race), 50, RaceOutcome::tie);
        const auto gain = experienceGain(&shippedContent(), &racer, race);
        ASSERT_EQ(gain.has_value(), c.points.has_value()) << c.name;
        if (!gain) continue;
        EXPECT_EQ(gain->points, *c.points) << c.name;
        EXPECT_EQ(gain->before, rules.progress(*c.before)) << c.name;
        EXPECT_EQ(gain->after, rules.progress(*c.after)) << c.name;
    }
}

TEST(RacerExperience, EqualStartTimesGoByIdTextAndAZeroRaceChangesNothing) {
    auto racer = fourRaces();
    // A (now id …9) starts with B: B's id text sorts first, so A is later and taken back.
    auto a = racer.races.at(uuid(1));
    racer.races.erase(uuid(1));
    a.id = uuid(9);
    a.startedAt = racer.races.at(uuid(2)).startedAt;
    add(racer, a);
    EXPECT_EQ(experienceRaceOrder(racer), (std::vector<Uuid>{uuid(2), uuid(9), uuid(3), uuid(4)}));
    const auto gain = experienceGain(&shippedContent(), &racer, racer.races.at(uuid(2)));
    ASSERT_TRUE(gain);
    EXPECT_EQ(gain->after.experience, 14);
    EXPECT_EQ(gain->before.experience, 10);

    const auto noTies = contentWith(10, 0, 4);
    const auto tie = experienceGain(&noTies, &racer, racer.races.at(uuid(3)));
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->points, 0);
    EXPECT_EQ(tie->before, tie->after);
}

TEST(RacerExperience, ATakeBackLeavingThe64BitRangeGivesNoGain) {
    // A win saturates the total at the largest value; taking back a negative loss after it
    // would pass it.
    const auto content = contentWith(std::numeric_limits<std::int64_t>::max(), 6, -1);
    auto racer = fourRaces();
    EXPECT_EQ(experienceGain(&content, &racer, racer.races.at(uuid(1))), std::nullopt);
    // The newest race has nothing to take back.
    EXPECT_TRUE(experienceGain(&content, &racer, racer.races.at(uuid(3))));
}

TEST(RacerExperience, TheMergeKeepsTheLargerCountOfListedRacersOnly) {
    const Uuid listed = uuid(1), unlisted = uuid(2);
    LocalExperienceMetadata loaded;
    loaded.celebratedLevels = {{listed, 2}};
    loaded.celebratedSlots = {{listed, 3}};
    LocalExperienceMetadata previous;
    previous.celebratedLevels = {{listed, 4}, {unlisted, 9}};
    previous.welcomed = {listed, unlisted};
    previous.celebratedSlots = {{listed, 1}, {unlisted, 2}};

    const auto merged = mergeExperienceMetadata(loaded, previous, {listed});
    EXPECT_EQ(merged.celebratedLevels, (std::map<Uuid, std::int64_t>{{listed, 4}}));
    EXPECT_EQ(merged.welcomed, (std::set<Uuid>{listed}));
    EXPECT_EQ(merged.celebratedSlots, (std::map<Uuid, std::int64_t>{{listed, 3}}));
    // The loaded record's own entries stay, listed or not.
    EXPECT_EQ(mergeExperienceMetadata(previous, loaded, {}), previous);
}

}  // namespace
}  // namespace RacerUI
