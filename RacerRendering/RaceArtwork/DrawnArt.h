#pragma once
// Art drawn in code: the substitutes for every picture the named art may supply (far
// backdrop, rival, player, props) and the small textures of particles, flashes, glows and
// chevrons, which are always drawn. Each drawing renders once into an 8-bit premultiplied
// RGBA picture, drawn with y pointing up (the origin at the bottom left of the picture) so
// the coordinates below read as the scene's own. A picture that cannot be made is an empty
// (null) image, never an error.

#include <functional>
#include <optional>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RavuzUzov/Catalogue/CosmeticStyles.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerRendering {

// A cleared width × height picture, with `draw` called on a painter whose y axis points up.
// Null when the size is not positive or the picture cannot be made.
QImage drawnImage(int width, int height, const std::function<void(QPainter&)>& draw);

// 1024 × 576: sky, hills and ground (street) or a starry sky with a planet glow (space).
QImage drawnFarBackdrop(RavuzUzov::RacerTheme theme, RavuzUzov::CourseStyle style);
// 512 × 512: the rival seen from behind, in fixed colours.
QImage drawnRival(RavuzUzov::RacerTheme theme);
// 512 × 512: the player seen from behind, in the theme palette, shaped by the body.
QImage drawnPlayer(RavuzUzov::RacerTheme theme, RacerVehicleBody body);
// 256 × 256: the roadside prop of a theme and course style.
QImage drawnProp(RavuzUzov::RacerTheme theme, RavuzUzov::CourseStyle style);

// The scene textures; white shapes that the sprites colour.
QImage softDotTexture();  // 64 × 64
QImage chipTexture();  // 32 × 20
QImage rockTexture();  // 48 × 40
QImage overtakeFlashTexture();  // 128 × 128, brightest in the middle of its right edge
QImage lookGlowTexture();  // 8 × 128
QImage streakTexture();  // 256 × 16
QImage chevronTexture(RavuzUzov::RacerTheme theme);  // 128 × 128, pointing right

// One star of the drawn space backdrop, in picture coordinates (y up).
struct BackdropStar {
    double x = 0;
    double y = 0;
    double diameter = 0;
    double alpha = 0;
    friend bool operator==(const BackdropStar&, const BackdropStar&) = default;
};
// The 220 stars of a course style: a SplitMix64 stream seeded with the FNV-1a hash of the
// style's word xor 0xFA11BAC0, four draws per star. The same style gives the same stars.
std::vector<BackdropStar> spaceBackdropStars(RavuzUzov::CourseStyle style);
// The 17 crest points of the street hills, from x = 0 to 1024.
std::vector<QPointF> streetHillPoints();

// A closed path through the points (move to the first, lines to the rest, close); empty
// for no points.
QPainterPath polygonPath(const std::vector<QPointF>& points);
// The star of `points` points centred in a 64 × 64 square: 2n corners from the top,
// alternating radius 30 and 30 × innerRatio. No points gives an empty path.
QPainterPath starShapePath(int points, double innerRatio);
// Fills the star shape in the painter's current brush.
void drawStarShape(QPainter& painter, int points, double innerRatio);

// Draws the particle shape of a trail style into a 64 × 64 y-up picture, in white.
void drawTrailParticle(QPainter& painter, RavuzUzov::TrailStyle style);
// The particle texture of a trail: the rainbow style and a look without a style and
// without the star-trail Shine use the soft dot; no style with the star-trail Shine uses
// the stars; every other style draws its particle.
QImage trailParticleTexture(std::optional<RavuzUzov::TrailStyle> style, bool starTrailShine, const QImage& dot);

}  // namespace RacerRendering
