// The Qt side of the look renderer: dressing, its pictures, and the picture cache.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <QPainter>

#include "RacerRendering/VehicleLooks/VehicleAccessoryDrawing.h"
#include "RacerRendering/VehicleLooks/VehicleLookPaint.h"
#include "RacerRendering/VehicleLooks/VehicleLookRenderer.h"

namespace RacerRendering {
namespace {

using namespace VehicleLookRenderer;
using RavuzUzov::CosmeticColour;
using RavuzUzov::RacerTheme;
using RavuzUzov::ShineLook;

// A red street body with warm stripes over a clear background, 200 × 100.
QImage fixture(Rgba body = {0.84f, 0.1176f, 0.1512f, 1}) {
    FloatImage art(200, 100);
    for (int y = 20; y < 90; ++y) {
        for (int x = 10; x < 190; ++x) art.at(x, y) = body;
    }
    return toQImage(art);
}

RaceVehicleLook paintedLook(CosmeticColour paint) {
    RaceVehicleLook look;
    look.paint = paint;
    return look;
}

class VehicleLookRendererTest : public ::testing::Test {
protected:
    void SetUp() override { clearPictureCache(); }
};

TEST_F(VehicleLookRendererTest, KeysOfTheCache) {
    const VehiclePaintJob chrome{CosmeticColour{1, 0, 0}, std::nullopt, RavuzUzov::FinishStyle::chrome};
    EXPECT_EQ(paintedKey("PlayerRear-pro-speed", RacerTheme::street, VehicleArtKind::rear, chrome),
              "PlayerRear-pro-speed|street|rear|ff0000,-,chrome");
    RaceVehicleLook look;
    look.paint = chrome.paint;
    look.finish = chrome.finish;
    EXPECT_EQ(dressedKey("PlayerRear-pro-speed", RacerTheme::street, VehicleArtKind::rear, look),
              "dressed|PlayerRear-pro-speed|street|rear|ff0000,-,chrome|-|-|-|false|-|-|-|-|-");
    EXPECT_EQ(bodyOfName("VehicleThumb-legend-handling"), RacerVehicleBody::handling);
    EXPECT_EQ(bodyOfName("speed"), RacerVehicleBody::balanced);  // no "-speed" ending
}

TEST_F(VehicleLookRendererTest, CacheSharesPaintAndSkipsTheRival) {
    const QImage base = fixture();
    RaceVehicleLook first = paintedLook({0, 0, 1});
    first.decal = "star.fill";
    const QImage dressed = image(base, "VehicleThumb-speed", RacerTheme::street, RacerVehicleBody::speed,
                                 VehicleArtKind::thumbnail, first);
    EXPECT_EQ(cachedPictureCount(), 2u);  // painted and dressed
    EXPECT_GT(dressed.pixelColor(100, 60).blueF(), 0.6);

    // Sounds and trails are not drawn: the same dressed entry.
    RaceVehicleLook voiced = first;
    voiced.horn = RavuzUzov::HornSound::fanfare;
    voiced.trail = CosmeticColour{0, 1, 0};
    EXPECT_EQ(image(base, "VehicleThumb-speed", RacerTheme::street, RacerVehicleBody::speed, VehicleArtKind::thumbnail, voiced),
              dressed);
    EXPECT_EQ(cachedPictureCount(), 2u);

    // Another decal on the same paint: one more dressed entry, the painted one shared.
    RaceVehicleLook second = first;
    second.decal = "bolt.fill";
    image(base, "VehicleThumb-speed", RacerTheme::street, RacerVehicleBody::speed, VehicleArtKind::thumbnail, second);
    EXPECT_EQ(cachedPictureCount(), 3u);

    // The rival's pictures come back untouched and are never cached.
    for (const char* name : {"ZeroRear-speed", "ZeroThumb-legend-rugged"}) {
        EXPECT_EQ(image(base, name, RacerTheme::street, RacerVehicleBody::speed, VehicleArtKind::rear, first), base);
    }
    EXPECT_EQ(cachedPictureCount(), 3u);

    // A plain paint job with a decal stores only the dressed picture.
    clearPictureCache();
    RaceVehicleLook decalOnly;
    decalOnly.decal = "star.fill";
    image(base, "VehicleThumb-speed", RacerTheme::street, RacerVehicleBody::speed, VehicleArtKind::thumbnail, decalOnly);
    EXPECT_EQ(cachedPictureCount(), 1u);
    EXPECT_EQ(paintedImage(base, "VehicleThumb-speed", RacerTheme::street, VehicleArtKind::thumbnail, {}), base);

    // After an eviction the same request gives an equal picture.
    clearPictureCache();
    EXPECT_EQ(image(base, "VehicleThumb-speed", RacerTheme::street, RacerVehicleBody::speed, VehicleArtKind::thumbnail, first),
              dressed);
}

// The renderer keeps each base picture's masks; another picture under the same name and
// size (art updated, say) must get its own, and a picture painted again must come out the same.
TEST_F(VehicleLookRendererTest, MasksBelongToTheirOwnBasePicture) {
    const VehiclePaintJob blueMetallic{CosmeticColour{0, 0, 1}, std::nullopt, RavuzUzov::FinishStyle::metallic};
    const auto fresh = [&](const QImage& base) {
        return toQImage(renderPaint(fromQImage(base), RacerTheme::street, VehicleArtKind::rear, RacerVehicleBody::speed,
                                    blueMetallic, std::nullopt));
    };
    const auto viaRenderer = [&](const QImage& base) {
        return renderPaint(base, RacerTheme::street, VehicleArtKind::rear, RacerVehicleBody::speed, blueMetallic,
                           std::nullopt)
            .value_or(QImage());
    };
    const QImage wide = fixture();
    QImage narrow = wide.copy();
    narrow.fill(Qt::transparent);
    {
        QPainter painter(&narrow);
        painter.drawImage(QRect(60, 20, 80, 70), wide, QRect(60, 20, 80, 70));
    }
    EXPECT_EQ(viaRenderer(wide), fresh(wide));
    EXPECT_EQ(viaRenderer(narrow), fresh(narrow));
    EXPECT_EQ(viaRenderer(wide), fresh(wide));
    EXPECT_NE(fresh(wide), fresh(narrow));
}

// Masks kept when the program ends are released after the thread's pixel pool is gone.
[[noreturn]] void paintThenExit() {
    const VehiclePaintJob blue{CosmeticColour{0, 0, 1}, std::nullopt, RavuzUzov::FinishStyle::metallic};
    // Several pictures, so that the pool is full and many masks stay in the cache.
    const QImage base = fixture().scaled(768, 384);
    for (int i = 0; i < 8; ++i) {
        renderPaint(base.copy(), RacerTheme::street, VehicleArtKind::rear, RacerVehicleBody::speed, blue, std::nullopt);
    }
    std::exit(0);
}

TEST_F(VehicleLookRendererTest, AProgramEndsCleanlyWithMasksKept) {
    EXPECT_EXIT(paintThenExit(), ::testing::ExitedWithCode(0), "");
}

TEST_F(VehicleLookRendererTest, StandardLookIsACopyOfThePaintedPicture) {
    const QImage base = fixture();
    const auto dressed = dress(base, RacerTheme::street, RacerVehicleBody::balanced, VehicleArtKind::rear,
                               RaceVehicleLook::standard(), "balanced");
    ASSERT_TRUE(dressed);
    EXPECT_EQ(*dressed, base);
}

TEST_F(VehicleLookRendererTest, NozzleGlowsOnSpaceArtOnly) {
    RaceVehicleLook glowing;
    glowing.glow = CosmeticColour{0, 1, 0};
    const QImage white = fixture({0.95f, 0.95f, 0.95f, 1});
    // Built-in space balanced rear nozzles sit at (0.306, 0.593) and (0.689, 0.594).
    const auto space = dress(white, RacerTheme::space, RacerVehicleBody::balanced, VehicleArtKind::rear, glowing, "balanced");
    ASSERT_TRUE(space);
    const QColor atNozzle = space->pixelColor(int(0.306 * 200 + 6), int(0.593 * 100));
    EXPECT_GT(atNozzle.greenF(), atNozzle.redF() + 0.1);
    const auto street = dress(white, RacerTheme::street, RacerVehicleBody::balanced, VehicleArtKind::rear, glowing, "balanced");
    EXPECT_EQ(*street, white);
}

TEST_F(VehicleLookRendererTest, InkColours) {
    const auto ink = [](CosmeticColour paint, RacerTheme theme = RacerTheme::street) {
        return inkColour(paintedLook(paint), theme).redF() < 0.5 ? "dark" : "light";
    };
    // Yellow (hue 55, saturation 0.8) at value 0.9 and 0.8; a pale grey; a deep blue.
    EXPECT_STREQ(ink({0.9, 0.81, 0.18}), "dark");
    EXPECT_STREQ(ink({0.8, 0.72, 0.16}), "light");
    EXPECT_STREQ(ink({0.8, 0.8, 0.72}), "dark");
    EXPECT_STREQ(ink({0.1, 0.2, 0.8}), "light");
    EXPECT_STREQ(inkColour(RaceVehicleLook{}, RacerTheme::space).redF() < 0.5 ? "dark" : "light", "dark");
    EXPECT_STREQ(inkColour(RaceVehicleLook{}, RacerTheme::street).redF() < 0.5 ? "dark" : "light", "light");
}

TEST_F(VehicleLookRendererTest, NumbersSymbolsAndPlates) {
    const QColor white(Qt::white);
    const auto ninetyNine = numberImage(99, 40, white);
    ASSERT_TRUE(ninetyNine);
    EXPECT_EQ(ninetyNine->height(), 40);
    EXPECT_EQ(numberImage(150, 40, white), ninetyNine);
    EXPECT_EQ(numberImage(-3, 40, white), numberImage(0, 40, white));
    EXPECT_EQ(numberImage(7, 5, white)->height(), 8);  // a spot of 5 pixels draws from height 8

    EXPECT_TRUE(symbolImage("star.fill", 40, white));
    EXPECT_FALSE(symbolImage("no.such.symbol", 40, white));
    EXPECT_EQ(symbolImage("star.fill", 5, white)->height(), symbolImage("star.fill", 8, white)->height());

    // A long plate text shrinks by 8 % a step; it never goes to 4 pixels or below.
    const QSizeF box(120, 30);
    const double fitted = plateFontSize("ZOOM", box);
    EXPECT_DOUBLE_EQ(fitted, 1.05 * 30);
    const double shrunk = plateFontSize("SPEEDY RACER", box);
    const double steps = std::log(shrunk / (1.05 * 30)) / std::log(0.92);
    EXPECT_GT(steps, 0.5);
    EXPECT_NEAR(steps, std::round(steps), 1e-9);
    const double smallest = plateFontSize("WWWWWWWWWWWW", QSizeF(4, 30));
    EXPECT_GT(smallest, 4);
    EXPECT_LE(smallest * 0.92, 4);
}

TEST_F(VehicleLookRendererTest, Swatches) {
    using VehicleAccessoryDrawing::swatch;
    EXPECT_FALSE(swatch(RacerTheme::space, std::nullopt, RavuzUzov::RimStyle::star));
    EXPECT_FALSE(swatch(RacerTheme::street, std::nullopt, std::nullopt));
    const auto rim = swatch(RacerTheme::street, std::nullopt, RavuzUzov::RimStyle::mesh);
    ASSERT_TRUE(rim);
    EXPECT_EQ(rim->size(), QSize(128, 128));
    EXPECT_GT(rim->pixelColor(64, 64).alphaF(), 0.9);
    // A guard without paint or stripe draws its bolts in the default accent: the same
    // picture as with that accent given, another with a blue stripe.
    const auto guard = swatch(RacerTheme::street, RavuzUzov::BodyKitStyle::guard, std::nullopt);
    ASSERT_TRUE(guard);
    const auto kitWith = [](std::optional<CosmeticColour> stripe) {
        QImage image(128, 128, QImage::Format_RGBA8888_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(128, 128);
        painter.translate(0, -1);
        painter.scale(1, 3);
        VehicleAccessoryDrawing::drawBodyKit(painter, RavuzUzov::BodyKitStyle::guard, RacerTheme::street, std::nullopt,
                                             {0.14, 0.5}, {0.86, 0.5}, stripe);
        painter.end();
        return image;
    };
    EXPECT_EQ(*guard, kitWith(CosmeticColour{0.92, 0.68, 0.24}));
    EXPECT_NE(*guard, kitWith(CosmeticColour{0, 0, 1}));
}

}  // namespace
}  // namespace RacerRendering
