#pragma once
// What race items did, for the result card and the grown-ups' progress card: the line about
// the item that helped most in a won race, the items a race gave back, item names as one
// phrase, and the coins spent on items this week, last week and in all. Each reads nothing
// but its arguments.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RacerStorage/Profile/IsoWeek.h"
#include "RacerStorage/Profile/MutationReceipt.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/SavedRace.h"
#include "RavuzUzov/Base/Timestamp.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// A gain counts only above this many seconds. The margin keeps an authored gain of exactly
// 0.05 s (1.05 − 1.0 gives 0.050000000000000044) from counting.
inline constexpr double itemHelpThreshold = 0.05 + 1e-9;

// "Your " + the item's name + what it did, for a won race that took items: the item whose
// ground (or start) gained most over Zarov Edur, the earlier one on a tie; else a lucky
// charm's " kept you steady!" when the whole race gained. None otherwise.
std::optional<std::string> itemHelpLine(const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme,
                                        const RacerStorage::SavedRace& race);
// The items the race gave back, in the race's order: those the settlement's receipt added
// back when it tells (an empty change gives none); otherwise the rule for the outcome.
std::vector<std::string> resultItems(const RavuzUzov::GameContent* content, const RacerStorage::SavedRace& race,
                                     const std::optional<RacerStorage::MutationReceipt>& receipt);
// "A", "A and B", "A, B and C"; "" for none.
std::string itemNameList(const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme,
                         const std::vector<std::string>& itemIDs);

struct ItemSpendingSummary {
    std::int64_t thisWeek = 0;  // whole coins
    std::int64_t lastWeek = 0;
    std::int64_t total = 0;
    friend bool operator==(const ItemSpendingSummary&, const ItemSpendingSummary&) = default;
};

// The racer's coins spent on items, from its weekly counters (the ISO weeks of `now` and of
// seven days before) and its item tallies; none when it never spent any on known items.
std::optional<ItemSpendingSummary> itemSpendingSummary(const RavuzUzov::GameContent* content,
                                                       const RacerStorage::ProfileState* racer, RavuzUzov::Timestamp now,
                                                       const RacerStorage::IsoWeekCalendar& calendar);

}  // namespace RacerUI
