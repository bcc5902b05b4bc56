#pragma once
// What the pit-stop card and the pit-stop sheet show, worked out from the catalogue, the
// edition, the current racer and the basket's state: every text, accessibility label, flag
// and identifier. The views only lay these out.

#include <optional>
#include <vector>

#include <QString>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/Items/ItemPurchaseEvent.h"
#include "RacerUI/Items/ItemSlots.h"
#include "RacerUI/Kit/ItemNote.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// One owned item on the card: its badge and count, spoken as one element.
struct PitStopChip {
    QString itemID;
    QString count;
    QString accessibilityLabel;  // name + ", " + count
    friend bool operator==(const PitStopChip&, const PitStopChip&) = default;
};

struct PitStopCardValues {
    bool open = false;
    QString symbol;    // the wrench while open, the lock while closed
    QString title;     // "Pit stop"
    QString locked;    // the "Locked" chip's text; "" while open
    QString sentence;  // open: what items are; closed: how to open the pit stop
    std::vector<PitStopChip> chips;  // in catalogue order, only counts above 0
    QString empty;                   // "Your pit is empty." while open with none held, else ""
    QString button;                  // "Open the pit stop" while open, else ""
    // Closed, the card reads as one element with this label; open, its children speak.
    QString accessibilityLabel;
};

// One basket row of the sheet, for an item of the catalogue.
struct PitStopRow {
    QString itemID;
    QString name;
    QString words;
    QString price;  // "2.5 coins"
    QString held;   // "In the pit: 3"
    QString accessibilityLabel;
    std::int64_t inBasket = 0;
    QString countLabel;   // "2 Booster in your basket"
    QString removeLabel;  // "One less Booster"
    QString addLabel;     // "One more Booster"
    bool canRemove = false;
    bool canAdd = false;
    friend bool operator==(const PitStopRow&, const PitStopRow&) = default;
};

struct PitStopSheetValues {
    QString title;    // "Pit stop"
    QString done;     // "Done"
    QString intro;    // "Up to 9 of each. …", the number from the catalogue's limit
    std::vector<PitStopRow> rows;
    QString bought;   // "In the pit!" while a confirmed purchase of this racer is shown, else ""
    QString note;     // "" without one
    QString noteID;   // "pit.changedNote" or "pit.retryNote"
    QString need;     // "Need 0.5 more coins", "" without a shortfall
    QString buy;      // "Buy for 3 coins" or "Add items to your basket"
    bool buyEnabled = false;
};

PitStopCardValues pitStopCardValues(const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme,
                                    const RacerStorage::ProfileState* racer);

// `shown` is the purchase the sheet confirmed on screen; it shows only while it is the
// current racer's.
PitStopSheetValues pitStopSheetValues(const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme,
                                      const RacerStorage::ProfileState* racer, const ItemBasket& basket,
                                      const std::optional<ItemNote>& note, bool busy,
                                      const std::optional<ItemPurchaseEvent>& shown);

// Whether the sheet takes a newly published purchase as its confirmation: only the current
// racer's.
bool pitStopTakesEvent(const std::optional<ItemPurchaseEvent>& event, const RacerStorage::ProfileState* racer);
// "In the pit: 4 coins spent".
QString pitStopAnnouncement(const ItemPurchaseEvent& event);

}  // namespace RacerUI
