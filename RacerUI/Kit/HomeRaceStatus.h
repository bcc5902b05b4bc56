#pragma once
// The launch pad's way to the first trophy, in the order a racer walks it (steps 1 to 5 on
// screen). The race flow decides the step; the launch pad shows it.

namespace RacerUI {

enum class HomeRaceStatus { earnCoins, buyVehicle, fillMeter, upgradeSpeed, raceNow };

}  // namespace RacerUI
