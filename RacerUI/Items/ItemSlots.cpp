/*
 * Applies the catalogue's item rules to one racer's state and list of chosen item IDs.
 * raceItemSlots is the central filter: it cuts the choices down to what can really be taken, and
 * both the preview's slots and a changed choice are built from its result. The small lookups at
 * the top turn missing content, items or counts into null or 0, which the public functions turn
 * into their empty answers. Nothing here changes the racer; choicesWithItem hands back a new list
 * for the caller to store.
 */
#include "RacerUI/Items/ItemSlots.h"

#include <algorithm>
#include <set>

#include "RacerStorage/Profile/Postcard.h"
#include "RavuzUzov/Base/Checked.h"

namespace RacerUI {

namespace {

using RavuzUzov::RaceItemKind;

// The pointer leads into the content itself, so it must not outlive it.
const RavuzUzov::DepthContent* depthOf(const RavuzUzov::GameContent* content) {
    return content && content->depth ? &*content->depth : nullptr;
}

const RavuzUzov::RaceItem* findItem(const RavuzUzov::DepthContent& depth, const std::string& id) {
    const auto found =
        std::find_if(depth.items.begin(), depth.items.end(), [&id](const RavuzUzov::RaceItem& item) { return item.id == id; });
    return found == depth.items.end() ? nullptr : &*found;
}

bool albumIsFull(const RacerStorage::ProfileState& racer) {
    return racer.album.size() >= RacerStorage::Postcard::albumCapacity;
}

// Counts only what lies in the inventory, unlike ownedItemCount in itemRoomLeft, which includes an
// item taken into the active race.
std::int64_t inventoryCount(const RacerStorage::ProfileState& racer, const std::string& itemID) {
    const auto found = racer.inventory.find(itemID);
    return found == racer.inventory.end() ? 0 : found->second;
}

}  // namespace

// A true result also proves that content, its depth part and the racer are present; raceItemSlots
// and previewItemSlots rely on this when they dereference the depth without another check.
bool isPitStopOpen(const RavuzUzov::GameContent* content, const RacerStorage::ProfileState* racer) {
    const auto* depth = depthOf(content);
    return depth && racer && racer->completedWins >= depth->itemRules.opensAtCompletedWins;
}

std::string itemName(const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme, const std::string& itemID) {
    const auto* depth = depthOf(content);
    if (!depth) return itemID;
    // The first entry for the theme decides: if it lacks the name, the ID is returned and no other
    // entry is tried.
    for (const auto& presentation : depth->themes) {
        if (presentation.theme != theme) continue;
        const auto name = presentation.itemNames.find(itemID);
        return name == presentation.itemNames.end() ? itemID : name->second;
    }
    return itemID;
}

std::int64_t itemPriceUnits(const RavuzUzov::GameContent* content, const std::string& itemID) {
    const auto* depth = depthOf(content);
    const auto* item = depth ? findItem(*depth, itemID) : nullptr;
    // A price of 5 points gives 80 units; a product too large for the type stays at its limit.
    return item ? RavuzUzov::saturatingMul(item->pricePoints, 16) : 0;
}

std::int64_t itemRoomLeft(const RavuzUzov::GameContent* content, const RacerStorage::ProfileState* racer,
                          const std::string& itemID) {
    const auto* depth = depthOf(content);
    const std::int64_t limit = depth ? depth->itemRules.maximumOwned : fallbackItemLimit;
    // The held count includes an item the racer's active race took along.
    const std::int64_t held = racer ? racer->ownedItemCount(itemID) : 0;
    // With a limit of 9, holding 3 leaves 6 and holding 11 gives -2, raised to 0. A subtraction
    // that overflows also counts as no room.
    const auto left = RavuzUzov::checkedSub(limit, held);
    return left ? std::max<std::int64_t>(0, *left) : 0;
}

std::int64_t basketCostUnits(const RavuzUzov::GameContent* content, const ItemBasket& basket) {
    std::int64_t total = 0;
    for (const auto& [itemID, count] : basket) {
        // Two items at 5 points and one at 10 come to 160 + 160 = 320 units. An ID the catalogue
        // lacks adds nothing.
        total = RavuzUzov::saturatingAdd(total, RavuzUzov::saturatingMul(itemPriceUnits(content, itemID), count));
    }
    return total;
}

std::int64_t basketCount(const ItemBasket& basket) {
    std::int64_t total = 0;
    for (const auto& [itemID, count] : basket) total = RavuzUzov::saturatingAdd(total, count);
    return total;
}

std::int64_t openItemSlotCount(const RavuzUzov::GameContent* content, const RacerStorage::ProfileState* racer) {
    if (!depthOf(content) || !racer) return 0;
    return racer->itemSlotCount(*content);
}

// The order of the choices decides who gets a slot. With one open slot, the held choices race item
// A, race item B and extra C give A and C.
std::vector<std::string> raceItemSlots(const RavuzUzov::GameContent* content, const RacerStorage::ProfileState* racer,
                                       const std::vector<std::string>& choices) {
    std::vector<std::string> taken;
    if (!racer || !isPitStopOpen(content, racer)) return taken;
    const auto& depth = *content->depth;
    const std::int64_t open = openItemSlotCount(content, racer);
    std::int64_t raceItems = 0;
    std::set<std::string> seen;
    for (const auto& id : choices) {
        const auto* item = findItem(depth, id);
        if (!item) continue;
        if (item->kind == RaceItemKind::camera && albumIsFull(*racer)) continue;
        if (inventoryCount(*racer, id) < 1) continue;
        // Taking along uses an ID once, however many are held, so a repeated choice cannot fill a
        // second slot.
        if (!seen.insert(id).second) continue;
        if (item->isRaceKind()) {
            // Skips rather than stops, because extras later in the list use no slot and may still
            // be taken.
            if (raceItems >= open) continue;
            ++raceItems;
        }
        taken.push_back(id);
    }
    return taken;
}

bool canTakeItem(const RavuzUzov::GameContent* content, const RacerStorage::ProfileState* racer,
                 const std::string& itemID) {
    const auto* depth = depthOf(content);
    const auto* item = depth ? findItem(*depth, itemID) : nullptr;
    // An unknown item or a missing racer gives true, so this answer alone does not mean that the
    // item exists or is held.
    return !(item && item->kind == RaceItemKind::camera && racer && albumIsFull(*racer));
}

bool itemHelpsNextRace(const RavuzUzov::GameContent* content, std::optional<RavuzUzov::CourseStyle> nextStyle,
                       const std::string& itemID) {
    const auto* depth = depthOf(content);
    const auto* item = depth ? findItem(*depth, itemID) : nullptr;
    if (!item) return false;
    // Extras do not depend on the course, and with an unknown style no race item is ruled out.
    if (!item->isRaceKind() || !nextStyle) return true;
    return item->helpsOn(*nextStyle);
}

std::vector<RavuzUzov::RaceItem> extraItems(const RavuzUzov::GameContent* content) {
    std::vector<RavuzUzov::RaceItem> extras;
    if (const auto* depth = depthOf(content)) {
        for (const auto& item : depth->items) {
            if (!item.isRaceKind()) extras.push_back(item);
        }
    }
    return extras;
}

std::vector<PreviewItemSlot> previewItemSlots(const RavuzUzov::GameContent* content,
                                              const RacerStorage::ProfileState* racer,
                                              const std::vector<std::string>& choices) {
    std::vector<PreviewItemSlot> out;
    if (!isPitStopOpen(content, racer)) return out;
    const auto& depth = *content->depth;
    std::vector<std::string> raceIDs;
    for (auto& id : raceItemSlots(content, racer, choices)) {
        const auto* item = findItem(depth, id);
        // Extras are dropped here, so a position in raceIDs is also a slot number.
        if (item && item->isRaceKind()) raceIDs.push_back(std::move(id));
    }
    // The catalogue requires rising steps; sorting keeps the rule whole for any list.
    auto steps = depth.itemRules.slots;
    std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.slots < b.slots; });
    // After sorting, the last step has the largest count, which is the number of slots shown.
    // Returning on 0 or less also keeps a negative count out of the cast to size_t.
    if (steps.empty() || steps.back().slots <= 0) return out;
    const std::int64_t total = steps.back().slots;
    const std::int64_t open = openItemSlotCount(content, racer);
    out.reserve(static_cast<std::size_t>(total));
    for (std::int64_t p = 0; p < total; ++p) {
        PreviewItemSlot slot{p, std::nullopt, std::nullopt};
        if (p < open) {
            if (p < static_cast<std::int64_t>(raceIDs.size())) slot.itemID = raceIDs[static_cast<std::size_t>(p)];
        } else {
            // The first step that reaches beyond p opens the slot. With steps of 1 slot from level
            // 2 and 3 slots from level 5, slot 0 shows level 2, and slots 1 and 2 show level 5.
            const auto opening =
                std::find_if(steps.begin(), steps.end(), [p](const auto& step) { return step.slots > p; });
            if (opening != steps.end()) slot.unlockLevel = opening->fromLevel;
        }
        out.push_back(std::move(slot));
    }
    return out;
}

