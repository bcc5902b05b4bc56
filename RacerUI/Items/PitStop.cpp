/*
 * Turns the catalogue, the theme, the current racer and the basket into finished texts and flags
 * for the pit-stop card and sheet. The functions keep no state between calls, so the caller asks
 * again whenever an input changes. Both builders walk the catalogue's items in order and look up
 * each one's count in the racer's inventory; the sheet then weighs the basket's total cost against
 * the racer's coins. A missing racer counts as owning nothing, and a missing catalogue yields no
 * items.
 */
#include "RacerUI/Items/PitStop.h"

#include <cstdint>

#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/QtText.h"
#include "RavuzUzov/Base/Checked.h"

namespace RacerUI {

namespace {

// Returns a reference to avoid copying the list, which is why the empty fallback is static: a
// local one would be gone on return. The result lives only as long as the content does.
const std::vector<RavuzUzov::RaceItem>& itemsOf(const RavuzUzov::GameContent* content) {
    static const std::vector<RavuzUzov::RaceItem> none;
    return content && content->depth ? content->depth->items : none;
}

std::int64_t pitCount(const RacerStorage::ProfileState* racer, const std::string& itemID) {
    if (!racer) return 0;
    const auto found = racer->inventory.find(itemID);
    return found == racer->inventory.end() ? 0 : found->second;
}

// a − b, held at the nearest end of the range instead of wrapping.
std::int64_t clampedDifference(std::int64_t a, std::int64_t b) {
    // The difference is empty only on overflow, and the sign of b tells which end was passed.
    // INT64_MAX − (−1) gives INT64_MAX; INT64_MIN − 1 gives INT64_MIN.
    return RavuzUzov::checkedSub(a, b).value_or(b < 0 ? INT64_MAX : INT64_MIN);
}

}  // namespace

PitStopCardValues pitStopCardValues(const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme,
                                    const RacerStorage::ProfileState* racer) {
    PitStopCardValues values;
    values.open = isPitStopOpen(content, racer);
    values.title = QStringLiteral("Pit stop");
    if (!values.open) {
        values.symbol = QStringLiteral("lock.fill");
        values.locked = QStringLiteral("Locked");
        values.sentence = QStringLiteral("Win Zero's Bronze Cup to open the pit stop!");
        values.accessibilityLabel = values.title + QStringLiteral(", ") + values.locked + QStringLiteral(", ") +
                                    values.sentence;
        // Leaves early so that chips, empty text and button keep their blank defaults while the
        // pit stop is closed.
        return values;
    }
    values.symbol = QStringLiteral("wrench.and.screwdriver.fill");
    values.sentence = QStringLiteral("Items for one race. They never run out on their own.");
    for (const auto& item : itemsOf(content)) {
        const auto held = pitCount(racer, item.id);
        if (held <= 0) continue;
        const auto count = QString::number(held);
        values.chips.push_back({qtText(item.id), count,
                                qtText(itemName(content, theme, item.id)) + QStringLiteral(", ") + count});
    }
    // Goes by the chips, not the inventory, so a racer holding only items the catalogue no longer
    // lists also reads as having an empty pit.
    if (values.chips.empty()) values.empty = QStringLiteral("Your pit is empty.");
    values.button = QStringLiteral("Open the pit stop");
    return values;
}

PitStopSheetValues pitStopSheetValues(const RavuzUzov::GameContent* content, RavuzUzov::RacerTheme theme,
                                      const RacerStorage::ProfileState* racer, const ItemBasket& basket,
                                      const std::optional<ItemNote>& note, bool busy,
                                      const std::optional<ItemPurchaseEvent>& shown) {
    PitStopSheetValues values;
    values.title = QStringLiteral("Pit stop");
    values.done = QStringLiteral("Done");
    // The limit the basket's plus button keeps to, so the sentence and the steppers agree.
    const std::int64_t limit =
        content && content->depth ? content->depth->itemRules.maximumOwned : fallbackItemLimit;
    values.intro = QStringLiteral("Up to %1 of each. Items never expire, and a tie gives them back.").arg(limit);

    for (const auto& item : itemsOf(content)) {
        PitStopRow row;
        row.itemID = qtText(item.id);
        row.name = qtText(itemName(content, theme, item.id));
        row.words = qtText(item.words);
        // Kept without its unit, because the row's price and the spoken label each add their own
        // wording.
        const auto price = coinAmountText(itemPriceUnits(content, item.id));
        row.price = price + QStringLiteral(" coins");
        const auto held = QString::number(pitCount(racer, item.id));
        row.held = QStringLiteral("In the pit: ") + held;
        row.accessibilityLabel = row.name + QStringLiteral(". ") + row.words + QStringLiteral(". ") + price +
                                 QStringLiteral(" coins. In the pit: ") + held + QStringLiteral(".");
        const auto inBasket = basket.find(item.id);
        row.inBasket = inBasket == basket.end() ? 0 : inBasket->second;
        row.countLabel = QString::number(row.inBasket) + QStringLiteral(" ") + row.name + QStringLiteral(" in your basket");
        row.removeLabel = QStringLiteral("One less ") + row.name;
        row.addLabel = QStringLiteral("One more ") + row.name;
        row.canRemove = row.inBasket > 0;
        // The same test addToPitBasket makes, so the button goes off exactly when a tap would do
        // nothing: with room for 2, a basket count of 2 turns it off.
        row.canAdd = row.inBasket < itemRoomLeft(content, racer, item.id);
        values.rows.push_back(std::move(row));
    }

    if (shown && racer && shown->profileID == racer->id) values.bought = QStringLiteral("In the pit!");
    // An empty note equals neither value, so both texts stay blank.
    if (note == ItemNote::changed) {
        values.note = QStringLiteral("Something changed. Check your pit and try again.");
        values.noteID = QStringLiteral("pit.changedNote");
    } else if (note == ItemNote::saveFailed) {
        values.note = QStringLiteral("Your basket didn't save. Your coins are safe. Tap Buy again.");
        values.noteID = QStringLiteral("pit.retryNote");
    }

    const auto count = basketCount(basket);
    const auto cost = basketCostUnits(content, basket);
    // Without a racer there are no coins, so any basket that costs something falls short.
    const std::int64_t available = racer ? racer->economy.availablePointsUnits : 0;
    // Positive when coins are missing. A cost of 30 units against 25 gives 5, which shows the need
    // line and disables buying; 25 against 30 gives −5, which does neither.
    const std::int64_t shortfall = clampedDifference(cost, available);
    if (count >= 1 && shortfall >= 1) {
        values.need = QStringLiteral("Need ") + coinAmountText(shortfall) + QStringLiteral(" more coins");
    }
    values.buy = count != 0 ? QStringLiteral("Buy for ") + coinAmountText(cost) + QStringLiteral(" coins")
                            : QStringLiteral("Add items to your basket");
    // Being busy blocks only the button; the need line and the price stay visible while a purchase
    // runs.
    values.buyEnabled = count != 0 && shortfall < 1 && !busy;
    return values;
}

// The same ownership test the sheet applies to its shown purchase, so an event taken here is also
// displayed until the racer changes.
bool pitStopTakesEvent(const std::optional<ItemPurchaseEvent>& event, const RacerStorage::ProfileState* racer) {
    return event && racer && event->profileID == racer->id;
}

QString pitStopAnnouncement(const ItemPurchaseEvent& event) {
    // Spending arrives as a negative delta, so it is subtracted from 0 to read as an amount: −4
    // becomes 4. The clamp covers INT64_MIN, whose negation does not fit, and gives INT64_MAX.
    return QStringLiteral("In the pit: ") + coinAmountText(clampedDifference(0, event.pointsDelta)) +
           QStringLiteral(" coins spent");
}

}  // namespace RacerUI
