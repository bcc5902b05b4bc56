/*
 * Lays a course out as signed curves along one axis and prepares sums that make smoothed reads
 * cheap. The constructor and prototype() both fill the sections and the length first and call
 * finishLayout last, since it derives the blend width and the integrals from the sections.
 * Sections changed afterwards need that step again, or the smoothed values would still describe
 * the old ones.
 */
#include "RacerRendering/RacePresentation/RaceTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "RacerRendering/RacePresentation/Fnv1aHash.h"

namespace RacerRendering {

namespace {

// A curve of 0 or below is neither gentle nor sharp, so its direction stays 0 and the section is
// drawn straight.
bool isGentleBend(double curve) { return curve > 0 && curve < RaceTrack::sharpCurve; }
bool isSharpTurn(double curve) { return curve >= RaceTrack::sharpCurve; }

}  // namespace

RaceTrack::RaceTrack(const RavuzUzov::RaceCourse& course) : courseID(course.id) {
    const auto& catalogue = course.sections;
    const std::size_t count = catalogue.size();
    const double first = fnv1aHash(course.id) % 2 == 0 ? 1.0 : -1.0;

    std::vector<double> direction(count, 0.0);
    std::size_t sharpTurns = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The counter moves on at sharp turns only, so straights and gentle bends between them do
        // not disturb the alternation.
        if (isSharpTurn(catalogue[i].curve)) direction[i] = (sharpTurns++ % 2 == 0) ? first : -first;
    }
    // Gentle bends look back first, then ahead to the next sharp turn.
    std::vector<double> nextSharp(count + 1, 0.0);
    // Walking backwards carries the nearest sharp turn at or after i; the extra last element stays
    // 0 and means none is ahead.
    for (std::size_t i = count; i-- > 0;) nextSharp[i] = isSharpTurn(catalogue[i].curve) ? direction[i] : nextSharp[i + 1];
    double earlier = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (isGentleBend(catalogue[i].curve)) {
            // With curves 0.1, 0.5, 0.2, 0.4 and first = +1, the sharp turns get +1 and −1. The
            // 0.1 has nothing behind it and takes +1 from ahead; the 0.2 takes +1 from behind,
            // although the next turn is −1.
            direction[i] = earlier != 0 ? earlier : (nextSharp[i] != 0 ? nextSharp[i] : first);
        }
        // Straights leave this value alone, so a bend's direction carries across them.
        if (direction[i] != 0) earlier = direction[i];
    }

    sections.reserve(count);
    double start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& source = catalogue[i];
        const double end = start + source.length;
        sections.push_back({source.id, static_cast<std::int64_t>(i), start, end, source.curve,
                            direction[i] * source.curve * curveScale, source.roughness});
        // Neighbours share exactly the same boundary value, which leaves no gap or overlap for the
        // binary search.
        start = end;
    }
    const double courseLength = course.length();
    length = courseLength >= 1 ? courseLength : 1;
    finishLayout();
}

void RaceTrack::finishLayout() {
    if (sections.empty()) {
        blendHalfWidth = emptyBlendHalfWidth;
    } else {
        double shortest = std::numeric_limits<double>::infinity();
        for (const auto& s : sections) shortest = std::min(shortest, s.length());
        // A shortest section of 20 gives 9, one of 100 gives 45 and is cut to 24. Above the floor
        // the full window spans at most 0.9 of the shortest section; the floor keeps the smoothing
        // from dividing by zero.
        blendHalfWidth = std::max(std::min(0.45 * shortest, maximumBlendHalfWidth), 0.001);
    }
    curveIntegral.assign(1, 0.0);
    roughIntegral.assign(1, 0.0);
    for (const auto& s : sections) {
        // Sections of 100 at 0.3 and 50 at −0.6 give the integrals 0, 30, 0.
        curveIntegral.push_back(curveIntegral.back() + s.curve * (s.end - s.start));
        roughIntegral.push_back(roughIntegral.back() + s.roughness * (s.end - s.start));
    }
}

const RaceTrack& RaceTrack::prototype() {
    static const RaceTrack track = [] {
        RaceTrack t;
        t.courseID = "prototype";
        t.length = 1300.0;
        t.sections = {
            {"prototype-1", 0, 0, 620, 0, 0, 0},
            {"prototype-2", 1, 620, 860, 0, 0, 1.0},
            {"prototype-3", 2, 860, 1300, 0, 0, 0},
        };
        t.finishLayout();
        return t;
    }();
    return track;
}

std::size_t RaceTrack::sectionIndex(double x) const {
    if (sections.size() < 2) return 0;
    std::size_t lo = 0;
    std::size_t hi = sections.size() - 1;
    // The answer stays within [lo, hi]. An end equal to x moves on, so in the prototype 620
    // belongs to the second section.
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (sections[mid].end <= x) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lo;
}

const RaceTrackSection* RaceTrack::section(double x) const {
    // The negated range test also turns away a NaN, for which both comparisons are false.
    if (sections.empty() || !(x >= 0 && x < length)) return nullptr;
    return &sections[sectionIndex(x)];
}

double RaceTrack::curve(double x) const {
    const auto* s = section(x);
    return s ? s->curve : 0;
}

double RaceTrack::roughness(double x) const {
    const auto* s = section(x);
    return s ? s->roughness : 0;
}

double RaceTrack::integral(const std::vector<double>& values, double x) const {
    // The size check refuses values that do not match the sections, because i + 1 is read below.
    if (sections.empty() || !(x > 0) || values.size() != sections.size() + 1) return 0;
    if (x >= length) return values.back();
    const std::size_t i = sectionIndex(x);
    const auto& s = sections[i];
    // The tiny minimum keeps a section of zero width from producing 0 / 0.
    const double width = std::max(s.end - s.start, std::numeric_limits<double>::denorm_min());
    return values[i] + (x - s.start) * (values[i + 1] - values[i]) / width;
}

double RaceTrack::smoothedCurve(double x) const {
    if (!std::isfinite(x)) return 0;
    const double w = blendHalfWidth;
    return (integral(curveIntegral, x + w) - integral(curveIntegral, x - w)) / (2 * w);
}

double RaceTrack::smoothedRoughness(double x) const {
    if (!std::isfinite(x)) return 0;
    const double w = blendHalfWidth;
    // In the prototype at x = 620, w is 24: the integral is 24 at 644 and 0 at 596, so the result
    // is 24 / 48 = 0.5, halfway onto the rough section.
    return (integral(roughIntegral, x + w) - integral(roughIntegral, x - w)) / (2 * w);
}

std::vector<RoughStretch> RaceTrack::roughStretches() const {
    std::vector<RoughStretch> out;
    for (const auto& s : sections) {
        if (!(s.roughness > 0)) continue;
        // Sections 100–200 at 0.4 and 200–300 at 0.7 become 100–300 at 0.7. A smooth section
        // longer than the tolerance in between starts a new stretch.
        if (!out.empty() && std::abs(out.back().end - s.start) <= 0.001) {
            out.back() = {out.back().start, s.end, std::max(out.back().roughness, s.roughness)};
        } else {
            out.push_back({s.start, s.end, s.roughness});
        }
    }
    return out;
}

}  // namespace RacerRendering
