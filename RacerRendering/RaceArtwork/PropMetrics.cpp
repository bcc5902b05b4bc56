/*
 * Names a roadside prop's art and gives its size, from a constant table keyed by theme and style
 * with one column per variant. Props drawn in code get one fixed pair per theme instead.
 */
#include "RacerRendering/RaceArtwork/PropMetrics.h"

#include <algorithm>
#include <array>

namespace RacerRendering {

using RavuzUzov::CourseStyle;
using RavuzUzov::RacerTheme;

// The variant goes into the name as given, while propMetrics clamps it: variant 5 is named with
// "-5" but measured as variant 3.
std::string propArtName(CourseStyle style, int variant) {
    return "CourseProp-" + std::string(RavuzUzov::Json::rawValue(style)) + "-" + std::to_string(variant);
}

PropMetrics propMetrics(RacerTheme theme, CourseStyle style, int variant) {
    using Row = std::array<PropMetrics, 3>;
    struct Entry {
        RacerTheme theme;
        CourseStyle style;
        Row row;
    };
    static constexpr std::array<Entry, 8> table{{
        {RacerTheme::street, CourseStyle::clear, {{{10.46, 0.842}, {9.3, 0.446}, {3.49, 0.562}}}},
        {RacerTheme::street, CourseStyle::turns, {{{5.81, 0.525}, {2.01, 0.9}, {2.58, 0.899}}}},
        {RacerTheme::street, CourseStyle::rough, {{{5.48, 0.901}, {2.74, 0.9}, {16.27, 0.841}}}},
        {RacerTheme::street, CourseStyle::mixed, {{{13.95, 0.676}, {5.82, 0.844}, {7.8, 0.9}}}},
        {RacerTheme::space, CourseStyle::clear, {{{3.41, 0.717}, {6.83, 0.879}, {5.68, 0.722}}}},
        {RacerTheme::space, CourseStyle::turns, {{{13.64, 0.524}, {9.09, 0.65}, {9.09, 0.88}}}},
        {RacerTheme::space, CourseStyle::rough, {{{9.08, 0.881}, {6.81, 0.881}, {4.54, 0.881}}}},
        {RacerTheme::space, CourseStyle::mixed, {{{7.96, 0.824}, {11.35, 0.881}, {9.08, 0.854}}}},
    }};
    // Clamped while still signed, so variant 0 gives column 0 instead of wrapping to a huge index;
    // variant 7 gives column 2.
    const std::size_t column = std::size_t(std::clamp(variant - 1, 0, 2));
    for (const Entry& entry : table)
        if (entry.theme == theme && entry.style == style) return entry.row[column];
    // A pair without a row gets the struct's defaults, 6.0 and 0.8.
    return {};
}

PropMetrics drawnPropMetrics(RacerTheme theme) {
    return theme == RacerTheme::street ? PropMetrics{6.0, 0.8} : PropMetrics{8.0, 0.7};
}

}  // namespace RacerRendering
