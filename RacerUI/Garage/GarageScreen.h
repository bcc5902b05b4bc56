#pragma once
// What the garage screen shows around the focused vehicle: the heading, whether the tabs
// show and which tab area, the class banner with its way to the class's vehicles, one card
// per showable vehicle (a grid, or a carousel with dots in the compact layout), the
// unavailable vehicles' cards, the cards' narrowest width, a swipe's step and the focus
// motion.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "RacerUI/Garage/GarageEntry.h"
#include "RacerUI/Garage/GarageHost.h"
#include "RacerUI/Garage/GarageTab.h"

namespace RacerUI {

class GarageModel;

enum class GarageTabArea { vehicles, customize, pitStop };

// The tab bar shows with the depth catalogue and a race vehicle; then the tab chooses the
// area, else the vehicles area is the one.
struct GarageTabs {
    bool shown = false;
    GarageTabArea area = GarageTabArea::vehicles;
    friend bool operator==(const GarageTabs&, const GarageTabs&) = default;
};
GarageTabs garageTabs(bool depthContent, bool hasRaceVehicle, GarageTab tab);

// The narrowest card: with s the scaled text metric (128 at the regular text size),
// f = max(s ÷ 128, 1), × 1.2 with larger text; max(128 f, 150) while f < 1.6, else 204.8.
double garageCardMinimumWidth(double scaledTextMinimum, bool largerText);

// A finished drag of (dx, dy) on the carousel's picture: +1 (forward) for a drag left of
// more than max(40, |dy|) points, −1 for one right, 0 otherwise.
int garageSwipeStep(double dx, double dy);

// "Legend cars unlocked!" with its "See Legend cars" button, or the pro one.
struct GarageClassBanner {
    QString label;
    QString identifier;       // "garage.legendUnlocked" or "garage.proUnlocked"
    bool showsSee = false;     // not while a vehicle of that class is in focus
    QString seeTitle;
    QString seeIdentifier;    // "garage.seeLegend" or "garage.seePro"
    RavuzUzov::VehicleClass vehicleClass = RavuzUzov::VehicleClass::legend;
    std::string prefix;       // "legend-" or "pro-"
    friend bool operator==(const GarageClassBanner&, const GarageClassBanner&) = default;
};

// A price or ownership badge of a card or of the detail panel.
struct GarageBadge {
    QString kind;    // "price", "goal", "owned", "selected"
    QString text;    // the price with or without " coins", "Goal", "Owned", "Selected"
    QString symbol;  // "target", "checkmark", "star.fill"; "" for the price
    QString accessibilityLabel;
    friend bool operator==(const GarageBadge&, const GarageBadge&) = default;
};

struct GarageCard {
    std::string id;
    QString name;
    QString accessibilityLabel;  // "Buddy, 100 coins", "Buddy, selected", "Buddy, owned"
    bool focused = false;
    bool owned = false;
    // The badges' arrangements, the first that fits the card: the price with " coins" and the
    // goal in a row, the same in a column, the price without the word and the goal in a
    // column; for an owned vehicle one chip, padded 14, else 9.
    std::vector<GarageBadge> badges;
    std::vector<GarageBadge> shortBadges;
    RavuzUzov::UpgradeLevels levels;  // all 0 when not owned
    std::int64_t pipCount = 0;
    std::optional<std::int64_t> turboFrom;
    bool turboLocked = false;
    friend bool operator==(const GarageCard&, const GarageCard&) = default;
};

struct GarageScreenValues {
    QString title;     // "Garage" or "Hangar"
    QString subtitle;  // "Spend coins on cars you keep forever."
    GarageTabs tabs;
    bool showsVehicles = true;  // the vehicles area is the tab area (with the unavailable cards)
    std::optional<GarageClassBanner> banner;
    std::vector<GarageCard> cards;
    std::optional<std::size_t> focusedIndex;
    std::vector<std::string> unavailable;
    QString unavailableText;
    QString previousLabel;  // "Previous car"
    QString nextLabel;
    QString artHint;        // "Swipe or use the arrows to see other cars"
    friend bool operator==(const GarageScreenValues&, const GarageScreenValues&) = default;
};

GarageScreenValues garageScreenValues(const GarageModel& model);

// The card badges of an entry, the card variant: the price (with the word " coins" or not)
// and the goal chip, or the owned chip.
std::vector<GarageBadge> garageCardBadges(const GarageEntry& entry, bool withCoinsWord);

}  // namespace RacerUI
