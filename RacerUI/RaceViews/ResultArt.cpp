/*
 * Works out names, symbols, colours, sizes and particle positions for the pictures of a won race,
 * without drawing anything. Each function depends on its arguments alone, so the same progress
 * gives the same burst, and an animation can ask for any frame in any order.
 */
#include "RacerUI/RaceViews/ResultArt.h"

#include <algorithm>
#include <cmath>

#include "RacerUI/Kit/RacerPalette.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

using RavuzUzov::CourseStyle;

QString trophyImageName(CourseStyle style) {
    const auto raw = RavuzUzov::Json::rawValue(style);
    // The length is passed because a string view need not end in a null character.
    return QStringLiteral("Trophy-") + QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

std::string_view trophyStyleSymbol(CourseStyle style) {
    switch (style) {
    case CourseStyle::clear: return "wind";
    case CourseStyle::turns: return "arrow.turn.up.right";
    case CourseStyle::rough: return "mountain.2.fill";
    case CourseStyle::mixed: return "point.topleft.down.to.point.bottomright.curvepath.fill";
    }
    // Reached only by a value outside the four enumerators. Leaving out a default case lets
    // compilers warn when a new style isn't handled above.
    return "wind";
}

double trophyArtSide(double size, std::optional<double> minimumSize, double offeredWidth) {
    if (!minimumSize) return size;
    // std::clamp() needs its lower bound not to exceed the upper one, which this ensures. With
    // size 120 and minimum 80, an offered width of 100 gives 100, 60 gives 80 and 300 gives 120; a
    // minimum of 150 is lowered to 120.
    const double lowest = std::min(*minimumSize, size);
    if (std::isnan(offeredWidth)) return size;
    return std::clamp(offeredWidth, lowest, size);
}

QString zeroCupImageName(long long tier) { return QStringLiteral("ZeroCup-") + QString::number(tier); }

RacerRendering::ArtColour cupTierColour(long long tier) {
    if (tier == 1) return {0.8, 0.5, 0.25};
    if (tier == 2) return Palette::silver;
    return Palette::gold;
}

ZeroCupColours zeroCupColours(long long tier, RacerRendering::ArtColour multiply) {
    const auto times = [&](RacerRendering::ArtColour c) {
        return RacerRendering::ArtColour{c.red * multiply.red, c.green * multiply.green, c.blue * multiply.blue,
                                         c.alpha * multiply.alpha};
    };
    auto top = cupTierColour(tier);
    // Set before multiplying, so the caller's alpha still applies: an alpha of 0.5 leaves the top
    // at 0.375.
    top.alpha = 0.75;
    return {times(top), times(cupTierColour(tier)), times(Palette::violet)};
}

CelebrationBurst celebrationBurst(double width, double height, double progress, bool reducedMotion) {
    if (std::isnan(progress)) progress = 0;
    CelebrationBurst burst;
    burst.radius = 0.5 * std::min(width, height);
    burst.centre = QPointF(width / 2, height / 2);
    burst.glowOpacity = progress;
    if (reducedMotion) return burst;
    constexpr int count = 18;
    constexpr double goldenAngle = 2.39996;
    burst.particles.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Cycles through star, accent dot and cream dot, giving six of each among the 18.
        const int k = i % 3;
        BurstParticle particle;
        particle.symbol = k == 0 ? "star.fill" : "circle.fill";
        particle.pointSize = k == 0 ? 16 : 8;
        particle.colour = k == 0 ? BurstColour::gold : k == 1 ? BurstColour::accent : BurstColour::cream;
        // The golden angle in radians, about 137.5 degrees, spreads the particles evenly around
        // the centre without lining them up in spokes.
        const double angle = i * goldenAngle;
        // Each kind flies 0.2 of the radius further than the one before. With radius 100 at
        // progress 0.5, an accent dot is 37.5 from the centre.
        const double distance = burst.radius * (0.55 + k * 0.4 * 0.5) * progress;
        particle.centre = QPointF(burst.centre.x() + distance * std::cos(angle), burst.centre.y() + distance * std::sin(angle));
        // At progress 0 every particle sits on the centre, so they are hidden until they move. At
        // 0.5 the opacity is 0.825.
        particle.opacity = progress > 0 ? 1 - 0.35 * progress : 0;
        burst.particles.push_back(particle);
    }
    return burst;
}

}  // namespace RacerUI
