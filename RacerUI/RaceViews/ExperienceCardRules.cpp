/*
 * Turns an experience gain and a level-up event into the ring's numbers and the card's English
 * sentences. These are free functions without shared state, so they can be called in any order.
 * The fraction reached after the race feeds both the ring's end and the percent in its spoken
 * value, so the two agree.
 */
#include "RacerUI/RaceViews/ExperienceCardRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "RacerUI/Kit/ExperienceTexts.h"
#include "RacerUI/Kit/QtText.h"

namespace RacerUI {

namespace {

// a − b, or none when it leaves the 64-bit range.
std::optional<std::int64_t> difference(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    // Signed overflow is undefined in C++, so the builtin reports it instead of letting the result
    // wrap.
    if (__builtin_sub_overflow(a, b, &out)) return std::nullopt;
    return out;
}

// The largest 64-bit level stays as it is, since adding one would overflow.
QString plusOne(std::int64_t level) {
    return QString::number(level == std::numeric_limits<std::int64_t>::max() ? level : level + 1);
}

}  // namespace

double experienceLevelFraction(const RavuzUzov::ExperienceRules::Progress& progress) {
    const auto span = difference(progress.nextLevelAt, progress.levelStart);
    const auto into = difference(progress.experience, progress.levelStart);
    // The span check keeps the division away from zero and negative spans. With a level from 100
    // to 300 and 150 experience, 50 / 200 gives 0.25; experience outside the level is clamped to 0
    // or 1.
    if (!span || !into || *span < 1) return 0;
    return std::clamp(static_cast<double>(*into) / static_cast<double>(*span), 0.0, 1.0);
}

ExperienceRingTarget experienceRingTarget(const ExperienceGain& gain) {
    ExperienceRingTarget out;
    out.afterFraction = experienceLevelFraction(gain.after);
    // Each level becomes a double before subtracting, so extreme values cannot overflow. Level 3
    // to level 5 plus a quarter gives a target of 2.25.
    const double levels = static_cast<double>(gain.after.level) - static_cast<double>(gain.before.level);
    out.target = levels + out.afterFraction;
    return out;
}

int experienceRingMilliseconds(const ExperienceGain& gain) {
    return gain.before.level < gain.after.level ? 1100 : 800;
}

std::optional<LevelUpEvent> experienceCardEvent(const std::optional<LevelUpEvent>& levelUp,
                                                const RavuzUzov::Uuid& raceID,
                                                const std::optional<RavuzUzov::Uuid>& currentProfileID) {
    // Without a current racer no event can belong to the card.
    if (!levelUp || !currentProfileID) return std::nullopt;
    if (levelUp->raceID != raceID || levelUp->profileID != *currentProfileID) return std::nullopt;
    return levelUp;
}

std::int64_t experiencePercent(double afterFraction) { return countUpNumber(afterFraction * 100); }

ExperienceCardTexts experienceCardTexts(const ExperienceGain& gain) {
    ExperienceCardTexts out;
    const auto& after = gain.after;
    out.ringLabel = QStringLiteral("Experience ring, level ") + QString::number(after.level);
    out.ringValue = QString::number(experiencePercent(experienceRingTarget(gain).afterFraction)) +
                    QStringLiteral(" percent of the way to level ") + plusOne(after.level);
    out.experienceLabel = QStringLiteral("Plus ") + QString::number(gain.points) + QStringLiteral(" experience");
    out.toNextLevel = toNextLevelText(after.experience, after.level, after.nextLevelAt) + QStringLiteral("!");
    return out;
}

QString levelUpTitle(const LevelUpEvent& event) {
    return QStringLiteral("Level up! You're level ") + QString::number(event.level) + QStringLiteral("!");
}

QString levelUpNewTitleLine(const LevelUpEvent& event) {
    if (!event.newLabel) return {};
    return QStringLiteral("You earned a new title: ") + qtText(*event.newLabel) + QStringLiteral("!");
}

QString levelUpAnnouncement(const LevelUpEvent& event) {
    QString text = levelUpTitle(event);
    // Repeats the sentence of levelUpNewTitleLine after a space, so a change of wording belongs in
    // both.
    if (event.newLabel) text += QStringLiteral(" You earned a new title: ") + qtText(*event.newLabel) + QStringLiteral("!");
    return text;
}

}  // namespace RacerUI
