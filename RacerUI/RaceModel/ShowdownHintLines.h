#pragma once
// The launch pad's lines on the way to the first trophy, in the edition's words: the hint
// for a home race status and how many coins the starter vehicle still needs.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "RacerUI/RaceModel/RaceReadiness.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

#include <QLocale>
#include <QString>

namespace RacerUI {

// What the lines need to know; amounts in units of 1/16 coin.
struct ShowdownHintFacts {
    RavuzUzov::RacerTheme theme = RavuzUzov::RacerTheme::street;
    std::int64_t starterPriceUnits = 1600;
    std::string starterVehicleName;  // the edition's name of "balanced"
    std::optional<std::int64_t> speedUpgradeUnits;  // the affordable first Top speed upgrade
};

// The hint line of a status; coin amounts written in `locale`.
QString showdownHintLine(HomeRaceStatus status, const ShowdownHintFacts& facts, const QLocale& locale = QLocale());

// "Enough coins for …!" once the coins reach the starter price, else how many more it
// needs; a missing racer counts as 0 coins.
QString coinsNeededLine(std::int64_t availableUnits, const ShowdownHintFacts& facts, const QLocale& locale = QLocale());

// The price of the first Top speed upgrade of the selected vehicle when the racer owns it
// at speed level 0, the catalogue lists it, the level has a price and the coins reach it;
// else none.
std::optional<std::int64_t> affordableSpeedUpgradeUnits(
    const RacerStorage::ProfileState* profile, const RavuzUzov::GameContent* content,
    const std::function<std::optional<std::int64_t>(const std::string& vehicleID, std::int64_t level)>& upgradePrice);

}  // namespace RacerUI
