#include "RacerRendering/RacePresentation/PrototypeTimeline.h"

#include <cmath>

namespace RacerRendering::PrototypeTimeline {

RaceFrame frame(double t) {
    // A NaN holds at the start like any time before it.
    const double time = std::isnan(t) ? 0.0 : (t < 0 ? 0.0 : (t > duration ? duration : t));
    // The first keyframe time that the time does not exceed closes the interval.
    std::size_t close = 1;
    while (close + 1 < keyframes.size() && time > keyframes[close].time) ++close;
    const Keyframe& a = keyframes[close - 1];
    const Keyframe& b = keyframes[close];
    const double span = b.time - a.time;
    const double u = (time - a.time) / span;
    const double player = a.player + (b.player - a.player) * u;
    const double rival = a.rival + (b.rival - a.rival) * u;
    const double speed = (b.player - a.player) / span;
    const double roughness = player >= 620 && player <= 860 ? 1.0 : 0.0;
    return RaceFrame::unraced(time, player, rival, speed, courseLength, curve(player), roughness);
}

double curve(double distance) {
    if (distance > 180 && distance < 1100) return 0.75 * std::sin((distance - 180) / 145);
    return 0;
}

double roadBend(const RaceFrame& frame, double depth) { return 0.0011 * frame.curve * depth * depth; }

}  // namespace RacerRendering::PrototypeTimeline
