#pragma once
// The rules of the cup art: the look of each season's top cup (its colours and its gem), the
// gems' shapes and fills, and the recoloured gold cup, built once per look and kept for the
// life of the process.
//
// Main thread only (the cache of recoloured cups is not locked).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RavuzUzov/Catalogue/SeasonRules.h"

class QPainter;

namespace RacerUI {

struct RacerCupLook {
    enum class Gem { none, brilliant, diamond, emerald, oval, heart, crystal, rainbow, star, burst, bolt, crown };

    std::optional<double> hue;  // degrees; none keeps the cup's own gold
    double saturation = 1.0;    // multiplies the saturation of the cup's gold
    double brightness = 1.0;    // multiplies its brightness
    bool rainbow = false;       // the hue follows each pixel's brightness
    Gem gem = Gem::none;

    friend bool operator==(const RacerCupLook&, const RacerCupLook&) = default;

    // The look of a season's top cup: the season's row of the table while the season lies in
    // 1…10 and has a name of its own (season ≤ named), else the crown look.
    static RacerCupLook forSeason(std::int64_t season, std::int64_t named, RavuzUzov::RacerTheme theme);
    static RacerCupLook crown();
};

// Every gem in order, and its raw value ("none", "brilliant", …); a gem from any other text
// is none.
inline constexpr std::array<RacerCupLook::Gem, 12> allCupGems{
    RacerCupLook::Gem::none,   RacerCupLook::Gem::brilliant, RacerCupLook::Gem::diamond, RacerCupLook::Gem::emerald,
    RacerCupLook::Gem::oval,   RacerCupLook::Gem::heart,     RacerCupLook::Gem::crystal, RacerCupLook::Gem::rainbow,
    RacerCupLook::Gem::star,   RacerCupLook::Gem::burst,     RacerCupLook::Gem::bolt,    RacerCupLook::Gem::crown};
std::string_view rawValue(RacerCupLook::Gem gem);
std::optional<RacerCupLook::Gem> cupGem(std::string_view raw);

// A gem's outline in unit coordinates of its square ((0, 0) top left): an ellipse filling the
// square (none, brilliant, oval, rainbow), or a polygon of these points in order.
struct GemShape {
    bool ellipse = false;
    std::vector<QPointF> points;
    friend bool operator==(const GemShape&, const GemShape&) = default;
};
GemShape gemShape(RacerCupLook::Gem gem);

// A gem's polygon: its points in unit coordinates of the rectangle it is drawn in, joined in
// order and closed. Without points it is an empty path, which draws nothing.
struct RacerGemPolygon {
    std::vector<QPointF> points;
    QPainterPath path(const QRectF& rect) const;
};
// The gem's outline in `rect`: the ellipse filling it, or its polygon.
QPainterPath gemPath(RacerCupLook::Gem gem, const QRectF& rect);

// 2·count points of a star with `count` tips around the square's centre: point i at angle
// i·π/count − π/2 (the first tip straight up, then clockwise on screen), radius 0.5 for even i
// and 0.5·inner for odd i. No points for a count of 0 or below.
std::vector<QPointF> starPoints(int count, double inner);

// The two colours of a gem's linear fill, top leading to bottom trailing (the rainbow gem's
// fill is the standard rainbow round its centre instead).
std::array<QColor, 2> gemFillColours(RacerCupLook::Gem gem, double hue);

// Draws a gem in the square of side min(width, height) centred in `size`: its soft shadow
// (black at 0.35, blur 0.06 × side, 0.03 × side down), the shape in its fill, a white outline
// of max(0.06 × side, 0.8) with mitre joins, and a white glint up and to the left. Nothing for a
// size that is not drawable.
void drawCupGem(QPainter& painter, QSizeF size, RacerCupLook::Gem gem, double hue);

// What the cup art draws for one cup: the drawn cup of a tier, won or as its silhouette, or
// the recoloured gold cup; the gem, if any, with the hue it takes. `multiply` tints the drawn
// cup when it stands in for a recoloured one (white otherwise).
struct CupArtChoice {
    int tier = 3;
    bool won = true;
    std::optional<RacerCupLook> recolour;  // the look of the recoloured gold cup to draw
    bool showsGem = false;
    RacerCupLook::Gem gem = RacerCupLook::Gem::none;
    double gemHue = 0;
    QColor multiply = Qt::white;
    friend bool operator==(const CupArtChoice&, const CupArtChoice&) = default;
};
// `hasGoldPicture`: whether the bundle has the gold cup to recolour; without it a won
// recoloured cup is the drawn gold cup multiplied by the look's colour, with its gem.
CupArtChoice cupArtChoice(const RavuzUzov::CupKind& kind, std::int64_t named, RavuzUzov::RacerTheme theme, bool won,
                          bool hasGoldPicture);
// The colour a drawn cup is multiplied by in place of the recoloured one: the look's hue at
// saturation min(0.6 × its saturation, 1), full brightness.
QColor cupMultiplyColour(const RacerCupLook& look);

// The recolour's cube: 32 steps a channel, red fastest, four floats an entry (alpha 1). Only
// the gold band (hue 22…68) moves toward the look's hue, saturation and brightness, by a
// weight that is full from 8° inside the band and from saturation 0.18 up.
inline constexpr int cupCubeDimension = 32;
std::vector<float> cupColourCube(const RacerCupLook& look);
// The entry of the cube for the colour (r, g, b), each 0…1, as the cube computes it.
std::array<float, 3> cupCubeColour(const RacerCupLook& look, float r, float g, float b);

// The cup picture with the look's cube applied (alpha kept); none for a null picture.
std::optional<QImage> recolourCup(const QImage& cup, const RacerCupLook& look);
// The bundle's gold cup ("ZeroCup-3") recoloured to the look, built on first use and kept per
// hue, saturation, brightness and rainbow; none without the picture (nothing is kept then).
std::optional<QImage> recolouredCupImage(const RacerCupLook& look);
// How many recoloured cups the cache holds (for tests and benchmarks).
std::size_t recolouredCupCacheSize();

}  // namespace RacerUI
