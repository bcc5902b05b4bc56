#pragma once
// How race speeds and the gap between the two vehicles become the playback rate and the
// loudness of the two engine loops. Speeds are distance units per second; the gap is the
// rival's distance minus the player's.

namespace RacerRendering::RacerEngineMapping {

inline constexpr double fullSpeed = 80.0;
inline constexpr float minimumRate = 0.82f;
inline constexpr float maximumRate = 1.45f;
inline constexpr float minimumLevel = 0.35f;
inline constexpr float maximumLevel = 0.80f;
inline constexpr double closeDistance = 40.0;
inline constexpr float rivalMaximum = 0.7f;

// speed / fullSpeed in 0...1; 0 for a speed that is not finite or below 0.
double speedFraction(double speed);
// 0.82 at standstill to 1.45 at full speed and above; 0.82 for a speed that is not usable.
float rate(double speed);
// 0.35 at standstill to 0.80 at full speed and above; 0.35 for a speed that is not usable.
float level(double speed);
// 0.7 when level, falling linearly to 0 at a gap of 40 in either direction; 0 for a gap
// that is not finite.
float rivalLevel(double gap);

}  // namespace RacerRendering::RacerEngineMapping
