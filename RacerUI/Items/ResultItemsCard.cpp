/*
 * Turns a race's result into the texts and flags of the items card, and paints the fireworks as
 * bursts of dots. Each row is filled in only when its own condition holds, and the card's
 * visibility is worked out last from the rows that were filled. Nothing is kept between calls: the
 * same values give the same card, and the time passed in alone decides where the bursts stand. The
 * item names looked for in the help line depend on the theme.
 */
#include "RacerUI/Items/ResultItemsCard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "RacerUI/Items/ItemResults.h"
#include "RacerUI/Items/ItemSlots.h"
#include "RacerUI/Kit/QtText.h"

// Qt's keyword macro `slots` would rewrite the slot event's member name; it is read without it.
#pragma push_macro("slots")
#undef slots

namespace RacerUI {

QString newSlotSentence(std::int64_t openSlots) {
    if (openSlots <= 1) return QStringLiteral("The pit stop is open! Take an item to your next race.");
    return QStringLiteral("A new item slot! Take %1 items to a race.").arg(openSlots);
}

ResultItemsCardValues resultItemsCardValues(const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme,
                                            const RacerStorage::ProfileState* racer,
                                            const std::optional<SlotOpenedEvent>& slotEvent,
                                            const ResultItemsInput& result) {
    ResultItemsCardValues values;
    // Until the result is settled every row stays empty and `shown` stays false, even if fireworks
    // or returned items are already set.
    if (!result.settled) return values;
    values.fireworks = result.fireworks;
    if (values.fireworks) {
        values.fireworksLabel = QStringLiteral("Fireworks!");
        values.fireworksSpoken = QStringLiteral("Fireworks for your win!");
    }
    if (result.itemLine) {
        // The first of the race's items whose name is in the line gives the badge.
        for (const auto& id : result.items) {
            // The help line is kept only if it contains an item's name as worded for this theme.
            // Without a match both the text and the badge's id stay empty, so they always appear
            // together.
            if (result.itemLine->find(itemName(content, theme, id)) == std::string::npos) continue;
            values.itemLine = qtText(*result.itemLine);
            values.lineItemID = qtText(id);
            break;
        }
    }
    if (!result.itemsBack.empty()) {
        values.itemsBack = QStringLiteral("Back in your pit: ") + qtText(itemNameList(content, theme, result.itemsBack));
    }
    // The null racer and the empty race id are ruled out first, because the search below
    // dereferences both.
    if (racer && result.raceID &&
        std::any_of(racer->album.begin(), racer->album.end(),
                    [&result](const auto& postcard) { return postcard.id == *result.raceID; })) {
        values.postcard = QStringLiteral("A postcard for your album!");
        values.openAlbum = QStringLiteral("See it");
    }
    // Both ids must match, so an event from another race or another racer adds no row. A result
    // without an id never equals the event's id.
    if (slotEvent && slotEvent->raceID == result.raceID && slotEvent->profileID == result.profileID) {
        values.newSlot = newSlotSentence(slotEvent->slots);
    }
    values.shown = values.fireworks || !values.itemLine.isEmpty() || !values.itemsBack.isEmpty() ||
                   !values.postcard.isEmpty() || !values.newSlot.isEmpty();
    return values;
}

void drawFireworks(QPainter& painter, QSizeF size, double time, const QColor& accent) {
    const std::array<QColor, 4> palette{QColor::fromRgbF(0.957f, 0.769f, 0.369f), accent,
                                        QColor::fromRgbF(1.0f, 0.961f, 0.871f), QColor::fromRgbF(1.0f, 0.45f, 0.55f)};
    const double w = size.width();
    const double h = size.height();
    const double largest = 0.28 * std::min(w, h);
    constexpr std::array<double, 4> xs{0.2, 0.75, 0.45, 0.85};
    constexpr std::array<double, 4> ys{0.35, 0.3, 0.55, 0.65};
    const double savedOpacity = painter.opacity();
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int b = 0; b < 4; ++b) {
        // At time 0 the four bursts stand at phases 0, 0.25, 0.5 and 0.75, so a higher index is
        // further along.
        double cycle = std::fmod(b * 0.45 + time, 1.8);
        // `fmod` keeps the sign of its first operand: at time -1 burst 0 gets -1, which becomes
        // 0.8.
        if (cycle < 0) cycle += 1.8;  // a time before the start keeps the same rhythm
        const double phase = cycle / 1.8;
        const double x = xs[b] * w;
        const double y = ys[b] * h + 18 * phase * phase;
        const double ring = largest * phase;
        const double dot = 3.2 * (1 - 0.6 * phase);
        // `setOpacity` replaces the current value, so the caller's opacity is multiplied in by
        // hand.
        painter.setOpacity(savedOpacity * std::max(1 - phase, 0.0));
        for (int k = 0; k < 14; ++k) {
            // Adding `b` radians turns each burst, so their dots don't line up.
            const double angle = k * 2 * std::numbers::pi / 14 + b;
            painter.setBrush(palette[static_cast<std::size_t>((k + b) % 4)]);
            painter.drawEllipse(QPointF(x + std::cos(angle) * ring, y + std::sin(angle) * ring), dot, dot);
        }
    }
    painter.restore();
}

}  // namespace RacerUI

#pragma pop_macro("slots")
