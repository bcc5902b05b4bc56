/*
 * Maps each error kind to its case name through one table, which the constructor, description and
 * what all draw on.
 */
#include "RavuzUzov/Practice/PracticeRuleError.h"

#include <array>

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {

namespace {

// A new kind needs its entry here and a larger array size.
constexpr std::array<Json::EnumEntry<PracticeRuleError::Kind>, 9> kCaseNames{{
    {PracticeRuleError::Kind::invalidMultiplier, "invalidMultiplier"},
    {PracticeRuleError::Kind::invalidVersion, "invalidVersion"},
    {PracticeRuleError::Kind::invalidFact, "invalidFact"},
    {PracticeRuleError::Kind::invalidReward, "invalidReward"},
    {PracticeRuleError::Kind::invalidAttempt, "invalidAttempt"},
    {PracticeRuleError::Kind::invalidStatistics, "invalidStatistics"},
    {PracticeRuleError::Kind::invalidGenerator, "invalidGenerator"},
    {PracticeRuleError::Kind::counterOverflow, "counterOverflow"},
    {PracticeRuleError::Kind::unknownProblem, "unknownProblem"},
}};

}  // namespace

// The argument only selects the overload by type; its value is ignored.
std::span<const Json::EnumEntry<PracticeRuleError::Kind>> rawValues(PracticeRuleError::Kind) { return kCaseNames; }

// description() reads kind, so it runs in the body, after kind is set.
PracticeRuleError::PracticeRuleError(Kind kind_) : kind(kind_) { description_ = description(); }

std::string_view PracticeRuleError::caseName(Kind kind) { return Json::rawValue(kind); }

std::string PracticeRuleError::description() const { return std::string(caseName(kind)); }

const char* PracticeRuleError::what() const noexcept { return description_.c_str(); }

}  // namespace RavuzUzov
