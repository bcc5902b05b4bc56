#pragma once
// Whether the next showdown can start, and the launch pad's way to the first trophy. Both
// read the current profile at the moment they are asked; the shell model passes what it
// alone knows (whether the race meter is full, the price of an affordable first speed
// upgrade).

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/SavedRace.h"
#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RacerUI/Kit/HomeRaceStatus.h"

namespace RacerUI {

enum class RaceReadiness { ready, savedRace, needsCharge, needsCoins, canBuyVehicle };

// Raw values are the case names.
std::span<const RavuzUzov::Json::EnumEntry<RaceReadiness>> rawValues(RaceReadiness);
std::string_view raceReadinessText(RaceReadiness readiness);

// The profile's race under its active race ID; null without a profile, without the ID, or
// when the races lack it.
const RacerStorage::SavedRace* activeRace(const RacerStorage::ProfileState* profile);

// A vehicle is selected and owned; false without a profile.
bool hasRaceVehicle(const RacerStorage::ProfileState* profile);

// 16 units per price point of the first catalogue vehicle "balanced"; 1600 without a
// catalogue or without that vehicle. Saturates instead of overflowing.
std::int64_t starterVehiclePriceUnits(const RavuzUzov::GameContent* content);

// First match: no profile → needsCharge; a captured race → savedRace; a race vehicle →
// ready with a full meter, else needsCharge; no vehicle → needsCoins below the starter
// price, else canBuyVehicle.
RaceReadiness raceReadiness(const RacerStorage::ProfileState* profile, bool meterFull,
                            std::int64_t starterPriceUnits);

// None once the first-trophy guidance is over or paused: no profile, any trophy, any
// player win, or a captured race. Then buyVehicle / earnCoins without a vehicle,
// fillMeter below a full meter, upgradeSpeed when a first speed upgrade is affordable,
// else raceNow.
std::optional<HomeRaceStatus> homeRaceStatus(const RacerStorage::ProfileState* profile, bool meterFull,
                                             std::int64_t starterPriceUnits,
                                             std::optional<std::int64_t> affordableSpeedUpgradeUnits);

}  // namespace RacerUI
