#pragma once
// The one error of the practice rules. It carries no text: whoever catches it chooses
// the words a grown-up or a child sees.

#include <exception>
#include <string>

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

    explicit PracticeRuleError(Kind kind) : kind(kind) {}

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
    std::string description() const { return what(); }
    const char* what() const noexcept override;

    friend bool operator==(const PracticeRuleError& a, const PracticeRuleError& b) { return a.kind == b.kind; }
};

}  // namespace RavuzUzov
