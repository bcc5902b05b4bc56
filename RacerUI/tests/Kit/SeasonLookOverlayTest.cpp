// The season look over a course banner, read from the drawing calls it makes.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "RacerUI/Kit/SeasonLookDrawing.h"
#include "RacerUI/tests/Support/RecordingPaintEngine.h"

namespace {

using namespace RacerUI;
using RacerRendering::RaceLook;
using TestSupport::PaintCall;
namespace Looks = RacerRendering::RaceLooks;

// Returns the fills in drawing order, which the tests index into. The painter is ended before the
// calls are read, so the recording is complete by then.
std::vector<PaintCall> lookCalls(RaceLook look, QSizeF size) {
    TestSupport::RecordingPaintDevice device({1000, 400});
    QPainter painter(&device);
    drawSeasonLook(painter, size, look);
    painter.end();
    return device.calls();
}

// QColor stores its channels as 16-bit integers, so an expected colour built from the same
// fractions rounds the same way and can be compared exactly.
QColor rgba(double r, double g, double b, double a) { return QColor::fromRgbF(float(r), float(g), float(b), float(a)); }

TEST(SeasonLookOverlay, DayAndUndrawableSizesPaintNothing) {
    EXPECT_TRUE(lookCalls(RaceLook::day, {390, 220}).empty());
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, negative, infinite and undefined lengths are each paired with a valid one, so a check
    // of just the width or just the height would fail here.
    for (const QSizeF size : {QSizeF(0, 220), QSizeF(390, -1), QSizeF(inf, 220), QSizeF(390, std::nan(""))}) {
        EXPECT_TRUE(lookCalls(RaceLook::snow, size).empty()) << size.width() << " × " << size.height();
    }
}

TEST(SeasonLookOverlay, SunsetIsOnlyItsTintDeepeningDownward) {
    const auto calls = lookCalls(RaceLook::sunset, {390, 220});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path.boundingRect(), QRectF(0, 0, 390, 220));
    // gradient() is null for a brush without a gradient and the cast keeps it null, so the
    // assertion below has to come before the pointer is used.
    const auto* ramp = static_cast<const QLinearGradient*>(calls[0].brush.gradient());
    ASSERT_TRUE(ramp && ramp->type() == QGradient::LinearGradient);
    EXPECT_EQ(ramp->start(), QPointF(0, 0));
    EXPECT_EQ(ramp->finalStop(), QPointF(0, 220));
    const auto stops = ramp->stops();
    ASSERT_EQ(stops.size(), 2);
    // The top stop has the tint's own colour at alpha 0 instead of a transparent black, so the
    // ramp changes in opacity and not in hue.
    EXPECT_EQ(stops[0].second, rgba(1.0, 0.55, 0.3, 0));
    EXPECT_EQ(stops[1].second, rgba(1.0, 0.55, 0.3, 0.38));
}

TEST(SeasonLookOverlay, SnowIsItsGroundBandAndFortyEightFlakesWithoutTint) {
    const QSizeF size(390, 200);
    const auto calls = lookCalls(RaceLook::snow, size);
    ASSERT_EQ(calls.size(), 49u);
    // The band covers the lowest 40 percent: it starts at 0.6 × 200 = 120 and is 80 high.
    EXPECT_EQ(calls[0].path.boundingRect(), QRectF(0, 120, 390, 80));
    EXPECT_EQ(calls[0].brush.color(), rgba(1, 1, 1, 0.3));
    for (int i = 0; i < 48; ++i) {
        // The expected motes are computed with 1.7 as the last argument, and the drawing has to
        // use the same value or the flakes would not line up.
        const auto mote = Looks::mote(i, RaceLook::snow, 1.7);
        // Call 0 is the ground band, so flake i is call i + 1.
        const auto& flake = calls[static_cast<std::size_t>(i) + 1];
        const QRectF box = flake.path.boundingRect();
        EXPECT_NEAR(box.center().x(), mote.x * 390, 1e-6) << i;
        // A mote's y grows upwards while the painter's grows downwards: a mote at y 0.25 has its
        // centre at 0.75 × 200 = 150.
        EXPECT_NEAR(box.center().y(), (1 - mote.y) * 200, 1e-6) << i;
        // A mote's size is a diameter. At width 390 the scale is 1, so it appears unchanged.
        EXPECT_NEAR(box.width(), mote.size, 1e-6) << i;
        // A soft dot: white at the mote's alpha in the middle, clear at its rim.
        const auto* glow = static_cast<const QRadialGradient*>(flake.brush.gradient());
        ASSERT_TRUE(glow && glow->type() == QGradient::RadialGradient) << i;
        EXPECT_NEAR(glow->radius(), mote.size / 2, 1e-6);
        EXPECT_EQ(glow->stops().front().second, rgba(1, 1, 1, mote.alpha));
        EXPECT_EQ(glow->stops().back().second.alpha(), 0);
        EXPECT_FALSE(flake.strokes());
    }
}

