// The title lockup's sizes and fitting, the title scene's and the intro picture's layouts,
// and what the drawn backdrop, the lockup and the intro disc paint.

#include <cmath>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "RacerUI/Home/DrawnBackdrop.h"
#include "RacerUI/Home/IntroDisc.h"
#include "RacerUI/Home/TitleArtLayout.h"
#include "RacerUI/Home/TitleLockup.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"

namespace {

using namespace RacerUI;
using RavuzUzov::RacerTheme;

// The lockup measures and sets text in the game's font, which needs the application.
[[maybe_unused]] const auto* const kApplication = TestSupport::addOffscreenQuickApplication("home-tests");

TEST(TitleLockup, SizesByKindAndWindow) {
    struct Case {
        TitleLockupSize size;
        bool compact;
        double t;
        double family;
        double tracking;
        double spacing;
    };
    const Case cases[] = {
        {TitleLockupSize::hero, true, 34, 13.6, 4.08, 2},
        {TitleLockupSize::hero, false, 46, 18.4, 5.52, 2},
        {TitleLockupSize::bar, true, 20, 10.4, 1.8, 0},
        {TitleLockupSize::bar, false, 22, 11.44, 1.98, 0},
    };
    for (const Case& c : cases) {
        const TitleLockupMetrics m = titleLockupMetrics(c.size, c.compact, 1.0, false);
        EXPECT_DOUBLE_EQ(m.titleSize, c.t);
        EXPECT_NEAR(m.familySize, c.family, 1e-9);
        EXPECT_NEAR(m.familyTracking, c.tracking, 1e-9);
        EXPECT_DOUBLE_EQ(m.editionSize, c.t);
        EXPECT_DOUBLE_EQ(m.spacing, c.spacing);
        const bool hero = c.size == TitleLockupSize::hero;
        EXPECT_EQ(m.underline, hero);
        EXPECT_EQ(m.shadow, hero);
        if (hero) {
            EXPECT_NEAR(m.underlineSize.width(), 1.6 * c.t, 1e-9);
            EXPECT_NEAR(m.underlineSize.height(), std::max(0.09 * c.t, 3.0), 1e-9);
            EXPECT_DOUBLE_EQ(m.underlineGap, 4);
        }
    }
}

// Larger text grows the family line to at most 1.2 times its size and the edition line to at
// most 1.25 (hero) or 1.15 (bar) times.
TEST(TitleLockup, LargerTextGrowsUpToEachLinesCap) {
    const TitleLockupMetrics hero = titleLockupMetrics(TitleLockupSize::hero, false, 3.0, true);
    EXPECT_NEAR(hero.familySize, 18.4 * 1.2, 1e-9);
    EXPECT_NEAR(hero.editionSize, 46 * 1.25, 1e-9);
    const TitleLockupMetrics bar = titleLockupMetrics(TitleLockupSize::bar, true, 1.1, false);
    EXPECT_NEAR(bar.familySize, 10.4 * 1.1, 1e-9);
    EXPECT_NEAR(bar.editionSize, 22, 1e-9);  // 20 × 1.1
    EXPECT_NEAR(titleLockupMetrics(TitleLockupSize::bar, true, 3.0, false).editionSize, 23, 1e-9);
    // The underline follows the title size, not the text size.
    EXPECT_NEAR(hero.underlineSize.width(), 73.6, 1e-9);
}

TEST(TitleLockup, NamesTheEdition) {
    EXPECT_EQ(editionTitle(RacerTheme::street), "Kerb Dash");
    EXPECT_EQ(editionTitle(RacerTheme::space), "Orbit Dash");
    EXPECT_EQ(titleLockupLabel(RacerTheme::street), "Sumvale: Kerb Dash");
    EXPECT_EQ(titleLockupLabel(RacerTheme::space), "Sumvale: Orbit Dash");
    EXPECT_EQ(titleLockupSizeFromRaw("hero"), TitleLockupSize::hero);
    EXPECT_EQ(titleLockupSizeFromRaw("Hero"), std::nullopt);
}

TEST(TitleLockup, EachLineShrinksToSixTenthsBeforeItIsCut) {
    const TitleLockupMetrics m = titleLockupMetrics(TitleLockupSize::hero, false, 1.0, false);
    const TitleLockupLayout natural = layOutTitleLockup(m, RacerTheme::space, 0);
    EXPECT_EQ(natural.edition.text, "Orbit Dash");
    EXPECT_DOUBLE_EQ(natural.edition.size, 46);
    EXPECT_EQ(natural.firstWordLength, 5);
    // The lines stack with 2 between them and the underline 4 below the title.
    EXPECT_NEAR(natural.edition.box.top(), natural.family.box.bottom() + 2, 1e-9);
    ASSERT_TRUE(natural.underline);
    EXPECT_NEAR(natural.underline->top(), natural.edition.box.bottom() + 4, 1e-9);
    EXPECT_NEAR(natural.size.height(), natural.underline->bottom(), 1e-9);
    const double editionWidth = natural.edition.box.width();
    EXPECT_GE(natural.size.width(), editionWidth);

    // A little short of room: the title shrinks and stays whole.
    const TitleLockupLayout snug = layOutTitleLockup(m, RacerTheme::space, editionWidth * 0.8);
    EXPECT_EQ(snug.edition.text, "Orbit Dash");
    EXPECT_LT(snug.edition.size, 46);
    EXPECT_GE(snug.edition.size, 46 * 0.6);
    EXPECT_LE(snug.edition.box.width(), editionWidth * 0.8 + 1e-6);
    // Heights do not change with the shrinking.
    EXPECT_DOUBLE_EQ(snug.edition.box.height(), natural.edition.box.height());

    // Far short of room: 0.6 of the size, then cut.
    const TitleLockupLayout cut = layOutTitleLockup(m, RacerTheme::space, editionWidth * 0.4);
    EXPECT_NEAR(cut.edition.size, 46 * 0.6, 1e-9);
    EXPECT_TRUE(cut.edition.text.endsWith(QChar(0x2026))) << cut.edition.text.toStdString();
    EXPECT_LE(cut.edition.box.width(), editionWidth * 0.4 + 1e-6);
}

QImage paintLockup(TitleLockupSize size, RacerTheme theme, const TitleLockupLayout& layout, QPointF origin) {
    QImage image(420, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintTitleLockup(painter, layout, titleLockupMetrics(size, false, 1.0, false), theme, origin);
    painter.end();
    return image;
}

// Counts pixels close to a colour (alpha above a half) in an area.
int pixelsLike(const QImage& image, const QRectF& area, const ArtColour& colour) {
    int count = 0;
    const QRect r = area.toAlignedRect().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alphaF() > 0.5 && std::abs(c.redF() - colour.red) < 0.06 && std::abs(c.greenF() - colour.green) < 0.06 &&
                std::abs(c.blueF() - colour.blue) < 0.06) {
                ++count;
            }
        }
    }
    return count;
}

