/*
 * Chooses how a cup is drawn and produces its art: a look per season, gem outlines and fills, and
 * the gold cup recoloured to a look. cupArtChoice turns a cup kind into a tier, a recolour or
 * tint, and a gem, using the look from RacerCupLook::forSeason. For a recolour, recolouredCupImage
 * fills a process-wide cache through recolourCup, which applies a colour cube sampled from
 * cupCubeColour. drawCupGem is a separate path: it takes a gem and a hue, builds the outline with
 * gemPath and paints it with gemFillColours or the rainbow ring.
 */
#include "RacerUI/Collections/CupArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerRendering/VehicleLooks/FloatImage.h"
#include "RacerRendering/VehicleLooks/VehicleLookRenderer.h"
#include "RacerUI/Kit/DecorationDrawing.h"
#include "RacerUI/Kit/RacerSoftShadow.h"
#include "RacerUI/Kit/StandardColours.h"

namespace RacerUI {

namespace {

using Gem = RacerCupLook::Gem;

// Indexed by the enum's numeric value in rawValue, so the names must stay in the order Gem
// declares them. A gem inserted in the middle of only one of the two would shift every later name.
constexpr std::array<std::string_view, 12> kGemNames{"none", "brilliant", "diamond", "emerald", "oval",  "heart",
                                                     "crystal", "rainbow", "star", "burst",   "bolt",  "crown"};

// HSV of an RGB colour, hue in degrees [0, 360).
struct Hsv {
    double h = 0;
    double s = 0;
    double v = 0;
    double chroma = 0;
};

// The largest channel picks a 120° stretch of the wheel and the difference of the other two places
// the hue within it. For example (1, 0.8, 0) gives sector 0.8 and so hue 48.
Hsv hsv(double r, double g, double b) {
    Hsv out;
    out.v = std::max({r, g, b});
    out.chroma = out.v - std::min({r, g, b});
    // Greys and black leave here with hue and saturation 0. This also keeps the divisions by
    // chroma and by v below away from zero.
    if (out.chroma <= 0) return out;
    out.s = out.chroma / out.v;
    double sector;
    if (out.v == r) {
        sector = std::fmod((g - b) / out.chroma, 6.0);
    } else if (out.v == g) {
        sector = (b - r) / out.chroma + 2;
    } else {
        sector = (r - g) / out.chroma + 4;
    }
    out.h = sector * 60;
    // Reds that lean to blue come out negative: (1, 0, 0.5) gives sector -0.5, so -30, which
    // becomes 330.
    if (out.h < 0) out.h += 360;
    return out;
}

// The inverse of hsv: chroma is the strongest channel's share, x the middle one's, and m lifts all
// three to the value. Hue 48 at full saturation and value gives chroma 1, x 0.8 and m 0, so (1,
// 0.8, 0) again. Hue 360 wraps to sector 0.
std::array<double, 3> rgb(double h, double s, double v) {
    const double chroma = s * v;
    const double x = chroma * (1 - std::abs(std::fmod(h / 60, 2.0) - 1));
    const double m = v - chroma;
    double r = 0, g = 0, b = 0;
    const int sector = static_cast<int>(std::floor(h / 60)) % 6;
    switch (sector < 0 ? sector + 6 : sector) {
        case 0: r = chroma, g = x; break;
        case 1: r = x, g = chroma; break;
        case 2: g = chroma, b = x; break;
        case 3: g = x, b = chroma; break;
        case 4: r = x, b = chroma; break;
        default: r = chroma, b = x; break;
    }
    return {r + m, g + m, b + m};
}

// The gem is left out because it does not affect the cup's pixels, so looks that differ only in
// gem share one picture. An absent hue is keyed as 0, just as the cube reads it. A new look field
// that changes the recolour must be added here, or stale pictures would be returned.
std::string cacheKey(const RacerCupLook& look) {
    return std::to_string(look.hue.value_or(0)) + "-" + std::to_string(look.saturation) + "-" +
           std::to_string(look.brightness) + "-" + (look.rainbow ? "true" : "false");
}

std::map<std::string, QImage>& cupImageCache() {
    static std::map<std::string, QImage> cache;
    return cache;
}

}  // namespace

// Unlike the first season's look this one has a hue, so a won cup that falls back to it is still
// recoloured and carries a gem.
RacerCupLook RacerCupLook::crown() { return {36, 1.0, 1.08, false, Gem::crown}; }

RacerCupLook RacerCupLook::forSeason(std::int64_t season, std::int64_t named, RavuzUzov::RacerTheme theme) {
    // With named = 3, season 3 keeps its own row and season 4 gets the crown. Past this check the
    // season is 1 to 10, so the default case below can only be season 10, the one row that depends
    // on the theme.
    if (named < season || season < 1 || season > 10) return crown();
    switch (season) {
        case 1: return {std::nullopt, 1.0, 1.0, false, Gem::none};
        case 2: return {210, 0.06, 1.12, false, Gem::brilliant};
        case 3: return {198, 0.30, 1.14, false, Gem::diamond};
        case 4: return {145, 0.95, 0.92, false, Gem::emerald};
        case 5: return {218, 0.95, 0.86, false, Gem::oval};
        case 6: return {352, 0.95, 0.88, false, Gem::heart};
        case 7: return {172, 0.28, 1.15, false, Gem::crystal};
        case 8: return {0, 1.0, 1.0, true, Gem::rainbow};
        case 9: return {54, 0.45, 1.18, false, Gem::star};
        default:
            return theme == RavuzUzov::RacerTheme::space ? RacerCupLook{18, 1.0, 1.05, false, Gem::burst}
                                                          : RacerCupLook{188, 0.95, 1.05, false, Gem::bolt};
    }
}

std::string_view rawValue(Gem gem) { return kGemNames[static_cast<std::size_t>(gem)]; }

// The match is exact, including case.
std::optional<Gem> cupGem(std::string_view raw) {
    for (const Gem gem : allCupGems) {
        if (rawValue(gem) == raw) return gem;
    }
    return std::nullopt;
}

std::vector<QPointF> starPoints(int count, double inner) {
    std::vector<QPointF> points;
    if (count <= 0) return points;
    points.reserve(static_cast<std::size_t>(count) * 2);
    for (int i = 0; i < 2 * count; ++i) {
        // With count 5 and inner 0.42, point 0 lies at -90° and radius 0.5, which is (0.5, 0).
        // Point 1 lies at -54° and radius 0.21, about (0.62, 0.33).
        const double angle = i * std::numbers::pi / count - std::numbers::pi / 2;
        const double radius = i % 2 == 0 ? 0.5 : 0.5 * inner;
        points.emplace_back(0.5 + radius * std::cos(angle), 0.5 + radius * std::sin(angle));
    }
    return points;
}

GemShape gemShape(Gem gem) {
    switch (gem) {
        case Gem::none:
        case Gem::brilliant:
        case Gem::oval:
        case Gem::rainbow: return {true, {}};
        case Gem::star: return {false, starPoints(5, 0.42)};
        case Gem::burst: return {false, starPoints(10, 0.55)};
        case Gem::diamond: return {false, {{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}}};
        case Gem::emerald:
            return {false, {{0.25, 0}, {0.75, 0}, {1, 0.25}, {1, 0.75}, {0.75, 1}, {0.25, 1}, {0, 0.75}, {0, 0.25}}};
        case Gem::heart:
            return {false,
                    {{0.5, 1}, {0, 0.45}, {0.12, 0.12}, {0.35, 0.05}, {0.5, 0.22}, {0.65, 0.05}, {0.88, 0.12}, {1, 0.45}}};
        case Gem::crystal: return {false, {{0.5, 0}, {0.93, 0.25}, {0.93, 0.75}, {0.5, 1}, {0.07, 0.75}, {0.07, 0.25}}};
        case Gem::bolt: return {false, {{0.62, 0}, {0.18, 0.56}, {0.46, 0.56}, {0.36, 1}, {0.82, 0.42}, {0.54, 0.42}}};
        case Gem::crown: return {false, {{0, 0.85}, {0, 0.25}, {0.25, 0.55}, {0.5, 0.1}, {0.75, 0.55}, {1, 0.25}, {1, 0.85}}};
    }
    return {true, {}};
}

QPainterPath RacerGemPolygon::path(const QRectF& rect) const {
    QPainterPath path;
    // front() below needs at least one point.
    if (points.empty()) return path;
    const auto at = [&](const QPointF& p) {
        return QPointF(rect.left() + rect.width() * p.x(), rect.top() + rect.height() * p.y());
    };
    path.moveTo(at(points.front()));
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(at(points[i]));
    path.closeSubpath();
    return path;
}

QPainterPath gemPath(Gem gem, const QRectF& rect) {
    const GemShape shape = gemShape(gem);
    if (!shape.ellipse) return RacerGemPolygon{shape.points}.path(rect);
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

void drawCupGem(QPainter& painter, QSizeF size, Gem gem, double hue) {
    if (!isDrawableSize(size.width(), size.height())) return;
    const double side = std::min(size.width(), size.height());
    // A size of 60 × 40 gives side 40 and a square starting at (10, 0).
    const QRectF square((size.width() - side) / 2, (size.height() - side) / 2, side, side);
    const QPainterPath shape = gemPath(gem, square);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Painted first so that the fill and outline cover it.
    paintSoftShadow(painter, shape, QColor::fromRgbF(0, 0, 0, 0.35f), 0.06 * side, QPointF(0, 0.03 * side));

    QBrush fill;
    if (gem == Gem::rainbow) {
        // Clockwise on screen from 3 o'clock; Qt's conical gradient turns the other way, so each
        // stop sits at 1 − its position.
        namespace Standard = StandardColours;
        // Red stands at both ends so that the ring closes without a seam.
        const std::array<RacerRendering::ArtColour, 7> ring{Standard::red,   Standard::orange, Standard::yellow,
                                                            Standard::green, Standard::cyan,   Standard::blue,
                                                            Standard::red};
        QConicalGradient rainbow(square.center(), 0);
        for (std::size_t i = 0; i < ring.size(); ++i) {
            // Orange, at i = 1, goes to 1 - 1/6, which is 300° anticlockwise and so 60° clockwise.
            rainbow.setColorAt(1 - double(i) / double(ring.size() - 1), ring[i].toQColor());
        }
        fill = QBrush(rainbow);
    } else {
        const auto colours = gemFillColours(gem, hue);
        QLinearGradient ramp(square.topLeft(), square.bottomRight());
        ramp.setColorAt(0, colours[0]);
        ramp.setColorAt(1, colours[1]);
        fill = QBrush(ramp);
    }
    // This is for the glint: drawEllipse would otherwise outline it with the painter's current
    // pen, while strokePath brings its own.
    painter.setPen(Qt::NoPen);
    painter.fillPath(shape, fill);

    QPen outline(QColor::fromRgbF(1, 1, 1, 0.85f), std::max(0.06 * side, 0.8), Qt::SolidLine, Qt::FlatCap,
                 Qt::MiterJoin);
    // Qt's default limit is 2; the higher one lets narrow tips such as the star's keep their
    // points.
    outline.setMiterLimit(10);
    painter.strokePath(shape, outline);

    const double glint = 0.18 * side;
    const QPointF glintCentre = square.center() - QPointF(0.16 * side, 0.16 * side);
    painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.9f));
    painter.drawEllipse(QRectF(glintCentre.x() - glint / 2, glintCentre.y() - glint / 2, glint, glint));
    painter.restore();
}