TEST(SeasonLookOverlay, MotesLandAtTheTopAtYOneAndTheSkyBandFillsThreeQuarters) {
    const QSizeF size(400, 200);
    for (const RaceLook look : {RaceLook::night, RaceLook::ionStorm, RaceLook::rain, RaceLook::nebula, RaceLook::snow}) {
        EXPECT_EQ(seasonLookPosition(look, 0.25, 1, size), QPointF(100, 0)) << int(look);
    }
    // For night and nebula a y of 0.62 is already 150 down, three quarters of 200. Snow uses the
    // plain flip instead: (1 − 0.62) × 200 = 76.
    EXPECT_EQ(seasonLookPosition(RaceLook::night, 0.5, 0.62, size), QPointF(200, 150));
    EXPECT_EQ(seasonLookPosition(RaceLook::nebula, 0, 0.62, size), QPointF(0, 150));
    EXPECT_EQ(seasonLookPosition(RaceLook::snow, 0, 0.62, size).y(), 76);
}

TEST(SeasonLookOverlay, NightStarsAndNebulaCloudsTakeTheirColours) {
    const auto night = lookCalls(RaceLook::night, {390, 220});
    ASSERT_GE(night.size(), 2u);
    const auto* tint = static_cast<const QLinearGradient*>(night[0].brush.gradient());
    ASSERT_TRUE(tint);
    EXPECT_EQ(tint->stops().back().second, rgba(0.2, 0.3, 0.65, 0.10));
    int shown = 0;
    // A star whose alpha is 0 is left out of the drawing, so the expected count is taken from the
    // motes themselves, plus one call for the tint.
    for (int i = 0; i < 40; ++i) shown += Looks::mote(i, RaceLook::night, 1.7).alpha > 0 ? 1 : 0;
    EXPECT_EQ(night.size(), std::size_t(shown) + 1);

    const auto nebula = lookCalls(RaceLook::nebula, {390, 220});
    ASSERT_EQ(nebula.size(), 8u);  // the tint and seven clouds
    for (std::size_t i = 1; i < nebula.size(); ++i) {
        const QColor centre = nebula[i].brush.gradient()->stops().front().second;
        // Call 0 is the tint, so cloud numbers are i − 1. Even clouds take the first colour and
        // odd ones the second.
        const QColor expected = (i - 1) % 2 == 0 ? rgba(0.4, 0.85, 0.85, 1) : rgba(1.0, 0.5, 0.62, 1);
        // rgb() leaves the alpha out, so this compares the hue whatever the cloud's opacity is.
        EXPECT_EQ(centre.rgb(), expected.rgb()) << i;
    }
}

// The rain's fills, streak by streak: each streak is filled in bands, all in its colour.
std::vector<std::pair<QColor, QRectF>> rainStreaks(QSizeF size) {
    // Consecutive calls of one colour are joined into one streak. This relies on neighbouring
    // streaks differing in colour, which here means in alpha; two equal neighbours would merge and
    // the count of 56 would come out short.
    std::vector<std::pair<QColor, QRectF>> streaks;
    for (const auto& call : lookCalls(RaceLook::rain, size)) {
        EXPECT_TRUE(call.fills());
        EXPECT_FALSE(call.strokes());
        EXPECT_LE(call.path.boundingRect().height(), 16 + 1e-9);  // one band
        const QColor fill = call.brush.color();
        if (streaks.empty() || streaks.back().first != fill) {
            streaks.emplace_back(fill, call.path.boundingRect());
        } else {
            // Uniting the bands' boxes gives back the box of the whole streak, which can then be
            // compared with an outline that was not cut up.
            streaks.back().second |= call.path.boundingRect();
        }
    }
    return streaks;
}