int shadowPixels(const QImage& image, const QRectF& area) {
    int count = 0;
    const QRect r = area.toAlignedRect().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) count += image.pixelColor(x, y).alpha() > 8 ? 1 : 0;
    }
    return count;
}

TEST(TitleLockup, PaintsGoldFamilyTwoColouredTitleAndOnlyTheHerosUnderlineAndShadow) {
    for (RacerTheme theme : {RacerTheme::street, RacerTheme::space}) {
        const auto heroMetrics = titleLockupMetrics(TitleLockupSize::hero, false, 1.0, false);
        const TitleLockupLayout hero = layOutTitleLockup(heroMetrics, theme, 0);
        const QPointF origin(20, 20);
        const QImage image = paintLockup(TitleLockupSize::hero, theme, hero, origin);
        const QRectF family = hero.family.box.translated(origin);
        const QRectF edition = hero.edition.box.translated(origin);
        EXPECT_GT(pixelsLike(image, family, Palette::gold), 20);
        // The first word in the edition's colour, the second in cream.
        const double split = edition.left() + edition.width() * hero.firstWordLength / hero.edition.text.size();
        EXPECT_GT(pixelsLike(image, QRectF(edition.left(), edition.top(), split - edition.left(), edition.height()), themeInk(theme)), 50);
        EXPECT_GT(pixelsLike(image, QRectF(split, edition.top(), edition.right() - split, edition.height()), Palette::cream), 50);
        EXPECT_EQ(pixelsLike(image, QRectF(split + 4, edition.top(), edition.right() - split - 4, edition.height()), themeInk(theme)), 0);
        ASSERT_TRUE(hero.underline);
        EXPECT_GT(pixelsLike(image, hero.underline->translated(origin), Palette::gold), 10);
        // The night shadow shows below the underline.
        const QRectF belowUnderline(origin.x(), hero.underline->translated(origin).bottom() + 1, hero.underline->width(), 6);
        EXPECT_GT(shadowPixels(image, belowUnderline), 20);

        const auto barMetrics = titleLockupMetrics(TitleLockupSize::bar, false, 1.0, false);
        const TitleLockupLayout bar = layOutTitleLockup(barMetrics, theme, 0);
        EXPECT_FALSE(bar.underline);
        const QImage plain = paintLockup(TitleLockupSize::bar, theme, bar, origin);
        // Nothing beyond the text: no underline, no shadow.
        EXPECT_EQ(shadowPixels(plain, QRectF(0, bar.size.height() + origin.y() + 1, 420, 40)), 0);
    }
}

