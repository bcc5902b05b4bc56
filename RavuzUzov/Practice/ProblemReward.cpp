/*
 * Builds the validated reward values, computes what an answer pays, and converts them to and from
 * JSON. Decoding of the multiplier, amount and settings goes through the same create functions as
 * other callers use, so stored data meets the same range and version checks. A reward record
 * checks its version itself before reading its other members.
 */
#include "RavuzUzov/Practice/ProblemReward.h"

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RavuzUzov {

namespace {

constexpr Json::EnumEntry<AnswerCredit> kCreditNames[] = {
    {AnswerCredit::firstAttempt, "firstAttempt"},
    {AnswerCredit::correction, "correction"},
};

constexpr std::int64_t creditFactor(AnswerCredit credit) {
    return credit == AnswerCredit::firstAttempt ? 4 : 1;
}

}  // namespace

// The parameter has no name because its type alone selects the overload.
std::span<const Json::EnumEntry<AnswerCredit>> rawValues(AnswerCredit) { return kCreditNames; }

EffortMultiplier EffortMultiplier::create(std::int64_t quarterUnits) {
    if (quarterUnits < minimumQuarterUnits || quarterUnits > maximumQuarterUnits) {
        throw PracticeRuleError::invalidMultiplier();
    }
    return EffortMultiplier(quarterUnits);
}

RewardAmount RewardAmount::create(std::int64_t pointsUnits, std::int64_t chargeUnits) {
    if (pointsUnits < 0 || chargeUnits < 0) throw PracticeRuleError::invalidReward();
    return RewardAmount(pointsUnits, chargeUnits);
}

// The version is not passed on: the constructor leaves the member at its default, which this check
// has just shown to be equal. Accepting a second version would require storing it.
RewardSettings RewardSettings::create(EffortLevel level, EffortMultiplier multiplier, std::int64_t rulesVersion) {
    if (rulesVersion != currentRulesVersion) throw PracticeRuleError::invalidVersion();
    return RewardSettings(level, multiplier);
}

RewardAmount rewardForAnswer(const RewardSettings& settings, AnswerCredit credit) {
    // At most 12 x 4 x 4 x 10: no overflow is possible.
    const std::int64_t base = settings.multiplier().quarterUnits() * rewardFactor(settings.level()) * creditFactor(credit);
    // With 4 quarter units and a level factor of 1, a first attempt has base 16 and pays 160
    // points units and 80 charge units; a correction has base 4 and pays 40 and 20.
    return RewardAmount::create(base * 10, base * 5);
}

void fromJson(const Json::Reader& reader, EffortMultiplier& out) {
    out = EffortMultiplier::create(reader.get<std::int64_t>("quarterUnits"));
}

Json::Value toJson(const EffortMultiplier& value) {
    return Json::ObjectWriter().put("quarterUnits", value.quarterUnits()).take();
}

void fromJson(const Json::Reader& reader, RewardAmount& out) {
    const auto points = reader.get<std::int64_t>("pointsUnits");
    const auto charge = reader.get<std::int64_t>("chargeUnits");
    // Both amounts are read before either sign is checked, so a missing charge is reported ahead
    // of negative points.
    out = RewardAmount::create(points, charge);
}

Json::Value toJson(const RewardAmount& value) {
    return Json::ObjectWriter().put("pointsUnits", value.pointsUnits()).put("chargeUnits", value.chargeUnits()).take();
}

void fromJson(const Json::Reader& reader, RewardSettings& out) {
    // Read in key order: a bad multiplier fails before the version is looked at.
    const auto level = reader.get<EffortLevel>("level");
    const auto multiplier = reader.get<EffortMultiplier>("multiplier");
    const auto rulesVersion = reader.get<std::int64_t>("rulesVersion");
    out = RewardSettings::create(level, multiplier, rulesVersion);
}

Json::Value toJson(const RewardSettings& value) {
    return Json::ObjectWriter()
        .put("level", value.level())
        .put("multiplier", value.multiplier())
        .put("rulesVersion", value.rulesVersion())
        .take();
}

void fromJson(const Json::Reader& reader, ProblemReward& out) {
    // The version decides whether the rest can be read at all.
    const auto rulesVersion = reader.get<std::int64_t>("rulesVersion");
    if (rulesVersion != RewardSettings::currentRulesVersion) throw PracticeRuleError::invalidVersion();
    // Filled as a local and copied at the end, so a member that fails to decode cannot leave out
    // half written.
    ProblemReward reward;
    reward.problemID = reader.get<Uuid>("problemID");
    reward.reward = reader.get<RewardAmount>("reward");
    reward.credit = reader.get<AnswerCredit>("credit");
    reward.rulesVersion = rulesVersion;
    out = reward;
}

Json::Value toJson(const ProblemReward& value) {
    return Json::ObjectWriter()
        .put("problemID", value.problemID)
        .put("reward", value.reward)
        .put("credit", value.credit)
        .put("rulesVersion", value.rulesVersion)
        .take();
}

}  // namespace RavuzUzov
