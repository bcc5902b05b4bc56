#pragma once
// Zarov Edur's cup cabinet as the trophy room shows it: a shelf for each cup kind and a slot
// for each named top cup.

#include <optional>
#include <string>
#include <vector>

#include "RavuzUzov/Catalogue/SeasonRules.h"
#include "RacerStorage/Profile/ProfileState.h"

namespace RacerUI {

// One cup shelf of the cabinet.
struct RollupShelf {
    std::string id;  // "cup.bronze", "cup.silver" or "cup.champion"
    std::string title;
    RavuzUzov::TrophyRollup rollup{0};
    std::string lockedHint;  // shown while the shelf is empty

    friend bool operator==(const RollupShelf&, const RollupShelf&) = default;
};

// One season's named top cup.
struct SeasonCupSlot {
    std::int64_t season = 1;
    std::string name;
    bool won = false;

    friend bool operator==(const SeasonCupSlot&, const SeasonCupSlot&) = default;
};

struct CabinetCups {
    RollupShelf bronze;
    RollupShelf silver;
    std::optional<RollupShelf> champion;
    std::vector<SeasonCupSlot> seasonCups;  // in season order
    RacerStorage::ProfileState::CupCounts counts;

    friend bool operator==(const CabinetCups&, const CabinetCups&) = default;
};

}  // namespace RacerUI
