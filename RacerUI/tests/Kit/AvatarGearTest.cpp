#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "RacerUI/Kit/RacerAvatarGear.h"

namespace {

using namespace RacerUI;
using RacerAvatarGear::recoloredImage;
using RavuzUzov::HelmetStyle;
using RavuzUzov::OutfitStyle;
using RavuzUzov::RacerTheme;

using Bytes = std::array<std::uint8_t, 4>;

// A 100 × 100 picture: pixel (column j, row i) sits at x = j / 100, y = i / 100.
QImage filled(Bytes rgbaPremultiplied) {
    QImage image(100, 100, QImage::Format_RGBA8888_Premultiplied);
    for (int i = 0; i < 100; ++i) {
        for (int j = 0; j < 100; ++j) std::copy(rgbaPremultiplied.begin(), rgbaPremultiplied.end(), image.scanLine(i) + 4 * j);
    }
    return image;
}

Bytes at(const QImage& image, int column, int row) {
    const std::uint8_t* px = image.constScanLine(row) + 4 * column;
    return {px[0], px[1], px[2], px[3]};
}

// The owl's gear is cyan-ish (hue 165…205): pure cyan, hue 180, brightness 1.
constexpr Bytes kCyan{0, 255, 255, 255};

TEST(RacerAvatarGear, RefusedIdentifiersAndSizesGiveTheInputBack) {
    const QImage art = filled(kCyan);
    for (const char* id : {"avatar-01", "avatar-9", "avatar-0", "avatar-", "xavatar-1", "avatar-+1", "avatar-avatar-1",
                           "Avatar-1", "star"}) {
        const auto out = recoloredImage(art, id, HelmetStyle::comet, std::nullopt, RacerTheme::street);
        ASSERT_TRUE(out) << id;
        EXPECT_EQ(out->cacheKey(), art.cacheKey()) << id;
    }
    const auto noGear = recoloredImage(art, "avatar-1", std::nullopt, std::nullopt, RacerTheme::street);
    EXPECT_EQ(noGear->cacheKey(), art.cacheKey());

    QImage wide(2049, 2, QImage::Format_RGBA8888_Premultiplied);
    wide.fill(QColor(0, 255, 255));
    EXPECT_EQ(recoloredImage(wide, "avatar-1", HelmetStyle::comet, std::nullopt, RacerTheme::street)->cacheKey(),
              wide.cacheKey());
    QImage edge(2048, 1, QImage::Format_RGBA8888_Premultiplied);
    edge.fill(QColor(0, 255, 255));
    EXPECT_NE(recoloredImage(edge, "avatar-1", HelmetStyle::comet, std::nullopt, RacerTheme::street)->cacheKey(),
              edge.cacheKey());
}

TEST(RacerAvatarGear, AvatarNumbers) {
    EXPECT_EQ(RacerAvatarGear::avatarNumber("avatar-1"), 1);
    EXPECT_EQ(RacerAvatarGear::avatarNumber("avatar-8"), 8);
    EXPECT_EQ(RacerAvatarGear::avatarNumber("avatar-99999999999999999999"), std::nullopt);  // beyond 64 bits
    EXPECT_EQ(RacerAvatarGear::avatarNumber("avatar--1"), std::nullopt);
}

TEST(RacerAvatarGear, StreetHelmetAndOutfitBytes) {
    const QImage art = filled(kCyan);
    const auto out = recoloredImage(art, "avatar-1", HelmetStyle::comet, OutfitStyle::explorer, RacerTheme::street);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->format(), QImage::Format_RGBA8888_Premultiplied);
    // (0.58, 0.05): helmet, inside the comet band (0.94, 0.96, 1.0), shading k = 1.06:
    // 0.9964 × 255 = 254.08 → 254; 1.0176 and 1.06 are capped at 1 → 255.
    EXPECT_EQ(at(*out, 58, 5), (Bytes{254, 255, 255, 255}));
    // (0.30, 0.05): helmet outside the band (0.16, 0.42, 0.88): 43.248, 113.526, 237.864.
    EXPECT_EQ(at(*out, 30, 5), (Bytes{43, 113, 237, 255}));
    // (0.10, 0.90): below the split line, outfit side panel (0.2, 0.72, 0.7): 54.06, 194.616, 189.21.
    EXPECT_EQ(at(*out, 10, 90), (Bytes{54, 194, 189, 255}));
    // (0.55, 0.53): the centre of cut-out E1, above the line: neither helmet nor outfit.
    EXPECT_EQ(at(*out, 55, 53), kCyan);

    // With only an outfit, gear-hued pixels above the line stay as drawn.
    const auto outfitOnly = recoloredImage(art, "avatar-1", std::nullopt, OutfitStyle::explorer, RacerTheme::street);
    EXPECT_EQ(at(*outfitOnly, 58, 5), kCyan);
    EXPECT_EQ(at(*outfitOnly, 10, 90), (Bytes{54, 194, 189, 255}));
}

TEST(RacerAvatarGear, SpaceEditionUsesItsOwnShapes) {
    const QImage art = filled(kCyan);
    const auto street = recoloredImage(art, "avatar-1", HelmetStyle::rally, OutfitStyle::explorer, RacerTheme::street);
    const auto space = recoloredImage(art, "avatar-1", HelmetStyle::rally, OutfitStyle::explorer, RacerTheme::space);
    EXPECT_NE(*street, *space);
    // (0.58, 0.05) is no helmet in space (its helmet is a band near the chin) and above the outfit.
    EXPECT_EQ(at(*space, 58, 5), kCyan);
    // (0.50, 0.77): inside the space helmet polygon and its rally band (0.75 < y < 0.8);
    // cell 27 + 42 = 69 is odd: (0.12, 0.17, 0.25) × 1.06 → 32.43, 45.95, 67.57.
    EXPECT_EQ(at(*space, 50, 77), (Bytes{32, 45, 67, 255}));
    // (0.50, 0.95): space outfit (below 0.78 + 0.07·e^…), centre panel (0.11, 0.25, 0.4) → 29.73, 67.575, 108.12.
    EXPECT_EQ(at(*space, 50, 95), (Bytes{29, 67, 108, 255}));
    // The same spot in the street edition is outfit too.
    EXPECT_EQ(at(*street, 50, 95), (Bytes{29, 67, 108, 255}));
}

