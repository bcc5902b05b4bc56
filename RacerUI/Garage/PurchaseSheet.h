#pragma once
// What the coin-shop sheet shows for the open confirmation: the title, the offer's picture or
// upgrade panel, the cost card, the coins still missing, the notes of a failed or outdated
// purchase, the model's error sentence and the one button of its action bar. Everything
// follows the confirmation's phase and the racer's balance; the sheet keeps nothing.

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "RacerUI/Garage/GarageConfirmation.h"
#include "RacerUI/Garage/GarageHost.h"

namespace RacerUI {

// The sheet's own layout rule: it is compact below 600 points of its own width.
inline constexpr double purchaseSheetCompactBelow = 600;

struct PurchaseSheetButton {
    enum class Action {
        back,       // the way back after the offer changed: close
        confirm,    // buy the offer
        saveGoal,   // make the vehicle (or its Turbo) the savings goal
        earnCoins,  // close, then practice
    };
    Action action = Action::confirm;
    QString label;
    QString symbol;      // "" for none
    QString style;       // "hero" or "secondaryFill"
    QString identifier;  // "purchase.confirm", "purchase.saveGoal", "purchase.earn", "purchase.back"
    bool enabled = true;  // only the confirm button is ever disabled, while saving

    friend bool operator==(const PurchaseSheetButton&, const PurchaseSheetButton&) = default;
};

// One row of the cost card: "Coins now", "Price"/"Cost" (a minus sign before the amount) or
// "Coins left after" (emphasised).
struct PurchaseCostRow {
    QString label;
    QString amount;  // as shown, with "−" before the price
    QString accessibilityLabel;
    QString identifier;
    bool emphasised = false;

    friend bool operator==(const PurchaseCostRow&, const PurchaseCostRow&) = default;
};

// The upgrade panel: the vehicle, the level the purchase reaches, the pips after it and the
// strength's value now and next.
struct PurchaseUpgradePanel {
    QString vehicleName;
    QString levelLine;  // "Level 2 of 5" or "Turbo · level 4 of 5"
    bool turboLevel = false;
    std::int64_t level = 0;
    std::int64_t count = 0;
    std::optional<std::int64_t> turboFrom;
    QString symbol;  // the strength's symbol
    QString changeText;  // "64 → 70"
    QString changeAccessibilityLabel;
    double nowShare = 0;   // of the bar, 0…1
    double nextShare = 0;  // of the bar, 0…1
    std::optional<QString> noChange;  // "Already 100, the top! …" when the level adds nothing

    friend bool operator==(const PurchaseUpgradePanel&, const PurchaseUpgradePanel&) = default;
};

struct PurchaseSheetValues {
    // False without a confirmation, a catalogue or the offer's vehicle in the catalogue's
    // list: the sheet is then empty.
    bool shown = false;
    bool compact = false;
    bool largerText = false;

    QString title;
    QString vehicleID;
    QString vehicleName;
    bool turboOffer = false;
    std::optional<PurchaseUpgradePanel> upgrade;  // none for a vehicle

    QString phase;  // "ready", "saving", "saveFailed", "changed"
    // The cost card, the need row and its hint; none of them once the offer changed.
    std::vector<PurchaseCostRow> costRows;
    bool affordable = false;
    std::optional<QString> need;  // "Need 0.06 more coins"
    QString needHint;
    // The note of a failed or outdated purchase.
    std::optional<QString> note;
    QString noteSymbol;
    std::optional<QString> error;

    PurchaseSheetButton button;

    friend bool operator==(const PurchaseSheetValues&, const PurchaseSheetValues&) = default;
};

// The sheet for the open confirmation, `sheetWidth` points wide; the host gives the catalogue,
// the racer, the upgrade rules, the names and the error sentence.
PurchaseSheetValues purchaseSheetValues(const GarageHost& host, const std::optional<GarageConfirmation>& confirmation,
                                        double sheetWidth);

// Whether an upgrade offer is a Turbo level: its level lies in a stage that needs unlocking.
bool isTurboOffer(const GarageHost& host, const GarageOffer& offer);

}  // namespace RacerUI
