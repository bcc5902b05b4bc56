#pragma once
// The trophy room's two read-only lists over the current profile: one shelf per course
// style with a place per tier, and the latest settled races.

#include <cstdint>
#include <string>
#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
#include "RavuzUzov/Base/Timestamp.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RavuzUzov/Race/RaceOutcome.h"
#include "RacerUI/Kit/TrophyRoomRows.h"

namespace RacerUI {

// The course of a shelf's slot: the catalogue's showdown course of that style and tier (its
// first event of the tier on a course of the style), else the style word, "-" and the tier.
std::string slotCourseID(const RavuzUzov::GameContent* content, RavuzUzov::CourseStyle style, std::int64_t tier);

// Always four shelves (clear, turns, rough, mixed) of three slots, one per tier, each holding
// the racer's wins on its slot's course; every wins count is 0 without a profile. A shelf is named by the edition's course name for its style, or by
// the style word with a capital first letter. Wins on a course that is no slot's count
// nowhere here.
std::vector<TrophyShelf> trophyShelves(const RacerStorage::ProfileState* profile,
                                       const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme);

// The newest max(limit, 0) settled races, newest first; empty without a profile.
std::vector<RecentRaceRow> recentRaceRows(const RacerStorage::ProfileState* profile, std::int64_t limit,
                                          const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme);

}  // namespace RacerUI