TEST(SeasonLookOverlay, AStreakIsItsLineStrokedFlat) {
    // The line runs straight down, so a width of 2 puts the corners 1 to either side. Corners 0
    // and 3 lie at the start of the line, and the distance between them is its width.
    EXPECT_EQ(seasonLookStreak({0, 0}, {0, 10}, 2), (QPolygonF{{1, 0}, {1, 10}, {-1, 10}, {-1, 0}}));
    const auto leaning = seasonLookStreak({10, 0}, {7, 10}, 1.4);
    ASSERT_EQ(leaning.size(), 4);
    const QPointF across = leaning[0] - leaning[3];
    EXPECT_NEAR(std::hypot(across.x(), across.y()), 1.4, 1e-12);
    // The line's direction is (−3, 10), and a zero dot product with it means the end is cut at a
    // right angle.
    EXPECT_NEAR(across.x() * -3 + across.y() * 10, 0, 1e-12);  // square to the line
    // A line without length has no direction to widen across, so the result is an empty polygon.
    EXPECT_TRUE(seasonLookStreak({1, 1}, {1, 1}, 2).isEmpty());
}

TEST(SeasonLookOverlay, SizesFollowTheWidthAndRainIsNeverThinnerThanOnePoint) {
    // The scales are 1, 2 and about 0.26. At the last one 1.4 would shrink to about 0.36, so the
    // lower limit of 1 applies.
    for (const double width : {390.0, 780.0, 100.0}) {
        SCOPED_TRACE(width);
        const QSizeF size(width, 220);
        const auto streaks = rainStreaks(size);
        ASSERT_EQ(streaks.size(), 56u);
        const double unit = width / 390;
        for (std::size_t i = 0; i < streaks.size(); ++i) {
            const auto mote = Looks::mote(int(i), RaceLook::rain, 1.7);
            // A streak falls to the left: from (px, py) to (px − 0.3 s, py + s), s growing with
            // the width, its line max(1.4 × W ÷ 390, 1) wide.
            const QPointF from = seasonLookPosition(RaceLook::rain, mote.x, mote.y, size);
            // At width 780 a mote of size 10 gives s = 20, so its streak ends 6 to the left and 20
            // below its start.
            const double s = mote.size * unit;
            const QPolygonF outline = seasonLookStreak(from, from + QPointF(-0.3 * s, s), std::max(1.4 * unit, 1.0));
            const QRectF expected = outline.boundingRect();
            EXPECT_NEAR(streaks[i].second.left(), expected.left(), 1e-6) << i;
            EXPECT_NEAR(streaks[i].second.top(), expected.top(), 1e-6) << i;
            EXPECT_NEAR(streaks[i].second.right(), expected.right(), 1e-6) << i;
            EXPECT_NEAR(streaks[i].second.bottom(), expected.bottom(), 1e-6) << i;
            EXPECT_EQ(streaks[i].first, rgba(0.78, 0.86, 1.0, mote.alpha));
        }
    }
    // The line width itself: 1.4 at 390, twice that at 780, and 1 on a narrow banner.
    const auto across = [](const QPolygonF& p) { return std::hypot(p[0].x() - p[3].x(), p[0].y() - p[3].y()); };
    EXPECT_NEAR(across(seasonLookStreak({0, 0}, {-3, 10}, std::max(1.4 * 780 / 390, 1.0))), 2.8, 1e-12);
    EXPECT_NEAR(across(seasonLookStreak({0, 0}, {-3, 10}, std::max(1.4 * 100 / 390, 1.0))), 1.0, 1e-12);

    const auto snow = lookCalls(RaceLook::snow, {390, 220});
    const auto snowWide = lookCalls(RaceLook::snow, {780, 220});
    ASSERT_EQ(snow.size(), snowWide.size());
    // Both banners are equally high, so the doubled flakes show that the width alone sets the
    // scale. Index 0 is skipped because it is the ground band.
    for (std::size_t i = 1; i < snow.size(); ++i) {
        EXPECT_NEAR(snowWide[i].path.boundingRect().width(), 2 * snow[i].path.boundingRect().width(), 1e-6);
    }
}

}  // namespace
