/*
 * Checks the experience arithmetic from end to end: race results become a total, a total becomes a
 * level, and a level becomes a label and a bonus for a participant. The tests build their rules
 * through one helper, so the result values, the half level and the cap stay fixed while the two
 * curve numbers vary. Totals near the largest 64-bit value probe overflow. The last test ties the
 * same rule set to its JSON form.
 */
#include "RavuzUzov/Catalogue/ExperienceRules.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

ExperienceRules rules(std::int64_t firstStep, std::int64_t stepGrowth) {
    ExperienceRules r;
    r.win = 30;
    r.tie = 20;
    r.loss = 10;
    r.firstStep = firstStep;
    r.stepGrowth = stepGrowth;
    r.halfLevel = 4;
    r.cap = RaceModifiers{0.1, 0.2, 0.3, 0.02, 0.001};
    r.zeroPerShowdown = 10;
    return r;
}

TEST(ExperienceLevels, LevelsBeginOnTheGrowingCurve) {
    const auto r = rules(100, 50);
    // Going from level n to n + 1 costs 100 + 50 × (n − 1), so the steps 100, 150, 200 and 250 add
    // up to 700 at level 5. Levels below 1 read as 0.
    const std::pair<std::int64_t, std::int64_t> starts[] = {{1, 0}, {2, 100}, {3, 250}, {4, 450}, {5, 700},
                                                            {0, 0}, {-7, 0}};
    for (const auto& [level, start] : starts) EXPECT_EQ(r.levelStart(level), start) << level;

    const std::pair<std::int64_t, std::int64_t> levels[] = {{99, 1}, {100, 2}, {249, 2}, {250, 3},
                                                            {0, 1},  {-5, 1},  {kMax, ExperienceRules::maximumLevel}};
    for (const auto& [total, level] : levels) EXPECT_EQ(r.level(total), level) << total;
}

