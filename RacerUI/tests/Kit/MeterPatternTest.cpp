/*
 * Checks the patterns painted over a meter's fill and the colours used for fills and keypads.
 * drawMeterPattern runs against a recording device, so tests can inspect its paint calls one by
 * one: paths for stripes and dots, images for stars and the zigzag. The zigzag is also compared
 * pixel for pixel with a line stroked directly from computed corners, which serves as the
 * reference. The last tests paint nothing and compare colour values.
 */
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>

#include "RacerUI/Kit/MeterColours.h"
#include "RacerUI/Kit/MeterPatternDrawing.h"
#include "RacerUI/tests/Support/RecordingPaintEngine.h"

namespace {

using namespace RacerUI;
using RacerRendering::ArtColour;
using RavuzUzov::CosmeticDefinition;
using RavuzUzov::CosmeticSlot;
using RavuzUzov::MeterPattern;
using TestSupport::PaintCall;

std::vector<PaintCall> patternCalls(MeterPattern pattern, QSizeF size) {
    TestSupport::RecordingPaintDevice device;
    QPainter painter(&device);
    drawMeterPattern(painter, size, pattern);
    // Painting is ended before the calls are read, so the recording is complete and the device has
    // no active painter when it goes out of scope.
    painter.end();
    return device.calls();
}

// The zigzag's corners on a fill of height h: (0, 0.7 h), then every 0.6 h up to 0.3 h and
// down to 0.7 h in turn, `count` after the first.
std::vector<QPointF> zigzagPoints(double h, int count) {
    std::vector<QPointF> points{{0, 0.7 * h}};
    // y grows downwards, so odd corners are the upper ones. With h = 10 the points are (0, 7), (6,
    // 3), (12, 7) and so on.
    for (int k = 1; k <= count; ++k) points.emplace_back(0.6 * h * k, k % 2 == 1 ? 0.3 * h : 0.7 * h);
    return points;
}

// The zigzag stroked straight onto a clear canvas of `size` points at `dpr`, from `at`: white at
// 0.45, flat ends, mitred corners, within `clip` when given.
QImage strokedZigzag(QSize size, double dpr, QPointF at, const std::vector<QPointF>& points, double width,
                     std::optional<QRectF> clip = std::nullopt) {
    // The image is sized in device pixels, and the ratio set next lets the painter work in points:
    // 400 × 24 at a ratio of 2 is 800 × 48 pixels.
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // A new QImage has uninitialised pixels, so without this fill the comparison would read
    // leftovers.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(at);
    // Set after the translation, so the clip is in the pattern's own coordinates and moves along
    // with it.
    if (clip) painter.setClipRect(*clip);
    // The whole line is one path. Stroked as separate segments, the translucent white would be
    // blended twice where they meet and the corners would be brighter.
    QPainterPath line(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) line.lineTo(points[i]);
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.45f), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(line);
    return image;
}

void expectSamePixels(const QImage& drawn, const QImage& expected) {
    // Different sizes end the helper here, since the loops below read both images at the same
    // coordinates.
    ASSERT_EQ(drawn.size(), expected.size());
    const QImage a = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int inked = 0;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Counts the painted pixels of the expected image, so that two blank images cannot
            // pass as equal.
            inked += qAlpha(b.pixel(x, y)) > 0;
            differing += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(differing, 0) << "of " << a.width() * a.height() << " pixels";
}

