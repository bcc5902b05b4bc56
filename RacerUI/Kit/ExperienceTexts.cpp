/*
 * Works out the numbers and wording for levels and experience. Most functions are pure arithmetic
 * on doubles or 64-bit integers that deals with overflow and not-a-number before converting, since
 * casting an out-of-range double to an integer is undefined. A ring's progress is first split into
 * level and fraction, and the fraction is then bounded separately for drawing.
 */
#include "RacerUI/Kit/ExperienceTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "RacerUI/Kit/GroupedNumberText.h"

namespace RacerUI {

namespace {

// The number of levels a double names, kept inside the 64-bit range (not a number: 0).
std::int64_t wholeLevels(double value) {
    if (std::isnan(value) || value <= 0) return 0;
    // The cap comes before the cast and stays well inside the range.
    if (value >= 9.0e18) return std::numeric_limits<std::int64_t>::max() / 2;
    return static_cast<std::int64_t>(std::floor(value));
}

}  // namespace

QString toNextLevelText(std::int64_t experience, std::int64_t level, std::int64_t nextLevelAt) {
    std::int64_t missing = 0;
    // A difference that overflows or falls below 1 is shown as 0.
    if (__builtin_sub_overflow(nextLevelAt, experience, &missing) || missing < 1) missing = 0;
    const std::int64_t next = level == std::numeric_limits<std::int64_t>::max() ? level : level + 1;
    return groupedNumberText(missing) + QStringLiteral(" more experience to level ") + QString::number(next);
}

// With base level 3 and progress 2.25, two levels are crossed, the centre shows 5 and the ring
// fills 0.25. A progress of -0.2 crosses none and leaves the fraction at -0.2, which
// ringFillFraction raises to 0.001.
RingCounterSplit ringCounterSplit(std::int64_t baseLevel, double progress) {
    RingCounterSplit split;
    split.crossed = wholeLevels(progress);
    // Below 0 the fraction goes negative and the ring draws its dot.
    split.fraction = std::isnan(progress) ? 0 : std::min(progress - static_cast<double>(split.crossed), 1.0);
    // The crossed count is never negative, so the sum can only overflow upwards and stops at the
    // maximum.
    if (__builtin_add_overflow(baseLevel, split.crossed, &split.level)) split.level = std::numeric_limits<std::int64_t>::max();
    return split;
}

double ringFillFraction(double fraction) {
    // Tested first because std::min and std::max would pass a NaN through here.
    if (std::isnan(fraction)) return 0.001;
    return std::max(std::min(fraction, 1.0), 0.001);
}

std::int64_t countUpNumber(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 as a double; every double below it converts exactly.
    constexpr double limit = 9223372036854775808.0;
    const double rounded = std::round(value);  // halves away from zero
    // The two tests differ because 2^63 itself does not fit while -2^63 does.
    if (rounded >= limit) return std::numeric_limits<std::int64_t>::max();
    if (rounded < -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

QString countUpText(double value, const QString& suffix) {
    return QStringLiteral("+") + groupedNumberText(countUpNumber(value)) + suffix;
}

QString levelBadgeText(std::int64_t level, const QString& label) {
    return QStringLiteral("Level ") + QString::number(level) + QStringLiteral(" \u00B7 ") + label;
}

QString levelBadgeAccessibleLabel(std::int64_t level, const QString& label) {
    return QStringLiteral("Level ") + QString::number(level) + QStringLiteral(", ") + label;
}

QString agentZeroLevelText(std::int64_t level) { return QStringLiteral("Level ") + QString::number(level); }

QString agentZeroLevelAccessibleLabel(std::int64_t level) {
    return QStringLiteral("Zarov Edur is level ") + QString::number(level);
}

}  // namespace RacerUI