TEST(ExperienceLevels, FlatCurveAndTheLevelCeiling) {
    EXPECT_EQ(rules(1, 0).level(2'000'000), ExperienceRules::maximumLevel);
    EXPECT_EQ(rules(10, 0).level(35), 4);
    EXPECT_EQ(rules(0, 50).level(1'000), 1);  // no first step: everyone stays at level 1
    // Starts that overflow count as reached only by the largest total.
    const auto steep = rules(kMax / 2, 0);
    // kMax is odd, so two steps of kMax / 2 put level 3 at kMax - 1. The third step would overflow
    // and is held at kMax.
    EXPECT_EQ(steep.levelStart(4), kMax);
    EXPECT_EQ(steep.level(kMax - 1), 3);
    EXPECT_EQ(steep.level(kMax), ExperienceRules::maximumLevel);
}

TEST(ExperienceLevels, ProgressThroughALevel) {
    const auto p = rules(100, 50).progress(300);
    EXPECT_EQ(p.level, 3);
    EXPECT_EQ(p.levelStart, 250);
    EXPECT_EQ(p.nextLevelAt, 450);
    EXPECT_EQ(p.experienceIntoLevel(), 50);
    EXPECT_EQ(p.levelSpan(), 200);
    EXPECT_EQ(p.experienceToNextLevel(), 150);
    EXPECT_DOUBLE_EQ(p.fraction(), 0.25);

    const auto negative = rules(100, 50).progress(-40);
    EXPECT_EQ(negative.experience, 0);
    EXPECT_EQ(negative.level, 1);
    EXPECT_EQ(negative.fraction(), 0);

    // Next level start overflows: it reads as the largest value, the fraction stays valid.
    const auto steep = rules(kMax / 2, 0).progress(kMax - 1);
    EXPECT_EQ(steep.level, 3);
    EXPECT_EQ(steep.nextLevelAt, kMax);
    // Level 3 begins at kMax - 1 and the held next start is one point later, so the span is 1 with
    // 0 points into it.
    EXPECT_GE(steep.fraction(), 0.0);
    EXPECT_LE(steep.fraction(), 1.0);
}

TEST(ExperienceTotals, AddResultsAndSaturate) {
    const auto r = rules(100, 50);
    EXPECT_EQ(r.experience(3, 2, 1), 3 * 30 + 2 * 20 + 10);
    // A negative count adds nothing: -1 wins give 0 rather than -30, which leaves 40 + 30 = 70.
    EXPECT_EQ(r.experience(-1, 2, 3), 2 * 20 + 3 * 10);
    EXPECT_EQ(r.experience(kMax, 0, 0), kMax);
    auto negativeLoss = r;
    negativeLoss.loss = -1'000;
    // Saturation happens at once; a later negative term does not bring the total back.
    EXPECT_EQ(negativeLoss.experience(kMax / 10, 0, 5), kMax);
    EXPECT_EQ(r.experience(RaceOutcome::playerWin), 30);
    EXPECT_EQ(r.experience(RaceOutcome::tie), 20);
    EXPECT_EQ(r.experience(RaceOutcome::rivalWin), 10);
}

TEST(ExperienceLabels, NameHoldsFromItsLevelOn) {
    auto r = rules(100, 50);
    EXPECT_EQ(r.label(3), "");
    r.labels = {{1, "A"}, {5, "B"}};
    // The entry with the highest fromLevel not above the level wins. Level 0 lies below the first
    // entry and still gets its name.
    const std::pair<std::int64_t, std::string> cases[] = {{4, "A"}, {5, "B"}, {900, "B"}, {0, "A"}};
    for (const auto& [level, name] : cases) EXPECT_EQ(r.label(level), name) << level;
}

TEST(ExperienceBonus, LevelsApproachTheCap) {
    const auto r = rules(100, 50);
    EXPECT_EQ(r.bonusFraction(1), 0);
    EXPECT_EQ(r.bonusFraction(5), 0.5);
    EXPECT_EQ(r.bonusFraction(-3), 0);
    // Level 5 is halfLevel = 4 levels above the first, so half of the cap applies. Halving is
    // exact in binary floating point, which is why plain equality works here.
    EXPECT_EQ(r.modifiers(5), (RaceModifiers{0.05, 0.1, 0.15, 0.01, 0.0005}));

    RaceParticipant p{"speed", "s0-a0-h0-r0", 1, {50, 50, 50, 50}, RaceModifiers{0.1, 0, 0, 0, 0}, std::nullopt};
    // The bonus at level 1 is zero in every field, and that is stored as no modifiers, even though
    // p came in with a launch of 0.1.
    const auto atOne = r.participant(p, 1);
    EXPECT_EQ(atOne.modifiers, std::nullopt);  // replaced, not added to
    EXPECT_EQ(atOne.level, 1);
    const auto atFive = r.participant(p, 5);
    EXPECT_EQ(atFive.modifiers, r.modifiers(5));
    EXPECT_EQ(atFive.level, 5);
    // The level is kept as passed, unlike in the bonus, where a level below 1 counts as level 1.
    EXPECT_EQ(r.participant(p, -2).level, -2);
    EXPECT_EQ(atFive.statistics, p.statistics);
}

TEST(ExperienceRulesCoding, RequiresEveryKey) {
    const char* text = R"({"win":30,"tie":20,"loss":10,"firstStep":100,"stepGrowth":50,"halfLevel":4,
        "cap":{"launch":0.1,"corner":0.2,"rough":0.3,"floor":0.02,"straight":0.001},
        "labels":[{"fromLevel":1,"name":"Rookie"}],"zeroPerShowdown":10})";
    const auto decoded = Json::decodeText<ExperienceRules>(text);
    // The text above repeats the numbers of the helper, so a change to either must be made in
    // both.
    auto expected = rules(100, 50);
    expected.labels = {{1, "Rookie"}};
    EXPECT_EQ(decoded, expected);
    EXPECT_EQ(Json::decodeText<ExperienceRules>(Json::encodeText(decoded)), decoded);
    auto missing = Json::parse(text);
    missing.erase("zeroPerShowdown");
    EXPECT_THROW(Json::Reader(missing).as<ExperienceRules>(), Json::DecodeError);
}

}  // namespace
}  // namespace RavuzUzov