TEST(TitleScene, SizesFromTheWindowOrTheFixedHeight) {
    const TitleSceneLayout regular = titleSceneLayout(false, true, std::nullopt, 1000);
    EXPECT_DOUBLE_EQ(regular.height, 290);
    EXPECT_NEAR(regular.portraitSide, 168.2, 1e-9);
    EXPECT_NEAR(regular.portraitOffset.x(), -10, 1e-9);
    EXPECT_NEAR(regular.portraitOffset.y(), -75.4, 1e-9);
    EXPECT_NEAR(regular.vehicleHeight, 203, 1e-9);
    EXPECT_NEAR(regular.vehicleFrameWidth, 213.15, 1e-9);
    EXPECT_NEAR(regular.vehicleOffsetX, -104.4, 1e-9);
    EXPECT_DOUBLE_EQ(regular.trailingPadding, 18);
    EXPECT_DOUBLE_EQ(regular.bottomPadding, 10);
    EXPECT_DOUBLE_EQ(regular.lockupPadding, 26);
    EXPECT_DOUBLE_EQ(regular.lockupWidth, 948);  // not limited beyond the padding

    const TitleSceneLayout compact = titleSceneLayout(true, true, std::nullopt, 400);
    EXPECT_DOUBLE_EQ(compact.height, 220);
    EXPECT_NEAR(compact.portraitSide, 105.6, 1e-9);
    EXPECT_NEAR(compact.portraitOffset.y(), -66, 1e-9);
    EXPECT_NEAR(compact.vehicleHeight, 123.2, 1e-9);
    EXPECT_NEAR(compact.vehicleOffsetX, -52.8, 1e-9);
    EXPECT_DOUBLE_EQ(compact.lockupPadding, 18);
    EXPECT_NEAR(compact.lockupWidth, 248, 1e-9);  // 0.62 of 400

    // Without the rival: no portrait, the vehicle unmoved, the lockup never limited.
    const TitleSceneLayout alone = titleSceneLayout(true, false, std::nullopt, 400);
    EXPECT_DOUBLE_EQ(alone.portraitSide, 0);
    EXPECT_DOUBLE_EQ(alone.vehicleOffsetX, 0);
    EXPECT_DOUBLE_EQ(alone.lockupWidth, 364);
    EXPECT_DOUBLE_EQ(titleSceneLayout(false, true, std::nullopt, 400).lockupWidth, 348);

    // A fixed height sets every proportion.
    const TitleSceneLayout fixed = titleSceneLayout(true, true, 100.0, 400);
    EXPECT_DOUBLE_EQ(fixed.height, 100);
    EXPECT_NEAR(fixed.portraitSide, 48, 1e-9);
    EXPECT_NEAR(fixed.vehicleHeight, 56, 1e-9);
    EXPECT_NEAR(fixed.portraitOffset.y(), -30, 1e-9);
    EXPECT_DOUBLE_EQ(titleSceneLayout(false, false, -1.0, 400).height, 290);
    EXPECT_DOUBLE_EQ(titleSceneLayout(false, false, std::nan(""), 400).height, 290);
}

TEST(DrawnBackdrop, StarsComeFromTheirFormula) {
    const auto stars = backdropStars(997, 991);
    ASSERT_EQ(stars.size(), 60u);
    EXPECT_EQ(stars[0], (BackdropStar{QRectF(0, 0, 2, 2), 0.9}));
    EXPECT_EQ(stars[1], (BackdropStar{QRectF(73, 151, 1.1, 1.1), 0.5}));
    EXPECT_EQ(stars[7], (BackdropStar{QRectF(511, 66, 2, 2), 0.5}));
    EXPECT_EQ(stars[21], (BackdropStar{QRectF(536, 198, 2, 2), 0.9}));
    // Scaled to the field, the same stars.
    EXPECT_EQ(backdropStars(1994, 495.5)[1].frame.topLeft(), QPointF(146, 75.5));
}

QImage backdrop(RacerTheme theme, int w = 400, int h = 200) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintDrawnBackdrop(painter, QRectF(0, 0, w, h), theme);
    painter.end();
    return image;
}

bool near(const QColor& c, const ArtColour& colour, double within = 0.03) {
    return std::abs(c.redF() - colour.red) < within && std::abs(c.greenF() - colour.green) < within &&
           std::abs(c.blueF() - colour.blue) < within;
}