TEST(MeterPattern, EachRowOnAHundredByTenCanvas) {
    const QSizeF size(100, 10);

    // Stripes lean right, from x = −10 in steps of 16, white at 0.3.
    const auto stripes = patternCalls(MeterPattern::stripes, size);
    // The first stripe starts one canvas height left of the edge, so its top reaches from x = 0 to
    // 5 and the left corner is not left bare. After 86 the next start would be 102, past the width
    // of 100.
    const std::vector<double> stripeStarts{-10, 6, 22, 38, 54, 70, 86};
    ASSERT_EQ(stripes.size(), stripeStarts.size());
    for (std::size_t i = 0; i < stripes.size(); ++i) {
        const double x = stripeStarts[i];
        const auto& path = stripes[i].path;
        // At least four, because closing the outline may add an element; only the four corners are
        // compared.
        ASSERT_GE(path.elementCount(), 4);
        EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(x, 10)) << i;
        EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(x + 10, 0)) << i;
        EXPECT_EQ(QPointF(path.elementAt(2)), QPointF(x + 15, 0)) << i;
        EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(x + 5, 10)) << i;
        EXPECT_TRUE(stripes[i].fills());
        EXPECT_FALSE(stripes[i].strokes());
        EXPECT_EQ(stripes[i].brush.color(), QColor::fromRgbF(1, 1, 1, 0.3f));
    }

    // Dots of 4 centred at 5, 17, …, 89 on the middle line, white at 0.45.
    const auto dots = patternCalls(MeterPattern::dots, size);
    // The eighth centre is 5 + 12 × 7 = 89; a ninth at 101 would be off the canvas.
    ASSERT_EQ(dots.size(), 8u);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const QRectF box = dots[i].path.boundingRect();
        EXPECT_NEAR(box.center().x(), 5 + 12.0 * double(i), 1e-9) << i;
        EXPECT_NEAR(box.center().y(), 5, 1e-9);
        EXPECT_NEAR(box.width(), 4, 1e-9);
        EXPECT_NEAR(box.height(), 4, 1e-9);
        EXPECT_EQ(dots[i].brush.color(), QColor::fromRgbF(1, 1, 1, 0.45f));
    }

    // Stars of 7 centred at 6, 22, …, 86.
    const auto stars = patternCalls(MeterPattern::stars, size);
    ASSERT_EQ(stars.size(), 6u);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        ASSERT_EQ(stars[i].kind, PaintCall::Kind::image);
        // The box is the centre minus half of 7 each way: the first star lies at x = 2.5 and y =
        // 1.5. The sixth is centred at 86, and the next would be at 102.
        EXPECT_EQ(stars[i].rect, QRectF(6 + 16.0 * double(i) - 3.5, 1.5, 7, 7)) << i;
    }
    // The star is white at half opacity where it is painted.
    const QImage star = stars[0].image;
    bool sawInk = false;
    for (int y = 0; y < star.height(); ++y)
        for (int x = 0; x < star.width(); ++x) {
            const QColor pixel = star.pixelColor(x, y);
            // A fully transparent pixel has no meaningful colour, so only painted ones are tested
            // for white.
            if (pixel.alpha() == 0) continue;
            sawInk = true;
            // Half of 255 rounds up to 128. Smoothed edge pixels may have less, so this is an
            // upper bound.
            EXPECT_LE(pixel.alpha(), 128);
            EXPECT_EQ(pixel.red(), 255);
        }
    EXPECT_TRUE(sawInk);

    // The zigzag from (0, 7) through x = 6, 12, …, 108, stroked 1.4 wide: one picture of the
    // canvas, the stroke's own pixels.
    const auto zigzag = patternCalls(MeterPattern::zigzag, size);
    ASSERT_EQ(zigzag.size(), 1u);
    ASSERT_EQ(zigzag[0].kind, PaintCall::Kind::image);
    EXPECT_EQ(zigzag[0].rect, QRectF(0, 0, 100, 10));
    // The image may be larger than the part that is shown, so only its source rectangle is
    // compared.
    expectSamePixels(zigzag[0].image.copy(zigzag[0].source.toRect()),
                     strokedZigzag(QSize(100, 10), 1, {}, zigzagPoints(10, 18), 1.4));

    // Solid and rainbow paint nothing over the fill. The rainbow comes from the fill's own colour
    // stops, which meterFillStyle gives.
    EXPECT_TRUE(patternCalls(MeterPattern::solid, size).empty());
    EXPECT_TRUE(patternCalls(MeterPattern::rainbow, size).empty());
}

