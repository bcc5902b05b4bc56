#pragma once
// Racers and catalogues for the experience tests: the shipped catalogue (10 a win, 6 a tie,
// 4 a loss; level 2 at 20, 3 at 45, 4 at 75, 5 at 110, 6 at 150) with rules that a case
// may change, and racers made of folded results and kept races.

#include <optional>
#include <string>

#include "RacerStorage/Profile/ProfileState.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"

namespace RacerUI::ExperienceTests {

using RacerStorage::ProfileState;
using RacerStorage::SavedRace;
using RavuzUzov::RaceOutcome;
using RavuzUzov::Uuid;

inline Uuid uuid(int n) {
    return *Uuid::parse("00000000-0000-4000-8000-" + std::string(12 - std::to_string(n).size(), '0') +
                        std::to_string(n));
}

inline const RavuzUzov::GameContent& shippedContent() {
    static const auto content = RavuzUzov::loadCurrentContent();
    return content;
}

// The shipped catalogue with its experience amounts replaced.
inline RavuzUzov::GameContent contentWith(std::int64_t win, std::int64_t tie, std::int64_t loss) {
    auto content = shippedContent();
    content.depth->experience.win = win;
    content.depth->experience.tie = tie;
    content.depth->experience.loss = loss;
    return content;
}

inline SavedRace keptRace(const Uuid& id, double startedAt, RaceOutcome outcome, bool settled = true) {
    SavedRace race;
    race.id = id;
    race.summary.outcome = outcome;
    race.startedAt = RavuzUzov::Timestamp{startedAt};
    if (settled) race.settledAt = RavuzUzov::Timestamp{startedAt + 5};
    return race;
}

inline void add(ProfileState& racer, const SavedRace& race) { racer.races[race.id] = race; }

// Folded results of earlier races, no longer kept.
inline void fold(ProfileState& racer, std::int64_t wins, std::int64_t losses, std::int64_t ties) {
    racer.history.foldedRaces["harbour-1"] = {wins, losses, ties};
}

}  // namespace RacerUI::ExperienceTests
