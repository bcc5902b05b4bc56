// The cup art's rules: the look of each season's top cup, the recolour's cube, the gems'
// shapes and fills, and the cache of recoloured cups over a test picture in an art folder.
#include <cmath>

#include <QColor>
#include <QConicalGradient>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerUI/Collections/CupArt.h"
#include "RacerUI/tests/Support/RecordingPaintEngine.h"

namespace {

using namespace RacerUI;
using Gem = RacerCupLook::Gem;
using RavuzUzov::RacerTheme;

TEST(CupArt, EachSeasonsLookFollowsTheTableAndTheCrownOutsideIt) {
    const auto street = RacerTheme::street;
    // The first season keeps its gold: no hue, no gem.
    EXPECT_EQ(RacerCupLook::forSeason(1, 1, street), (RacerCupLook{std::nullopt, 1.0, 1.0, false, Gem::none}));
    EXPECT_EQ(RacerCupLook::forSeason(2, 10, street), (RacerCupLook{210, 0.06, 1.12, false, Gem::brilliant}));
    EXPECT_EQ(RacerCupLook::forSeason(6, 10, street), (RacerCupLook{352, 0.95, 0.88, false, Gem::heart}));
    // Season 8's hue is 0, not absent: its cup is recoloured, by brightness.
    const auto eighth = RacerCupLook::forSeason(8, 10, street);
    ASSERT_TRUE(eighth.hue);
    EXPECT_EQ(*eighth.hue, 0);
    EXPECT_TRUE(eighth.rainbow);
    EXPECT_EQ(eighth.gem, Gem::rainbow);
    // Season 10 differs by edition.
    EXPECT_EQ(RacerCupLook::forSeason(10, 10, street), (RacerCupLook{188, 0.95, 1.05, false, Gem::bolt}));
    EXPECT_EQ(RacerCupLook::forSeason(10, 10, RacerTheme::space), (RacerCupLook{18, 1.0, 1.05, false, Gem::burst}));
    // The crown: past the named cups, and outside 1…10 whatever is named.
    const RacerCupLook crown{36, 1.0, 1.08, false, Gem::crown};
    EXPECT_EQ(RacerCupLook::forSeason(1, 0, street), crown);
    EXPECT_EQ(RacerCupLook::forSeason(3, 3, street).gem, Gem::diamond);
    EXPECT_EQ(RacerCupLook::forSeason(4, 3, street), crown);
    EXPECT_EQ(RacerCupLook::forSeason(11, 20, street), crown);
    EXPECT_EQ(RacerCupLook::forSeason(0, 20, street), crown);
    EXPECT_EQ(RacerCupLook::forSeason(-3, 20, street), crown);
}

TEST(CupArt, GemsHaveTheirRawValues) {
    for (const Gem gem : allCupGems) EXPECT_EQ(cupGem(rawValue(gem)), gem);
    EXPECT_EQ(rawValue(Gem::crown), "crown");
    EXPECT_FALSE(cupGem("ruby"));
    EXPECT_FALSE(cupGem("Crown"));
}

// The entry of the cube at lattice indices (r, g, b) of 31.
std::array<float, 3> entry(const std::vector<float>& cube, int r, int g, int b) {
    const std::size_t at = (static_cast<std::size_t>(b) * 32 * 32 + static_cast<std::size_t>(g) * 32 + r) * 4;
    return {cube[at], cube[at + 1], cube[at + 2]};
}

TEST(CupArt, TheCubeMovesOnlyTheGoldBand) {
    const auto look = RacerCupLook::forSeason(4, 10, RacerTheme::street);
    const auto cube = cupColourCube(look);
    ASSERT_EQ(cube.size(), std::size_t{32} * 32 * 32 * 4);
    // Red runs fastest; alpha is 1 everywhere.
    EXPECT_EQ(entry(cube, 31, 0, 0), (std::array<float, 3>{1, 0, 0}));
    EXPECT_EQ(entry(cube, 0, 31, 0), (std::array<float, 3>{0, 1, 0}));
    for (std::size_t i = 3; i < cube.size(); i += 4) ASSERT_EQ(cube[i], 1.0f);
    // Greys, white, black and colours outside hue 22…68 keep their exact values.
    for (const int level : {0, 9, 31}) {
        const float v = level / 31.0f;
        EXPECT_EQ(entry(cube, level, level, level), (std::array<float, 3>{v, v, v}));
    }
    EXPECT_EQ(entry(cube, 31, 6, 0), (std::array<float, 3>{1, 6 / 31.0f, 0}));  // hue ≈ 12
    EXPECT_EQ(entry(cube, 0, 31, 31), (std::array<float, 3>{0, 1, 1}));         // cyan
    // A lattice gold (hue ≈ 48) moves toward the look's green.
    const auto gold = entry(cube, 31, 26, 0);
    EXPECT_LT(gold[0], 0.5f);
    EXPECT_GT(gold[1], gold[0]);
}

TEST(CupArt, TheRecolourWeightGrowsIntoTheBandAndWithSaturation) {
    // A look that turns gold black at full weight shows the weight in the value: value ·(1 − w).
    const RacerCupLook black{200, 1.0, 0.0, false, Gem::none};
    const auto weightOf = [&](double hue, double saturation) {
        const QColor colour = QColor::fromHsvF(float(hue / 360), float(saturation), 1.0f);
        const auto out = cupCubeColour(black, float(colour.redF()), float(colour.greenF()), float(colour.blueF()));
        return 1.0 - std::max({out[0], out[1], out[2]});
    };
    EXPECT_NEAR(weightOf(45, 0.5), 1.0, 1e-4);
    EXPECT_NEAR(weightOf(25, 0.5), 0.375, 1e-4);
    EXPECT_NEAR(weightOf(45, 0.09), 0.5, 1e-4);
    EXPECT_NEAR(weightOf(21, 0.8), 0.0, 1e-6);
}

TEST(CupArt, TheRainbowLookTakesItsHueFromBrightness) {
    const auto rainbow = RacerCupLook::forSeason(8, 10, RacerTheme::street);
    const auto hueOf = [&](double value) {
        const QColor gold = QColor::fromHsvF(45 / 360.0f, 0.8f, float(value));
        const auto out = cupCubeColour(rainbow, float(gold.redF()), float(gold.greenF()), float(gold.blueF()));
        return QColor::fromRgbF(out[0], out[1], out[2]).hsvHueF() * 360;
    };
    EXPECT_NEAR(hueOf(0.45), 0, 1);
    EXPECT_NEAR(hueOf(0.30), 0, 1);
    EXPECT_NEAR(hueOf(0.95), 230, 1);
    EXPECT_NEAR(hueOf(1.0), 230, 1);
}

TEST(CupArt, StarsAndPolygons) {
    const auto five = starPoints(5, 0.42);
    ASSERT_EQ(five.size(), 10u);
    EXPECT_NEAR(five[0].x(), 0.5, 1e-12);  // the first tip straight up
    EXPECT_NEAR(five[0].y(), 0.0, 1e-12);
    EXPECT_NEAR(std::hypot(five[1].x() - 0.5, five[1].y() - 0.5), 0.21, 1e-12);
    EXPECT_GT(five[1].x(), 0.5);  // then clockwise on screen
    const auto ten = starPoints(10, 0.55);
    ASSERT_EQ(ten.size(), 20u);
    EXPECT_NEAR(std::hypot(ten[3].x() - 0.5, ten[3].y() - 0.5), 0.275, 1e-12);
    EXPECT_TRUE(starPoints(0, 0.5).empty());
    EXPECT_TRUE(starPoints(-2, 0.5).empty());

    EXPECT_EQ(gemShape(Gem::star).points, five);
    EXPECT_EQ(gemShape(Gem::burst).points, ten);
    for (const Gem gem : {Gem::none, Gem::brilliant, Gem::oval, Gem::rainbow}) EXPECT_TRUE(gemShape(gem).ellipse);
    EXPECT_EQ(gemShape(Gem::diamond).points, (std::vector<QPointF>{{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}}));
    EXPECT_EQ(gemShape(Gem::crown).points.size(), 7u);
    EXPECT_EQ(gemShape(Gem::bolt).points.front(), QPointF(0.62, 0));
}

TEST(CupArt, GemFillsRunFromLightToDeep) {
    const auto brilliant = gemFillColours(Gem::brilliant, 210);
    EXPECT_NEAR(brilliant[0].hsvSaturationF(), 0.03, 0.01);
    EXPECT_NEAR(brilliant[1].valueF(), 0.75, 0.01);
    const auto heart = gemFillColours(Gem::heart, 352);
    EXPECT_NEAR(heart[0].hsvHueF() * 360, 352, 1);
    EXPECT_NEAR(heart[1].hsvSaturationF(), 0.90, 0.01);
    EXPECT_NEAR(gemFillColours(Gem::crown, 36)[0].hsvSaturationF(), 0.54, 0.01);
}

TEST(CupArt, EachCupChoosesItsArt) {
    using RavuzUzov::CupKind;
    const auto street = RacerTheme::street;
    const auto drawn = [](int tier, bool won) {
        CupArtChoice c;
        c.tier = tier;
        c.won = won;
        return c;
    };
    // Bronze and silver are their own cups, whatever the season data says.
    for (const bool picture : {false, true}) {
        for (const bool won : {false, true}) {
            EXPECT_EQ(cupArtChoice(CupKind::bronze(), 10, street, won, picture), drawn(1, won));
            EXPECT_EQ(cupArtChoice(CupKind{CupKind::Case::silver, 8}, 10, street, won, picture), drawn(2, won));
        }
    }
    // The first season's won cup is the plain gold cup, without a gem; with no named cups it
    // wears the crown.
    EXPECT_EQ(cupArtChoice(CupKind::top(1), 1, street, true, true), drawn(3, true));
    EXPECT_EQ(cupArtChoice(CupKind::top(1), 0, street, true, true).gem, Gem::crown);
    // A top cup not won is the tier-3 silhouette, without recolour or gem.
    for (const std::int64_t season : {1, 4, 8, 11}) {
        EXPECT_EQ(cupArtChoice(CupKind::top(season), 10, street, false, true), drawn(3, false)) << season;
    }
    // A won later cup: the recoloured gold picture with its gem…
    const auto emerald = cupArtChoice(CupKind::top(4), 10, street, true, true);
    EXPECT_EQ(emerald.recolour, RacerCupLook::forSeason(4, 10, street));
    EXPECT_TRUE(emerald.showsGem);
    EXPECT_EQ(emerald.gem, Gem::emerald);
    EXPECT_EQ(emerald.gemHue, 145);
    EXPECT_EQ(emerald.multiply, QColor(Qt::white));
    // …or, without the picture, the drawn gold cup in the look's colour, still with its gem.
    const auto tinted = cupArtChoice(CupKind::top(4), 10, street, true, false);
    EXPECT_FALSE(tinted.recolour);
    EXPECT_EQ(tinted.tier, 3);
    EXPECT_TRUE(tinted.won);
    EXPECT_EQ(tinted.gem, Gem::emerald);
    EXPECT_NEAR(tinted.multiply.hsvHueF() * 360, 145, 0.5);
    EXPECT_NEAR(tinted.multiply.hsvSaturationF(), 0.57, 0.01);  // 0.6 × 0.95
    EXPECT_EQ(tinted.multiply.valueF(), 1.0f);
    // Season 8's hue 0 recolours; the crown past the named cups too.
    EXPECT_TRUE(cupArtChoice(CupKind::top(8), 10, street, true, true).recolour);
    EXPECT_EQ(cupArtChoice(CupKind::top(8), 10, street, true, false).multiply.hsvSaturationF(), 0.6f);
    EXPECT_EQ(cupArtChoice(CupKind::top(5), 3, street, true, true).recolour, RacerCupLook::crown());
}

std::vector<TestSupport::PaintCall> gemCalls(Gem gem, QSizeF size, double hue = 145) {
    TestSupport::RecordingPaintDevice device;
    QPainter painter(&device);
    drawCupGem(painter, size, gem, hue);
    painter.end();
    return device.calls();
}

std::vector<QPointF> pathPoints(const QPainterPath& path) {
    std::vector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i) points.emplace_back(path.elementAt(i));
    return points;
}