QColor cupMultiplyColour(const RacerCupLook& look) {
    // fromHsvF takes a hue from 0 to 1, so whole turns are dropped and a negative remainder is
    // moved up by one: -90 gives -0.25, then 0.75.
    double h = std::fmod(look.hue.value_or(0) / 360, 1.0);
    if (h < 0) h += 1;
    return QColor::fromHsvF(float(h), float(std::clamp(0.6 * look.saturation, 0.0, 1.0)), 1.0f, 1.0f);
}

CupArtChoice cupArtChoice(const RavuzUzov::CupKind& kind, std::int64_t named, RavuzUzov::RacerTheme theme, bool won,
                          bool hasGoldPicture) {
    using Case = RavuzUzov::CupKind::Case;
    CupArtChoice choice;
    choice.won = won;
    // Lower tiers ignore the season and the theme and carry no gem; won alone separates the cup
    // from its silhouette.
    if (kind.kind == Case::bronze || kind.kind == Case::silver) {
        choice.tier = kind.kind == Case::bronze ? 1 : 2;
        return choice;
    }
    const RacerCupLook look = RacerCupLook::forSeason(kind.season, named, theme);
    // The first season's gold, and any top cup not won yet, is the plain tier-3 cup.
    if (!look.hue || !won) return choice;
    // Exactly one of recolour and multiply is set from here on, and the gem accompanies either.
    // The look surely has a hue at this point, which the dereference below relies on.
    if (hasGoldPicture) {
        choice.recolour = look;
    } else {
        choice.multiply = cupMultiplyColour(look);
    }
    choice.showsGem = true;
    choice.gem = look.gem;
    choice.gemHue = *look.hue;
    return choice;
}

