#pragma once
// The rules behind the level ring, the level chip, the rival's level tag and the count-up:
// the distance to the next level, where a ring that runs across levels stands, the fill the
// ring draws and the count-up's text. The texts use the current locale's grouped digits.

#include <cstdint>

#include <QString>

namespace RacerUI {

// "1,250 more experience to level 4": the experience still missing (0 once `experience`
// reached `nextLevelAt`), then the next level in plain digits.
QString toNextLevelText(std::int64_t experience, std::int64_t level, std::int64_t nextLevelAt);

// A ring counter at `progress` levels above `baseLevel`: the whole levels crossed (at least
// 0), the level its centre shows and the part of that level its ring fills.
struct RingCounterSplit {
    std::int64_t crossed = 0;
    std::int64_t level = 1;
    double fraction = 0;
};
RingCounterSplit ringCounterSplit(std::int64_t baseLevel, double progress);

// The arc the ring draws for a fraction: at most the full circle and never less than a
// rounded dot (0.001); a fraction that is not a number draws the dot.
double ringFillFraction(double fraction);

// The count-up's number: the value rounded to the nearest whole number, halves away from
// zero; not a number counts as 0 and values beyond the 64-bit range stop at its ends.
std::int64_t countUpNumber(double value);
// "+" and the grouped number, then the suffix ("+1,235 experience").
QString countUpText(double value, const QString& suffix);

// The racer's level chip: "Level 12 · Rookie" (space, middle dot, space, even with an empty
// title); for accessibility "Level 12, Rookie".
QString levelBadgeText(std::int64_t level, const QString& label);
QString levelBadgeAccessibleLabel(std::int64_t level, const QString& label);

// Zarov Edur's level tag and what it says for accessibility.
QString agentZeroLevelText(std::int64_t level);
QString agentZeroLevelAccessibleLabel(std::int64_t level);

}  // namespace RacerUI
