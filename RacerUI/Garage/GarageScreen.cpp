/*
 * Turns the garage model and its host into one plain value for the screen to draw, and holds the
 * small rules for tabs, card widths, swipes and badges that need no model. garageScreenValues
 * picks the theme's words first, since the labels, the banner and the unavailable text are built
 * from them, then asks the model for the focus and sets the banner and the cards against it.
 * Nothing is kept between calls, so the values must be built again after the model or host
 * changes.
 */
#include "RacerUI/Garage/GarageScreen.h"

#include <algorithm>
#include <cmath>

#include "RacerUI/Garage/GarageHeroAction.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Garage/VehiclesHero.h"
#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/QtText.h"

namespace RacerUI {

namespace {

using RavuzUzov::RacerTheme;

bool space(const GarageHost& host) { return host.theme() == RacerTheme::space; }

// An entry without a definition, or with a price that has no unit value, gives the text for 0
// units.
QString priceText(const GarageEntry& entry) {
    std::int64_t units = 0;
    if (entry.definition) units = vehiclePriceUnits(*entry.definition).value_or(0);
    return coinAmountText(units);
}

}  // namespace

GarageTabs garageTabs(bool depthContent, bool hasRaceVehicle, GarageTab tab) {
    GarageTabs tabs;
    tabs.shown = depthContent && hasRaceVehicle;
    // Hidden tabs leave the area at its default, vehicles, whatever tab the model holds; otherwise
    // a stored pitStop would hide the vehicles with no tab bar to return by.
    if (!tabs.shown) return tabs;
    switch (tab) {
    case GarageTab::customize: tabs.area = GarageTabArea::customize; break;
    case GarageTab::pitStop: tabs.area = GarageTabArea::pitStop; break;
    case GarageTab::vehicles: tabs.area = GarageTabArea::vehicles; break;
    }
    return tabs;
}

// A metric of 160 gives factor 1.25 and width 160, or 1.5 and 192 with larger text. The regular
// 128 gives 128, raised to the floor of 150. From factor 1.6 the width stays at 204.8, which is
// 128 × 1.6, so it does not jump there. A metric that is not finite counts as regular.
double garageCardMinimumWidth(double scaledTextMinimum, bool largerText) {
    double factor = std::isfinite(scaledTextMinimum) ? std::max(scaledTextMinimum / 128.0, 1.0) : 1.0;
    if (largerText) factor *= 1.2;
    return factor < 1.6 ? std::max(128.0 * factor, 150.0) : 204.8;
}

int garageSwipeStep(double dx, double dy) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return 0;
    // Strictly greater, so a drag of exactly 40, or one as tall as it is wide, takes no step:
    // (-60, 30) gives 1, (-60, 60) gives 0.
    if (std::abs(dx) > std::max(40.0, std::abs(dy))) return dx < 0 ? 1 : -1;
    return 0;
}

std::vector<GarageBadge> garageCardBadges(const GarageEntry& entry, bool withCoinsWord) {
    std::vector<GarageBadge> badges;
    // Ownership ends the list here, so an owned vehicle shows one chip and no goal, even if it is
    // still marked as the goal.
    if (entry.isOwned()) {
        if (entry.isSelected) badges.push_back({"selected", "Selected", "star.fill", "Selected"});
        else badges.push_back({"owned", "Owned", "checkmark", "Owned"});
        return badges;
    }
    if (!entry.definition) return badges;
    const QString price = priceText(entry);
    badges.push_back({"price", withCoinsWord ? price + QStringLiteral(" coins") : price, QString(),
                      price + QStringLiteral(" coins")});
    if (entry.isGoal) badges.push_back({"goal", "Goal", "target", "Goal"});
    return badges;
}

GarageScreenValues garageScreenValues(const GarageModel& model) {
    const GarageHost& host = model.host();
    GarageScreenValues values;
    const bool isSpace = space(host);
    const QString plural = isSpace ? QStringLiteral("ships") : QStringLiteral("cars");
    const QString singular = isSpace ? QStringLiteral("spacecraft") : QStringLiteral("car");
    values.title = isSpace ? QStringLiteral("Hangar") : QStringLiteral("Garage");
    values.subtitle = QStringLiteral("Spend coins on ") + plural + QStringLiteral(" you keep forever.");
    values.previousLabel = QStringLiteral("Previous ") + singular;
    values.nextLabel = QStringLiteral("Next ") + singular;
    values.artHint = QStringLiteral("Swipe or use the arrows to see other ") + plural;
    values.unavailableText = QStringLiteral("A saved ") + singular + QStringLiteral(" needs a newer version of ") +
                             (isSpace ? QStringLiteral("Orbit Dash") : QStringLiteral("Kerb Dash")) +
                             QStringLiteral(". Your coins and other ") + plural + QStringLiteral(" are safe.");

    const auto* content = host.content();
    values.tabs = garageTabs(content && content->depth, drivesOwnedVehicle(host.currentProfile()), model.garageTab());
    values.showsVehicles = values.tabs.area == GarageTabArea::vehicles;

    const std::string focused = model.focusedVehicleID();
    // The legend banner takes the pro one's place once legend is open.
    for (const auto vehicleClass : {RavuzUzov::VehicleClass::legend, RavuzUzov::VehicleClass::pro}) {
        if (!host.isClassOpen(vehicleClass)) continue;
        const bool legend = vehicleClass == RavuzUzov::VehicleClass::legend;
        const QString classWords = (legend ? QStringLiteral("Legend ") : QStringLiteral("Pro ")) + plural;
        GarageClassBanner banner;
        banner.label = classWords + QStringLiteral(" unlocked!");
        banner.identifier = legend ? QStringLiteral("garage.legendUnlocked") : QStringLiteral("garage.proUnlocked");
        banner.prefix = legend ? "legend-" : "pro-";
        banner.showsSee = !focused.starts_with(banner.prefix);
        banner.seeTitle = QStringLiteral("See ") + classWords;
        banner.seeIdentifier = legend ? QStringLiteral("garage.seeLegend") : QStringLiteral("garage.seePro");
        banner.vehicleClass = vehicleClass;
        values.banner = banner;
        break;
    }

    const bool goldCup = host.hasGoldCup();
    for (const auto& entry : model.ownedVehicleEntries()) {
        GarageCard card;
        card.id = entry.id;
        card.name = qtText(host.vehicleName(entry.id));
        card.owned = entry.isOwned();
        card.focused = entry.id == focused;
        // Read before the card is appended, so the size is this card's own index: with two cards
        // already in the list it is 2. It stays empty when the focused vehicle has no card.
        if (card.focused) values.focusedIndex = values.cards.size();
        card.accessibilityLabel =
            card.name + QStringLiteral(", ") +
            (!card.owned ? priceText(entry) + QStringLiteral(" coins")
                         : (entry.isSelected ? QStringLiteral("selected") : QStringLiteral("owned")));
        card.badges = garageCardBadges(entry, true);
        card.shortBadges = garageCardBadges(entry, false);
        card.levels = entry.levels.value_or(RavuzUzov::UpgradeLevels{});
        card.pipCount = host.maximumUpgradeLevel(entry.id);
        // turboFrom stays empty when the host has no such vehicle or the vehicle has no Turbo
        // levels.
        if (const auto* vehicle = host.garageVehicle(entry.id)) {
            if (const auto turbo = vehicle->turboLevels()) card.turboFrom = turbo->lowest;
        }
        card.turboLocked = !goldCup;
        values.cards.push_back(std::move(card));
    }
    for (const auto& entry : model.unavailableGarageEntries()) values.unavailable.push_back(entry.id);
    return values;
}

}  // namespace RacerUI
