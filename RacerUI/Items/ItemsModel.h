#pragma once
// The race items' state and operations: the pit stop's basket and its purchase, kept pending
// under its operation ID until the store's answer is known so a retry never charges twice;
// each racer's items chosen for the next race and the numbered slots they go into; the
// purchase and slot-opened moments; and what the items did after a race. It reaches the
// shell through its host; the rules over the catalogue and the racer are the plain functions
// of ItemSlots and ItemResults.
//
// The shell model owns one for its life. Main thread only. Observed fields notify only real
// changes: a value equal to the stored one is stored without a signal. None of them is reset
// when the current racer changes. The reads below are worked out afresh on every call.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "RavuzUzov/Base/Timestamp.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RacerStorage/Profile/MutationReceipt.h"
#include "RacerUI/Items/ItemPurchaseEvent.h"
#include "RacerUI/Items/ItemResults.h"
#include "RacerUI/Items/ItemSlots.h"
#include "RacerUI/Items/PendingItemPurchase.h"
#include "RacerUI/Items/PreviewItemSlot.h"
#include "RacerUI/Items/SlotOpenedEvent.h"
#include "RacerUI/Kit/ItemNote.h"
#include "RacerUI/Kit/PendingCommandRunner.h"

namespace RacerUI {

class ItemsHost;

class ItemsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell model owns the items model.")

public:
    // The host outlives the model.
    explicit ItemsModel(ItemsHost& host, QObject* parent = nullptr);

    // The shell behind the model: the catalogue, the edition and the current racer.
    ItemsHost& host() const { return host_; }

    // The time of the spending summary; the system clock unless a test sets another.
    const RavuzUzov::Clock* clock = &RavuzUzov::SystemClock::shared();
    // The path of item purchases while a profile session is open: the session's garage path
    // unless a test sets its own.
    ProfileCommandPath* itemCommands = nullptr;

    // --- Observed fields -----------------------------------------------------------------
    // One basket for the whole model; an item is in it only with a count of 1 or more.
    const ItemBasket& pitBasket() const { return pitBasket_; }
    void setPitBasket(ItemBasket value);
    // Per racer, the items chosen for the next race; in memory only, until a race starts.
    const std::map<RavuzUzov::Uuid, std::vector<std::string>>& raceItemChoices() const { return raceItemChoices_; }
    void setRaceItemChoices(std::map<RavuzUzov::Uuid, std::vector<std::string>> value);
    const std::optional<PendingItemPurchase>& pendingItemPurchase() const { return pendingItemPurchase_; }
    void setPendingItemPurchase(std::optional<PendingItemPurchase> value);
    const std::optional<ItemNote>& itemNote() const { return itemNote_; }
    void setItemNote(std::optional<ItemNote> value);
    // The last confirmed purchase; the next one replaces it.
    const std::optional<ItemPurchaseEvent>& itemEvent() const { return itemEvent_; }
    void setItemEvent(std::optional<ItemPurchaseEvent> value);
    const bool& isItemBusy() const { return isItemBusy_; }
    void setIsItemBusy(bool value);
    // Cleared by the race flow when the result screen is left.
    const std::optional<SlotOpenedEvent>& slotEvent() const { return slotEvent_; }
    void setSlotEvent(std::optional<SlotOpenedEvent> value);

    // --- Catalogue and racer reads --------------------------------------------------------------
    bool isPitStopOpen() const;
    // The catalogue's items in catalogue order; empty without its depth part.
    std::vector<RavuzUzov::RaceItem> catalogueItems() const;
    std::string itemName(const std::string& itemID) const;
    std::int64_t itemPriceUnits(const std::string& itemID) const;
    // The current racer's pit count of the item (an item its active race took is not in it).
    std::int64_t ownedItemCount(const std::string& itemID) const;
    std::int64_t itemRoomLeft(const std::string& itemID) const;
    std::int64_t pitBasketCostUnits() const;
    std::int64_t pitBasketCount() const;

