// Zarov Edur's moods, the layout of his drawing and what it paints.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "RacerUI/Kit/AgentZeroDrawing.h"
#include "RacerUI/Kit/AgentZeroMood.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"

namespace {

using namespace RacerUI;
using RavuzUzov::RacerTheme;
using Part = AgentZeroPart;

// The drawing sets its "0" in the game's font, which needs the application.
[[maybe_unused]] const auto* const kDrawingApplication = TestSupport::addOffscreenQuickApplication("kit-tests");

// The match is exact: another case, a trailing space, an empty string or an unknown word gives no
// mood, not a default one.
TEST(AgentZeroMood, ParsesExactlyItsThreeRawValues) {
    EXPECT_EQ(agentZeroMoodFromRaw("taunt"), AgentZeroMood::taunt);
    EXPECT_EQ(agentZeroMoodFromRaw("defeated"), AgentZeroMood::defeated);
    EXPECT_EQ(agentZeroMoodFromRaw("victory"), AgentZeroMood::victory);
    for (const char* raw : {"Taunt", "VICTORY", "", "taunt ", "cheering"}) {
        EXPECT_EQ(agentZeroMoodFromRaw(raw), std::nullopt) << raw;
    }
}

TEST(AgentZeroMood, NamesItsPictureAndItsWords) {
    struct Case {
        AgentZeroMood mood;
        const char* image;
        const char* label;
    };
    const Case cases[] = {
        {AgentZeroMood::taunt, "AgentZeroTaunt", "Zarov Edur, smirking"},
        {AgentZeroMood::defeated, "AgentZeroDefeated", "Zarov Edur, dizzy and defeated"},
        {AgentZeroMood::victory, "AgentZeroVictory", "Zarov Edur, cheering"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(agentZeroImageName(c.mood), c.image);
        EXPECT_EQ(agentZeroPortraitLabel(c.mood), c.label);
        // The game ships no pictures of him: the drawing is his art.
        EXPECT_EQ(agentZeroPortraitImage(c.mood), std::nullopt);
    }
}

// Returns a pointer into the vector passed in, so the vector must stay alive while the pointer is
// used. A part that was not laid out gives null.
const AgentZeroLayer* layerOf(const std::vector<AgentZeroLayer>& layers, Part part) {
    for (const auto& layer : layers) {
        if (layer.part == part) return &layer;
    }
    return nullptr;
}

// The sides are chosen to make the fractions easy to follow: a visor at side 120 is 0.54 * 120 =
// 64.8 wide and 0.22 * 120 = 26.4 high, centred at 0.44 * 120 = 52.8.
TEST(AgentZeroDrawing, PlacesEveryPartByItsFractionOfTheSide) {
    const auto layers = agentZeroLayers(120, AgentZeroMood::taunt, RacerTheme::street);
    const AgentZeroLayer* visor = layerOf(layers, Part::visor);
    ASSERT_NE(visor, nullptr);
    EXPECT_NEAR(visor->frames[0].width(), 64.8, 1e-9);
    EXPECT_NEAR(visor->frames[0].height(), 26.4, 1e-9);
    EXPECT_NEAR(visor->frames[0].center().y(), 52.8, 1e-9);
    EXPECT_NEAR(visor->frames[0].center().x(), 60, 1e-9);

    // Smirking eyes 1.2 w × 0.55 w (w = 12) with a gap of 18 between them, centred on the visor.
    const AgentZeroLayer* eyes = layerOf(layers, Part::eyes);
    ASSERT_NE(eyes, nullptr);
    // A layer holds one frame for each shape it draws, so the eyes need two, the left one first.
    ASSERT_EQ(eyes->frames.size(), 2u);
    EXPECT_NEAR(eyes->frames[0].width(), 14.4, 1e-9);
    EXPECT_NEAR(eyes->frames[0].height(), 6.6, 1e-9);
    EXPECT_NEAR(eyes->frames[1].center().y(), 52.8, 1e-9);
    EXPECT_NEAR(eyes->frames[1].left() - eyes->frames[0].right(), 18, 1e-9);
    // Two eyes of 14.4 and the gap of 18 span 46.8, from 36.6 to 83.4, and their middle is 60.
    EXPECT_NEAR((eyes->frames[0].left() + eyes->frames[1].right()) / 2, 60, 1e-9);

    // Space: the capsules at (0.1 s, 0.8 s) and (0.9 s, 0.8 s), the crown at (0.5 s, 0.17 s).
    const auto space = agentZeroLayers(200, AgentZeroMood::victory, RacerTheme::space);
    const AgentZeroLayer* capsules = layerOf(space, Part::shoulderCapsules);
    ASSERT_NE(capsules, nullptr);
    // Centre (20, 160) and size 16 by 36 at side 200 give the corner (12, 142).
    EXPECT_EQ(capsules->frames[0], QRectF(12, 142, 16, 36));
    EXPECT_EQ(capsules->frames[1].center(), QPointF(180, 160));
    // The centre is (100, 34) and the square 24 wide, so its corner lies 12 to the left and 12
    // above.
    EXPECT_EQ(layerOf(space, Part::crownEmblem)->frames[0], QRectF(88, 22, 24, 24));
    // The twinkle sits at 0.8 and 0.2 of the side; the painting test below looks for it at the
    // same fractions.
    EXPECT_EQ(layerOf(space, Part::twinkle)->frames[0].center(), QPointF(160, 40));
}

TEST(AgentZeroDrawing, UsesTheLargestCentredSquare) {
    // The shorter side sets the size and the spare length is split evenly: (200 - 100) / 2 = 50 on
    // the left.
    EXPECT_EQ(agentZeroSquare(QRectF(0, 0, 200, 100)), QRectF(50, 0, 100, 100));
    // A rectangle that does not start at 0 keeps its offset: the square has side 60 and moves down
    // by (90 - 60) / 2, from 20 to 35.
    EXPECT_EQ(agentZeroSquare(QRectF(10, 20, 60, 90)), QRectF(10, 35, 60, 60));
}

// Keeps the layers' order, so the comparisons below fix which part comes before which and not just
// which parts exist.
std::vector<Part> partsOf(AgentZeroMood mood, RacerTheme theme) {
    std::vector<Part> parts;
    for (const auto& layer : agentZeroLayers(100, mood, theme)) parts.push_back(layer.part);
    return parts;
}

// The edition changes only the head, the glints and the crown; the mood only the twinkle
// (and the eyes' shapes).
TEST(AgentZeroDrawing, LayersByEditionAndMood) {
    // The twinkle must stay last in this list, because the defeated case below is made by removing
    // the last element.
    const std::vector<Part> spaceVictory{Part::shoulders, Part::chestEmblem, Part::shoulderCapsules, Part::glassBubble,
                                         Part::bubbleRim, Part::visor, Part::glints, Part::eyes, Part::crownEmblem,
                                         Part::twinkle};
    const std::vector<Part> streetTaunt{Part::shoulders, Part::chestEmblem, Part::helmet, Part::helmetCrest,
                                        Part::visor, Part::eyes};
    EXPECT_EQ(partsOf(AgentZeroMood::victory, RacerTheme::space), spaceVictory);
    EXPECT_EQ(partsOf(AgentZeroMood::taunt, RacerTheme::street), streetTaunt);

    // Built from the taunt's list, so the test states the difference itself: cheering adds one
    // layer at the end.
    std::vector<Part> streetVictory = streetTaunt;
    streetVictory.push_back(Part::twinkle);
    EXPECT_EQ(partsOf(AgentZeroMood::victory, RacerTheme::street), streetVictory);
    std::vector<Part> spaceDefeated = spaceVictory;
    spaceDefeated.pop_back();
    EXPECT_EQ(partsOf(AgentZeroMood::defeated, RacerTheme::space), spaceDefeated);
}

// Paints the whole picture at the side the pixel checks assume. Their coordinates hold for 120 and
// would have to be scaled for another side.
QImage render(AgentZeroMood mood, RacerTheme theme, int side = 120) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without this fill the checks for transparent and cream
    // spots would read leftovers.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintAgentZero(painter, QRectF(0, 0, side, side), mood, theme);
    // Ends the painting before the image is returned, so that no painter is still active on it.
    painter.end();
    return image;
}

// Allows 0.08 on each channel for blending and rounding, and asks for a nearly opaque pixel so
// that a faint trace of violet does not count.
bool isViolet(const QColor& c) {
    return c.alphaF() > 0.8 && std::abs(c.redF() - Palette::violet.red) < 0.08 &&
           std::abs(c.greenF() - Palette::violet.green) < 0.08 && std::abs(c.blueF() - Palette::violet.blue) < 0.08;
}

// Counts light, warm pixels inside the area, with limits loose enough for soft edges. QRect's
// bottom and right are the last pixels inside it, hence the <= in both loops.
int creamPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alphaF() > 0.5 && c.redF() > 0.9 && c.greenF() > 0.85 && c.blueF() > 0.7) ++count;
        }
    }
    return count;
}

