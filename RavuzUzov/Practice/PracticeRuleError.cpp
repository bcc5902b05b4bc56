#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RavuzUzov {

const char* PracticeRuleError::what() const noexcept {
    switch (kind) {
    case Kind::invalidMultiplier: return "invalidMultiplier";
    case Kind::invalidVersion: return "invalidVersion";
    case Kind::invalidFact: return "invalidFact";
    case Kind::invalidReward: return "invalidReward";
    case Kind::invalidAttempt: return "invalidAttempt";
    case Kind::invalidStatistics: return "invalidStatistics";
    case Kind::invalidGenerator: return "invalidGenerator";
    case Kind::counterOverflow: return "counterOverflow";
    case Kind::unknownProblem: return "unknownProblem";
    }
    return "practiceRuleError";
}

}  // namespace RavuzUzov