TEST(MeterPattern, AThinCanvasKeepsTheZigzagOnePointWide) {
    // The width is 0.14 of the height but at least 1, so the minimum takes over below a height of
    // about 7.1. The expected corners run 3 apart to x = 105, past the right edge at 100, which
    // keeps the line's flat end out of the picture.
    const auto zigzag = patternCalls(MeterPattern::zigzag, QSizeF(100, 5));
    ASSERT_EQ(zigzag.size(), 1u);
    ASSERT_EQ(zigzag[0].kind, PaintCall::Kind::image);
    // 0.14 × 5 would be 0.7: the line stays 1 wide.
    expectSamePixels(zigzag[0].image.copy(zigzag[0].source.toRect()),
                     strokedZigzag(QSize(100, 5), 1, {}, zigzagPoints(5, 35), 1.0));
}

// The zigzag is copied from a strip drawn once; every copy has the pixels of the line stroked
// straight onto the canvas: on a dense screen, at a fraction of a pixel from the origin, on a
// fill that grows wider and narrower, and under a turned painter (which strokes it itself).
TEST(MeterPattern, TheZigzagCopiedFromItsStripIsTheStrokedLinePixelForPixel) {
    struct Case {
        double dpr;
        QPointF at;
        double w;
    };
    const QSize canvas(400, 24);
    const double h = 16;
    // The order counts: at one height and ratio the width goes from 300 down to 120 and up to 360,
    // so a strip kept from an earlier call must serve both a shorter and a longer fill. The later
    // cases change the ratio, the offset and the width to values that do not fall on whole pixels.
    for (const Case& c : {Case{1, {0, 0}, 300}, Case{1, {0, 0}, 120}, Case{1, {0, 0}, 360}, Case{2, {0, 0}, 150},
                          Case{2, {0.3, 0.6}, 170}, Case{1, {10.25, 3.5}, 77.7}}) {
        SCOPED_TRACE(QStringLiteral("dpr %1 at (%2, %3) w %4").arg(c.dpr).arg(c.at.x()).arg(c.at.y()).arg(c.w).toStdString());
        QImage drawn(canvas * c.dpr, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(c.dpr);
        drawn.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is compared.
            QPainter painter(&drawn);
            painter.translate(c.at);
            // What a meter shows: the pattern over its fill, nothing past it.
            painter.setClipRect(QRectF(0, 0, c.w, h));
            drawMeterPattern(painter, QSizeF(c.w, h), MeterPattern::zigzag);
        }
        // Finds the first corner at or past w + h and leaves it out, so the line ends between 0.4
        // h and h beyond the fill. For w = 300 and h = 16 the corners are 9.6 apart: the loop
        // stops at 33, and the last of the 32 is at 307.2.
        int points = 1;
        while (0.6 * h * points < c.w + h) ++points;
        // 0.14 × 16 is 2.24, above the minimum width of 1. The clip is the same as for the drawn
        // image, so both end at the same edge.
        QImage stroked = strokedZigzag(canvas, c.dpr, c.at, zigzagPoints(h, points - 1), 0.14 * h, QRectF(0, 0, c.w, h));
        expectSamePixels(drawn, stroked);
    }

    // A turned painter strokes the line.
    TestSupport::RecordingPaintDevice device;
    QPainter painter(&device);
    // Even a slight turn means that an upright strip no longer matches the canvas pixel for pixel,
    // so a stroke is expected here instead of an image.
    painter.rotate(3);
    drawMeterPattern(painter, QSizeF(100, 10), MeterPattern::zigzag);
    painter.end();
    const auto calls = device.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].strokes());
    EXPECT_DOUBLE_EQ(calls[0].pen.widthF(), 1.4);
    EXPECT_EQ(calls[0].pen.capStyle(), Qt::FlatCap);
    EXPECT_EQ(calls[0].pen.joinStyle(), Qt::MiterJoin);
    EXPECT_EQ(calls[0].pen.color(), QColor::fromRgbF(1, 1, 1, 0.45f));
    // One starting point and 18 lines.
    ASSERT_EQ(calls[0].path.elementCount(), 19);
    for (int k = 0; k <= 18; ++k) EXPECT_EQ(QPointF(calls[0].path.elementAt(k)), zigzagPoints(10, 18)[k]) << k;
}

