#pragma once
// The text of a vehicle strength (0…100) as the garage, the coin shop and the race screens
// write and speak it.

#include <optional>
#include <string>

#include <QString>

namespace RacerUI {

// Pro and legend vehicles ("pro-…", "legend-…") show their finer steps: the value in the
// current locale with at most one fraction digit (72.46 → "72.5", 72.0 → "72"). Every
// other vehicle, a rival machine or no vehicle: the value rounded to a whole number, halves
// away from zero, in plain digits (72.5 → "73"). A value that is not a number reads "0".
QString statValueText(double value, const std::optional<std::string>& vehicleID);

}  // namespace RacerUI