TEST(CupArt, GemPolygonsFollowTheirTables) {
    const QRectF rect(10, 20, 100, 50);
    EXPECT_EQ(pathPoints(RacerGemPolygon{gemShape(Gem::diamond).points}.path(rect)),
              (std::vector<QPointF>{{60, 20}, {110, 45}, {60, 70}, {10, 45}, {60, 20}}));
    const auto heart = pathPoints(gemPath(Gem::heart, rect));
    ASSERT_EQ(heart.size(), 9u);  // eight corners and the closing line
    EXPECT_EQ(heart[0], QPointF(60, 70));
    EXPECT_EQ(heart[3], QPointF(45, 22.5));
    EXPECT_EQ(heart[8], heart[0]);
    EXPECT_TRUE(RacerGemPolygon{}.path(rect).isEmpty());
    EXPECT_EQ(gemPath(Gem::oval, rect).boundingRect(), rect);
}

TEST(CupArt, AGemIsItsShadowFillOutlineAndGlint) {
    // A 40 × 60 space: the gem's square is 40, centred.
    const auto calls = gemCalls(Gem::diamond, {40, 60});
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, TestSupport::PaintCall::Kind::image);  // the soft shadow
    EXPECT_GT(calls[0].rect.center().y(), 30);                       // moved down

    const auto& fill = calls[1];
    EXPECT_EQ(pathPoints(fill.path).front(), QPointF(20, 10));
    const auto* ramp = static_cast<const QLinearGradient*>(fill.brush.gradient());
    ASSERT_TRUE(ramp && ramp->type() == QGradient::LinearGradient);
    EXPECT_EQ(ramp->start(), QPointF(0, 10));
    EXPECT_EQ(ramp->finalStop(), QPointF(40, 50));
    const auto colours = gemFillColours(Gem::diamond, 145);
    EXPECT_EQ(ramp->stops().front().second, colours[0]);
    EXPECT_EQ(ramp->stops().back().second, colours[1]);

    const auto& outline = calls[2];
    EXPECT_TRUE(outline.strokes());
    EXPECT_NEAR(outline.pen.widthF(), 2.4, 1e-9);
    EXPECT_EQ(outline.pen.joinStyle(), Qt::MiterJoin);
    EXPECT_EQ(outline.pen.capStyle(), Qt::FlatCap);
    EXPECT_EQ(outline.pen.miterLimit(), 10);
    EXPECT_EQ(outline.pen.color(), QColor::fromRgbF(1, 1, 1, 0.85f));

    const QRectF glint = calls[3].path.boundingRect();
    EXPECT_NEAR(glint.width(), 7.2, 1e-9);
    EXPECT_NEAR(glint.center().x(), 20 - 6.4, 1e-9);
    EXPECT_NEAR(glint.center().y(), 30 - 6.4, 1e-9);

    // A small gem keeps a visible outline; nothing for an undrawable size.
    EXPECT_EQ(gemCalls(Gem::star, {10, 10})[2].pen.widthF(), 0.8);
    EXPECT_TRUE(gemCalls(Gem::star, {0, 10}).empty());
}

