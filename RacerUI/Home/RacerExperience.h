#pragma once
// Racing experience, derived every time from a racer's race results and never stored: the
// racer's progress, the rival's level, what one settled race added, the level-up it may
// bring, the one-time welcome line, and the merge of this device's celebration record after
// the store was replaced. Plain functions over plain values; the home model calls them with
// its current catalogue, racer and record.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/SavedRace.h"
#include "RacerStorage/Store/LocalExperienceMetadata.h"
#include "RavuzUzov/Catalogue/ExperienceRules.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RacerUI/Kit/ExperienceGain.h"
#include "RacerUI/Kit/LevelUpEvent.h"

namespace RacerUI {

// The racer's experience over every settled race, folded history included; none without a
// catalogue with depth content or without a racer.
std::optional<RavuzUzov::ExperienceRules::Progress> experienceProgress(const RavuzUzov::GameContent* content,
                                                                       const RacerStorage::ProfileState* profile);

// The rival's level for the racer's completed wins (negative counts as none).
std::optional<std::int64_t> agentZeroLevel(const RavuzUzov::GameContent* content,
                                           const RacerStorage::ProfileState* profile);

// The races in the order they were run: the history's order when it has one, else the kept
// races by start time, equal times by their id text.
std::vector<RavuzUzov::Uuid> experienceRaceOrder(const RacerStorage::ProfileState& profile);

// What a settled, kept race added: the current total with every later settled race taken
// back. None when the race is unsettled, not kept, missing from the order, or when taking
// back would leave the 64-bit range.
std::optional<ExperienceGain> experienceGain(const RavuzUzov::GameContent* content,
                                             const RacerStorage::ProfileState* profile,
                                             const RacerStorage::SavedRace& race);

// The moment to celebrate for a race of the racer `profileID`: none unless the race raised
// the level, the racer is the current one, and this device has not celebrated that level.
std::optional<LevelUpEvent> levelUpToCelebrate(const RavuzUzov::GameContent* content,
                                               const RacerStorage::ProfileState* profile,
                                               const RacerStorage::SavedRace& race, const RavuzUzov::Uuid& profileID,
                                               const RacerStorage::LocalExperienceMetadata& record);

// "Your 3 races count: you're a level 2 Rookie!" for a racer whose kept races carry no
// recorded level; none once the racer was welcomed, unless this run is welcoming them now.
// `groupedNumber` writes the race count.
std::optional<std::string> welcomeLine(const RavuzUzov::GameContent* content, const RacerStorage::ProfileState* profile,
                                       const RacerStorage::LocalExperienceMetadata& record,
                                       const std::optional<RavuzUzov::Uuid>& welcomeShowing,
                                       const std::function<std::string(std::int64_t)>& groupedNumber);

// The record a replaced store starts with: the loaded one, plus the previous record's
// entries of the racers listed before the change; a racer in both keeps the larger count.
RacerStorage::LocalExperienceMetadata mergeExperienceMetadata(RacerStorage::LocalExperienceMetadata loaded,
                                                              const RacerStorage::LocalExperienceMetadata& previous,
                                                              const std::set<RavuzUzov::Uuid>& listed);

}  // namespace RacerUI
