#include "RacerUI/Items/ItemsModel.h"

namespace RacerUI {

ItemsModel::ItemsModel(QObject* parent) : QObject(parent) {}

void ItemsModel::clearRaceItemChoices(const RavuzUzov::Uuid& profileID) {
    if (!raceItemChoices_.contains(profileID)) return;
    auto choices = raceItemChoices_;
    choices.erase(profileID);
    setRaceItemChoices(std::move(choices));
}

// --- Observed fields: each setter stores a changed value and emits its signal ----------------

void ItemsModel::setPitBasket(std::map<std::string, std::int64_t> value) { assign(pitBasket_, std::move(value), &ItemsModel::pitBasketChanged); }
void ItemsModel::setRaceItemChoices(std::map<RavuzUzov::Uuid, std::vector<std::string>> value) { assign(raceItemChoices_, std::move(value), &ItemsModel::raceItemChoicesChanged); }
void ItemsModel::setPendingItemPurchase(std::optional<PendingItemPurchase> value) { assign(pendingItemPurchase_, std::move(value), &ItemsModel::pendingItemPurchaseChanged); }
void ItemsModel::setItemNote(std::optional<ItemNote> value) { assign(itemNote_, std::move(value), &ItemsModel::itemNoteChanged); }
void ItemsModel::setItemEvent(std::optional<ItemPurchaseEvent> value) { assign(itemEvent_, std::move(value), &ItemsModel::itemEventChanged); }
void ItemsModel::setIsItemBusy(bool value) { assign(isItemBusy_, std::move(value), &ItemsModel::isItemBusyChanged); }
void ItemsModel::setSlotEvent(std::optional<SlotOpenedEvent> value) { assign(slotEvent_, std::move(value), &ItemsModel::slotEventChanged); }

}  // namespace RacerUI
