// The roll-up card's numbers: the gathering scene, a trophy and its badge, the place-value
// rows and the nine-across layout, as plain values (the QML tests lay them out in a window).
#include <cmath>
#include <limits>

#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <gtest/gtest.h>

#include "RacerUI/Collections/RollupCard.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/StandardColours.h"
#include "RacerUI/tests/Support/RecordingPaintEngine.h"

namespace {

using namespace RacerUI;

class RollupCard : public ::testing::Test {
protected:
    RollupCard() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~RollupCard() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(RollupCard, CompactAndRegularScenes) {
    struct Case {
        bool compact;
        double height, small, big, sceneHeight, textBase;
    };
    for (const Case c : {Case{true, 96, 26, 60, 96, 20}, Case{false, 120, 32, 75, 120, 24}}) {
        const auto scene = rollupScene(10, 600, c.height, c.compact, false, false);
        EXPECT_EQ(scene.smallSize, c.small);
        EXPECT_EQ(scene.bigSize, c.big);
        EXPECT_EQ(rollupSceneHeight(c.compact), c.sceneHeight);
        EXPECT_EQ(rollupTextBase(c.compact), c.textBase);
    }
    // A narrow scene shares its width among the ten; a low one shrinks the big trophy.
    EXPECT_NEAR(rollupScene(10, 200, 120, false, false, false).smallSize, 16.4, 1e-12);
    EXPECT_EQ(rollupScene(10, 600, 90, false, false, false).bigSize, 0.75 * 90);
    EXPECT_EQ(rollupScene(10, 600, 80, true, false, false).bigSize, 0.75 * 80);
    EXPECT_EQ(rollupScene(10, 600, 81, true, false, false).bigSize, 60);
}

TEST_F(RollupCard, TheTenGatherIntoOneOfTheNextPlace) {
    const auto before = rollupScene(100, 600, 120, false, false, false);
    EXPECT_EQ(before.smallPlace, 1);
    EXPECT_EQ(before.smallValue, 10);
    EXPECT_EQ(before.bigPlace, 2);
    EXPECT_EQ(before.bigValue, 100);
    // Before the merge: one centred row with gaps of 4, the big trophy small and clear.
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(before.offsets[i], 36 * (double(i) - 4.5)) << i;
    EXPECT_EQ(before.smallScale, 1);
    EXPECT_EQ(before.smallOpacity, 1);
    EXPECT_EQ(before.bigScale, 0.3);
    EXPECT_EQ(before.bigOpacity, 0);
    EXPECT_EQ(before.textOpacity, 0);

    const auto after = rollupScene(100, 600, 120, false, true, false);
    for (const double offset : after.offsets) EXPECT_EQ(offset, 0);
    EXPECT_EQ(after.smallScale, 0.4);
    EXPECT_EQ(after.smallOpacity, 0);
    EXPECT_EQ(after.bigScale, 1);
    EXPECT_EQ(after.bigOpacity, 1);
    EXPECT_EQ(after.textOpacity, 1);

    // Reduced motion: the ten stay where they are at full size and fade; the big one fades in
    // at full size.
    for (const bool merged : {false, true}) {
        const auto calm = rollupScene(100, 600, 120, false, merged, true);
        EXPECT_EQ(calm.offsets, before.offsets);
        EXPECT_EQ(calm.smallScale, 1);
        EXPECT_EQ(calm.bigScale, 1);
        EXPECT_EQ(calm.smallOpacity, merged ? 0 : 1);
        EXPECT_EQ(calm.bigOpacity, merged ? 1 : 0);
    }

    // 10: single trophies into a 10× one; 100000 and above: the top level.
    const auto ten = rollupScene(10, 600, 120, false, false, false);
    EXPECT_EQ(ten.smallPlace, 0);
    EXPECT_EQ(ten.smallValue, 1);
    EXPECT_EQ(ten.bigPlace, 1);
    EXPECT_EQ(rollupTrophyLevel(rollupScene(100000, 600, 120, false, false, false).bigPlace), 5);
}

TEST_F(RollupCard, ASceneNarrowerThanItsGapsShowsNoSmallTrophies) {
    for (const double width : {30.0, 36.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        const auto scene = rollupScene(10, width, 120, false, false, false);
        EXPECT_EQ(scene.smallSize, 0) << width;
        EXPECT_EQ(scene.offsets[0], 4 * -4.5) << width;
    }
}

TEST_F(RollupCard, TrophiesByLevel) {
    EXPECT_EQ(rollupTrophyLevel(-3), 1);
    EXPECT_EQ(rollupTrophyLevel(0), 1);
    EXPECT_EQ(rollupTrophyLevel(3), 4);
    EXPECT_EQ(rollupTrophyLevel(4), 5);
    EXPECT_EQ(rollupTrophyLevel(9), 5);

    // A single trophy: square, no badge, no star, no glow.
    const auto single = rollupTrophyLook(0, 1, 32);
    EXPECT_EQ(single.height, 32);
    EXPECT_EQ(single.pictureHeight, 32);
    EXPECT_FALSE(single.badge || single.star || single.glow);

    // 10×: a white-to-silver badge reading 10 below a picture of 0.9 w.
    const auto ten = rollupTrophyLook(1, 10, 100);
    EXPECT_EQ(ten.level, 2);
    EXPECT_NEAR(ten.height, 134, 1e-9);
    EXPECT_NEAR(ten.pictureHeight, 90, 1e-9);
    EXPECT_TRUE(ten.badge);
    EXPECT_NEAR(ten.badgeHeight, 34, 1e-9);
    EXPECT_NEAR(ten.badgeRadius, 10.2, 1e-9);
    EXPECT_NEAR(ten.badgeFontSize, 21.08, 1e-9);
    EXPECT_EQ(ten.badgeText, "10");
    EXPECT_EQ(ten.badgeColours, (std::vector<QColor>{QColor::fromRgbF(0.95f, 0.95f, 0.95f), Palette::silver.toQColor()}));
    EXPECT_FALSE(ten.badgeAcross || ten.star || ten.glow);

    // 100×: gold badge and the star at the upper right.
    const auto hundred = rollupTrophyLook(2, 100, 100);
    EXPECT_EQ(hundred.badgeText, "100");
    EXPECT_EQ(hundred.badgeColours, (std::vector<QColor>{Palette::goldLight.toQColor(), Palette::gold.toQColor()}));
    EXPECT_TRUE(hundred.star);
    EXPECT_NEAR(hundred.starSize, 26, 1e-9);
    EXPECT_NEAR(hundred.starOffset, 32, 1e-9);
    EXPECT_FALSE(hundred.glow);

    // 1000×: ice blue, grouped "1,000", the glow behind.
    const auto thousand = rollupTrophyLook(3, 1000, 100);
    EXPECT_EQ(thousand.badgeText, "1,000");
    EXPECT_EQ(thousand.badgeColours.front(), QColor::fromRgbF(0.88f, 0.98f, 1.0f));
    EXPECT_TRUE(thousand.glow);
    EXPECT_NEAR(thousand.glowSide, 110, 1e-9);
    EXPECT_FALSE(thousand.star);

    // 10000× and above: the six standard colours across.
    const auto top = rollupTrophyLook(6, 1000000, 100);
    EXPECT_EQ(top.level, 5);
    EXPECT_EQ(top.badgeText, "1,000,000");
    EXPECT_TRUE(top.badgeAcross);
    ASSERT_EQ(top.badgeColours.size(), 6u);
    EXPECT_EQ(top.badgeColours.front(), StandardColours::red.toQColor());
    EXPECT_EQ(top.badgeColours.back(), StandardColours::blue.toQColor());

    // A tiny trophy keeps a readable badge font.
    EXPECT_EQ(rollupTrophyLook(1, 10, 10).badgeFontSize, 6);
}

TEST_F(RollupCard, BadgesAreFilledByLevelWithAWhiteInnerBorder) {
    const auto draw = [](int level) {
        TestSupport::RecordingPaintDevice device;
        QPainter painter(&device);
        drawRollupBadge(painter, {100, 34}, level);
        painter.end();
        return device.calls();
    };
    EXPECT_TRUE(draw(1).empty());
    const auto gold = draw(3);
    ASSERT_EQ(gold.size(), 2u);
    const auto* ramp = static_cast<const QLinearGradient*>(gold[0].brush.gradient());
    ASSERT_TRUE(ramp);
    EXPECT_EQ(ramp->start(), QPointF(0, 0));
    EXPECT_EQ(ramp->finalStop(), QPointF(0, 34));  // top to bottom
    EXPECT_EQ(ramp->stops().front().second, Palette::goldLight.toQColor());
    EXPECT_EQ(ramp->stops().back().second, Palette::gold.toQColor());
    EXPECT_EQ(gold[0].path.boundingRect(), QRectF(0, 0, 100, 34));
    EXPECT_TRUE(gold[1].strokes());
    EXPECT_EQ(gold[1].pen.widthF(), 0.8);
    EXPECT_EQ(gold[1].pen.color(), QColor::fromRgbF(1, 1, 1, 0.6f));
    EXPECT_EQ(gold[1].path.boundingRect(), QRectF(0.4, 0.4, 99.2, 33.2));  // inside the edge

    const auto rainbow = draw(5);
    const auto* across = static_cast<const QLinearGradient*>(rainbow[0].brush.gradient());
    ASSERT_TRUE(across);
    EXPECT_EQ(across->finalStop(), QPointF(100, 0));  // leading to trailing
    EXPECT_EQ(across->stops().size(), 6);
}

TEST_F(RollupCard, PlaceValueRowsOneRowPerDigit) {
    using E = PlaceValueEntry;
    const E brk{true, 0, 0, false};
    const auto trophies = [](int n, std::int64_t place, std::int64_t value) { return std::vector<E>(n, E{false, place, value, false}); };
    const auto join = [](std::initializer_list<std::vector<E>> parts) {
        std::vector<E> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    EXPECT_EQ(placeValueEntries(RavuzUzov::TrophyRollup(0)), (std::vector<E>{{false, 0, 1, true}}));
    EXPECT_EQ(placeValueEntries(RavuzUzov::TrophyRollup(7)), join({trophies(7, 0, 1), {brk}}));
    // 120: one 100× trophy, then two 10× trophies; the digit 0 gives no row.
    EXPECT_EQ(placeValueEntries(RavuzUzov::TrophyRollup(120)), join({trophies(1, 2, 100), {brk}, trophies(2, 1, 10), {brk}}));
    EXPECT_EQ(placeValueEntries(RavuzUzov::TrophyRollup(23)), join({trophies(2, 1, 10), {brk}, trophies(3, 0, 1), {brk}}));
}

TEST_F(RollupCard, NineAcrossSizesAndRows) {
    EXPECT_EQ(nineAcrossTrophyWidth(140, 32, 4), 14);  // (140 − 32) ÷ 9 = 12, raised to 14
    EXPECT_EQ(nineAcrossTrophyWidth(400, 32, 4), 32);
    EXPECT_NEAR(nineAcrossTrophyWidth(300, 40, 4), 268.0 / 9, 1e-12);
    for (const std::optional<double> none : {std::optional<double>(), std::optional(0.0), std::optional(-10.0),
                                             std::optional(std::numeric_limits<double>::infinity())}) {
        EXPECT_EQ(nineAcrossTrophyWidth(none, 32, 4), 32);
    }

    const auto rows = [](std::vector<int> marks) {
        std::unique_ptr<bool[]> flags(new bool[marks.size()]);
        for (std::size_t i = 0; i < marks.size(); ++i) flags[i] = marks[i] != 0;
        return nineAcrossRows(std::span<const bool>(flags.get(), marks.size()));
    };
    using Rows = std::vector<std::vector<std::size_t>>;
    // Breaks at the start and after another break are ignored; a trailing break ends nothing.
    EXPECT_EQ(rows({1, 0, 1, 1, 0, 0, 1}), (Rows{{1}, {4, 5}}));
    EXPECT_EQ(rows({}), Rows{});
    EXPECT_EQ(rows({1, 1}), Rows{});
    // No limit of nine a row.
    EXPECT_EQ(rows(std::vector<int>(12, 0)).front().size(), 12u);
}

TEST_F(RollupCard, NineAcrossStandsEachRowOnOneBaseline) {
    // Two trophies of heights s and 1.34 s, a break, one of s.
    const bool marks[] = {false, false, true, false};
    const auto heightAt = [](std::size_t child, double side) { return child == 1 ? 1.34 * side : side; };
    const auto laid = nineAcrossLayout(140, 32, 4, marks, heightAt);
    EXPECT_EQ(laid.trophyWidth, 14);
    EXPECT_EQ(laid.places[0], QRectF(0, 14 * 1.34 - 14, 14, 14));
    EXPECT_EQ(laid.places[1], QRectF(18, 0, 14, 14 * 1.34));
    EXPECT_EQ(laid.places[2], QRectF());
    EXPECT_EQ(laid.places[3], QRectF(0, 14 * 1.34 + 4, 14, 14));
    EXPECT_EQ(laid.width, 140);
    EXPECT_NEAR(laid.height, 14 * 1.34 + 4 + 14, 1e-12);

    // Without a width: the maximum, and as wide as the widest row.
    const auto free = nineAcrossLayout(std::nullopt, 32, 4, marks, heightAt);
    EXPECT_EQ(free.trophyWidth, 32);
    EXPECT_EQ(free.width, 68);
    const auto none = nineAcrossLayout(std::nullopt, 32, 4, std::span<const bool>(), heightAt);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

}  // namespace
