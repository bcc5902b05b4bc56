#pragma once
// Experience: race results become a total, a total a level with a name, a level a race
// bonus. Pure arithmetic on 64-bit integers and doubles; totals saturate, never wrap.

#include <cstdint>
#include <string>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Race/RaceOutcome.h"
#include "RavuzUzov/Race/RaceRecords.h"

namespace RavuzUzov {

struct ExperienceRules {
    // The name that holds from `fromLevel` on.
    struct LevelLabel {
        std::int64_t fromLevel = 0;
        std::string name;
        friend bool operator==(const LevelLabel&, const LevelLabel&) = default;
    };

    // Where a total stands: its level, that level's name, and where the level begins and ends.
    struct Progress {
        std::int64_t experience = 0;  // never negative
        std::int64_t level = 1;
        std::string label;
        std::int64_t levelStart = 0;
        std::int64_t nextLevelAt = 0;

        std::int64_t experienceIntoLevel() const;
        std::int64_t levelSpan() const;
        std::int64_t experienceToNextLevel() const;
        double fraction() const;  // 0 to 1

        friend bool operator==(const Progress&, const Progress&) = default;
    };

    static constexpr std::int64_t maximumLevel = 1'000'000;

    std::int64_t win = 0;
    std::int64_t tie = 0;
    std::int64_t loss = 0;
    std::int64_t firstStep = 0;   // experience needed to reach level 2
    std::int64_t stepGrowth = 0;  // how much more each further level costs
    double halfLevel = 0;         // levels above 1 at which the bonus is half of `cap`
    RaceModifiers cap;            // the bonus the levels approach and never reach
    std::vector<LevelLabel> labels;
    std::int64_t zeroPerShowdown = 0;  // the rival's experience per showdown

    // Points of results added in the order wins, ties, losses; the largest 64-bit value
    // once a product or a sum overflows. Negative counts add nothing.
    std::int64_t experience(std::int64_t wins, std::int64_t ties, std::int64_t losses) const;
    // Points of one result.
    std::int64_t experience(RaceOutcome outcome) const;
    // The total at which a level begins; the largest 64-bit value when it overflows.
    std::int64_t levelStart(std::int64_t level) const;
    // The highest level (1 to 1,000,000) whose start is not above the total.
    std::int64_t level(std::int64_t experience) const;
    std::string label(std::int64_t level) const;
    double bonusFraction(std::int64_t level) const;
    RaceModifiers modifiers(std::int64_t level) const;
    // A copy of the participant whose modifiers are replaced by the level's bonus (absent
    // when all zero) and whose level is set.
    RaceParticipant participant(const RaceParticipant& participant, std::int64_t level) const;
    Progress progress(std::int64_t experience) const;

    friend bool operator==(const ExperienceRules&, const ExperienceRules&) = default;
};

void fromJson(const Json::Reader& r, ExperienceRules::LevelLabel& out);
Json::Value toJson(const ExperienceRules::LevelLabel& value);
void fromJson(const Json::Reader& r, ExperienceRules& out);
Json::Value toJson(const ExperienceRules& value);

}  // namespace RavuzUzov