std::optional<std::vector<std::string>> choicesWithItem(const RavuzUzov::GameContent* content,
                                                        const RacerStorage::ProfileState* racer,
                                                        const std::vector<std::string>& choices,
                                                        const std::string& itemID, std::optional<std::int64_t> slot) {
    const auto* depth = depthOf(content);
    if (!depth || !racer) return std::nullopt;
    const auto* chosen = findItem(*depth, itemID);
    if (!chosen) return std::nullopt;
    std::vector<std::string> others;
    // Starting from the filtered list drops choices that could not be taken now. The chosen item
    // is removed first, so it cannot end up in the list twice.
    for (auto& id : raceItemSlots(content, racer, choices)) {
        if (id != itemID) others.push_back(std::move(id));
    }
    // Without a slot the item goes to the very end, after any extras.
    if (!chosen->isRaceKind() || !slot) {
        others.push_back(itemID);
        return others;
    }
    std::vector<std::string> raceOnes;
    std::vector<std::string> rest;
    for (auto& id : others) {
        const auto* item = findItem(*depth, id);
        (item && item->isRaceKind() ? raceOnes : rest).push_back(std::move(id));
    }
    // The slot counts positions after the chosen item was removed. For A, B, C, choosing C for
    // slot 0 leaves A, B and then gives C, B, so A drops out.
    if (*slot >= 0 && *slot < static_cast<std::int64_t>(raceOnes.size())) {
        raceOnes[static_cast<std::size_t>(*slot)] = itemID;
    } else {
        // Slots are packed without gaps: choosing slot 2 while one other race item is taken puts
        // the item in slot 1.
        raceOnes.push_back(itemID);
    }
    raceOnes.insert(raceOnes.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    return raceOnes;
}

std::optional<std::int64_t> slotsToCelebrate(const RavuzUzov::GameContent* content,
                                             const RacerStorage::ProfileState& racer,
                                             const RacerStorage::SavedRace& race, std::int64_t levelBefore,
                                             std::optional<std::int64_t> celebrated) {
    const auto* depth = depthOf(content);
    if (!depth) return std::nullopt;
    // Uses the wins at the race's start along with the earlier level, so slots opened by this
    // win's pit stop opening count as new too.
    const std::int64_t before = depth->itemRules.slotCount(levelBefore, race.winsAtStart);
    const std::int64_t now = openItemSlotCount(content, &racer);
    if (now <= before) return std::nullopt;
    // With 1 slot before and 2 now, a record of 1 celebrates 2, while a record of 2 gives none, so
    // the same count is not celebrated again once it is recorded.
    if (celebrated ? *celebrated >= now : now < 1) return std::nullopt;
    return now;
}

}  // namespace RacerUI
