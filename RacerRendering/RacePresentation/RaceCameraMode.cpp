/*
 * Turns the stored camera preference into a camera mode, and ties each mode to its text in one
 * table, so a mode added to the enum needs a row there too.
 */
#include "RacerRendering/RacePresentation/RaceCameraMode.h"

#include "OrreryCore/UserDefaults.h"

namespace RacerRendering {

namespace {
constexpr RavuzUzov::Json::EnumEntry<RaceCameraMode> kCameraNames[] = {
    {RaceCameraMode::firstPerson, "firstPerson"},
    {RaceCameraMode::chase, "chase"},
};
}  // namespace

std::span<const RavuzUzov::Json::EnumEntry<RaceCameraMode>> rawValues(RaceCameraMode) { return kCameraNames; }

RaceCameraMode raceCameraMode(const OrreryCore::UserDefaults& defaults) {
    // Only a stored false gives first person.
    return defaults.boolValue(chaseCameraDefaultsKey).value_or(true) ? RaceCameraMode::chase
                                                                     : RaceCameraMode::firstPerson;
}

RaceCameraMode currentRaceCameraMode() { return raceCameraMode(*OrreryCore::UserDefaults::standard()); }

}  // namespace RacerRendering
