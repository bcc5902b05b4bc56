#pragma once
// What a solved problem pays: the grown-ups' effort multiplier, the reward settings frozen
// into each problem, the credit an answer earns, and the one formula that turns them into
// points and charge.

#include <cstdint>
#include <span>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Practice/PracticeSelection.h"

namespace RavuzUzov {

// The multiplier in quarters: 4 is 1.0 times; 2 to 12 (0.5 to 3.0 times) exist.
class EffortMultiplier {
public:
    static constexpr std::int64_t minimumQuarterUnits = 2;
    static constexpr std::int64_t maximumQuarterUnits = 12;

    EffortMultiplier() = default;  // 1.0 times
    // invalidMultiplier outside 2 to 12.
    static EffortMultiplier create(std::int64_t quarterUnits);

    std::int64_t quarterUnits() const { return quarterUnits_; }

    friend bool operator==(const EffortMultiplier&, const EffortMultiplier&) = default;

private:
    explicit EffortMultiplier(std::int64_t quarterUnits) : quarterUnits_(quarterUnits) {}
    std::int64_t quarterUnits_ = 4;
};

enum class AnswerCredit { firstAttempt, correction };
std::span<const Json::EnumEntry<AnswerCredit>> rawValues(AnswerCredit);

// Points (coins) and charge (race meter), both in sub-units and never negative.
class RewardAmount {
public:
    RewardAmount() = default;
    // invalidReward when either amount is negative.
    static RewardAmount create(std::int64_t pointsUnits, std::int64_t chargeUnits);

    std::int64_t pointsUnits() const { return pointsUnits_; }
    std::int64_t chargeUnits() const { return chargeUnits_; }

    friend bool operator==(const RewardAmount&, const RewardAmount&) = default;

private:
    RewardAmount(std::int64_t pointsUnits, std::int64_t chargeUnits)
        : pointsUnits_(pointsUnits), chargeUnits_(chargeUnits) {}
    std::int64_t pointsUnits_ = 0;
    std::int64_t chargeUnits_ = 0;
};

class RewardSettings {
public:
    static constexpr std::int64_t currentRulesVersion = 1;

    RewardSettings() = default;  // easy, 1.0 times, rules version 1
    // invalidVersion when rulesVersion is not 1.
    static RewardSettings create(EffortLevel level, EffortMultiplier multiplier,
                                 std::int64_t rulesVersion = currentRulesVersion);

    EffortLevel level() const { return level_; }
    const EffortMultiplier& multiplier() const { return multiplier_; }
    std::int64_t rulesVersion() const { return rulesVersion_; }

    friend bool operator==(const RewardSettings&, const RewardSettings&) = default;

private:
    RewardSettings(EffortLevel level, EffortMultiplier multiplier) : level_(level), multiplier_(multiplier) {}
    EffortLevel level_ = EffortLevel::easy;
    EffortMultiplier multiplier_;
    std::int64_t rulesVersion_ = currentRulesVersion;
};

// The reward taken once from a solved problem (made by ProblemAttempt::takeReward).
struct ProblemReward {
    Uuid problemID;
    RewardAmount reward;
    AnswerCredit credit = AnswerCredit::firstAttempt;
    std::int64_t rulesVersion = RewardSettings::currentRulesVersion;

    friend bool operator==(const ProblemReward&, const ProblemReward&) = default;
};

// base = quarter units x level factor x (4 first attempt, 1 correction);
// points = base x 10, charge = base x 5. Cannot overflow for settings that exist.
RewardAmount rewardForAnswer(const RewardSettings& settings, AnswerCredit credit);

void fromJson(const Json::Reader& reader, EffortMultiplier& out);
Json::Value toJson(const EffortMultiplier& value);
void fromJson(const Json::Reader& reader, RewardAmount& out);
Json::Value toJson(const RewardAmount& value);
void fromJson(const Json::Reader& reader, RewardSettings& out);
Json::Value toJson(const RewardSettings& value);
void fromJson(const Json::Reader& reader, ProblemReward& out);
Json::Value toJson(const ProblemReward& value);

}  // namespace RavuzUzov