TEST(MeterPattern, SizesThatAreNotFiniteOrNotAboveZeroDrawNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each side is tried alone as zero, negative, infinite and NaN. NaN needs its own care because
    // every ordered comparison with it is false, and steps towards an infinite width would never
    // reach the end.
    const std::vector<QSizeF> sizes{{100, 0}, {0, 10}, {-100, 10}, {100, -1}, {inf, 10}, {100, inf}, {nan, 10}, {100, nan}};
    for (const auto pattern : {MeterPattern::stripes, MeterPattern::dots, MeterPattern::stars, MeterPattern::zigzag})
        for (const auto& size : sizes)
            EXPECT_TRUE(patternCalls(pattern, size).empty()) << int(pattern) << " " << size.width() << "×" << size.height();
}

CosmeticDefinition cosmetic(CosmeticSlot slot, std::vector<std::string> palette) {
    // Only the fields set here matter to the lookup; the others keep their defaults.
    CosmeticDefinition c;
    c.id = "look-test";
    c.slot = slot;
    c.palette = std::move(palette);
    return c;
}

TEST(MeterPattern, TheRainbowFillIsTheFiveReferenceColoursWhateverTheFillColour) {
    const std::vector<ArtColour> rainbow{{1.0, 64 / 255.0, 64 / 255.0},
                                         {1.0, 138 / 255.0, 42 / 255.0},
                                         {1.0, 217 / 255.0, 59 / 255.0},
                                         {61 / 255.0, 220 / 255.0, 106 / 255.0},
                                         {92 / 255.0, 225 / 255.0, 240 / 255.0}};
    // Neither black nor pure red is among the five stops, so a fill colour that leaked through
    // would show.
    for (const ArtColour fill : {ArtColour{0, 0, 0}, ArtColour{1, 0, 0}}) {
        const auto stops = meterFillStyle(fill, MeterPattern::rainbow);
        ASSERT_EQ(stops.size(), rainbow.size());
        for (std::size_t i = 0; i < stops.size(); ++i) {
            EXPECT_NEAR(stops[i].red, rainbow[i].red, 1e-9) << i;
            EXPECT_NEAR(stops[i].green, rainbow[i].green, 1e-9) << i;
            EXPECT_NEAR(stops[i].blue, rainbow[i].blue, 1e-9) << i;
            EXPECT_EQ(stops[i].alpha, 1.0);
        }
    }
    // Any other pattern is expected to leave the fill as a single stop; stripes stand as the
    // example.
    EXPECT_EQ(meterFillStyle({0.2, 0.3, 0.4}, MeterPattern::stripes), (std::vector<ArtColour>{{0.2, 0.3, 0.4}}));
}

TEST(KeypadColours, ThreePaletteColoursAreFaceDigitAndEdgeAndAnyOtherCountIsNone) {
    EXPECT_FALSE(keypadColours(std::nullopt));
    EXPECT_FALSE(keypadColours(cosmetic(CosmeticSlot::keypad, {"#FF0000", "#00FF00"})));
    EXPECT_FALSE(keypadColours(cosmetic(CosmeticSlot::keypad, {"#FF0000", "#00FF00", "#0000FF", "#FFFFFF"})));
    // Three entries, but the last is not a hex colour. One unreadable entry rejects the whole set,
    // so a keypad is not left with only some of its colours.
    EXPECT_FALSE(keypadColours(cosmetic(CosmeticSlot::keypad, {"#FF0000", "#00FF00", "blue"})));
    const auto colours = keypadColours(cosmetic(CosmeticSlot::keypad, {"#FF0000", "#00FF00", "#0000FF"}));
    ASSERT_TRUE(colours);
    // The palette's order decides the roles: red is the face, green the digit and blue the edge.
    EXPECT_EQ(*colours, (RacerKeypadColours{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
}

}  // namespace
