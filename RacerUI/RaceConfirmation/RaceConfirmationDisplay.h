#pragma once
// What the race confirmation sheet shows, recomputed from the live game at every drawing:
// the start button (shown, enabled, its words), the second button's words and the notice;
// and the sheet's texts built from the reviewed showdown.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RavuzUzov/Economy/UpgradeLevels.h"

namespace RacerUI {

enum class RaceConfirmationNotice { none, setupChanged, retry };

struct RaceConfirmationDisplay {
    bool showsStart = true;
    bool startEnabled = true;
    QString startText;   // "Let's race!" or "Try again"
    QString secondText;  // "Not yet" or "Back to setup"
    RaceConfirmationNotice notice = RaceConfirmationNotice::none;

    friend bool operator==(const RaceConfirmationDisplay&, const RaceConfirmationDisplay&) = default;
};

// `current`: the review still matches the game; `busy`: a race command is running;
// `attemptedStart`: "Let's race!" was tapped on this sheet; `saveFailed`: the last start
// could not be confirmed.
// The start button shows while current or busy and can be pressed only when current and
// not busy; after a tap whose start could not be confirmed it reads "Try again". The second
// button reads "Not yet" while current or busy, else "Back to setup". A changed setup (not
// current, not busy) shows its notice; otherwise a tapped start that could not be confirmed
// shows the retry notice.
RaceConfirmationDisplay raceConfirmationDisplay(bool current, bool busy, bool attemptedStart, bool saveFailed);

// "Season 2 · Showdown 3 of 12": the count is the catalogue's showdowns per season.
QString confirmationSeasonLine(std::int64_t season, std::int64_t number, std::int64_t showdownsPerSeason);

// The course title, or the course name when the title is empty.
QString confirmationCourseTitle(const QString& courseTitle, const QString& courseName);

// "Uses one full Fuel meter" (street) or "… Energy meter" (space), and its symbol.
QString confirmationCostText(RavuzUzov::RacerTheme theme);
std::string_view meterSymbol(RavuzUzov::RacerTheme theme);

// The display name of a packed item; none when the catalogue has none for it.
using ItemNameLookup = std::function<std::optional<std::string>(const std::string& itemID)>;
// "Packed: Booster, grip-tyres" in slot order (an item without a name shows its ID), or
// "No items packed." without items.
QString confirmationItemsText(const std::vector<std::string>& items, const ItemNameLookup& name);

// "That didn't save. Your Fuel and items are safe. Try again when you're ready."
QString confirmationRetryText(RavuzUzov::RacerTheme theme);

// One strength row: "Top speed: 63" (the value as statValueText writes it).
QString confirmationStatRow(RavuzUzov::VehicleCharacteristic characteristic, double value,
                            const std::optional<std::string>& vehicleID);

}  // namespace RacerUI
