#pragma once
// What every screen asks about upgrade levels: how many a vehicle has, how many are open now,
// which are Turbo levels (they open with Zarov Edur's Gold Cup), what a level costs, the
// words of a level, the Turbo hint, which classes are open and how far the racer has come.
//
// A view over a catalogue and the current racer that keeps nothing: each answer is worked
// out afresh from them. Either may be missing; every operation then gives its fallback.
// Prices are in points units, 16 to a coin, the unit of the racer's coin balance.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Economy/UpgradeLevels.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/Collections/ClassProgress.h"

namespace RacerUI {

// The grown-ups summary's Turbo rows: levels bought and the coins they cost, over every
// owned vehicle, and the Turbo levels a standard garage offers.
struct TurboLevelTotals {
    std::int64_t bought = 0;
    std::int64_t coinsSpent = 0;  // coins, not points units
    std::int64_t possible = 0;

    friend bool operator==(const TurboLevelTotals&, const TurboLevelTotals&) = default;
};

class UpgradeRules {
public:
    // Without a catalogue the levels are the fallback's; without a racer nothing is owned and
    // no showdown is won. Both must outlive the rules.
    UpgradeRules(const RavuzUzov::GameContent* content, const RacerStorage::ProfileState* profile)
        : content_(content), profile_(profile) {}

    // The depth catalogue's vehicle of that ID; none without one.
    const RavuzUzov::GarageVehicle* garageVehicle(std::string_view vehicleID) const;
    // The levels of a strength: the garage vehicle's (Turbo included), else the basic list's,
    // else 3.
    std::int64_t maximumUpgradeLevel(std::string_view vehicleID) const;
    bool hasGoldCup() const;
    // The highest level that can be bought now: before the Gold Cup the levels up to the first
    // Turbo stage.
    std::int64_t unlockedMaximumLevel(std::string_view vehicleID) const;
    // Whether the level lies in a Turbo stage; never for a vehicle of the basic list.
    bool levelNeedsGoldCup(std::string_view vehicleID, std::int64_t level) const;
    // Points units of a level that can be bought now; none below 1 or above the open maximum.
    std::optional<std::int64_t> upgradePrice(std::string_view vehicleID, std::int64_t level) const;
    // "level 4 of 5, Turbo", "level 3 of 5, Turbo locked", "level 2 of 5".
    std::string upgradeLevelLabel(std::string_view vehicleID, std::int64_t level) const;
    // The purchase celebration's title for the level reached: "Handling maxed!",
    // "Turbo Handling!" or "Handling upgraded!".
    std::string upgradeTitle(RavuzUzov::VehicleCharacteristic characteristic, std::string_view vehicleID,
                             std::int64_t level) const;
    // "Turbo can make Top speed even better!" for the first listed strength whose next level
    // is an open Turbo level that raises it; none otherwise.
    std::optional<std::string> turboHint(const std::optional<std::string>& vehicleID,
                                         std::span<const RavuzUzov::VehicleCharacteristic> stats) const;
    bool isClassOpen(RavuzUzov::VehicleClass vehicleClass) const;
    bool isLegendOpen() const { return isClassOpen(RavuzUzov::VehicleClass::legend); }
    bool isProOpen() const { return isClassOpen(RavuzUzov::VehicleClass::pro); }
    // The highest open class and its levels; none before the Gold Cup or without a racer.
    std::optional<ClassProgress> classProgress() const;
    // The levels possible over the open classes' vehicles; 48 without depth content.
    std::int64_t upgradeLevelTotals() const;
    std::optional<TurboLevelTotals> turboLevelTotals() const;
    // Points units of the cheapest next Turbo level of the savings-goal vehicle.
    std::optional<std::int64_t> goalTurboPrice() const;

private:
    // The depth catalogue, none without one.
    const RavuzUzov::DepthContent* depth() const;
    std::int64_t completedWins() const { return profile_ ? profile_->completedWins : 0; }
    // The open level count of a garage vehicle with the racer's completed wins.
    std::int64_t openLevels(const RavuzUzov::GarageVehicle& vehicle) const;
    // The racer's levels of an owned vehicle; none when not owned or without a racer.
    const RavuzUzov::UpgradeLevels* ownedLevels(std::string_view vehicleID) const;

    const RavuzUzov::GameContent* content_;
    const RacerStorage::ProfileState* profile_;
};

}  // namespace RacerUI
