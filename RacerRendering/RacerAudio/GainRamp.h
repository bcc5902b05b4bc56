#pragma once
// A linear fade of one gain from `from` to `to`, starting at `start` (seconds on the
// controller's clock) and lasting `duration` seconds. A ramp with equal ends and duration 0
// is a fixed gain.

namespace RacerRendering {

struct GainRamp {
    float from = 1.0f;
    float to = 1.0f;
    double start = 0;
    double duration = 0;

    // `to` once the ramp has ended (or has no length), `from` up to its start, else the
    // linear blend; the progress is narrowed to a 32-bit float before it scales the span.
    float value(double time) const;
    // Whether the ramp still changes after `time`.
    bool isRunning(double time) const { return duration > 0 && time < start + duration; }

    bool operator==(const GainRamp&) const = default;
};

}  // namespace RacerRendering