TEST(DrawnBackdrop, StreetRoadDashesAndAnEmptySky) {
    const QImage street = backdrop(RacerTheme::street);
    // Ground below the horizon at 110, the road in slate, the sky starting in slate.
    EXPECT_TRUE(near(street.pixelColor(20, 190), Palette::night));
    EXPECT_TRUE(near(street.pixelColor(300, 195), Palette::raised));
    EXPECT_TRUE(near(street.pixelColor(200, 0), Palette::raised));
    // The centre line at x = 256: gold on its first 14 points below the horizon, the road in
    // the 12 after them, gold again from 26.
    const auto gold = [](const QColor& c) { return c.redF() > 0.6 && c.greenF() > 0.45 && c.blueF() < 0.45; };
    EXPECT_TRUE(gold(street.pixelColor(256, 110 + 7)));
    EXPECT_TRUE(near(street.pixelColor(256, 110 + 20), Palette::raised));
    EXPECT_TRUE(gold(street.pixelColor(256, 110 + 33)));
    EXPECT_TRUE(near(street.pixelColor(256, 110 + 46), Palette::raised));
    // No stars: every sky pixel is the plain gradient (no pixel brighter than slate).
    int bright = 0;
    for (int y = 0; y < 110; ++y) {
        for (int x = 0; x < 400; ++x) bright += street.pixelColor(x, y).redF() > 0.2 ? 1 : 0;
    }
    EXPECT_EQ(bright, 0);
}

TEST(DrawnBackdrop, SpaceIsAStarfieldWithoutRoad) {
    const QImage space = backdrop(RacerTheme::space);
    // Star 0 fills the top-left corner: bright cream over the night sky.
    EXPECT_GT(space.pixelColor(0, 0).redF(), 0.5);
    EXPECT_TRUE(near(space.pixelColor(200, 5), Palette::night, 0.04));
    // No road: the bottom is the sky's card-face end, not slate or night.
    EXPECT_TRUE(near(space.pixelColor(300, 199), Palette::card, 0.02));
}

TEST(IntroIllustration, ProportionsAtSide84) {
    const IntroIllustrationLayout l = introIllustrationLayout(IntroStep::race, 84, 1.0, false);
    EXPECT_EQ(l.motif, IntroStep::race);
    EXPECT_NEAR(l.discOuterRadius, 50.4, 1e-9);
    EXPECT_DOUBLE_EQ(l.discInnerRadius, 4);
    EXPECT_NEAR(l.bubbleFontSize, 16.8, 1e-9);
    EXPECT_EQ(l.bubbleText, "3 + 4");
    EXPECT_NEAR(l.coinSize, 25.2, 1e-9);
    EXPECT_NEAR(-l.coinSpacing, 8.4, 1e-9);
    EXPECT_NEAR(l.vehicleHeight, 72.24, 1e-9);
    EXPECT_NEAR(l.portraitSide, 65.52, 1e-9);
    EXPECT_NEAR(l.trophySide, 38.64, 1e-9);
    EXPECT_NEAR(l.portraitOffset.x(), -10.08, 1e-9);
    EXPECT_NEAR(l.trophyOffset.y(), 20.16, 1e-9);
    EXPECT_TRUE(l.trophyImage.isEmpty());  // no trophy picture ships: the gold symbol
    // The bubble never grows with the text size.
    EXPECT_NEAR(introIllustrationLayout(IntroStep::answer, 84, 2.0, true).bubbleFontSize, 16.8, 1e-9);
    EXPECT_EQ(introStepFromRaw("build"), IntroStep::build);
    EXPECT_EQ(introStepFromRaw("Race"), std::nullopt);
}

TEST(IntroIllustration, DiscGlowsInTheEditionsColourAndFadesToNight) {
    for (RacerTheme theme : {RacerTheme::street, RacerTheme::space}) {
        QImage image(84, 84, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintIntroDisc(painter, QRectF(0, 0, 84, 84), theme);
        painter.end();
        // Within 4 points of the centre: the edition's colour at 0.28.
        const QColor centre = image.pixelColor(42, 42);
        const ArtColour ink = themeInk(theme);
        EXPECT_NEAR(centre.alphaF(), 0.28, 0.02);
        EXPECT_NEAR(centre.redF(), ink.red, 0.05);
        EXPECT_NEAR(centre.blueF(), ink.blue, 0.05);
        // Near the edge (41 from the centre of a gradient reaching night at 50.4): mostly night.
        const QColor edge = image.pixelColor(42, 2);
        EXPECT_GT(edge.alphaF(), 0.8);
        EXPECT_LT(edge.redF(), 0.2);
        // Outside the disc: nothing.
        EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);
    }
}

}  // namespace
