// The rule headers come before any Qt header (Qt's keyword macro `slots`).
#include "RacerUI/Items/ItemResults.h"
#include "RacerUI/Items/ItemSlots.h"
#include "RacerUI/Items/ItemsHost.h"
#include "RacerUI/Items/ItemsModel.h"

#include <algorithm>

namespace RacerUI {

using RavuzUzov::Uuid;

// Only the reference is kept; the host is asked again on each call, so the reads follow whichever
// profile is current at that moment.
ItemsModel::ItemsModel(ItemsHost& host, QObject* parent) : QObject(parent), host_(host) {}

// Null when the host has no current profile, so a caller tests the pointer before using it or
// hands it on to a rule function.
const RacerStorage::ProfileState* ItemsModel::racer() const { return host_.currentProfile(); }

// The list exactly as stored, not yet checked against the catalogue or the pit. A racer without an
// entry and one with an empty list look the same to callers.
std::vector<std::string> ItemsModel::choicesOf(const RacerStorage::ProfileState& racer) const {
    const auto found = raceItemChoices_.find(racer.id);
    return found == raceItemChoices_.end() ? std::vector<std::string>{} : found->second;
}

void ItemsModel::storeChoices(const Uuid& profileID, std::vector<std::string> choices) {
    // The whole map is copied, edited and handed to the setter, because the setter finds a change
    // by comparing old and new. Editing raceItemChoices_ in place would send no signal.
    auto all = raceItemChoices_;
    all[profileID] = std::move(choices);
    setRaceItemChoices(std::move(all));
}

// --- Catalogue and racer reads --------------------------------------------------------------

bool ItemsModel::isPitStopOpen() const { return RacerUI::isPitStopOpen(host_.content(), racer()); }

// Returns a copy, so the caller's list stays valid when the host's catalogue changes.
std::vector<RavuzUzov::RaceItem> ItemsModel::catalogueItems() const {
    const auto* content = host_.content();
    return content && content->depth ? content->depth->items : std::vector<RavuzUzov::RaceItem>{};
}

// The RacerUI:: prefix is needed: inside the class the bare name finds this member, which hides
// the free function of the same name.
std::string ItemsModel::itemName(const std::string& itemID) const {
    return RacerUI::itemName(host_.content(), host_.theme(), itemID);
}

std::int64_t ItemsModel::itemPriceUnits(const std::string& itemID) const {
    return RacerUI::itemPriceUnits(host_.content(), itemID);
}

std::int64_t ItemsModel::ownedItemCount(const std::string& itemID) const {
    const auto* current = racer();
    if (!current) return 0;
    const auto found = current->inventory.find(itemID);
    return found == current->inventory.end() ? 0 : found->second;
}

// The rule function is given the racer but not the basket, so the answer does not subtract what
// already lies in pitBasket_. addToPitBasket makes that comparison itself.
std::int64_t ItemsModel::itemRoomLeft(const std::string& itemID) const {
    return RacerUI::itemRoomLeft(host_.content(), racer(), itemID);
}

std::int64_t ItemsModel::pitBasketCostUnits() const { return basketCostUnits(host_.content(), pitBasket_); }

std::int64_t ItemsModel::pitBasketCount() const { return basketCount(pitBasket_); }

// --- Slots and choices ---------------------------------------------------------------------

std::int64_t ItemsModel::openItemSlotCount() const { return RacerUI::openItemSlotCount(host_.content(), racer()); }

// Passes the stored choices through the slot rules together with the catalogue and the racer.
// clearItemSlot and toggleExtraItem edit this result, not the raw stored list.
std::vector<std::string> ItemsModel::raceItemSlots() const {
    const auto* current = racer();
    if (!current) return {};
    return RacerUI::raceItemSlots(host_.content(), current, choicesOf(*current));
}

std::vector<RavuzUzov::RaceItem> ItemsModel::extraItems() const { return RacerUI::extraItems(host_.content()); }

bool ItemsModel::itemHelpsNextRace(const std::string& itemID) const {
    return RacerUI::itemHelpsNextRace(host_.content(), host_.nextEventCourseStyle(), itemID);
}

bool ItemsModel::canTakeItem(const std::string& itemID) const {
    return RacerUI::canTakeItem(host_.content(), racer(), itemID);
}

std::vector<PreviewItemSlot> ItemsModel::previewItemSlots() const {
    const auto* current = racer();
    if (!current) return {};
    return RacerUI::previewItemSlots(host_.content(), current, choicesOf(*current));
}

// An empty slot means no particular slot, which is how toggleExtraItem packs an extra. When
// choicesWithItem gives no list, the stored choices stay as they are.
void ItemsModel::chooseItemForSlot(const std::string& itemID, std::optional<std::int64_t> slot) {
    const auto* current = racer();
    if (!current) return;
    auto chosen = choicesWithItem(host_.content(), current, choicesOf(*current), itemID, slot);
    if (chosen) storeChoices(current->id, std::move(*chosen));
}

void ItemsModel::clearItemSlot(std::int64_t slot) {
    const auto* current = racer();
    if (!current) return;
    // The slot is looked up by its index field, not by its position in the list, so an unknown or
    // negative number simply finds nothing.
    const auto entries = previewItemSlots();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [slot](const PreviewItemSlot& entry) { return entry.index == slot; });
    // A locked or empty slot has no item ID. Leaving here keeps the dereference below valid and
    // stores nothing.
    if (found == entries.end() || !found->itemID) return;
    auto kept = raceItemSlots();
    // Removes by item ID, so every copy of the ID goes. With "a" in the slot and the list {"a",
    // "b"}, the list {"b"} is stored.
    std::erase(kept, *found->itemID);
    storeChoices(current->id, std::move(kept));
}

