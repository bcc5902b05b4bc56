/*
 * Checks the sentence, stat and symbol that explain a finished race. The first test hands
 * explain() the grounds and section times directly; the second starts from a saved race, whose
 * grounds, times and outcome have to be worked out before the same choice is made. In both, times
 * are compared per kind of ground: a win looks for the player's largest gain, a loss for the
 * largest deficit, and a tie looks at neither.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RacerUI/RaceModel/RaceExplainer.h"
#include "RacerUI/Kit/RaceGround.h"

namespace {

using RacerUI::RaceExplanation;
using RacerUI::RaceGround;
using RavuzUzov::RaceOutcome;
using RavuzUzov::VehicleCharacteristic;
namespace RaceExplainer = RacerUI::RaceExplainer;

constexpr auto S = RaceGround::straights;
constexpr auto T = RaceGround::turns;
constexpr auto R = RaceGround::rough;

// One row of the table. The entries of grounds, player and rival belong together by index, one per
// course section, with times in seconds, and the lists may differ in length. The course name
// appears only in the sentences for a loss without a clear gain elsewhere.
struct ExplainCase {
    const char* name;
    RaceOutcome outcome;
    std::vector<RaceGround> grounds;
    std::vector<double> player;
    std::vector<double> rival;
    std::string course;
    RaceExplanation expected;
};

// For a win, the sections of one kind are added up first. In "sums per kind" the rough sections
// take 5 + 4 = 9 s against 8.5 s, a deficit despite the faster last section, while the straights
// gain 5 - 4.6 = 0.4 s and are named. The best gain has to be above zero; otherwise the plain
// finish line text is used.
TEST(RaceExplainer, ExplainsEachOutcome) {
    const auto speed = VehicleCharacteristic::speed;
    const auto handling = VehicleCharacteristic::handling;
    const auto ruggedness = VehicleCharacteristic::ruggedness;
    // For a loss, the kind with the largest deficit gives the advice, and on equal deficits
    // straights come first even when turns are listed first. Being faster elsewhere is mentioned
    // only for a real gain: 10 - 9 = 1 s counts, 10 - 9.96 = 0.04 s does not. A section missing
    // from one list is dropped, so the third rival time of 0 changes nothing.
    const ExplainCase cases[] = {
        {"win, best in the turns", RaceOutcome::playerWin, {S, T, R}, {10, 9, 10}, {10, 10, 10}, "Loop",
         {"You zoomed ahead in the turns!", handling, "arrow.turn.up.right"}},
        {"win, sums per kind", RaceOutcome::playerWin, {R, S, R}, {5, 4.6, 4}, {4, 5, 4.5}, "Loop",
         {"You zoomed ahead on the straights!", speed, "wind"}},
        {"win without sections", RaceOutcome::playerWin, {}, {}, {}, "Loop",
         {"You crossed the line first!", std::nullopt, "flag.checkered"}},
        {"win slower everywhere", RaceOutcome::playerWin, {S, T}, {11, 12}, {10, 11}, "Loop",
         {"You crossed the line first!", std::nullopt, "flag.checkered"}},
        {"win with an exact zero best", RaceOutcome::playerWin, {S}, {10}, {10}, "Loop",
         {"You crossed the line first!", std::nullopt, "flag.checkered"}},
        {"loss without section times", RaceOutcome::rivalWin, {S, T}, {}, {}, "Loop",
         {"More top speed would win it!", speed, "wind"}},
        {"loss, clearly faster elsewhere", RaceOutcome::rivalWin, {S, T}, {9, 12}, {10, 10}, "Loop",
         {"You were faster on the straights \u2014 more handling would win it!", handling, "arrow.turn.up.right"}},
        {"loss, gain under 0.05 s", RaceOutcome::rivalWin, {S, R}, {9.96, 12}, {10, 10}, "Dune Run",
         {"Ruggedness would help on the Dune Run.", ruggedness, "mountain.2.fill"}},
        {"loss on one kind of ground", RaceOutcome::rivalWin, {T, T}, {10, 11}, {9, 9}, "Open Space",
         {"Handling would help in Open Space.", handling, "arrow.turn.up.right"}},
        {"loss, equal deltas pick straights", RaceOutcome::rivalWin, {T, S}, {11, 11}, {10, 10}, "Hill",
         {"Top speed would help on the Hill.", speed, "wind"}},
        {"only indexes in all lists count", RaceOutcome::rivalWin, {S, T, R}, {9, 12}, {10, 10, 0}, "Loop",
         {"You were faster on the straights \u2014 more handling would win it!", handling, "arrow.turn.up.right"}},
        {"tie ignores the times", RaceOutcome::tie, {S, T}, {1, 20}, {20, 1}, "Loop",
         {"You crossed the line at exactly the same time!", std::nullopt, "equal.circle.fill"}},
    };
    for (const ExplainCase& c : cases) {
        EXPECT_EQ(RaceExplainer::explain(c.outcome, c.grounds, c.player, c.rival, c.course), c.expected)
            << c.name;
    }
}

TEST(RaceExplainer, ReadsGroundsTimesAndOutcomeFromASavedRace) {
    RacerStorage::SavedRace race;
    race.attempt.course.sections = {
        {"s1", 100, 0.0, 0.0},
        {"s2", 100, 0.3, 0.1},  // turns, exactly at the threshold
        {"s3", 100, 0.9, 0.6},  // rough before turns
    };
    // Only the start and finish are filled in, so a section's time has to come from their
    // difference: {10, 24} is 14 s.
    auto times = [](std::vector<std::pair<double, double>> spans) {
        std::vector<RavuzUzov::RaceSectionTime> sections;
        for (const auto& [start, finish] : spans) {
            RavuzUzov::RaceSectionTime time;
            time.startTime = start;
            time.finishTime = finish;
            sections.push_back(time);
        }
        return sections;
    };
    // Player: 10, 14, 10 s; rival: 11, 11, 10 s. Faster on the straights, slowest in the turns.
    race.summary.playerSections = times({{0, 10}, {10, 24}, {24, 34}});
    race.summary.rivalSections = times({{0, 11}, {11, 22}, {22, 32}});
    race.summary.outcome = RaceOutcome::rivalWin;
    // The straights gain 11 - 10 = 1 s, the turns lose 14 - 11 = 3 s and the rough section is
    // even, so the advice is about handling.
    EXPECT_EQ(RaceExplainer::explanation(race, "Loop"),
              (RaceExplanation{"You were faster on the straights \u2014 more handling would win it!",
                               VehicleCharacteristic::handling, "arrow.turn.up.right"}));

    // Only the outcome changes. The same times now name the largest gain, the 1 s on the
    // straights.
    race.summary.outcome = RaceOutcome::playerWin;
    EXPECT_EQ(RaceExplainer::explanation(race, "Loop").text, "You zoomed ahead on the straights!");
}

}  // namespace
