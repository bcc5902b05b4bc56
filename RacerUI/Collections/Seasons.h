#pragma once
// The rules of seasons: where a racer stands, the names of cups, season looks and showdowns,
// the rival's season line, the spoken phrase of a shelf, the cup cabinet, and the season start
// and roll-ups a won showdown makes.
//
// Plain functions over their arguments. A missing theme presentation (none is loaded, or the
// edition has none) gives the built-in names. Numbers a child sees are written by the given
// `NumberText`, the locale's grouping in the game; season numbers are plain decimal.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "RacerRendering/RacePresentation/RaceLook.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Store/LocalSeasonMetadata.h"
#include "RavuzUzov/Catalogue/DepthThemePresentation.h"
#include "RavuzUzov/Catalogue/SeasonRules.h"
#include "RacerUI/Collections/CabinetCups.h"
#include "RacerUI/Collections/RollupEvent.h"
#include "RacerUI/Collections/SeasonStartEvent.h"

namespace RacerUI {

using NumberText = std::function<std::string(std::int64_t)>;

struct SeasonSpot {
    std::int64_t season = 1;    // from 1
    std::int64_t showdown = 1;  // from 1, within the season
    friend bool operator==(const SeasonSpot&, const SeasonSpot&) = default;
};

// The next showdown after `completedWins` (negative counts as 0). Rules without showdowns
// per season have one endless season.
SeasonSpot seasonPosition(const RavuzUzov::SeasonRules& rules, std::int64_t completedWins);

// The edition's name of a cup.
std::string cupName(const RavuzUzov::DepthThemePresentation* presentation, const RavuzUzov::CupKind& cup);
// The name of every top cup past the named ones.
std::string championCupName(const RavuzUzov::DepthThemePresentation* presentation);

// The look a season's races are run in; day without a presentation or for an unknown look.
RacerRendering::RaceLook seasonLook(const RavuzUzov::DepthThemePresentation* presentation, std::int64_t season);
// The course name with the look's phrase ("Dune Loop at night"); day adds nothing.
std::string seasonCourseName(const std::string& courseName, RacerRendering::RaceLook look);
// "Season 2 · Showdown 3: " and the season's course name.
std::string showdownTitle(const RavuzUzov::DepthThemePresentation* presentation, std::int64_t season,
                          std::int64_t showdown, const std::string& courseName);

// The rival's line for a season that begins, for a racer of that experience level.
std::string seasonStartLine(std::int64_t season, std::int64_t level);

// The sentence of a roll-up: "10 trophies became a 10× trophy!".
std::string rollupText(const RavuzUzov::DepthThemePresentation* presentation, const RollupEvent::Shelf& shelf,
                       std::int64_t value, const NumberText& number);
// One group of a shelf's count: "two 10×", or "three" for the ones.
std::string rollupGroupPhrase(const RavuzUzov::TrophyRollup::Group& group, const NumberText& number);
// A shelf's spoken count: "23 trophies, two 10× and three".
std::string rollupPhrase(std::int64_t count, const std::vector<RavuzUzov::TrophyRollup::Group>& groups,
                         const std::string& singular, const std::string& plural, const NumberText& number);

// The cabinet of a racer with these cups who stands in `season`.
CabinetCups cupCabinet(const RavuzUzov::DepthThemePresentation* presentation,
                       const RacerStorage::ProfileState::CupCounts& counts, std::int64_t season);

// What one won showdown is measured by.
struct SeasonWin {
    RavuzUzov::Uuid raceID;
    RavuzUzov::Uuid profileID;
    std::int64_t wins = 0;       // showdowns won once this race counted
    std::int64_t racerWins = 0;  // the racer's showdowns won now
    std::string courseID;
    std::int64_t courseTally = 0;  // races won on that course, this one included
    RacerStorage::ProfileState::CupCounts cups;
    std::int64_t level = 5;  // the racer's experience level
};

struct SeasonEvents {
    std::optional<SeasonStartEvent> seasonStart;
    std::vector<RollupEvent> rollups;  // the course's first, then the cup's
    bool marked = false;               // the metadata gained a mark
};

// The season start and roll-ups of a won showdown not yet shown on this device; each one made
// is marked in `metadata` first, so the same win makes nothing a second time.
SeasonEvents seasonEvents(const SeasonWin& win, const RavuzUzov::SeasonRules& rules,
                          const RavuzUzov::DepthThemePresentation* presentation,
                          RacerStorage::LocalSeasonMetadata& metadata, const NumberText& number);

}  // namespace RacerUI
