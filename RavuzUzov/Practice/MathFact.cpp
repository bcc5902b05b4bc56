/*
 * Decides which arithmetic facts belong to an operation and effort level, and builds facts that
 * obey those rules. isValidFact() is the one gate: create() throws when it refuses, allFacts()
 * tries operand pairs against it, and fromJson() goes through create(). answer() and isLowValue()
 * then rely on operands that passed it.
 */
#include "RavuzUzov/Practice/MathFact.h"

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RavuzUzov {

namespace {

constexpr bool within(std::int64_t value, std::int64_t low, std::int64_t high) {
    return value >= low && value <= high;
}

// Exact division with its quotient bounded; the operands are already in range.
constexpr bool exactQuotientWithin(std::int64_t lhs, std::int64_t rhs, std::int64_t low, std::int64_t high) {
    // Callers must test that rhs is at least 1 before this call, joined with &&, or the remainder
    // would divide by zero.
    return lhs % rhs == 0 && within(lhs / rhs, low, high);
}

// Upper end of the left operand in allFacts(). It must not be lower than what isValidFact()
// accepts, or facts would silently be left out; a higher bound only costs extra tries.
constexpr std::int64_t leftBound(MathOperation operation) {
    switch (operation) {
    case MathOperation::addition:
    case MathOperation::multiplication: return 99;
    case MathOperation::subtraction: return 199;
    case MathOperation::division: return 1188;
    }
    return 0;
}

}  // namespace

bool isValidFact(MathOperation operation, EffortLevel level, std::int64_t lhs, std::int64_t rhs) {
    // 1188 is 99 x 12, the largest dividend; 199 the largest minuend. Bounding both first
    // means no rule below can overflow or divide by a negative number.
    if (!within(lhs, 0, 1188) || !within(rhs, 0, 199)) return false;
    switch (operation) {
    case MathOperation::addition:
        switch (level) {
        case EffortLevel::easy: return lhs <= 5 && rhs <= 5;
        // One operand of 6 or more keeps medium apart from easy: 5 + 5 is easy, 4 + 6 is medium.
        // Medium and difficult do overlap, for example at 12 + 15.
        case EffortLevel::medium: return lhs <= 20 && rhs <= 20 && (lhs >= 6 || rhs >= 6);
        case EffortLevel::difficult: return within(lhs, 10, 99) && within(rhs, 10, 99);
        }
        break;
    case MathOperation::subtraction:
        switch (level) {
        // The right operand may not exceed the left at any level, so answers never go below zero.
        case EffortLevel::easy: return lhs <= 10 && rhs <= lhs;
        case EffortLevel::medium: return within(lhs, 11, 40) && rhs <= lhs;
        case EffortLevel::difficult: return within(lhs, 20, 199) && within(rhs, 10, 99) && rhs <= lhs;
        }
        break;
    case MathOperation::multiplication:
        switch (level) {
        case EffortLevel::easy: return lhs <= 5 && rhs <= 5;
        case EffortLevel::medium: return lhs <= 12 && rhs <= 12 && (lhs >= 6 || rhs >= 6);
        case EffortLevel::difficult:
            // Accepts the two-digit operand on either side, so 45 x 7 and 7 x 45 both count. 13 x
            // 14 fails, because one operand must be 12 or less.
            return (within(lhs, 12, 99) && within(rhs, 2, 12)) || (within(rhs, 12, 99) && within(lhs, 2, 12));
        }
        break;
    case MathOperation::division:
        switch (level) {
        case EffortLevel::easy: return within(rhs, 1, 5) && exactQuotientWithin(lhs, rhs, 0, 5);
        case EffortLevel::medium:
            // 42 / 7 qualifies through its divisor and 24 / 4 through its quotient of 6; 20 / 4
            // has neither and stays easy. The second division is reached only after rhs is known
            // to be at least 1.
            return within(rhs, 1, 12) && exactQuotientWithin(lhs, rhs, 0, 12) && (rhs >= 6 || lhs / rhs >= 6);
        case EffortLevel::difficult: return within(rhs, 2, 12) && exactQuotientWithin(lhs, rhs, 12, 99);
        }
        break;
    }
    return false;
}

MathFact MathFact::create(MathOperation operation, EffortLevel level, std::int64_t lhs, std::int64_t rhs,
                          std::int64_t contentVersion) {
    // Checked before the operands, so a fact with a foreign version reports invalidVersion even if
    // its numbers are wrong too.
    if (contentVersion != currentContentVersion) throw PracticeRuleError::invalidVersion();
    if (!isValidFact(operation, level, lhs, rhs)) throw PracticeRuleError::invalidFact();
    return MathFact(operation, level, lhs, rhs);
}

std::vector<MathFact> MathFact::allFacts(MathOperation operation, EffortLevel level) {
    std::vector<MathFact> facts;
    const std::int64_t bound = leftBound(operation);
    // Facts come out in ascending order of lhs, then rhs, each pair once; easy addition gives 6 x
    // 6 = 36. FactPool takes its positions from this order.
    for (std::int64_t lhs = 0; lhs <= bound; ++lhs) {
        // No valid fact has a right operand above 99.
        for (std::int64_t rhs = 0; rhs <= 99; ++rhs) {
            if (isValidFact(operation, level, lhs, rhs)) facts.push_back(MathFact(operation, level, lhs, rhs));
        }
    }
    return facts;
}

std::int64_t MathFact::answer() const {
    switch (operation_) {
    case MathOperation::addition: return lhs_ + rhs_;
    case MathOperation::subtraction: return lhs_ - rhs_;
    case MathOperation::multiplication: return lhs_ * rhs_;
    // Exact, because isValidFact() accepts a division only with a nonzero divisor and no
    // remainder.
    case MathOperation::division: return lhs_ / rhs_;
    }
    return 0;
}

bool MathFact::isLowValue() const {
    if (lhs_ == 0 || rhs_ == 0) return true;
    // Catches what the operand test misses, such as 7 - 7.
    if (answer() == 0) return true;
    // Only multiplication treats an operand of 1 as low: dividing by 1 still asks something.
    return operation_ == MathOperation::multiplication && (lhs_ == 1 || rhs_ == 1);
}

void fromJson(const Json::Reader& reader, MathFact& out) {
    const auto operation = reader.get<MathOperation>("operation");
    const auto level = reader.get<EffortLevel>("level");
    const auto lhs = reader.get<std::int64_t>("lhs");
    const auto rhs = reader.get<std::int64_t>("rhs");
    const auto contentVersion = reader.get<std::int64_t>("contentVersion");
    // Assigned last, so out keeps its old value when a field or the fact is refused.
    out = MathFact::create(operation, level, lhs, rhs, contentVersion);
}

Json::Value toJson(const MathFact& value) {
    return Json::ObjectWriter()
        .put("operation", value.operation())
        .put("level", value.level())
        .put("lhs", value.lhs())
        .put("rhs", value.rhs())
        .put("contentVersion", value.contentVersion())
        .take();
}

}  // namespace RavuzUzov

std::size_t std::hash<RavuzUzov::MathFact>::operator()(const RavuzUzov::MathFact& fact) const noexcept {
    // Operands are bounded (lhs <= 1188, rhs <= 199), so this packing is collision-free.
    const auto packed = (static_cast<std::uint64_t>(fact.selection().index()) << 32) ^
                        (static_cast<std::uint64_t>(fact.lhs()) << 8) ^ static_cast<std::uint64_t>(fact.rhs());
    // In the packed value rhs fits the low 8 bits and lhs the 11 above, so 3 and 4 contribute 3 x
    // 256 + 4 = 772. Multiplying by an odd number modulo 2^64 maps distinct values to distinct
    // values, so a 64-bit size_t loses nothing.
    return static_cast<std::size_t>(packed * 0x9E3779B97F4A7C15ull);
}