TEST(CupArt, TheRainbowGemRunsClockwiseFromThreeOClock) {
    const auto calls = gemCalls(Gem::rainbow, {50, 50});
    ASSERT_EQ(calls.size(), 4u);
    const auto* ring = static_cast<const QConicalGradient*>(calls[1].brush.gradient());
    ASSERT_TRUE(ring && ring->type() == QGradient::ConicalGradient);
    EXPECT_EQ(ring->center(), QPointF(25, 25));
    EXPECT_EQ(ring->angle(), 0);
    const auto stops = ring->stops();
    ASSERT_EQ(stops.size(), 7);
    // Qt turns counter-clockwise: red at both ends, orange just before the end, blue near the start.
    EXPECT_EQ(stops.front().second, stops.back().second);
    EXPECT_NEAR(stops[5].first, 5 / 6.0, 1e-9);
    EXPECT_EQ(stops[5].second, QColor::fromRgbF(1.0f, 0.584f, 0.0f));
    EXPECT_NEAR(stops[1].first, 1 / 6.0, 1e-9);
    EXPECT_EQ(stops[1].second, QColor::fromRgbF(0.0f, 0.478f, 1.0f));
}

// The recoloured cup over a test picture: built once per look; a missing picture gives none and
// keeps nothing; transparent pixels stay transparent.
TEST(CupArt, RecolouredCupsAreBuiltOncePerLook) {
    QTemporaryDir empty;
    RacerRendering::setBundleArtFolder(empty.path());
    const auto green = RacerCupLook::forSeason(4, 10, RacerTheme::street);
    EXPECT_FALSE(recolouredCupImage(green));
    EXPECT_EQ(recolouredCupCacheSize(), 0u);

    QTemporaryDir art;
    QImage cup(16, 16, QImage::Format_ARGB32_Premultiplied);
    cup.fill(Qt::transparent);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) cup.setPixelColor(x, y, QColor::fromHsvF(45 / 360.0f, 0.8f, 0.9f));
    ASSERT_TRUE(cup.save(art.filePath("ZeroCup-3.png")));
    RacerRendering::setBundleArtFolder(art.path());

    const auto first = recolouredCupImage(green);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), cup.size());
    EXPECT_EQ(first->pixelColor(0, 0).alpha(), 0);
    const QColor middle = first->pixelColor(8, 8);
    EXPECT_EQ(middle.alpha(), 255);
    EXPECT_NEAR(middle.hsvHueF() * 360, 145, 8);
    EXPECT_EQ(recolouredCupCacheSize(), 1u);
    EXPECT_EQ(*recolouredCupImage(green), *first);
    EXPECT_EQ(recolouredCupCacheSize(), 1u);
    ASSERT_TRUE(recolouredCupImage(RacerCupLook::crown()));
    EXPECT_EQ(recolouredCupCacheSize(), 2u);
    RacerRendering::setBundleArtFolder(QString());
}

}  // namespace