TEST(RacerAvatarGear, TransparentDarkAndGreyPixelsAreNeverRepainted) {
    struct Case {
        Bytes pixel;
        bool repainted;
    };
    const Case cases[] = {
        {{0, 25, 25, 25}, false},      // alpha 25: a ≤ 0.1
        {{0, 26, 26, 26}, true},       // alpha 26
        {{0, 20, 20, 255}, false},     // brightness 0.078
        {{0, 21, 21, 255}, true},      // brightness 0.082
        {{150, 200, 200, 255}, false}, // saturation 0.25
        {{128, 200, 200, 255}, true},  // saturation 0.36, hue 180
        {{255, 0, 0, 255}, false},     // red is not the owl's hue
    };
    for (const auto& c : cases) {
        const auto out = recoloredImage(filled(c.pixel), "avatar-1", HelmetStyle::comet, OutfitStyle::explorer,
                                        RacerTheme::street);
        EXPECT_EQ(at(*out, 30, 5) != c.pixel, c.repainted)
            << int(c.pixel[0]) << "," << int(c.pixel[1]) << "," << int(c.pixel[2]) << "," << int(c.pixel[3]);
        EXPECT_EQ(at(*out, 30, 5)[3], c.pixel[3]);  // alpha never changes
    }
}

TEST(RacerAvatarGear, EachAnimalHasItsOwnHue) {
    // Orange (hue 30) is the turtle's gear, not the owl's; the cat also needs green > 0.68 × red.
    const QImage orange = filled({255, 128, 0, 255});
    EXPECT_EQ(at(*recoloredImage(orange, "avatar-1", HelmetStyle::comet, std::nullopt, RacerTheme::street), 30, 5),
              (Bytes{255, 128, 0, 255}));
    EXPECT_NE(at(*recoloredImage(orange, "avatar-7", HelmetStyle::comet, std::nullopt, RacerTheme::street), 30, 5),
              (Bytes{255, 128, 0, 255}));
    const QImage yellow = filled({255, 200, 0, 255});  // hue 47, green 0.78 × red
    EXPECT_NE(at(*recoloredImage(yellow, "avatar-4", HelmetStyle::comet, std::nullopt, RacerTheme::street), 30, 5),
              (Bytes{255, 200, 0, 255}));
    const QImage amber = filled({255, 160, 0, 255});  // hue 37.6: outside the cat's band
    EXPECT_EQ(at(*recoloredImage(amber, "avatar-4", HelmetStyle::comet, std::nullopt, RacerTheme::street), 30, 5),
              (Bytes{255, 160, 0, 255}));
}

TEST(RacerAvatarGear, StyleColours) {
    using RacerAvatarGear::helmetColour;
    using RacerAvatarGear::outfitColour;
    EXPECT_EQ(helmetColour(HelmetStyle::rally, RacerTheme::street, 0.5, 0.1), (GearRgb{0.91, 0.94, 0.98}));
    EXPECT_EQ(helmetColour(HelmetStyle::rally, RacerTheme::street, 0.0, 0.3), (GearRgb{0.94, 0.96, 1.0}));   // cell 0 + 16
    EXPECT_EQ(helmetColour(HelmetStyle::rally, RacerTheme::street, 0.02, 0.3), (GearRgb{0.12, 0.17, 0.25}));  // cell 1 + 16
    EXPECT_EQ(helmetColour(HelmetStyle::rally, RacerTheme::space, 0.0, 0.3), (GearRgb{0.91, 0.94, 0.98}));   // outside its band
    EXPECT_EQ(helmetColour(HelmetStyle::aurora, RacerTheme::space, 0.3, 0.5), (GearRgb{0.35, 0.96, 0.74}));
    EXPECT_EQ(helmetColour(HelmetStyle::champion, RacerTheme::space, 0.65, 0.5), (GearRgb{1.0, 0.72, 0.18}));
    EXPECT_EQ(helmetColour(HelmetStyle::champion, RacerTheme::space, 0.6, 0.5), (GearRgb{0.93, 0.88, 0.7}));
    EXPECT_EQ(outfitColour(OutfitStyle::mechanic, 0.6, 0.91), (GearRgb{1.0, 0.48, 0.2}));
    EXPECT_EQ(outfitColour(OutfitStyle::mechanic, 0.39, 0.5), (GearRgb{1.0, 0.48, 0.2}));
    EXPECT_EQ(outfitColour(OutfitStyle::mechanic, 0.6, 0.5), (GearRgb{0.34, 0.42, 0.49}));
    EXPECT_EQ(outfitColour(OutfitStyle::lightning, 0.5, 0.85), (GearRgb{1.0, 0.84, 0.18}));
    EXPECT_EQ(outfitColour(OutfitStyle::starlight, 0.5 / 37, 0.5 / 37), (GearRgb{0.66, 0.96, 1.0}));
    EXPECT_EQ(outfitColour(OutfitStyle::starlight, 0.0, 0.0), (GearRgb{0.13, 0.24, 0.49}));
}

}  // namespace
