#pragma once
// The pictures of a won race: a course trophy, one of the rival's cups and the burst of
// glow, stars and dots behind a trophy. Each prefers a named picture of the application and
// draws its own fallback when there is none.

#include <optional>
#include <string_view>
#include <vector>

#include <QPointF>
#include <QString>

#include "RacerRendering/SharedArt/FixedColours.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// "Trophy-clear", "Trophy-turns", "Trophy-rough", "Trophy-mixed".
QString trophyImageName(RavuzUzov::CourseStyle style);
// The symbol on a drawn trophy: clear "wind", turns "arrow.turn.up.right", rough
// "mountain.2.fill", mixed the winding path.
std::string_view trophyStyleSymbol(RavuzUzov::CourseStyle style);

// The side of a trophy square. Without a minimum it is `size`. With one it follows the
// width offered, never above `size` nor below the minimum; a minimum above `size` counts as
// `size` (such a frame contradicts itself, and the trophy then simply keeps its size).
double trophyArtSide(double size, std::optional<double> minimumSize, double offeredWidth);

// "ZeroCup-" and the tier in decimal digits.
QString zeroCupImageName(long long tier);
// Tier 1 bronze, tier 2 steel, any other tier gold.
RacerRendering::ArtColour cupTierColour(long long tier);
// The drawn cup's colours, each multiplied channel by channel (alpha too) by `multiply`: its
// gradient from top (the tier colour at 0.75) to bottom (the tier colour) and its "0" mark.
struct ZeroCupColours {
    RacerRendering::ArtColour top, bottom, mark;
    friend bool operator==(const ZeroCupColours&, const ZeroCupColours&) = default;
};
ZeroCupColours zeroCupColours(long long tier, RacerRendering::ArtColour multiply);

enum class BurstColour { gold, accent, cream };

struct BurstParticle {
    std::string_view symbol;  // "star.fill" or "circle.fill"
    double pointSize = 8;
    BurstColour colour = BurstColour::gold;
    QPointF centre;
    double opacity = 0;

    friend bool operator==(const BurstParticle&, const BurstParticle&) = default;
};

struct CelebrationBurst {
    double radius = 0;  // half the smaller side
    QPointF centre;
    double glowOpacity = 0;
    std::vector<BurstParticle> particles;  // none under reduced motion

    friend bool operator==(const CelebrationBurst&, const CelebrationBurst&) = default;
};

// The burst in a w × h frame at `progress` (0 nothing, 1 fully out). 18 particles at the
// golden angle: stars at 0.55 r, accent dots at 0.75 r and cream dots at 0.95 r at full
// progress, fading to 0.65 as they fly; invisible at progress 0. A progress that is not a
// number counts as 0.
CelebrationBurst celebrationBurst(double width, double height, double progress, bool reducedMotion);

}  // namespace RacerUI
