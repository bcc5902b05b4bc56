#pragma once
// A math fact: the content of one practice problem. The validity rule below is the one
// definition of which operand pairs make up each of the twelve selections; a fact that
// exists has passed it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Practice/PracticeSelection.h"

namespace RavuzUzov {

// Whether bare operands belong to the operation and level; no fact needs to exist.
bool isValidFact(MathOperation operation, EffortLevel level, std::int64_t lhs, std::int64_t rhs);

class MathFact {
public:
    static constexpr std::int64_t currentContentVersion = 1;

    // Addition easy 0 + 0: a valid fact, so that a default value keeps the invariant.
    MathFact() = default;

    // invalidVersion when contentVersion is not 1 (checked first), else invalidFact.
    static MathFact create(MathOperation operation, EffortLevel level, std::int64_t lhs, std::int64_t rhs,
                           std::int64_t contentVersion = currentContentVersion);

    // Every valid fact of a selection, ordered by lhs, then rhs.
    static std::vector<MathFact> allFacts(MathOperation operation, EffortLevel level);

    MathOperation operation() const { return operation_; }
    EffortLevel level() const { return level_; }
    std::int64_t lhs() const { return lhs_; }
    std::int64_t rhs() const { return rhs_; }
    std::int64_t contentVersion() const { return contentVersion_; }
    PracticeSelection selection() const { return PracticeSelection{operation_, level_}; }

    // The result the child must type; never negative for a valid fact.
    std::int64_t answer() const;
    // A 0 operand, a 0 result, or a multiplication by 1.
    bool isLowValue() const;

    friend bool operator==(const MathFact&, const MathFact&) = default;
    friend auto operator<=>(const MathFact&, const MathFact&) = default;

    friend void fromJson(const Json::Reader& reader, MathFact& out);

private:
    MathFact(MathOperation operation, EffortLevel level, std::int64_t lhs, std::int64_t rhs)
        : operation_(operation), level_(level), lhs_(lhs), rhs_(rhs) {}

    MathOperation operation_ = MathOperation::addition;
    EffortLevel level_ = EffortLevel::easy;
    std::int64_t lhs_ = 0;
    std::int64_t rhs_ = 0;
    std::int64_t contentVersion_ = currentContentVersion;
};

void fromJson(const Json::Reader& reader, MathFact& out);
Json::Value toJson(const MathFact& value);

}  // namespace RavuzUzov

template <>
struct std::hash<RavuzUzov::MathFact> {
    std::size_t operator()(const RavuzUzov::MathFact& fact) const noexcept;
};
