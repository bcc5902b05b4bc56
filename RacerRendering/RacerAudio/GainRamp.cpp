#include "RacerRendering/RacerAudio/GainRamp.h"

namespace RacerRendering {

float GainRamp::value(double time) const {
    // Written as negated comparisons so a value that is not a number ends the ramp.
    if (!(duration > 0)) return to;
    if (!(time < start + duration)) return to;
    if (time <= start) return from;
    const float progress = static_cast<float>((time - start) / duration);
    return from + (to - from) * progress;
}

}  // namespace RacerRendering
