#pragma once
// The race items' and pit stop's state: the pit stop's basket, each racer's items chosen for
// the next race, the purchase kept for retry, the note after an item command, the purchase
// and slot moments, and the busy flag.
//
// Stands in until the race items and pit stop screens exist: the fields are stored, cleared
// and handed on, typed by the folder's stand-in values.
//
// The shell model owns one for its life. Main thread only. Observed fields notify only real
// changes: a value equal to the stored one is stored without a signal.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "RavuzUzov/Base/Uuid.h"
#include "RacerUI/Items/ItemPurchaseEvent.h"
#include "RacerUI/Items/PendingItemPurchase.h"
#include "RacerUI/Items/SlotOpenedEvent.h"
#include "RacerUI/Kit/ItemNote.h"

namespace RacerUI {

class ItemsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell model owns the items model.")

public:
    explicit ItemsModel(QObject* parent = nullptr);

    // --- Observed fields -----------------------------------------------------------------
    const std::map<std::string, std::int64_t>& pitBasket() const { return pitBasket_; }
    void setPitBasket(std::map<std::string, std::int64_t> value);
    const std::map<RavuzUzov::Uuid, std::vector<std::string>>& raceItemChoices() const { return raceItemChoices_; }
    void setRaceItemChoices(std::map<RavuzUzov::Uuid, std::vector<std::string>> value);
    const std::optional<PendingItemPurchase>& pendingItemPurchase() const { return pendingItemPurchase_; }
    void setPendingItemPurchase(std::optional<PendingItemPurchase> value);
    const std::optional<ItemNote>& itemNote() const { return itemNote_; }
    void setItemNote(std::optional<ItemNote> value);
    const std::optional<ItemPurchaseEvent>& itemEvent() const { return itemEvent_; }
    void setItemEvent(std::optional<ItemPurchaseEvent> value);
    const bool& isItemBusy() const { return isItemBusy_; }
    void setIsItemBusy(bool value);
    const std::optional<SlotOpenedEvent>& slotEvent() const { return slotEvent_; }
    void setSlotEvent(std::optional<SlotOpenedEvent> value);

    // --- Operations --------------------------------------------------------------------------
    // Forgets the racer's item choices once a race took them.
    void clearRaceItemChoices(const RavuzUzov::Uuid& profileID);

signals:
    void pitBasketChanged();
    void raceItemChoicesChanged();
    void pendingItemPurchaseChanged();
    void itemNoteChanged();
    void itemEventChanged();
    void isItemBusyChanged();
    void slotEventChanged();

private:
    template <class T>
    void assign(T& slot, T value, void (ItemsModel::*changed)()) {
        if (slot == value) return;
        slot = std::move(value);
        emit(this->*changed)();
    }

    std::map<std::string, std::int64_t> pitBasket_;
    std::map<RavuzUzov::Uuid, std::vector<std::string>> raceItemChoices_;
    std::optional<PendingItemPurchase> pendingItemPurchase_;
    std::optional<ItemNote> itemNote_;
    std::optional<ItemPurchaseEvent> itemEvent_;
    bool isItemBusy_{false};
    std::optional<SlotOpenedEvent> slotEvent_;
};

}  // namespace RacerUI
