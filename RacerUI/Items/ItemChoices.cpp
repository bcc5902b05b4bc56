/*
 * Builds the display values for the items part of the race preview and for the item picker:
 * wording, states, opacities, identifiers and accessibility text. Both builders read an ItemsModel
 * by const reference and return a fresh value, so they must be called again after the model
 * changes. The preview lists slots, then extras. The picker first settles which item is the
 * target, then describes the rows, and last the confirm button for that target.
 */
#include "RacerUI/Items/ItemChoices.h"

#include <algorithm>

#include "RacerStorage/Profile/Postcard.h"
#include "RacerUI/Items/ItemsHost.h"
#include "RacerUI/Items/ItemsModel.h"
#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/ItemSymbols.h"
#include "RacerUI/Kit/QtText.h"
#include "RavuzUzov/Base/Checked.h"

namespace RacerUI {

namespace {

const QString notMuchHelp = QStringLiteral("Not much help here");
const QString albumFullSentence = QStringLiteral("Your album is full. Make room first.");

// Null when the content or its depth part is absent, or when no item has this id. The pointer
// reaches into the host's own catalogue, so use it at once and do not keep it.
const RavuzUzov::RaceItem* catalogueItemOf(const ItemsModel& model, const std::string& id) {
    const auto* content = model.host().content();
    if (!content || !content->depth) return nullptr;
    const auto& items = content->depth->items;
    const auto found = std::find_if(items.begin(), items.end(), [&id](const auto& item) { return item.id == id; });
    return found == items.end() ? nullptr : &*found;
}

// The item's words where it helps, else the sentence that it does not.
QString helpLine(const ItemsModel& model, const std::string& id, bool helps) {
    if (!helps) return notMuchHelp;
    const auto* item = catalogueItemOf(model, id);
    // An id the catalogue does not hold has no words to show, so it gets the same sentence as an
    // unhelpful item.
    return item ? qtText(item->words) : notMuchHelp;
}

bool listHolds(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Positive when coins are lacking: a price of 500 units against 300 available gives 200, against
// 700 gives -200. Without a profile the whole price is lacking. When checkedSub gives no result,
// the answer is pinned to the end of the range on the side where the true difference lies.
std::int64_t shortfallOf(std::int64_t priceUnits, const RacerStorage::ProfileState* racer) {
    const std::int64_t available = racer ? racer->economy.availablePointsUnits : 0;
    return RavuzUzov::checkedSub(priceUnits, available).value_or(available < 0 ? INT64_MAX : INT64_MIN);
}

}  // namespace

PreviewItemsValues previewItemsValues(const ItemsModel& model, bool compact) {
    PreviewItemsValues values;
    values.heading = QStringLiteral("Items for this race");
    values.headingSize = compact ? 20 : 22;

    for (const auto& slot : model.previewItemSlots()) {
        PreviewSlotRow row;
        row.index = slot.index;
        row.identifier = QStringLiteral("preview.slot.%1").arg(slot.index);
        // Indices count from 0 and the shown number from 1, while the identifier keeps the index:
        // slot 0 reads "Slot 1" but is "preview.slot.0".
        const auto number = QString::number(slot.index + 1);
        // The lock is tested before the item, so a slot with an unlock level shows as locked even
        // if it also names an item.
        if (slot.unlockLevel) {
            row.state = QStringLiteral("locked");
            row.name = QStringLiteral("Slot %1 opens at level %2").arg(number).arg(*slot.unlockLevel);
            row.accessibilityLabel = row.name;
        } else if (slot.itemID) {
            const bool helps = model.itemHelpsNextRace(*slot.itemID);
            row.state = QStringLiteral("filled");
            row.itemID = qtText(*slot.itemID);
            row.name = qtText(model.itemName(*slot.itemID));
            row.line = helpLine(model, *slot.itemID, helps);
            row.dimmed = !helps;
            row.opacity = helps ? 1.0 : 0.6;
            row.accessibilityLabel =
                QStringLiteral("Slot ") + number + QStringLiteral(": ") + row.name + QStringLiteral(". ") + row.line + QStringLiteral(".");
            row.hint = QStringLiteral("Choose another item");
        } else {
            row.state = QStringLiteral("empty");
            row.name = QStringLiteral("Choose an item");
            row.accessibilityLabel = QStringLiteral("Slot ") + number + QStringLiteral(": empty. Choose an item");
        }
        values.slotRows.push_back(std::move(row));
    }

    const auto taken = model.raceItemSlots();
    bool offersCamera = false;
    for (const auto& item : model.extraItems()) {
        // Remembered across the loop because the album warning below matters only when a camera is
        // among the extras.
        offersCamera = offersCamera || item.kind == RavuzUzov::RaceItemKind::camera;
        PreviewExtraChip chip;
        chip.itemID = qtText(item.id);
        chip.identifier = QStringLiteral("preview.extra.") + chip.itemID;
        chip.name = qtText(model.itemName(item.id));
        chip.taking = listHolds(taken, item.id);
        chip.available = model.canTakeItem(item.id);
        const auto count = model.ownedItemCount(item.id);
        chip.owned = count > 0;
        // An extra being taken shows a checkmark in place of its own symbol.
        chip.symbol = chip.taking ? QStringLiteral("checkmark.circle.fill") : qtText(itemSymbolName(item.id));
        chip.opacity = chip.available ? 1.0 : 0.5;
        const auto inPit = QString::number(count) + QStringLiteral(" in the pit");
        // The album sentence already ends in a full stop, so a space alone follows it, while the
        // item's words need one added.
        chip.accessibilityLabel = chip.available
                                      ? chip.name + QStringLiteral(". ") + qtText(item.words) + QStringLiteral(". ") + inPit
                                      : chip.name + QStringLiteral(". ") + albumFullSentence + QStringLiteral(" ") + inPit;
        chip.accessibilityValue = chip.taking ? QStringLiteral("Taking it") : QStringLiteral("Not taking it");
        values.extras.push_back(std::move(chip));
    }

    const auto* racer = model.host().currentProfile();
    // This looks at the album itself rather than at the chips, and without a profile there is no
    // warning.
    if (offersCamera && racer && racer->album.size() >= RacerStorage::Postcard::albumCapacity) {
        values.albumFull = albumFullSentence;
    }
    return values;
}

// With a `slot` this is the picker for that race slot; without one it is the picker for extras.
// `selection` is the row picked so far, if there is one.
ItemPickerValues itemPickerValues(const ItemsModel& model, std::optional<std::int64_t> slot,
                                  const std::optional<std::string>& selection) {
    ItemPickerValues values;
    values.title = slot ? QStringLiteral("Choose an item") : QStringLiteral("Extras");
    values.done = QStringLiteral("Done");
    values.rule = slot ? QStringLiteral("Items are used up in the race. A tie gives them back.")
                       : QStringLiteral("Items are used up in the race. A tie gives them back; the camera keeps its "
                                        "postcard.");

    std::optional<std::string> current;
    if (slot) {
        // An index that matches no slot leaves `current` empty, as an empty slot does.
        for (const auto& entry : model.previewItemSlots()) {
            if (entry.index == *slot) current = entry.itemID;
        }
    }
    // The items taken apart from this slot's own. With A in this slot and B in another, only B
    // remains, so A can still be chosen here while B reads "In another slot".
    auto elsewhere = model.raceItemSlots();
    if (current) std::erase(elsewhere, *current);
    // A fresh pick wins over what the slot holds. With neither there is no target, no row is
    // selected and the button stays disabled.
    values.target = selection ? selection : current;

    for (const auto& item : model.catalogueItems()) {
        // Race kinds are kept for a slot and the other kinds for extras; the rest are skipped.
        if (item.isRaceKind() != slot.has_value()) continue;
        ItemPickerRow row;
        row.itemID = qtText(item.id);
        row.identifier = QStringLiteral("items.row.") + row.itemID;
        row.name = qtText(model.itemName(item.id));
        const bool takenElsewhere = listHolds(elsewhere, item.id);
        const bool canTake = model.canTakeItem(item.id);
        const bool helps = model.itemHelpsNextRace(item.id);
        const auto held = model.ownedItemCount(item.id);
        row.available = !takenElsewhere && canTake;
        row.selected = values.target == item.id;
        row.line = helps ? qtText(item.words) : notMuchHelp;
        // One status is shown, and the order decides which: a refusal first, then use in another
        // slot, then the price when none are held, else the count held.
        if (!canTake) {
            row.status = albumFullSentence;
        } else if (takenElsewhere) {
            row.status = QStringLiteral("In another slot");
        } else if (held <= 0) {
            row.status = coinAmountText(model.itemPriceUnits(item.id)) + QStringLiteral(" coins");
        } else {
            row.status = QStringLiteral("In the pit: ") + QString::number(held);
        }
        row.dimmed = !(helps && row.available);
        // Being unavailable outweighs being unhelpful: 0.5 for a row that cannot be taken, 0.7 for
        // one that can but would not help, 1 for the rest.
        row.opacity = !row.available ? 0.5 : helps ? 1.0 : 0.7;
        row.accessibilityLabel =
            row.name + QStringLiteral(". ") + row.line + QStringLiteral(". ") + row.status + QStringLiteral(".");
        values.rows.push_back(std::move(row));
    }

    // Offered only when the slot holds something to remove; a new pick alone does not bring it up.
    if (slot && current) values.clear = QStringLiteral("Empty this slot");
    if (model.itemNote() == ItemNote::saveFailed) {
        values.note = QStringLiteral("It didn't save. Your coins are safe. Tap again.");
        values.noteID = QStringLiteral("items.retryNote");
    } else if (model.itemNote() == ItemNote::changed) {
        // A refused purchase says so, in the pit stop's words, rather than leaving Buy mute.
        values.note = QStringLiteral("Something changed. Check your pit and try again.");
        values.noteID = QStringLiteral("items.changedNote");
    }

    // This must return before the target is dereferenced below.
    if (!values.target) {
        values.confirmKind = QStringLiteral("pick");
        values.confirm = QStringLiteral("Pick an item");
        values.confirmSymbol = QStringLiteral("hand.tap.fill");
        values.confirmEnabled = false;
        return values;
    }
    const auto& target = *values.target;
    const auto name = qtText(model.itemName(target));
    // One already held is used first, so neither price nor shortfall is worked out.
    if (model.ownedItemCount(target) >= 1) {
        values.confirmKind = QStringLiteral("use");
        values.confirm = QStringLiteral("Use ") + name;
        values.confirmSymbol = QStringLiteral("checkmark.circle.fill");
        values.confirmEnabled = true;
        return values;
    }
    const auto price = model.itemPriceUnits(target);
    const auto shortfall = shortfallOf(price, model.host().currentProfile());
    // Having exactly the price gives a shortfall of 0: no line about missing coins, and the
    // purchase is not held back by money.
    if (shortfall > 0) values.need = QStringLiteral("Need ") + coinAmountText(shortfall) + QStringLiteral(" more coins");
    values.confirmKind = QStringLiteral("buy");
    values.confirm = QStringLiteral("Buy ") + name + QStringLiteral(" for ") + coinAmountText(price) + QStringLiteral(" coins");
    values.confirmSymbol = QStringLiteral("cart.fill");
    // All three must hold: enough coins, no item operation under way, and room left for the item.
    // Only a room equal to zero blocks the purchase.
    values.confirmEnabled = shortfall <= 0 && !model.isItemBusy() && model.itemRoomLeft(target) != 0;
    return values;
}

}  // namespace RacerUI