    // --- Slots and choices ---------------------------------------------------------------------
    std::int64_t openItemSlotCount() const;
    // What the current racer's next race takes along.
    std::vector<std::string> raceItemSlots() const;
    std::vector<RavuzUzov::RaceItem> extraItems() const;
    bool itemHelpsNextRace(const std::string& itemID) const;
    bool canTakeItem(const std::string& itemID) const;
    bool showsPreviewItems() const { return isPitStopOpen(); }
    std::vector<PreviewItemSlot> previewItemSlots() const;
    // Each edit stores a list built from raceItemSlots, so stale choices fall away.
    void chooseItemForSlot(const std::string& itemID, std::optional<std::int64_t> slot);
    void clearItemSlot(std::int64_t slot);
    void toggleExtraItem(const std::string& itemID);
    // Forgets the racer's item choices once a race took them.
    void clearRaceItemChoices(const RavuzUzov::Uuid& profileID);

    // --- Purchases --------------------------------------------------------------------------------
    // Adds one of the item while the racer has room for it; a change clears the note.
    void addToPitBasket(const std::string& itemID);
    // Takes one of the item out; the last one takes its entry with it.
    void removeFromPitBasket(const std::string& itemID);
    // Buys the whole basket for the racer the screen was opened for (the current one); on
    // success the basket empties and the purchase moment is published.
    bool buyPitBasket(const std::optional<RavuzUzov::Uuid>& profileID);
    // Buys one of the item and packs it into the slot (or as an extra).
    bool buyItemForSlot(const std::string& itemID, std::optional<std::int64_t> slot,
                        const std::optional<RavuzUzov::Uuid>& profileID);
    // Sends the basket for the racer through the purchase runner; the confirmed receipt.
    std::optional<RacerStorage::MutationReceipt> runItemPurchase(const ItemBasket& basket,
                                                                 const RavuzUzov::Uuid& profileID);
    // Publishes the purchase moment; the `purchase` cue plays once per receipt.
    void noteItemPurchase(const RacerStorage::MutationReceipt& receipt);
    // The racer on screen changed. A kept purchase it shows as made (its reload had failed)
    // is done: its operation goes, and so does its basket when that is still the one shown,
    // so that the same items bought again later are a purchase of their own.
    void racerShown();

    // --- After a race ---------------------------------------------------------------------------
    // After a settlement applied now for the racer `profileID`: publishes the slot count the
    // race opened, once per count on this device.
    void noteOpenedSlots(const RacerStorage::SavedRace& race, const RavuzUzov::Uuid& profileID);
    std::optional<std::string> itemHelpLine(const RacerStorage::SavedRace& race) const;
    std::vector<std::string> resultItems(const RacerStorage::SavedRace& race,
                                         const std::optional<RacerStorage::MutationReceipt>& receipt) const;
    std::string itemNameList(const std::vector<std::string>& itemIDs) const;
    // The current racer's coins spent on items, at the model's clock in the system's time zone.
    std::optional<ItemSpendingSummary> itemSpendingSummary() const;

signals:
    void pitBasketChanged();
    void raceItemChoicesChanged();
    void pendingItemPurchaseChanged();
    void itemNoteChanged();
    void itemEventChanged();
    void isItemBusyChanged();
    void slotEventChanged();
    // The shell's catalogue or current racer changed: every read above may answer anew.
    void surroundingsChanged();

private:
    template <class T>
    void assign(T& slot, T value, void (ItemsModel::*changed)()) {
        if (slot == value) return;
        slot = std::move(value);
        emit(this->*changed)();
    }
    const RacerStorage::ProfileState* racer() const;
    std::vector<std::string> choicesOf(const RacerStorage::ProfileState& racer) const;
    void storeChoices(const RavuzUzov::Uuid& profileID, std::vector<std::string> choices);

    ItemsHost& host_;
    ItemBasket pitBasket_;
    std::map<RavuzUzov::Uuid, std::vector<std::string>> raceItemChoices_;
    std::optional<PendingItemPurchase> pendingItemPurchase_;
    std::optional<ItemNote> itemNote_;
    std::optional<ItemPurchaseEvent> itemEvent_;
    bool isItemBusy_{false};
    std::optional<SlotOpenedEvent> slotEvent_;
};

}  // namespace RacerUI
