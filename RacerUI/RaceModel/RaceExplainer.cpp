/*
 * Boils a race down to one sentence about the ground that decided it. A saved race is first
 * reduced to plain lists, one ground and two durations per section. These are summed per ground as
 * player minus rival, so a negative sum means the player was faster there. The lowest and highest
 * sums pick the ground, and a word table turns it into text, strength and symbol.
 */
#include "RacerUI/RaceModel/RaceExplainer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "RavuzUzov/Base/Json.h"

namespace RacerUI::RaceExplainer {

namespace {

using RavuzUzov::RaceOutcome;
using RavuzUzov::VehicleCharacteristic;

// The views point at string literals, which last for the whole run; an explanation gets its own
// copies.
struct GroundWords {
    VehicleCharacteristic strength;
    std::string_view strengthName;
    std::string_view lowerStrengthName;
    std::string_view phrase;
    std::string_view symbol;
};

// Indexed by the ground's raw value. Acceleration is never the strength of a ground.
constexpr std::array<GroundWords, 3> kWords{{
    {VehicleCharacteristic::speed, "Top speed", "top speed", "on the straights", "wind"},
    {VehicleCharacteristic::handling, "Handling", "handling", "in the turns", "arrow.turn.up.right"},
    {VehicleCharacteristic::ruggedness, "Ruggedness", "ruggedness", "on the bumpy parts", "mountain.2.fill"},
}};

// The index is not checked: a new kind of ground needs its own row in the table, at the place of
// its raw value, and room in the sums of explain.
const GroundWords& wordsOf(RaceGround ground) { return kWords[static_cast<std::size_t>(ground)]; }

constexpr double kClearlyFaster = -0.05;

RaceExplanation about(RaceGround ground, std::string text) {
    const GroundWords& words = wordsOf(ground);
    return {std::move(text), words.strength, std::string(words.symbol)};
}

}  // namespace

RaceExplanation explain(RaceOutcome outcome, const std::vector<RaceGround>& grounds,
                        const std::vector<double>& playerTimes, const std::vector<double>& rivalTimes,
                        std::string_view courseName) {
    if (outcome == RaceOutcome::tie) {
        return {"You crossed the line at exactly the same time!", std::nullopt, "equal.circle.fill"};
    }

    // An empty entry means no counted section had that ground, unlike a sum of 0.0, which is a
    // draw on ground that was raced.
    std::array<std::optional<double>, 3> deltas{};
    const std::size_t count = std::min({grounds.size(), playerTimes.size(), rivalTimes.size()});
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<double>& entry = deltas[static_cast<std::size_t>(grounds[i])];
        // Two straights of 4.0 against 4.5 and 5.0 against 4.75 give -0.5 + 0.25 = -0.25: the
        // player gained a quarter of a second there.
        entry = entry.value_or(0.0) + (playerTimes[i] - rivalTimes[i]);
    }

    // Scanning in ground order with strict comparisons lets the earlier kind win ties.
    std::optional<RaceGround> best;
    std::optional<RaceGround> worst;
    // Dereferences the entry unchecked, so it may be called only for a filled one; best and worst
    // are never set to another.
    auto deltaOf = [&](RaceGround ground) { return *deltas[static_cast<std::size_t>(ground)]; };
    for (const RaceGround ground : allRaceGrounds) {
        if (!deltas[static_cast<std::size_t>(ground)]) {
            continue;
        }
        if (!worst || deltaOf(ground) > deltaOf(*worst)) {
            worst = ground;
        }
        if (!best || deltaOf(ground) < deltaOf(*best)) {
            best = ground;
        }
    }

    if (outcome == RaceOutcome::playerWin) {
        // A win with no counted section, or with no sum below zero, has no ground to praise and
        // gets the plain sentence.
        if (best && deltaOf(*best) < 0) {
            return about(*best, "You zoomed ahead " + std::string(wordsOf(*best).phrase) + "!");
        }
        return {"You crossed the line first!", std::nullopt, "flag.checkered"};
    }

    // From here on the outcome is treated as a loss. Best and worst are set together, so both are
    // missing when no section counted.
    if (!worst) {
        return about(RaceGround::straights, "More top speed would win it!");
    }
    // With straights at -0.3 and turns at +0.5 this praises the straights and asks for more
    // handling. At -0.03 the lead is too small to praise, and only the advice below remains. With
    // a single ground best and worst are the same, and the sentence would praise and fault the
    // same place.
    if (best && *best != *worst && deltaOf(*best) < kClearlyFaster) {
        return about(*worst, "You were faster " + std::string(wordsOf(*best).phrase) + " \u2014 more " +
                                 std::string(wordsOf(*worst).lowerStrengthName) + " would win it!");
    }
    // This one name reads wrongly after "on the", so it gets its own wording.
    const std::string place =
        courseName == "Open Space" ? std::string("in Open Space") : "on the " + std::string(courseName);
    return about(*worst, std::string(wordsOf(*worst).strengthName) + " would help " + place + ".");
}

RaceExplanation explanation(const RacerStorage::SavedRace& race, std::string_view courseName) {
    std::vector<RaceGround> grounds;
    grounds.reserve(race.attempt.course.sections.size());
    for (const auto& section : race.attempt.course.sections) {
        grounds.push_back(classifyRaceGround(section.roughness, section.curve));
    }
    // Keeps the order of the sections, because explain pairs grounds and times by index alone.
    auto sectionTimes = [](const std::vector<RavuzUzov::RaceSectionTime>& sections) {
        std::vector<double> times;
        times.reserve(sections.size());
        for (const auto& section : sections) {
            times.push_back(section.finishTime - section.startTime);
        }
        return times;
    };
    return explain(race.summary.outcome, grounds, sectionTimes(race.summary.playerSections),
                   sectionTimes(race.summary.rivalSections), courseName);
}

}  // namespace RacerUI::RaceExplainer

namespace RacerUI {

QString RaceExplanation::statName() const {
    if (!stat) return {};
    const auto raw = RavuzUzov::Json::rawValue(*stat);
    // The length is passed along so that the text does not depend on a terminating null.
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

}  // namespace RacerUI