std::array<QColor, 2> gemFillColours(Gem gem, double hue) {
    // The default saturations suit the strongly coloured gems; the cases below replace them for
    // paler stones.
    double s1 = 0.54, s2 = 0.90;
    switch (gem) {
        case Gem::brilliant: s1 = 0.03, s2 = 0.05; break;
        case Gem::diamond: s1 = 0.21, s2 = 0.35; break;
        case Gem::crystal: s1 = 0.18, s2 = 0.30; break;
        case Gem::star: s1 = 0.30, s2 = 0.50; break;
        default: break;
    }
    double h = std::fmod(hue / 360, 1.0);
    if (h < 0) h += 1;
    return {QColor::fromHsvF(float(h), float(s1), 1.0f), QColor::fromHsvF(float(h), float(s2), 0.75f)};
}

std::array<float, 3> cupCubeColour(const RacerCupLook& look, float r, float g, float b) {
    const Hsv c = hsv(r, g, b);
    // Colours outside the gold band return exactly as they came, without a round trip through HSV.
    if (c.chroma <= 0 || c.h < 22 || c.h > 68) return {r, g, b};
    // The weight ramps at both edges of the band, so no hard border shows in the picture. Hue 24
    // at saturation 0.09 gives 0.25 × 0.5 = 0.125, while hue 45 at saturation 0.5 gives 1.
    const double weight = std::min(std::min(c.h - 22, 68 - c.h) * 0.125, 1.0) * std::min(c.s / 0.18, 1.0);
    if (weight <= 0) return {r, g, b};
    // A rainbow look ignores its own hue: brightness 0.45 and below gives 0, 0.7 gives 115, and
    // 0.95 and above gives 230.
    const double hue = look.rainbow ? std::clamp((c.v - 0.45) * 2, 0.0, 1.0) * 230 : look.hue.value_or(0);
    const auto target = rgb(hue, std::min(c.s * look.saturation, 1.0), std::min(c.v * look.brightness, 1.0));
    const double start[3] = {r, g, b};
    std::array<float, 3> out{};
    for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(start[i] + (target[i] - start[i]) * weight);
    return out;
}

