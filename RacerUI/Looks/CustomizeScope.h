#pragma once
// Whose looks are edited: the vehicle's or the racer's own.
// Stands in until the looks screens exist: the cases only, which the shell model stores.

namespace RacerUI {

enum class CustomizeScope { vehicle, profile };

}  // namespace RacerUI
