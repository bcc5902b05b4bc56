#pragma once
// The rules of the experience card on the race result: where its ring starts and ends, how
// long the ring and the count take, which level-up moment belongs to the card and every text
// it shows or says.

#include <cstdint>
#include <optional>

#include <QString>

#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/ExperienceRules.h"
#include "RacerUI/Kit/ExperienceGain.h"
#include "RacerUI/Kit/LevelUpEvent.h"

namespace RacerUI {

// The part of the level a progress has filled, 0 to 1; 0 when the level has no span.
double experienceLevelFraction(const RavuzUzov::ExperienceRules::Progress& progress);

// Where the ring ends, in levels above the level before the race (2.25: two levels crossed
// and a quarter into the new one), and the part of the level reached after the race.
struct ExperienceRingTarget {
    double target = 0;
    double afterFraction = 0;
};
ExperienceRingTarget experienceRingTarget(const ExperienceGain& gain);

// The ring's sweep: 1.1 s when the race crossed a level, else 0.8 s (in milliseconds).
int experienceRingMilliseconds(const ExperienceGain& gain);
// The count-up's run, in milliseconds.
inline constexpr int experienceCountMilliseconds = 900;
// How long the level-up banner waits for the ring before it springs in (without reduced motion).
inline constexpr int levelUpBannerDelayMilliseconds = 1100;

// The level-up moment of this card: the event when it is for this race and the current racer.
std::optional<LevelUpEvent> experienceCardEvent(const std::optional<LevelUpEvent>& levelUp,
                                                const RavuzUzov::Uuid& raceID,
                                                const std::optional<RavuzUzov::Uuid>& currentProfileID);

// The card's texts.
struct ExperienceCardTexts {
    QString ringLabel;         // "Experience ring, level 5"
    QString ringValue;         // "25 percent of the way to level 6"
    QString experienceLabel;   // "Plus 120 experience"
    QString toNextLevel;       // "1,250 more experience to level 4!"
};
ExperienceCardTexts experienceCardTexts(const ExperienceGain& gain);

// The percent of the way to the next level the ring reads out: rounded, halves away from zero.
std::int64_t experiencePercent(double afterFraction);

// The banner and the announcement of a level-up moment.
QString levelUpTitle(const LevelUpEvent& event);          // "Level up! You're level 2!"
QString levelUpNewTitleLine(const LevelUpEvent& event);   // "" without a new title
QString levelUpAnnouncement(const LevelUpEvent& event);

}  // namespace RacerUI
