/*
 * Chooses the texts that lead a racer to the first trophy and finds the upgrade price one of them
 * can quote. No state is kept: each result follows from the arguments, with the theme switching
 * only words such as Garage and Hangar. Amounts stay whole units of 1/16 coin while they are
 * compared or subtracted and become text last, so rounding for display can't change which line is
 * chosen.
 */
#include "RacerUI/RaceModel/ShowdownHintLines.h"

#include <algorithm>
#include <limits>

#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/QtText.h"

namespace RacerUI {

namespace {

bool isSpace(RavuzUzov::RacerTheme theme) { return theme == RavuzUzov::RacerTheme::space; }

}  // namespace

QString showdownHintLine(HomeRaceStatus status, const ShowdownHintFacts& facts, const QLocale& locale) {
    const bool space = isSpace(facts.theme);
    const QString garage = space ? QStringLiteral("Hangar") : QStringLiteral("Garage");
    switch (status) {
        case HomeRaceStatus::earnCoins:
            return QStringLiteral("Earn ") + coinAmountText(facts.starterPriceUnits, locale) +
                   QStringLiteral(" coins for your first ") + (space ? QStringLiteral("ship") : QStringLiteral("car")) +
                   QStringLiteral("!");
        case HomeRaceStatus::buyVehicle:
            return QStringLiteral("Buy ") + qtText(facts.starterVehicleName) + QStringLiteral(" in the ") + garage +
                   QStringLiteral("!");
        case HomeRaceStatus::fillMeter:
            return QStringLiteral("Fill your ") + (space ? QStringLiteral("Energy") : QStringLiteral("Fuel")) +
                   QStringLiteral(" to race Zarov Edur!");
        case HomeRaceStatus::upgradeSpeed:
            // A missing price is written as 0 coins, so this status belongs with facts whose
            // speedUpgradeUnits is set.
            return QStringLiteral("Upgrade Top speed in the ") + garage + QStringLiteral(" for ") +
                   coinAmountText(facts.speedUpgradeUnits.value_or(0), locale) + QStringLiteral(" coins!");
        case HomeRaceStatus::raceNow: return QStringLiteral("Race Zarov Edur for your first trophy!");
    }
    // Reached only by a value outside the enumerators above. Without a default label, compilers
    // that check enum switches can report a status added without its line.
    return {};
}

QString coinsNeededLine(std::int64_t availableUnits, const ShowdownHintFacts& facts, const QLocale& locale) {
    std::int64_t difference = 0;
    // On overflow the builtin leaves a wrapped number in difference, so both outcomes overwrite
    // it. With a price of 0 or more, only a hugely negative balance overflows, and the need is
    // then held at the largest value.
    if (__builtin_sub_overflow(facts.starterPriceUnits, availableUnits, &difference)) {
        // Only a balance far beyond any price gets here: it is enough.
        difference = availableUnits > 0 ? 0 : std::numeric_limits<std::int64_t>::max();
    }
    // An exact match counts as enough. A price of 1600 and a balance of 1200 leave 400 units,
    // which is 25 coins still to earn.
    if (difference < 1) return QStringLiteral("Enough coins for ") + qtText(facts.starterVehicleName) + QStringLiteral("!");
    return coinAmountText(difference, locale) + QStringLiteral(" more coins for ") + qtText(facts.starterVehicleName) +
           QStringLiteral("!");
}

std::optional<std::int64_t> affordableSpeedUpgradeUnits(
    const RacerStorage::ProfileState* profile, const RavuzUzov::GameContent* content,
    const std::function<std::optional<std::int64_t>(const std::string& vehicleID, std::int64_t level)>& upgradePrice) {
    if (!profile || !profile->selectedVehicleID || !content) return std::nullopt;
    const std::string& vehicleID = *profile->selectedVehicleID;
    const auto owned = profile->economy.vehicles.find(vehicleID);
    // The end check must come first, since it guards the read of the speed level.
    if (owned == profile->economy.vehicles.end() || owned->second.speed != 0) return std::nullopt;
    const bool listed = std::any_of(content->vehicles.begin(), content->vehicles.end(),
                                    [&](const auto& vehicle) { return vehicle.id == vehicleID; });
    if (!listed) return std::nullopt;
    // Level 1 is the step up from the speed level 0 required above. The callback runs only after
    // those checks pass, and it must hold a function by then, as calling an empty std::function
    // throws.
    const auto price = upgradePrice(vehicleID, 1);
    // A balance equal to the price is sufficient: at a price of 800 units, 800 returns the price
    // and 799 returns none.
    if (!price || profile->economy.availablePointsUnits < *price) return std::nullopt;
    return price;
}

}  // namespace RacerUI
