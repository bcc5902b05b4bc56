#pragma once
// The player's position relative to the rival, and the moments the lead changed hands.

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerRendering {

enum class RaceLead { ahead, behind, level };

// Raw values "ahead", "behind", "level".
std::span<const RavuzUzov::Json::EnumEntry<RaceLead>> rawValues(RaceLead);
std::string_view raceLeadText(RaceLead lead);

// A gap of at most this many distance units either way counts as level.
inline constexpr double raceLeadLevelTolerance = 1.5;

// The lead from the rival's distance minus the player's: level when the gap is not a
// number or within the tolerance, ahead when the rival is behind, else behind.
constexpr RaceLead raceLeadForGap(double gap) {
    if (gap != gap) return RaceLead::level;
    if (gap <= raceLeadLevelTolerance && gap >= -raceLeadLevelTolerance) return RaceLead::level;
    return gap < 0 ? RaceLead::ahead : RaceLead::behind;
}

// One change of leader during a race; the leader is ahead or behind, never level.
struct RaceLeadChange {
    double time = 0;  // seconds since the start signal
    RaceLead leader = RaceLead::ahead;

    friend bool operator==(const RaceLeadChange&, const RaceLeadChange&) = default;
};

}  // namespace RacerRendering

// A lead hashes as its raw value.
template <>
struct std::hash<RacerRendering::RaceLead> {
    std::size_t operator()(RacerRendering::RaceLead lead) const noexcept {
        return std::hash<std::string_view>{}(RacerRendering::raceLeadText(lead));
    }
};
