#pragma once
// The result screen's items card: the fireworks after a win that took them, the line about
// the item that helped with its badge, the items given back, the race camera's postcard and
// a newly opened slot, each row only when it has something to say; the card itself only
// when a row shows (an unmatched help line alone draws no empty card).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QPainter>
#include <QSizeF>
#include <QString>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/Items/SlotOpenedEvent.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// What the card reads of the result on screen.
struct ResultItemsInput {
    bool settled = false;
    std::optional<RavuzUzov::Uuid> profileID;
    std::optional<RavuzUzov::Uuid> raceID;
    bool fireworks = false;
    std::vector<std::string> items;
    std::optional<std::string> itemLine;
    std::vector<std::string> itemsBack;
};

struct ResultItemsCardValues {
    bool shown = false;
    bool fireworks = false;
    QString fireworksLabel;      // "Fireworks!"
    QString fireworksSpoken;     // "Fireworks for your win!"
    QString itemLine;            // "" without a matched line
    QString lineItemID;
    QString itemsBack;           // "Back in your pit: …", "" for none
    QString postcard;            // "A postcard for your album!", "" without one
    QString openAlbum;           // "See it"
    QString newSlot;             // the new-slot sentence, "" without one
    friend bool operator==(const ResultItemsCardValues&, const ResultItemsCardValues&) = default;
};

// "The pit stop is open! …" for 1 slot or fewer, else "A new item slot! Take N items to a race."
QString newSlotSentence(std::int64_t openSlots);

ResultItemsCardValues resultItemsCardValues(const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme,
                                            const RacerStorage::ProfileState* racer,
                                            const std::optional<SlotOpenedEvent>& slotEvent,
                                            const ResultItemsInput& result);

// One frame of the fireworks at `time` seconds: four bursts of fourteen dots, each burst
// growing and fading over 1.8 s, 0.45 s after the one before, in gold, the accent, cream and
// pink.
void drawFireworks(QPainter& painter, QSizeF size, double time, const QColor& accent);

}  // namespace RacerUI
