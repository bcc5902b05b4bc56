#pragma once
// The average colour of a horizontal band of a picture, used to match the road's soil and
// fog to a named backdrop.

#include <optional>

#include <QImage>

#include "RacerRendering/SharedArt/FixedColours.h"

namespace RacerRendering {

// The band starts at row round(from × height) from the top and is max(round((to − from) ×
// height), 1) rows high, over the full width (rounding halves away from zero). It is scaled
// smoothly to 8 × 2 premultiplied pixels whose red, green and blue are averaged, giving
// values in 0…1. None for a picture 4 pixels or less high or wide, or a band outside it.
std::optional<ArtColour> bandColour(const QImage& image, double from, double to);

}  // namespace RacerRendering
