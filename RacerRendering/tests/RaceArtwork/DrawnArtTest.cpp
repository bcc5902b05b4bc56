/*
 * Checks the pictures that are drawn in code, the path helpers behind them and the averaging of a
 * band of rows. Most tests draw a picture and probe single pixels at places where a wrong shape,
 * direction or colour would show. probe counts rows from the bottom, as the drawing code does, and
 * expectColour compares a probed pixel with a palette colour. Other tests compare whole pictures,
 * to show that drawing is repeatable or that two styles share or do not share a design.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>
#include <QColor>
#include <QImage>

#include "RacerRendering/RaceArtwork/BandColour.h"
#include "RacerRendering/RaceArtwork/DrawnArt.h"
#include "RacerRendering/RaceArtwork/ScenePalette.h"

namespace {

using namespace RacerRendering;
using RavuzUzov::CourseStyle;
using RavuzUzov::RacerTheme;

// The pixel at (x, y) counted from the bottom left, as the drawings are written.
QColor probe(const QImage& image, int x, int y) { return image.pixelColor(x, image.height() - 1 - y); }

// An 8-bit channel moves in steps of about 0.004, so 0.01 forgives two steps of rounding but not a
// different colour.
void expectColour(const QColor& got, const ArtColour& want, const char* what) {
    EXPECT_NEAR(got.redF(), want.red, 0.01) << what;
    EXPECT_NEAR(got.greenF(), want.green, 0.01) << what;
    EXPECT_NEAR(got.blueF(), want.blue, 0.01) << what;
    EXPECT_NEAR(got.alphaF(), want.alpha, 0.01) << what;
}

TEST(DrawnArt, PicturesHaveTheirSizesAndFormat) {
    const QImage backdrop = drawnFarBackdrop(RacerTheme::street, CourseStyle::clear);
    EXPECT_EQ(backdrop.size(), QSize(1024, 576));
    EXPECT_EQ(backdrop.format(), QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(drawnRival(RacerTheme::space).size(), QSize(512, 512));
    EXPECT_EQ(drawnProp(RacerTheme::street, CourseStyle::rough).size(), QSize(256, 256));
    EXPECT_EQ(chipTexture().size(), QSize(32, 20));
    EXPECT_EQ(rockTexture().size(), QSize(48, 40));
    EXPECT_EQ(lookGlowTexture().size(), QSize(8, 128));
    EXPECT_EQ(streakTexture().size(), QSize(256, 16));
    // A zero width must give a null image even though the height and the drawing function are
    // valid.
    EXPECT_TRUE(drawnImage(0, 5, [](QPainter&) {}).isNull());
}

TEST(DrawnArt, StreetBackdropIsDrawnWithYUp) {
    const QImage backdrop = drawnFarBackdrop(RacerTheme::street, CourseStyle::clear);
    // Row 100 from the bottom is image row 475 of 576. Drawn upside down, the ground and the sky
    // tested below would change places.
    expectColour(probe(backdrop, 500, 100), {0.78, 0.62, 0.33}, "ground below the horizon");
    const QColor sky = probe(backdrop, 500, 570);
    EXPECT_GT(sky.blueF(), sky.redF()) << "blue sky at the top";
    const auto hills = streetHillPoints();
    // Seventeen points at steps of 64 run from 0 to 1024, so the hills span the full width of the
    // backdrop.
    ASSERT_EQ(hills.size(), 17u);
    EXPECT_DOUBLE_EQ(hills[0].y(), 346.32 + 22);
    EXPECT_DOUBLE_EQ(hills[1].x(), 64);
    EXPECT_DOUBLE_EQ(hills[1].y(), 346.32 + 14 * std::sin(1.7));
    EXPECT_DOUBLE_EQ(hills[16].x(), 1024);
}

// Every pixel of every far view is fully opaque (the race draws it without blending):
// no seam along the horizon lets the window's colour through.
TEST(DrawnArt, FarBackdropsHaveNoTransparentPixel) {
    for (const RacerTheme theme : {RacerTheme::street, RacerTheme::space})
        for (const CourseStyle style : RavuzUzov::allCourseStyles) {
            // Alpha8 holds one byte per pixel, so the scan below can read a row as plain bytes. It
            // stops at the picture's width and leaves out any padding at the end of the row.
            const QImage alpha = drawnFarBackdrop(theme, style).convertToFormat(QImage::Format_Alpha8);
            // Stays −1 while no row fails. The search ends at the first row with a pixel below
            // 255, so a failure message names the row, counted from the top.
            int transparentRow = -1;
            for (int y = 0; y < alpha.height() && transparentRow < 0; ++y) {
                const uchar* line = alpha.constScanLine(y);
                if (std::any_of(line, line + alpha.width(), [](uchar a) { return a != 255; })) transparentRow = y;
            }
            EXPECT_EQ(transparentRow, -1) << int(theme) << " " << RavuzUzov::Json::rawValue(style);
        }
}

TEST(DrawnArt, SpaceStarsFollowTheCourseStyle) {
    const auto clear = spaceBackdropStars(CourseStyle::clear);
    ASSERT_EQ(clear.size(), 220u);
    // Two calls with the same style must agree star by star, so the positions may not depend on a
    // random source that moves on between calls.
    EXPECT_EQ(clear, spaceBackdropStars(CourseStyle::clear));
    EXPECT_NE(clear, spaceBackdropStars(CourseStyle::turns));
    for (const CourseStyle style : RavuzUzov::allCourseStyles) {
        for (const BackdropStar& star : spaceBackdropStars(style)) {
            // The upper bounds are exclusive, because x = 1024 or y = 576 would lie outside the
            // 1024 × 576 picture.
            EXPECT_TRUE(star.x >= 0 && star.x < 1024 && star.y >= 0 && star.y < 576);
            EXPECT_TRUE(star.diameter >= 0.6 && star.diameter <= 2.2);
            EXPECT_TRUE(star.alpha >= 0.35 && star.alpha <= 0.95);
        }
    }
    EXPECT_EQ(drawnFarBackdrop(RacerTheme::space, CourseStyle::rough),
              drawnFarBackdrop(RacerTheme::space, CourseStyle::rough));
    EXPECT_NE(drawnFarBackdrop(RacerTheme::space, CourseStyle::rough),
              drawnFarBackdrop(RacerTheme::space, CourseStyle::mixed));
}

TEST(DrawnArt, PlayerShapesFollowTheBody) {
    const ScenePalette street = themePalette(RacerTheme::street);
    const ScenePalette space = themePalette(RacerTheme::space);
    struct Case {
        RacerVehicleBody body;
        double bottom, height;
    };
    for (const Case c : {Case{RacerVehicleBody::balanced, 118.16, 136}, Case{RacerVehicleBody::speed, 118.16, 118},
                         Case{RacerVehicleBody::handling, 118.16, 132}, Case{RacerVehicleBody::rugged, 144.16, 150}}) {
        const bool handling = c.body == RacerVehicleBody::handling;
        const QImage car = drawnPlayer(RacerTheme::street, c.body);
        // The rear wing sits above the body, outside the cabin.
        const QColor wing = probe(car, 100, int(c.bottom + c.height + 39));
        if (handling)
            expectColour(wing, street[0], "handling wing");
        else
            EXPECT_EQ(wing.alpha(), 0) << "no wing";
        // The bumper starts at the body's bottom: the rugged body stands higher.
        EXPECT_EQ(probe(car, 60, 130).alpha() == 0, c.body == RacerVehicleBody::rugged);
        // Measured from each body's own bottom, so it lands on row 133, or on 159 for the rugged
        // body.
        expectColour(probe(car, 60, int(c.bottom + 15)), {0.07, 0.07, 0.08}, "bumper");

        const QImage ship = drawnPlayer(RacerTheme::space, c.body);
        const QColor ring = probe(ship, 256, 150);  // the ring's lowest point
        if (handling)
            expectColour(ring, space[1], "handling ring");
        else
            EXPECT_EQ(ring.alpha(), 0) << "no ring";
    }
}

TEST(DrawnArt, SpacePropsPairUpByStyle) {
    EXPECT_EQ(drawnProp(RacerTheme::space, CourseStyle::clear), drawnProp(RacerTheme::space, CourseStyle::turns));
    EXPECT_EQ(drawnProp(RacerTheme::space, CourseStyle::rough), drawnProp(RacerTheme::space, CourseStyle::mixed));
    EXPECT_NE(drawnProp(RacerTheme::space, CourseStyle::clear), drawnProp(RacerTheme::space, CourseStyle::rough));
    // The pairing applies to space only: the same two styles that share a prop there must differ
    // on the street.
    EXPECT_NE(drawnProp(RacerTheme::street, CourseStyle::clear), drawnProp(RacerTheme::street, CourseStyle::turns));
}

TEST(DrawnArt, OvertakeFlashIsBrightestAtTheMiddleOfItsRightEdge) {
    const QImage flash = overtakeFlashTexture();
    const int right = probe(flash, 127, 64).alpha();
    EXPECT_GT(right, 240);
    // The next checks follow the fade leftwards along the middle row and then upwards along the
    // right edge, so a glow centred elsewhere would fail one of them.
    EXPECT_GT(right, probe(flash, 100, 64).alpha());
    EXPECT_GT(probe(flash, 100, 64).alpha(), probe(flash, 40, 64).alpha());
    EXPECT_GT(right, probe(flash, 127, 100).alpha());
    for (const auto& [x, y] : {std::pair{0, 64}, std::pair{127, 0}, std::pair{127, 127}, std::pair{64, 127}})
        EXPECT_LE(probe(flash, x, y).alpha(), 2) << x << "," << y;  // the gradient's last edge pixel
}

TEST(DrawnArt, ChevronsPointRight) {
    // The street sign's arrows and the space chevrons reach further right than left.
    const QImage street = chevronTexture(RacerTheme::street);
    expectColour(probe(street, 60, 94), {1.0, 0.96, 0.87}, "arrow tip");
    // At the same height as the tip but further left, the sign's own colour shows through. An
    // arrow pointing left would swap the two results.
    expectColour(probe(street, 30, 94), {1.0, 0.5, 0.42}, "sign between the arrow's tails");
    const QImage space = chevronTexture(RacerTheme::space);
    EXPECT_GT(probe(space, 96, 64).alpha(), 200);
    EXPECT_EQ(probe(space, 30, 64).alpha(), 0);
}

TEST(DrawingHelpers, StarAndPolygonPaths) {
    const QPainterPath star = starShapePath(5, 0.5);
    // A star of n points has 2n corners, which alternate between the outer and the inner radius.
    ASSERT_EQ(star.elementCount(), 11);  // ten corners and the closing line
    EXPECT_NEAR(star.elementAt(0).x, 32, 1e-9);
    // The first corner is straight above the centre (32, 32) at radius 30, since y grows upwards
    // here.
    EXPECT_NEAR(star.elementAt(0).y, 62, 1e-9);
    for (int i = 0; i < 10; ++i) {
        const double radius = std::hypot(star.elementAt(i).x - 32, star.elementAt(i).y - 32);
        // Even corners lie at 30 and odd ones at 30 · 0.5 = 15.
        EXPECT_NEAR(radius, i % 2 == 0 ? 30 : 15, 1e-9) << i;
    }
    EXPECT_TRUE(starShapePath(0, 0.5).isEmpty());

    EXPECT_TRUE(polygonPath({}).isEmpty());
    const QPainterPath triangle = polygonPath({{0, 0}, {10, 0}, {0, 10}});
    EXPECT_EQ(triangle.elementCount(), 4);
    // The fourth element is the closing line, which returns to the first corner.
    EXPECT_EQ(QPointF(triangle.elementAt(3)), QPointF(0, 0));
    EXPECT_TRUE(triangle.contains(QPointF(2, 2)));

    // A drawn star fills its centre and leaves the corners between the points clear.
    const QImage drawn = drawnImage(64, 64, [](QPainter& p) {
        p.setBrush(Qt::white);
        drawStarShape(p, 5, 0.45);
    });
    EXPECT_EQ(probe(drawn, 32, 32).alpha(), 255);
    // This is 23 above the centre, beyond the inner radius of 30 · 0.45 = 13.5, so only a point of
    // the star can cover it.
    EXPECT_EQ(probe(drawn, 32, 55).alpha(), 255);  // the top point
    // About 42 from the centre, outside the outer radius of 30.
    EXPECT_EQ(probe(drawn, 2, 62).alpha(), 0);
}

TEST(DrawingHelpers, TrailParticleTextures) {
    const QImage dot = softDotTexture();
    using RavuzUzov::TrailStyle;
    // Copies of a QImage share their cache key until one is changed, so equal keys show that the
    // dot itself was handed back and not a redrawn lookalike.
    EXPECT_EQ(trailParticleTexture(TrailStyle::rainbow, false, dot).cacheKey(), dot.cacheKey());
    EXPECT_EQ(trailParticleTexture(std::nullopt, false, dot).cacheKey(), dot.cacheKey());
    const QImage starTrail = trailParticleTexture(std::nullopt, true, dot);
    EXPECT_NE(starTrail.cacheKey(), dot.cacheKey());
    // Compared by pixels this time: the flag without a style and the stars style are two routes to
    // the same drawing.
    EXPECT_EQ(starTrail, trailParticleTexture(TrailStyle::stars, false, dot));
    const QImage hearts = trailParticleTexture(TrailStyle::hearts, false, dot);
    EXPECT_EQ(probe(hearts, 32, 30).alpha(), 255);
    EXPECT_EQ(probe(hearts, 32, 55).alpha(), 0);  // the notch between the two lobes
    const QImage flags = trailParticleTexture(TrailStyle::flags, false, dot);
    EXPECT_EQ(probe(flags, 18, 34).alpha(), 255);  // column 0, row 0
    // An alpha of 0.35 is 89.25 of 255, and the margin of 2 takes up the rounding.
    EXPECT_NEAR(probe(flags, 29, 34).alpha(), 89, 2);  // column 1, row 0 at alpha 0.35
}

TEST(BandColour, AveragesABandOfRows) {
    QImage image(16, 10, QImage::Format_RGBA8888);
    image.fill(QColor(0, 0, 255));
    // Only row 5, counted from the top, is red, so each band's average tells which rows went into
    // it.
    for (int x = 0; x < 16; ++x) image.setPixelColor(x, 5, QColor(255, 0, 0));
    // Row 5 alone: a band thinner than one row is one row high.
    const auto thin = bandColour(image, 0.5, 0.52);
    ASSERT_TRUE(thin);
    EXPECT_NEAR(thin->red, 1.0, 1e-9);
    EXPECT_NEAR(thin->blue, 0.0, 1e-9);
    // Starts at row 6, directly below the red one, so any red in the average would mean the band
    // began too early.
    const auto lower = bandColour(image, 0.6, 1.0);
    ASSERT_TRUE(lower);
    EXPECT_NEAR(lower->blue, 1.0, 1e-9);
    // Too small a picture, or a band outside it, gives nothing.
    EXPECT_FALSE(bandColour(QImage(16, 4, QImage::Format_RGBA8888), 0.0, 1.0));
    // The picture before has too few rows and this one too few columns, so both dimensions have to
    // be checked.
    EXPECT_FALSE(bandColour(QImage(4, 16, QImage::Format_RGBA8888), 0.0, 1.0));
    EXPECT_FALSE(bandColour(image, 1.5, 2.0));
    // NaN compares false with every number, so a plain range check could let it through to the row
    // calculation.
    EXPECT_FALSE(bandColour(image, std::nan(""), 1.0));
}

}  // namespace