// Taking an item out needs no ownership check; putting one in needs at least one in the pit. An
// item neither taken nor owned changes nothing.
void ItemsModel::toggleExtraItem(const std::string& itemID) {
    const auto* current = racer();
    if (!current) return;
    auto taken = raceItemSlots();
    if (std::find(taken.begin(), taken.end(), itemID) != taken.end()) {
        std::erase(taken, itemID);
        storeChoices(current->id, std::move(taken));
    } else if (ownedItemCount(itemID) > 0) {
        chooseItemForSlot(itemID, std::nullopt);
    }
}

// Works for any racer ID, not just the current one, so it still clears the right entry after the
// racer on screen has changed.
void ItemsModel::clearRaceItemChoices(const Uuid& profileID) {
    if (!raceItemChoices_.contains(profileID)) return;
    auto choices = raceItemChoices_;
    choices.erase(profileID);
    setRaceItemChoices(std::move(choices));
}

// --- Purchases --------------------------------------------------------------------------------

void ItemsModel::addToPitBasket(const std::string& itemID) {
    const auto found = pitBasket_.find(itemID);
    const std::int64_t current = found == pitBasket_.end() ? 0 : found->second;
    // Compares the basket's count with the room left. With room for 2 the count goes 0, 1, 2 and
    // the third call returns here, leaving basket and note untouched; with no room the first call
    // already does.
    if (current >= itemRoomLeft(itemID)) return;
    auto basket = pitBasket_;
    basket[itemID] = current + 1;
    setPitBasket(std::move(basket));
    setItemNote(std::nullopt);
}

void ItemsModel::removeFromPitBasket(const std::string& itemID) {
    const auto found = pitBasket_.find(itemID);
    if (found == pitBasket_.end()) return;
    auto basket = pitBasket_;
    // A count of 1 erases the entry instead of storing 0, which keeps every entry at 1 or more and
    // lets buyPitBasket test for an empty basket with empty(). A count of 2 becomes 1. The
    // iterator points into pitBasket_, not the copy, so it stays valid through the edit.
    if (found->second < 2) {
        basket.erase(itemID);
    } else {
        basket[itemID] = found->second - 1;
    }
    setPitBasket(std::move(basket));
    setItemNote(std::nullopt);
}