std::vector<float> cupColourCube(const RacerCupLook& look) {
    constexpr int n = cupCubeDimension;
    std::vector<float> cube;
    cube.reserve(std::size_t{n} * n * n * 4);
    for (int b = 0; b < n; ++b) {
        for (int g = 0; g < n; ++g) {
            for (int r = 0; r < n; ++r) {
                // Dividing by n - 1 = 31 puts the first step at 0 and the last at 1, so the cube
                // spans the full range. Entry (r, g, b) starts at float 4 × (r + 32 × (g + 32 ×
                // b)).
                const auto c = cupCubeColour(look, r / float(n - 1), g / float(n - 1), b / float(n - 1));
                cube.insert(cube.end(), {c[0], c[1], c[2], 1.0f});
            }
        }
    }
    return cube;
}

std::optional<QImage> recolourCup(const QImage& cup, const RacerCupLook& look) {
    if (cup.isNull()) return std::nullopt;
    namespace Ops = RacerRendering::ImageOps;
    namespace Looks = RacerRendering::VehicleLookRenderer;
    // The cube expects straight colours. Premultiplied, a half-transparent edge pixel would look
    // darker than it is, and the rainbow look would give it the wrong hue.
    const auto picture = Ops::unpremultiplied(Looks::fromQImage(cup));
    return Looks::toQImage(Ops::premultiplied(Ops::colourCube(picture, cupColourCube(look), cupCubeDimension)));
}

std::optional<QImage> recolouredCupImage(const RacerCupLook& look) {
    auto& cache = cupImageCache();
    const std::string key = cacheKey(look);
    // A hit returns a QImage that shares its pixels with the cached one; Qt copies them if the
    // caller then paints on it, so the cache stays unchanged.
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    const auto cup = RacerRendering::bundleImageIfPresent(QStringLiteral("ZeroCup-3"));
    if (!cup) return std::nullopt;
    auto recoloured = recolourCup(*cup, look);
    if (!recoloured) return std::nullopt;
    cache.emplace(key, *recoloured);
    return recoloured;
}

std::size_t recolouredCupCacheSize() { return cupImageCache().size(); }

}  // namespace RacerUI
