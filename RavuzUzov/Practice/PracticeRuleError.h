#pragma once
// The one error of the practice rules. It carries no text: whoever catches it chooses
// the words a grown-up or a child sees.

#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {

struct PracticeRuleError : std::exception {
    enum class Kind {
        invalidMultiplier,
        invalidVersion,
        invalidFact,
        invalidReward,
        invalidAttempt,
        invalidStatistics,
        invalidGenerator,
        counterOverflow,
        unknownProblem,
    };

    explicit PracticeRuleError(Kind kind);

    Kind kind;

    static PracticeRuleError invalidMultiplier() { return PracticeRuleError(Kind::invalidMultiplier); }
    static PracticeRuleError invalidVersion() { return PracticeRuleError(Kind::invalidVersion); }
    static PracticeRuleError invalidFact() { return PracticeRuleError(Kind::invalidFact); }
    static PracticeRuleError invalidReward() { return PracticeRuleError(Kind::invalidReward); }
    static PracticeRuleError invalidAttempt() { return PracticeRuleError(Kind::invalidAttempt); }
    static PracticeRuleError invalidStatistics() { return PracticeRuleError(Kind::invalidStatistics); }
    static PracticeRuleError invalidGenerator() { return PracticeRuleError(Kind::invalidGenerator); }
    static PracticeRuleError counterOverflow() { return PracticeRuleError(Kind::counterOverflow); }
    static PracticeRuleError unknownProblem() { return PracticeRuleError(Kind::unknownProblem); }

    // The case name, e.g. "invalidGenerator".
    static std::string_view caseName(Kind kind);
    // The textual form: the case name alone, as no case carries anything.
    std::string description() const;
    const char* what() const noexcept override;

    friend bool operator==(const PracticeRuleError& a, const PracticeRuleError& b) { return a.kind == b.kind; }

private:
    std::string description_;  // kept so what() can hand out a stable pointer
};

// The case names, one table.
std::span<const Json::EnumEntry<PracticeRuleError::Kind>> rawValues(PracticeRuleError::Kind);

}  // namespace RavuzUzov
