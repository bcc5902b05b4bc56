#pragma once
// Where the race camera stands, and the chase camera's framing: far enough back that both
// vehicles fit, and how much of a rival just behind the player is in view.

#include <optional>
#include <string_view>
#include <utility>

#include "RacerRendering/RacePresentation/PerspectiveProjection.h"
#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerRendering {

struct RaceCameraRig {
    double back = 7.5;  // behind the player along the track
    double lift = 0;  // the eye height is lift + 1.6
    double x = 0;
    double playerLane = 0;
    double rivalLane = 2.1;

    // The first-person camera, also the rig before the first layout.
    static RaceCameraRig firstPerson() { return {}; }
    friend bool operator==(const RaceCameraRig&, const RaceCameraRig&) = default;
};

namespace RaceChaseFraming {

// Fraction of the view height below which the rival's lower edge is out of view.
inline constexpr double visibleFloor = 0.115;

// (width factor m0, drop factor m1) of the rival's art.
std::pair<double, double> rivalArtMetrics(RavuzUzov::RacerTheme theme, RacerVehicleBody body,
                                          std::optional<std::string_view> artID);

// The chase camera for the gap (rival distance − player distance) in the projection.
RaceCameraRig rig(RavuzUzov::RacerTheme theme, RacerVehicleBody rivalBody, std::optional<std::string_view> rivalArtID,
                  double gap, const PerspectiveProjection& projection);

// How much of the rival is in view in the chase camera, 0…1 (0 = not in view).
double rivalVisibility(RavuzUzov::RacerTheme theme, RacerVehicleBody rivalBody,
                       std::optional<std::string_view> rivalArtID, double gap, double width, double height);

}  // namespace RaceChaseFraming

}  // namespace RacerRendering