// Looks at single pixels worked out from the layout at side 120. One edition or mood serves as the
// contrast to another, so a part painted in the wrong picture fails as well.
TEST(AgentZeroDrawing, PaintsTheVisorTheCrestAndTheTwinkleWhereTheyBelong) {
    const QImage streetTaunt = render(AgentZeroMood::taunt, RacerTheme::street);
    const QImage spaceTaunt = render(AgentZeroMood::taunt, RacerTheme::space);
    const QImage streetVictory = render(AgentZeroMood::victory, RacerTheme::street);
    const QImage spaceVictory = render(AgentZeroMood::victory, RacerTheme::space);

    // The visor's centre, between the eyes: the dark gradient halfway from grey 0.02 to
    // (0.1, 0.06, 0.22).
    for (const QImage* image : {&streetTaunt, &spaceTaunt, &streetVictory}) {
        // The visor's centre is (60, 52.8), which falls in this pixel. Halfway, the red is (0.02 +
        // 0.1) / 2 = 0.06, and the green and blue come out at 0.04 and 0.12.
        const QColor visor = image->pixelColor(60, 53);
        EXPECT_NEAR(visor.redF(), 0.06, 0.03);
        EXPECT_NEAR(visor.greenF(), 0.04, 0.03);
        EXPECT_NEAR(visor.blueF(), 0.12, 0.03);
        EXPECT_NEAR(visor.alphaF(), 1.0, 0.01);
    }

    // The crest above the helmet is violet at 0.85 in the street edition; the space one has
    // nothing there.
    const QColor crest = streetTaunt.pixelColor(60, 8);
    // The image is premultiplied, but pixelColor gives the colour back without the alpha, so red
    // and blue can be compared with the palette directly.
    EXPECT_NEAR(crest.alphaF(), 0.85, 0.02);
    EXPECT_NEAR(crest.redF(), Palette::violet.red, 0.03);
    EXPECT_NEAR(crest.blueF(), Palette::violet.blue, 0.03);
    EXPECT_EQ(spaceTaunt.pixelColor(60, 8).alpha(), 0);

    // The eyes are violet in their middles.
    EXPECT_TRUE(isViolet(streetTaunt.pixelColor(44, 53))) << streetTaunt.pixelColor(44, 53).name().toStdString();
    // The eyes' centres lie at 36.6 + 7.2 = 43.8 and 83.4 - 7.2 = 76.2, hence the columns 44 and
    // 76.
    EXPECT_TRUE(isViolet(spaceTaunt.pixelColor(76, 53)));

    // The twinkle's square holds cream only when he cheers.
    const QRect twinkle(89, 17, 14, 14);
    // The square is centred on (96, 24), which is 0.8 and 0.2 of 120. More than 5 cream pixels are
    // asked for, so a few stray ones are not taken for a twinkle.
    EXPECT_GT(creamPixels(streetVictory, twinkle), 5);
    EXPECT_GT(creamPixels(spaceVictory, twinkle), 5);
    EXPECT_EQ(creamPixels(streetTaunt, twinkle), 0);
    EXPECT_EQ(creamPixels(render(AgentZeroMood::defeated, RacerTheme::space), twinkle), 0);
}

}  // namespace
