#pragma once
// One frame of a win celebration: confetti, fireworks, balloons, coins, stars or a rainbow,
// drawn from the progress alone (0 the first frame, 1 the end), so the same progress always
// draws the same picture.

#include <array>

#include <QColor>

#include "RavuzUzov/Catalogue/CosmeticStyles.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

class QPainter;

namespace RacerUI {

// How long a celebration runs, and the progress its still (reduced-motion) frame shows.
inline constexpr double celebrationSeconds = 2.6;
inline constexpr double celebrationStillProgress = 0.45;
// The reduced-motion still stays this long, then fades out over the fade's length.
inline constexpr double celebrationStillSeconds = 1.8;
inline constexpr double celebrationFadeSeconds = 0.6;

// Gold, the edition's accent, cream, pink, green and blue: piece k takes colour k mod 6.
std::array<QColor, 6> celebrationColours(RavuzUzov::RacerTheme theme);

// The opacity every piece of a frame is drawn at: full until 0.75, then falling to 0 at 1.
double celebrationOpacity(double progress);

// Draws the frame at `progress` over an area W × H from the origin. Nothing for a size that
// is not finite or not above zero, or a progress that is not finite.
void drawCelebration(QPainter& painter, double width, double height, double progress,
                     RavuzUzov::CelebrationStyle style, RavuzUzov::RacerTheme theme);

}  // namespace RacerUI
