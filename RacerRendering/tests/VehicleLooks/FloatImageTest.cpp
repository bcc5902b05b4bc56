// Properties of the image layer's operations on small pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "RacerRendering/VehicleLooks/FloatImage.h"

namespace RacerRendering {
namespace {

using namespace ImageOps;

bool near(Rgba a, Rgba b, float tolerance = 1e-5f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

FloatImage dot(int size, int x, int y, Rgba colour) {
    FloatImage image(size, size);
    image.at(x, y) = colour;
    return image;
}

TEST(FloatImage, PremultiplyRoundTripAndIdentityCube) {
    FloatImage image(3, 1);
    image.pixels = {{0.2f, 0.4f, 0.6f, 0.5f}, {1, 0, 0, 0}, {0.3f, 0.3f, 0.9f, 1}};
    const FloatImage back = unpremultiplied(premultiplied(image));
    EXPECT_TRUE(near(back.pixels[0], image.pixels[0]));
    EXPECT_EQ(back.pixels[1], (Rgba{0, 0, 0, 0}));  // clear stays clear
    // The identity cube maps every colour to itself (trilinear between exact lattice values).
    const auto identity = VehicleLookRenderer::buildCube({}, false);
    const FloatImage cubed = colourCube(image, identity);
    EXPECT_TRUE(near(cubed.pixels[0], image.pixels[0]));
    EXPECT_TRUE(near(cubed.pixels[2], image.pixels[2]));
}

// A cube of any dimension: the identity of 2 and 32 steps keeps colours and alpha; a cube whose
// size is not that dimension's leaves the image as it is.
TEST(FloatImage, ACubeOfItsOwnDimension) {
    FloatImage image(2, 1);
    image.pixels = {{0.2f, 0.4f, 0.6f, 0.5f}, {0.9f, 0.1f, 0.35f, 1}};
    for (const int n : {2, 32}) {
        VehicleLookRenderer::CubeData identity;
        for (int b = 0; b < n; ++b)
            for (int g = 0; g < n; ++g)
                for (int r = 0; r < n; ++r) {
                    const float step = 1.0f / static_cast<float>(n - 1);
                    identity.insert(identity.end(), {r * step, g * step, b * step, 1});
                }
        const FloatImage cubed = colourCube(image, identity, n);
        EXPECT_TRUE(near(cubed.pixels[0], image.pixels[0])) << n;
        EXPECT_TRUE(near(cubed.pixels[1], image.pixels[1])) << n;
        // A red-swapping cube read at the wrong dimension is refused, not misread.
        identity[0] = 1;
        EXPECT_EQ(colourCube(image, identity, n == 2 ? 3 : 48), image) << n;
    }
}

TEST(FloatImage, MorphologyReachesItsRadiusAndNoFurther) {
    const FloatImage single = dot(21, 10, 10, {1, 1, 1, 1});
    const FloatImage grown = morphologyMaximum(single, 3);
    EXPECT_EQ(grown.at(13, 13).r, 1);  // a square of radius 3
    EXPECT_EQ(grown.at(7, 10).r, 1);
    EXPECT_EQ(grown.at(14, 10).r, 0);
    EXPECT_EQ(grown.at(10, 6).a, 0);
    // Closing fills a gap narrower than the radius; opening removes the single dot.
    EXPECT_EQ(morphologyMinimum(grown, 3), single);
    EXPECT_EQ(morphologyMinimum(single, 1).at(10, 10).r, 0);
    // Edges are clamped: a bright edge row spreads inward only.
    FloatImage edge(8, 8);
    for (int x = 0; x < 8; ++x) edge.at(x, 0) = {1, 1, 1, 1};
    const FloatImage fromEdge = morphologyMaximum(edge, 2);
    EXPECT_EQ(fromEdge.at(4, 2).r, 1);
    EXPECT_EQ(fromEdge.at(4, 3).r, 0);
    EXPECT_EQ(morphologyMaximum(single, 0), single);
}

TEST(FloatImage, BlurKeepsTheTotalAndSpreadsSymmetrically) {
    const FloatImage single = dot(41, 20, 20, {1, 0.5f, 0, 1});
    const FloatImage blurred = gaussianBlur(single, 2);
    double total = 0;
    for (const auto& p : blurred.pixels) total += p.a;
    EXPECT_NEAR(total, 1, 1e-4);
    EXPECT_FLOAT_EQ(blurred.at(17, 20).r, blurred.at(23, 20).r);
    EXPECT_FLOAT_EQ(blurred.at(20, 17).r, blurred.at(17, 20).r);
    EXPECT_LT(blurred.at(20, 20).r, 1);
    EXPECT_EQ(blurred.at(20, 32).r, 0);  // beyond 3σ
    EXPECT_EQ(gaussianBlur(single, 0), single);
}

TEST(FloatImage, BlendsAndMasks) {
    const FloatImage red = constant(2, 1, {1, 0, 0, 1});
    const FloatImage grey = constant(2, 1, {0.5f, 0.5f, 0.5f, 1});
    EXPECT_TRUE(near(blend(BlendMode::multiply, red, grey).pixels[0], {0.5f, 0, 0, 1}));
    EXPECT_TRUE(near(blend(BlendMode::screen, red, grey).pixels[0], {1, 0.5f, 0.5f, 1}));
    // Soft light with a mid-grey input leaves the background as it is.
    EXPECT_TRUE(near(blend(BlendMode::softLight, grey, red).pixels[0], {1, 0, 0, 1}));
    // Colour keeps the background's luminosity.
    const Rgba coloured = blend(BlendMode::colour, red, grey).pixels[0];
    EXPECT_NEAR(0.3 * coloured.r + 0.59 * coloured.g + 0.11 * coloured.b, 0.5, 1e-5);
    EXPECT_GT(coloured.r, coloured.g);
    // A clear input leaves the background; masks pick per pixel.
    EXPECT_TRUE(near(blend(BlendMode::softLight, FloatImage(2, 1), red).pixels[0], {1, 0, 0, 1}));
    FloatImage mask(2, 1);
    mask.pixels = {{1, 1, 1, 1}, {0, 0, 0, 1}};
    const FloatImage mixed = blendWithMask(red, grey, mask);
    EXPECT_EQ(mixed.pixels[0], red.pixels[0]);
    EXPECT_EQ(mixed.pixels[1], grey.pixels[1]);
    EXPECT_TRUE(near(sourceOver(constant(1, 1, {0, 0, 1, 0.5f}), constant(1, 1, {1, 0, 0, 1})).pixels[0], {0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(addition(red, red).pixels[0], (Rgba{1, 0, 0, 1}));
}

TEST(FloatImage, GradientsNoiseAndRectangles) {
    // From black at the bottom to white at the top, held beyond the ends.
    const FloatImage ramp = linearGradient(1, 10, {0, 2}, {0, 0, 0, 1}, {0, 8}, {1, 1, 1, 1});
    EXPECT_EQ(ramp.at(0, 9).r, 0);  // bottom row, below the start
    EXPECT_EQ(ramp.at(0, 0).r, 1);  // top row, beyond the end
    EXPECT_NEAR(ramp.at(0, 5).r, (4.5 - 2) / 6, 1e-6);
    const FloatImage half = constant(1, 1, {1, 1, 1, 0.5f});
    EXPECT_EQ(half.pixels[0], (Rgba{0.5f, 0.5f, 0.5f, 0.5f}));  // stored premultiplied

    const FloatImage n = noise(8, 8, 2);
    EXPECT_EQ(n, noise(8, 8, 2));  // a fixed seed
    EXPECT_EQ(n.at(0, 7), n.at(1, 6));  // one colour per 2 × 2 cell
    EXPECT_NE(n.at(0, 7), n.at(2, 7));
    for (const auto& p : n.pixels) {
        EXPECT_GE(p.r, 0);
        EXPECT_LT(p.r, 1);
        EXPECT_EQ(p.a, 1);
    }
    const FloatImage box = rectangle(10, 10, {2, 3, 4, 2});  // x 2…6, y 3…5 from the bottom
    EXPECT_EQ(box.at(2, 10 - 1 - 3).a, 1);
    EXPECT_EQ(box.at(5, 10 - 1 - 4).a, 1);
    EXPECT_EQ(box.at(6, 10 - 1 - 4).a, 0);
    EXPECT_EQ(box.at(3, 10 - 1 - 5).a, 0);
}

}  // namespace
}  // namespace RacerRendering
