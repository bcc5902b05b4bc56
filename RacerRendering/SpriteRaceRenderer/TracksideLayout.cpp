// Trackside elements: the seeded prop and chevron scatter, and per frame the props,
// chevrons, ring gates and the start and finish gates with their labels.
#include <cmath>

#include "RacerRendering/SpriteRaceRenderer/LayoutEasing.h"
#include "RacerRendering/SpriteRaceRenderer/PerspectiveRaceScene.h"
#include "RacerRendering/SpriteRaceRenderer/ScenePaths.h"
#include "RavuzUzov/Base/SplitMix64.h"

namespace RacerRendering {

using RavuzUzov::RacerTheme;

namespace {

using LayoutEasing::clamp01;
using LayoutEasing::smoothstep;

}  // namespace

// Turns a point `d` ahead of the camera into view points. The bend offset grows with the square of
// `d`, so near things barely move: at curve 1 it is 0.11 at d = 10 but 11 at d = 100, before
// scaling. A point at the height of `rig_.lift` lands on the horizon.
QPointF PerspectiveRaceScene::ground(const PerspectiveProjection& P, double x, double y, double d) const {
    const double s = P.scale(d);
    return {(x - rig_.x + presentedFrame_.curve * d * d * 0.0011) * s + P.width / 2,
            (y - rig_.lift) * s + P.horizon};
}

// The scatter repeats exactly for the same theme, seed, track and prop metrics, as long as the
// number and order of `u()` draws stay the same: one draw more or less shifts everything after it.
// Props come out in ascending distance, which the binary search in layoutProps needs; chevrons
// follow the order of the sections, so these must ascend too.
void PerspectiveRaceScene::buildTracksideSlots() {
    const bool street = theme_ == RacerTheme::street;
    const RaceTrack& track = setup_.track;
    std::vector<PropSlot> props;
    const double L = track.length;
    // Scatters past the finish because layoutProps looks up to 330 ahead, so the scenery does not
    // run out as the line comes near.
    const double E = L + 350;
    std::uint64_t state = (street ? 360167ull : 375502ull) ^ setup_.scatterSeed;
    // Keeps the top 53 bits of the draw and scales them by 2^-53, which gives a double from 0 up
    // to but not including 1.
    const auto u = [&] { return double(RavuzUzov::splitMix64Next(state) >> 11) * 0x1p-53; };
    double side = u() < 0.5 ? -1 : 1;
    double d = -24;
    // Courses are validated, so E is finite and the walk ends; a non-finite length scatters
    // nothing rather than walking forever.
    if (E > -24 && std::isfinite(E)) {
        const double gapMin = street ? 12 : 20, gapRange = street ? 11 : 18;
        while (true) {
            d += gapMin + u() * gapRange;
            if (u() < 0.7) side = -side;
            const int variant = std::min(int(std::floor(3 * u())), 2);
            // A variant without an entry in `propMetrics_` still takes its slot and its draws,
            // placed with the drawn metrics; layoutProps hides it later.
            const PropMetrics metrics = std::size_t(variant) < propMetrics_.size() ? propMetrics_[std::size_t(variant)]
                                                                                  : drawnPropMetrics(theme_);
            const double scale = 0.88 + 0.24 * u();
            const double j = u();
            const double y = street ? -1.6 : 9 * u() - 3;
            // Adding half the visible width to x keeps the prop's inner edge at least 6.2 (street)
            // or 6.8 from the centre line at any scale. On the street with square 4 and j = 0.5,
            // the inner edge is at 0.5 * 2 + 6.2 = 7.2.
            const double half = scale * metrics.square * metrics.silhouetteWidth * 0.5;
            const double x = street ? (j * (0.35 * metrics.square + 0.6) + half + 6.2) * side
                                    : (7 * j + half + 6.8) * side;
            // Leaves gaps around distance 25 and the finish. The draws are already spent here, so
            // a dropped prop does not disturb those after it.
            if (!(std::fabs(d - 25) < 6) && !(std::fabs(d - L) < 8))
                props.push_back({d, x, y, variant, scale, side > 0});
            if (d >= E) break;
        }
    }
    std::vector<ChevronSlot> chevrons;
    const double offset = street ? 6.4 : 7.8;
    for (const RaceTrackSection& section : track.sections) {
        // Written as a negation so that a NaN severity is skipped too; a curve of zero gives no
        // side to stand on.
        if (!(section.severity >= 0.3) || section.curve == 0) continue;
        const double first = section.start + 10, limit = section.end - 4;
        // A section from 100 to 150 gets chevrons at 110, 126 and 142. They stand on the outside
        // of the bend: a positive curve puts them at negative x, pointing right.
        for (double at = first; limit > first && at < limit; at += 16)
            chevrons.push_back({at, section.curve > 0 ? -offset : offset, section.curve > 0});
    }
    propSlots_ = std::move(props);
    chevronSlots_ = std::move(chevrons);
}

// Deals the nearest slots ahead, in order of distance, to a fixed pool of nodes. When there are
// more slots than nodes the farthest go undrawn, and spare nodes are hidden. `c` is the camera's
// distance along the track.
void PerspectiveRaceScene::layoutProps(const PerspectiveProjection& P) {
    const double c = presentedFrame_.playerDistance - rig_.back;
    auto slot = std::lower_bound(propSlots_.begin(), propSlots_.end(), c + 2,
                                 [](const PropSlot& s, double v) { return s.distance < v; });
    for (const NodeId id : n_.propNodes) {
        SceneNode& node = at(id);
        // A slot whose variant has no texture or metrics hides its node (and is used up).
        if (slot == propSlots_.end() || slot->distance - c > 330) {
            node.hidden = true;
            continue;
        }
        const PropSlot& s = *slot++;
        const double d = s.distance - c;
        const auto v = std::size_t(s.variant);
        if (s.variant < 0 || v >= propTextures_.size() || v >= propMetrics_.size()) {
            node.hidden = true;
            continue;
        }
        node.hidden = false;
        node.texture = propTextures_[v];
        node.position = ground(P, s.x, s.y, d);
        node.width = node.height = s.scale * propMetrics_[v].square * P.scale(d);
        node.xScale = s.mirrored ? -1 : 1;
        node.z = depthOrder(d);
        // Fades in with approach: 0 at 330, where the cut-off above hides the node, 0.5 at 285 and
        // full from 240 inwards, so props do not pop into view.
        node.alpha = std::min((330 - d) / 90, 1.0);
    }
}

// Works like layoutProps on its own pool, from 3 to 230 ahead, with full opacity from 160 inwards.
void PerspectiveRaceScene::layoutChevrons(const PerspectiveProjection& P) {
    const bool street = theme_ == RacerTheme::street;
    const double c = presentedFrame_.playerDistance - rig_.back;
    auto slot = std::lower_bound(chevronSlots_.begin(), chevronSlots_.end(), c + 3,
                                 [](const ChevronSlot& s, double v) { return s.distance < v; });
    for (const NodeId id : n_.chevronNodes) {
        SceneNode& node = at(id);
        if (slot == chevronSlots_.end() || slot->distance - c > 230) {
            node.hidden = true;
            continue;
        }
        const ChevronSlot& s = *slot++;
        const double d = s.distance - c;
        node.hidden = false;
        node.position = ground(P, s.x, street ? -1.6 : 0.6, d);
        node.width = node.height = P.scale(d) * (street ? 1.9 : 2.2);
        node.xScale = s.pointsRight ? 1 : -1;
        // The extra 0.1 puts a chevron above a prop of the same depth.
        node.z = depthOrder(d) + 0.1;
        node.alpha = std::min((230 - d) / 70, 1.0);
    }
}

// Ring gates are not stored: node n stands for the track distances 36n, 36n + 432 and so on, and
// moves to its next one when the camera passes. With c = 100, node 3 gets d = 8, the gate at 108.
// Adding 432 before the fmod keeps the result from going negative.
void PerspectiveRaceScene::layoutGates(const PerspectiveProjection& P) {
    const RaceTrack& track = setup_.track;
    const double c = presentedFrame_.playerDistance - rig_.back;
    const double phase = std::fmod(c, 432.0);
    static constexpr std::array<QPointF, 8> ring{{{-5, -1.6}, {-7, 0.4}, {-7, 5}, {-5, 7}, {5, 7}, {7, 5}, {7, 0.4},
                                                   {5, -1.6}}};
    for (std::size_t n = 0; n < n_.gates.size(); ++n) {
        SceneNode& node = at(n_.gates[n]);
        const double d = std::fmod(36.0 * double(n) + 432 - phase, 432.0);
        if (!(d <= 260) || d < 3) {
            node.hidden = true;
            continue;
        }
        node.hidden = false;
        const double g = c + d;
        const double h = track.blendHalfWidth;
        // Banks the ring by the mean curve within `h` either side of it, taken as a difference of
        // integrals over 2h. A mean of 0.5 gives -0.16 radians, a clockwise lean.
        const double roll = std::isfinite(g) ? -0.32 * (track.integral(track.curveIntegral, g + h) -
                                                        track.integral(track.curveIntegral, g - h)) /
                                                   (2 * h)
                                             : 0.0;
        ScenePaths::setSubpathCount(node.path, 1);
        auto& points = ScenePaths::subpath(node.path, 0, true);
        const double cr = std::cos(roll), sr = std::sin(roll);
        for (const QPointF& corner : ring) {
            // Turns each corner about height 2.7, midway between the ring's foot at -1.6 and top
            // at 7, so that it leans in place.
            const double x = corner.x() * cr - (corner.y() - 2.7) * sr;
            const double y = (corner.y() - 2.7) * cr + corner.x() * sr + 2.7;
            points.push_back(ground(P, x, y, d));
        }
        // The points are already in view coordinates, so the node itself must not move them.
        node.position = QPointF();
        // sectionIndex is asked only for a distance on the track with sections present; elsewhere
        // the gate is cyan.
        const RaceTrackSection* section =
            (g >= 0 && g < track.length && !track.sections.empty()) ? &track.sections[track.sectionIndex(g)] : nullptr;
        const ArtColour colour = section && section->roughness > 0 ? FixedColours::amber : FixedColours::cyan;
        node.stroke = colour;
        // Holds 0.9 up to d = 100, then falls to 0.1 at the 260 cut-off.
        node.stroke.alpha = std::min((280 - d) / 200, 0.9);
        node.fill = {0, 0, 0, 0};
        node.lineWidth = std::max(0.08 * P.scale(d), 1.0);
        node.glowWidth = options_.reducedMotion ? 0 : 2;
        node.z = depthOrder(d) - 0.3;
    }
}

// Places one gate and its label at depth `d`; outside 2 to 290, or for a NaN depth, both are
// hidden and the rest of their state is left as it was.
void PerspectiveRaceScene::layoutLineGate(NodeId gateId, NodeId labelId, const PerspectiveProjection& P, bool finish,
                                          double d) {
    SceneNode& gate = at(gateId);
    SceneNode& label = at(labelId);
    if (!(d <= 290) || d < 2) {
        gate.hidden = label.hidden = true;
        return;
    }
    const double s = P.scale(d);
    const double H = P.height;
    label.position = ground(P, 0, 5.35, d);
    label.fontSize = std::max(std::min(0.045 * H, 0.65 * s), 2.0);
    const double top = 0.74 * H, bottom = top - 0.08 * H;
    const double v = label.position.y() + label.fontSize / 2;
    // Fades the label as its upper edge climbs from 0.66 to 0.74 of the view height. In a view
    // 1000 tall, an edge at 700 is midway and gives 0.5. The equality test avoids dividing by zero
    // when the height is 0.
    const double alpha =
        top == bottom ? (v < bottom ? 1.0 : 0.0) : 1 - smoothstep(clamp01((v - bottom) / (top - bottom)));
    label.alpha = alpha;
    label.hidden = alpha < 0.01;
    label.z = depthOrder(d) + 0.4;

    ScenePaths::setSubpathCount(gate.path, finish ? 13 : 1);
    // Left open so that no line is drawn across the road between the feet.
    auto& frame = ScenePaths::subpath(gate.path, 0, false);
    for (const QPointF& p : {QPointF(-5.5, -1.6), QPointF(-5.5, 5), QPointF(5.5, 5), QPointF(5.5, -1.6)})
        frame.push_back(ground(P, p.x(), p.y(), d));
    if (finish)
        for (int q = 0; q < 12; ++q) {
            // Twelve dashes of 11/12 each span -5.5 to 5.5, each starting where the last one ends,
            // and alternate between two heights for a chequered look.
            const double x = q * 11.0 / 12 - 5.5;
            const double y = q % 2 == 0 ? 4.4 : 4.7;
            auto& dash = ScenePaths::subpath(gate.path, std::size_t(q) + 1, false);
            dash.push_back(ground(P, x, y, d));
            dash.push_back(ground(P, x + 0.9166666666666666, y, d));
        }
    gate.hidden = false;
    gate.position = QPointF();
    gate.lineWidth = std::max(0.2 * s, 2.0);
    gate.z = depthOrder(d) + 0.3;
}

}  // namespace RacerRendering
