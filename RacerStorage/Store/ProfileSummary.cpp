/*
 * Condenses a racer's full state into its chooser row, folding wins and cups through one clamped
 * sum.
 */
#include "RacerStorage/Store/ProfileSummary.h"

#include <limits>

namespace RacerStorage {

namespace {
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Addition overflows only when both operands share a sign, so b alone picks the bound: max + 1
    // gives max, min + -1 gives min.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
}  // namespace

ProfileSummary ProfileSummary::of(const ProfileState& state) {
    std::int64_t trophies = 0;
    for (const auto& [course, wins] : state.courseWins()) trophies = saturatingAdd(trophies, wins);
    const auto cups = state.cupCounts();
    for (const std::int64_t count : {cups.bronze, cups.silver, cups.champion}) trophies = saturatingAdd(trophies, count);
    return ProfileSummary{state.id,   state.settings.name, state.settings.avatar, state.settings,
                          state.economy.availablePointsUnits, trophies, state.updatedAt};
}

}  // namespace RacerStorage
