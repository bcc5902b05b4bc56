#pragma once
// The roadside props: their art names and the size data of named prop art.

#include <string>

#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerRendering {

struct PropMetrics {
    double square = 6.0;  // side in track units of the square the texture fills at scale 1
    double silhouetteWidth = 0.8;  // share of that side the visible shape covers across

    // Field by field, so a field that is not a number makes two metrics unequal.
    friend bool operator==(const PropMetrics&, const PropMetrics&) = default;
};

// "CourseProp-<style>-<variant>", e.g. "CourseProp-turns-2".
std::string propArtName(RavuzUzov::CourseStyle style, int variant);

// The metrics of named prop art; the variant is held to 1…3.
PropMetrics propMetrics(RavuzUzov::RacerTheme theme, RavuzUzov::CourseStyle style, int variant);

// The metrics of the drawn substitute prop (the same for all three variants).
PropMetrics drawnPropMetrics(RavuzUzov::RacerTheme theme);

}  // namespace RacerRendering
