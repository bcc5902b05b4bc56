#pragma once
// The course laid out along one distance axis: sections end to end from 0, each with a
// signed curve for drawing (turns alternate left and right) and its roughness, plus the
// running integrals that let the scene read curve and roughness smoothed over a window
// at any distance for the cost of two binary searches.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "RavuzUzov/Race/RaceRecords.h"

namespace RacerRendering {

struct RaceTrackSection {
    std::string id;
    std::int64_t index = 0;  // position in the course, from 0
    double start = 0;
    double end = 0;  // start + the section's length
    double severity = 0;  // the catalogue curve, unchanged (0 = straight)
    double curve = 0;  // turn direction × severity × curveScale
    double roughness = 0;

    double length() const { return end - start; }
    double midpoint() const { return (start + end) * 0.5; }

    friend bool operator==(const RaceTrackSection&, const RaceTrackSection&) = default;
};

// A run of rough sections as the road draws it.
struct RoughStretch {
    double start = 0;
    double end = 0;
    double roughness = 0;

    friend bool operator==(const RoughStretch&, const RoughStretch&) = default;
};

struct RaceTrack {
    std::string courseID;
    double length = 1;  // at least 1
    std::vector<RaceTrackSection> sections;
    double blendHalfWidth = 10.8;  // half width of the smoothing window
    std::vector<double> curveIntegral{0};  // at every section boundary: sections + 1 values
    std::vector<double> roughIntegral{0};

    static constexpr double curveScale = 0.75;
    static constexpr double sharpCurve = 0.3;  // a catalogue curve from here on is a sharp turn
    static constexpr double maximumBlendHalfWidth = 24.0;
    static constexpr double emptyBlendHalfWidth = 10.8;

    // A course without sections: length 1, integrals [0].
    RaceTrack() = default;
    // The course's sections end to end. Sharp turns alternate from the direction the parity
    // of the course ID's FNV-1a hash gives (even: +1); a gentle bend follows the nearest
    // earlier bend, else the next sharp turn, else that first direction.
    explicit RaceTrack(const RavuzUzov::RaceCourse& course);

    // The fixed demonstration course of the prototype timeline, 1300 long.
    static const RaceTrack& prototype();

    // The section at distance x by binary search: the first whose end is greater than x,
    // the last one at or beyond the end; 0 for fewer than two sections (and for a NaN).
    std::size_t sectionIndex(double x) const;
    // The section at x when x is 0 or positive finite, below `length`, and there is a
    // section; otherwise none.
    const RaceTrackSection* section(double x) const;
    // The raw values of section(x), 0 where it has none.
    double curve(double x) const;
    double roughness(double x) const;
    // Curve and roughness averaged over [x − w, x + w], w = blendHalfWidth, counting the
    // road before 0 and after the end as flat; 0 for a non-finite x.
    double smoothedCurve(double x) const;
    double smoothedRoughness(double x) const;
    // A running integral (curveIntegral or roughIntegral) read at x, linear within a section.
    double integral(const std::vector<double>& values, double x) const;
    // Neighbouring rough sections joined, at their larger roughness.
    std::vector<RoughStretch> roughStretches() const;

    friend bool operator==(const RaceTrack&, const RaceTrack&) = default;

private:
    void finishLayout();  // blend width and integrals from the sections
};

}  // namespace RacerRendering
