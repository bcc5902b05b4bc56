#pragma once
// The shared words of practice: the four operations, the three effort levels, the three
// age bands, and the twelve operation-and-level selections by which problems are issued,
// counted and allowed.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {

enum class MathOperation { addition, subtraction, multiplication, division };
enum class EffortLevel { easy, medium, difficult };
enum class AgeBand { fourToSix, sevenToNine, tenAndOlder };

inline constexpr std::array<MathOperation, 4> allMathOperations = {
    MathOperation::addition, MathOperation::subtraction, MathOperation::multiplication, MathOperation::division};
inline constexpr std::array<EffortLevel, 3> allEffortLevels = {EffortLevel::easy, EffortLevel::medium,
                                                               EffortLevel::difficult};
inline constexpr std::array<AgeBand, 3> allAgeBands = {AgeBand::fourToSix, AgeBand::sevenToNine,
                                                       AgeBand::tenAndOlder};

// Reward factor of a level: 1, 2, 4. Each level pays double the one below it.
constexpr std::int64_t rewardFactor(EffortLevel level) {
    switch (level) {
    case EffortLevel::easy: return 1;
    case EffortLevel::medium: return 2;
    case EffortLevel::difficult: return 4;
    }
    return 1;
}

// Default effort multiplier of an age band, in quarter units: 8, 6, 4.
constexpr std::int64_t defaultMultiplier(AgeBand band) {
    return 8 - 2 * static_cast<std::int64_t>(band);
}

std::span<const Json::EnumEntry<MathOperation>> rawValues(MathOperation);
std::span<const Json::EnumEntry<EffortLevel>> rawValues(EffortLevel);
std::span<const Json::EnumEntry<AgeBand>> rawValues(AgeBand);

struct PracticeSelection {
    MathOperation operation = MathOperation::addition;
    EffortLevel level = EffortLevel::easy;

    // Addition easy first, division difficult last, operation-major.
    static const std::array<PracticeSelection, 12>& allCases();

    // Position in allCases(), 0 to 11.
    constexpr std::size_t index() const {
        return static_cast<std::size_t>(operation) * 3 + static_cast<std::size_t>(level);
    }

    friend bool operator==(const PracticeSelection&, const PracticeSelection&) = default;
    friend auto operator<=>(const PracticeSelection&, const PracticeSelection&) = default;
};

void fromJson(const Json::Reader& reader, PracticeSelection& out);
Json::Value toJson(const PracticeSelection& value);

}  // namespace RavuzUzov

template <>
struct std::hash<RavuzUzov::PracticeSelection> {
    std::size_t operator()(const RavuzUzov::PracticeSelection& s) const noexcept {
        return s.index();
    }
};
