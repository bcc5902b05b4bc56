#pragma once
// Where the race camera sits, and the player's stored preference for it.

#include <span>

#include "RavuzUzov/Base/JsonRawValues.h"

namespace OrreryCore {
class UserDefaults;
}

namespace RacerRendering {

enum class RaceCameraMode { firstPerson, chase };

// Raw values "firstPerson", "chase".
std::span<const RavuzUzov::Json::EnumEntry<RaceCameraMode>> rawValues(RaceCameraMode);

// The Boolean under "RacerChaseCamera": true chase, false first person; a key that is
// absent (or holds no Boolean) means chase. Only read here, never written.
inline constexpr const char* chaseCameraDefaultsKey = "RacerChaseCamera";
RaceCameraMode raceCameraMode(const OrreryCore::UserDefaults& defaults);
// The same read from the standard user defaults.
RaceCameraMode currentRaceCameraMode();

}  // namespace RacerRendering
