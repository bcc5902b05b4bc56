#pragma once
// The plain rules of race items over the catalogue and one racer: whether the pit stop is
// open, an item's name, price and the room left for it, the basket's cost, the open slots,
// what the next race takes along, the preview's numbered slots, how a choice changes the
// racer's list, and the slot count a settled race opened. Each reads nothing but its
// arguments; a missing catalogue (or its depth part) or racer gives the empty answer.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/SavedRace.h"
#include "RacerUI/Items/PreviewItemSlot.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

using ItemBasket = std::map<std::string, std::int64_t>;

// How many of one item a racer may hold without the catalogue's depth part.
inline constexpr std::int64_t fallbackItemLimit = 9;

// Open once the racer's completed showdown wins reach the catalogue's opening wins.
bool isPitStopOpen(const RavuzUzov::GameContent* content, const RacerStorage::ProfileState* racer);
// The edition's name of the item, else its ID.
std::string itemName(const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme, const std::string& itemID);
// The item's price in points units (16 to a coin); 0 for an item the catalogue lacks.
std::int64_t itemPriceUnits(const RavuzUzov::GameContent* content, const std::string& itemID);
// How many more of the item the racer may hold: the catalogue's limit (9 without one) less
// what it holds, an item taken into its active race included; never below 0.
std::int64_t itemRoomLeft(const RavuzUzov::GameContent* content, const RacerStorage::ProfileState* racer,
                          const std::string& itemID);
// The basket's price in points units and its item count, both saturating.
std::int64_t basketCostUnits(const RavuzUzov::GameContent* content, const ItemBasket& basket);
std::int64_t basketCount(const ItemBasket& basket);

// The race-item slots open to the racer: by its experience level, once the pit stop is open.
std::int64_t openItemSlotCount(const RavuzUzov::GameContent* content, const RacerStorage::ProfileState* racer);
// What the next race takes along, in the order of the choices: each known, held item once,
// race items only up to the open slots, and no camera while the album is full.
std::vector<std::string> raceItemSlots(const RavuzUzov::GameContent* content, const RacerStorage::ProfileState* racer,
                                       const std::vector<std::string>& choices);
// False only for a camera while the racer's album is full.
bool canTakeItem(const RavuzUzov::GameContent* content, const RacerStorage::ProfileState* racer,
                 const std::string& itemID);
// Whether the item is worth taking to a race on the next course's style (none: not known).
bool itemHelpsNextRace(const RavuzUzov::GameContent* content, std::optional<RavuzUzov::CourseStyle> nextStyle,
                       const std::string& itemID);
// The catalogue's items of every kind but race, in catalogue order.
std::vector<RavuzUzov::RaceItem> extraItems(const RavuzUzov::GameContent* content);
// The preview's slots: the open ones (with the race item packed into each, in order), then
// the locked ones with the level that opens each. The catalogue's steps are taken in order
// of their slot counts.
std::vector<PreviewItemSlot> previewItemSlots(const RavuzUzov::GameContent* content,
                                              const RacerStorage::ProfileState* racer,
                                              const std::vector<std::string>& choices);
// The racer's new choices after choosing the item for a slot (none: as an extra, or after
// the race items): race items in slot order, then the others. Choosing an item moves it from
// where it was; a race item chosen for a taken slot replaces the one there. None when the
// catalogue lacks the item.
std::optional<std::vector<std::string>> choicesWithItem(const RavuzUzov::GameContent* content,
                                                        const RacerStorage::ProfileState* racer,
                                                        const std::vector<std::string>& choices,
                                                        const std::string& itemID, std::optional<std::int64_t> slot);
// The slots to celebrate after the racer's settled race moved it from level `levelBefore`:
// the open slots now, when more than the race began with and more than already celebrated
// (`celebrated`; a racer with no record celebrates from the first slot on). None otherwise.
std::optional<std::int64_t> slotsToCelebrate(const RavuzUzov::GameContent* content,
                                             const RacerStorage::ProfileState& racer,
                                             const RacerStorage::SavedRace& race, std::int64_t levelBefore,
                                             std::optional<std::int64_t> celebrated);

}  // namespace RacerUI