bool ItemsModel::buyPitBasket(const std::optional<Uuid>& profileID) {
    const auto* current = racer();
    // Refuses when the current racer is no longer the one the screen was opened for, so one
    // racer's screen cannot spend another's coins. The two presence tests must come before the ID
    // comparison, which dereferences both.
    if (!profileID || !current || current->id != *profileID || pitBasket_.empty()) return false;
    const auto receipt = runItemPurchase(pitBasket_, *profileID);
    // Without a receipt the basket stays, so buying again sends the same items for the same racer
    // and can match the purchase still pending.
    if (!receipt) return false;
    // The basket is emptied before the purchase event goes out, so a listener to that event
    // already sees it empty.
    setPitBasket({});
    noteItemPurchase(*receipt);
    return true;
}

bool ItemsModel::buyItemForSlot(const std::string& itemID, std::optional<std::int64_t> slot,
                                const std::optional<Uuid>& profileID) {
    const auto* current = racer();
    if (!profileID || !current || current->id != *profileID) return false;
    // Buys through a basket of its own holding one item; pitBasket_ is neither read nor emptied.
    const auto receipt = runItemPurchase({{itemID, 1}}, *profileID);
    if (!receipt) return false;
    noteItemPurchase(*receipt);
    // Packing comes after the purchase and fetches the racer again, so the choice rules work on
    // the state as it is now. The return value reports the purchase, not whether the slot took the
    // item.
    chooseItemForSlot(itemID, slot);
    return true;
}

std::optional<RacerStorage::MutationReceipt> ItemsModel::runItemPurchase(const ItemBasket& basket,
                                                                         const Uuid& profileID) {
    // The runner changes the busy flag, the note and the pending purchase through these callbacks,
    // so each change passes a setter and sends its signal.
    const PendingCommandFields fields{
        [this] { return isItemBusy_; },
        [this](bool busy) { setIsItemBusy(busy); },
        [this](std::optional<ItemNote> note) { setItemNote(note); },
        [this] { setPendingItemPurchase(std::nullopt); },
        "racer.items",
        itemCommands,
    };
    // The pending record holds its own copy of the basket, so later edits to pitBasket_ do not
    // alter it and racerShown can compare the two.
    return runPendingCommand<PendingItemPurchase>(
        host_, fields, pendingItemPurchase_,
        [this](std::optional<PendingItemPurchase> pending) { setPendingItemPurchase(std::move(pending)); },
        PendingItemPurchase{profileID, Uuid(), basket}, RacerStorage::ProfileCommand::BuyItems{basket});
}

void ItemsModel::racerShown() {
    const auto* current = racer();
    // The proof that the purchase went through is its operation ID among the racer's transactions.
    // Another racer, or one without that transaction, leaves the purchase pending.
    if (!pendingItemPurchase_ || !current || current->id != pendingItemPurchase_->profileID ||
        !current->transactions.contains(pendingItemPurchase_->operationID)) {
        return;
    }
    // Must run before the pending purchase is cleared, since it reads the basket from it. If 2 of
    // an item were sent and the player has since added another item, the baskets differ and the
    // new one stays.
    if (pitBasket_ == pendingItemPurchase_->basket) setPitBasket({});
    setPendingItemPurchase(std::nullopt);
}

void ItemsModel::noteItemPurchase(const RacerStorage::MutationReceipt& receipt) {
    const auto* current = racer();
    if (!current) return;
    // The receipt's command ID becomes the event's ID, which is what tells a replay from a new
    // purchase. A receipt without an items delta gives an empty basket.
    ItemPurchaseEvent event{receipt.commandID, current->id, receipt.itemsDelta.value_or(ItemBasket{}),
                            receipt.pointsDelta};
    // A replay of the same receipt celebrates once.
    if (!itemEvent_ || itemEvent_->id != event.id) host_.playCue(RacerRendering::RacerCue::purchase);
    // Stored last: the cue test above needs the previous event, and after this line the IDs would
    // always match and the cue would never play.
    setItemEvent(std::move(event));
}

