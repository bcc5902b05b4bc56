/*
 * Turns the items of a race into ready-to-draw chips, working only from the catalogue, the theme
 * and a snapshot of the playback. raceItemChips walks the race's IDs, drops those the catalogue
 * doesn't list as race items, and asks raceItemChipStatus for each remaining chip's word. Nothing
 * is kept between calls, so equal inputs give equal chips, and a caller can compare two results to
 * see whether anything changed.
 */
#include "RacerUI/Items/RaceItemChips.h"

#include <algorithm>

#include "RacerRendering/RacePresentation/RaceItemEffect.h"
#include "RacerUI/Items/ItemSlots.h"
#include "RacerUI/Kit/QtText.h"

namespace RacerUI {

// The first check that matches wins, so the order is the rule: during the countdown a paused race
// still reads "Ready for GO!", and an effect that is still active at progress 1 reads "Used", not
// "Active now!".
QString raceItemChipStatus(const std::string& itemID, bool active, const RaceItemPlayback& playback) {
    if (playback.countingDown) return QStringLiteral("Ready for GO!");
    if (playback.state == QLatin1String("finished") || playback.progress >= 1) return QStringLiteral("Used");
    if (playback.state == QLatin1String("paused")) return QStringLiteral("Paused");
    if (active) return QStringLiteral("Active now!");
    if (itemID == "rocket-start" || itemID == "bubble-blaster") return QStringLiteral("Used at start");
    return QStringLiteral("Waiting");
}

std::vector<RaceItemChip> raceItemChips(const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme,
                                        const RaceItemPlayback& playback) {
    std::vector<RaceItemChip> chips;
    if (!content || !content->depth) return chips;
    const auto& catalogue = content->depth->items;
    for (const auto& id : playback.items) {
        const auto item = std::find_if(catalogue.begin(), catalogue.end(), [&id](const auto& i) { return i.id == id; });
        // An unknown ID or one of another kind is skipped without leaving a gap, so a chip's
        // position can differ from its item's position in playback.items.
        if (item == catalogue.end() || !item->isRaceKind()) continue;
        RaceItemChip chip;
        chip.itemID = qtText(id);
        chip.identifier = QStringLiteral("race.item.") + chip.itemID;
        chip.name = qtText(itemName(content, theme, id));
        // Only the six items with a visible effect are ever active.
        chip.active = RacerRendering::raceItemEffectFromRaw(id).has_value() && playback.activeEffects.contains(id);
        chip.status = raceItemChipStatus(id, chip.active, playback);
        // A pause takes away the spark but not the active outline; reduced motion does the same.
        chip.spark = chip.active && !playback.reducedMotion && playback.state != QLatin1String("paused");
        chip.accessibilityLabel =
            chip.name + QStringLiteral(", ") + chip.status + QStringLiteral(". Works automatically.");
        chips.push_back(std::move(chip));
    }
    return chips;
}

}  // namespace RacerUI