// --- After a race ---------------------------------------------------------------------------

void ItemsModel::noteOpenedSlots(const RacerStorage::SavedRace& race, const Uuid& profileID) {
    const auto* content = host_.content();
    if (!content || !content->depth) return;
    const auto gain = host_.experienceGain(race);
    if (!gain) return;
    const auto* current = racer();
    // The level gain belongs to the race's racer, while the slots are worked out from the current
    // one, so both must be the same profile.
    if (!current || current->id != profileID) return;
    auto record = host_.experienceMetadata();
    const auto celebrated = record.celebratedSlots.find(profileID);
    // Gets the level before the race and the count last celebrated for this racer, or nothing if
    // there was none. No answer means no record is written and no event published.
    const auto opened = slotsToCelebrate(
        content, *current, race, gain->before.level,
        celebrated == record.celebratedSlots.end() ? std::nullopt : std::optional(celebrated->second));
    if (!opened) return;
    // Only a local copy of the record is edited, so the count is kept only through the save below.
    // The save comes before the event, so listeners react after the count was handed over.
    record.celebratedSlots[profileID] = *opened;
    host_.saveExperienceMetadata(std::move(record));
    setSlotEvent(SlotOpenedEvent{race.id, profileID, *opened});
}

std::optional<std::string> ItemsModel::itemHelpLine(const RacerStorage::SavedRace& race) const {
    return RacerUI::itemHelpLine(host_.content(), host_.theme(), race);
}

// Works from the race, its receipt and the catalogue; the current racer and the stored choices
// play no part.
std::vector<std::string> ItemsModel::resultItems(const RacerStorage::SavedRace& race,
                                                 const std::optional<RacerStorage::MutationReceipt>& receipt) const {
    return RacerUI::resultItems(host_.content(), race, receipt);
}

std::string ItemsModel::itemNameList(const std::vector<std::string>& itemIDs) const {
    return RacerUI::itemNameList(host_.content(), host_.theme(), itemIDs);
}

// Clock and calendar are read on each call, so the summary moves on with time without any signal.
// The clock pointer is used unchecked and must not be null.
std::optional<ItemSpendingSummary> ItemsModel::itemSpendingSummary() const {
    return RacerUI::itemSpendingSummary(host_.content(), racer(), clock->now(), RacerStorage::IsoWeekCalendar::current());
}

// --- Observed fields: each setter stores a changed value and emits its signal ----------------

void ItemsModel::setPitBasket(ItemBasket value) { assign(pitBasket_, std::move(value), &ItemsModel::pitBasketChanged); }
// Compares the whole map, so storing a list equal to the racer's present one sends no signal.
void ItemsModel::setRaceItemChoices(std::map<Uuid, std::vector<std::string>> value) { assign(raceItemChoices_, std::move(value), &ItemsModel::raceItemChoicesChanged); }
void ItemsModel::setPendingItemPurchase(std::optional<PendingItemPurchase> value) { assign(pendingItemPurchase_, std::move(value), &ItemsModel::pendingItemPurchaseChanged); }
void ItemsModel::setItemNote(std::optional<ItemNote> value) { assign(itemNote_, std::move(value), &ItemsModel::itemNoteChanged); }
void ItemsModel::setItemEvent(std::optional<ItemPurchaseEvent> value) { assign(itemEvent_, std::move(value), &ItemsModel::itemEventChanged); }
void ItemsModel::setIsItemBusy(bool value) { assign(isItemBusy_, std::move(value), &ItemsModel::isItemBusyChanged); }
void ItemsModel::setSlotEvent(std::optional<SlotOpenedEvent> value) { assign(slotEvent_, std::move(value), &ItemsModel::slotEventChanged); }

}  // namespace RacerUI
