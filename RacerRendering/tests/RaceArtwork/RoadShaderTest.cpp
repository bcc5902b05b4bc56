#include <array>

#include <gtest/gtest.h>

#include "RacerRendering/RaceArtwork/RoadShaders.h"

namespace {

using namespace RacerRendering;

// A surface 1024 points tall, so texture coordinates of whole points are exact in single
// precision; focal 800 and eye 1.6 put depth 20 exactly 64 points below the horizon.
RoadShader configured(RoadShader shader, double distance) {
    shader.set("u_viewport", {1024, 1024});
    shader.set("u_horizon", {438});
    shader.set("u_focal", {800});
    shader.set("u_eye", {1.6});
    shader.set("u_distance", {distance});
    shader.setRoughZones({});
    return shader;
}

// The colour at lateral position x on the row of depth 20 (the pixel's centre line crosses
// x exactly), so the course position there is 20 + u_distance.
std::array<float, 4> at(const RoadShader& shader, double x, double belowHorizon = 64) {
    const double depth = 800 * 1.6 / belowHorizon;
    const double scale = 800 / depth;
    return shader.shadePixel(float((512 + x * scale) / 1024), float((438 - belowHorizon) / 1024));
}

bool isTarmac(const std::array<float, 4>& c) { return c[0] < 0.32f && c[0] > 0.17f; }
bool isGravel(const std::array<float, 4>& c) { return c[0] > 0.4f; }

TEST(RoadShader, UniformsAreSetByNameAndUnknownNamesSkipped) {
    RoadShader street = RoadShader::streetRoad();
    RoadShader space = RoadShader::spaceLane();
    EXPECT_EQ(street.uniforms().size(), 14u);
    EXPECT_EQ(space.uniforms().size(), 12u);
    const auto revision = space.revision();
    EXPECT_FALSE(space.set("u_ground", {0.1, 0.2, 0.3}));
    EXPECT_FALSE(street.set("u_accent", {1, 1, 1}));
    EXPECT_EQ(space.revision(), revision);
    EXPECT_TRUE(space.set("u_eye", {4.0}));
    EXPECT_EQ(space.uniform("u_eye")->at(0), 4.0f);
    EXPECT_GT(space.revision(), revision);
    // The std140 block the GLSL declares after the matrix and the opacity.
    EXPECT_EQ(street.blockOffsets(), (std::vector<std::size_t>{72, 80, 84, 88, 92, 96, 112, 128, 144, 160, 176, 188,
                                                               192, 196, 208}));
    EXPECT_EQ(space.blockOffsets(),
              (std::vector<std::size_t>{72, 80, 84, 88, 92, 96, 112, 128, 144, 160, 172, 176, 192}));
}

TEST(RoadShader, NothingIsDrawnOnOrAboveTheHorizon) {
    for (const RoadShader& shader : {configured(RoadShader::streetRoad(), 0), configured(RoadShader::spaceLane(), 0)}) {
        EXPECT_EQ(shader.shadePixel(0.5f, 438.0f / 1024), (std::array<float, 4>{0, 0, 0, 0}));
        EXPECT_EQ(shader.shadePixel(0.2f, 0.9f), (std::array<float, 4>{0, 0, 0, 0}));
        EXPECT_GT(shader.shadePixel(0.5f, 238.0f / 1024)[3], 0.0f);
    }
}

TEST(RoadShader, RoughZonesAreHalfOpenAndAtMostFour) {
    RoadShader street = configured(RoadShader::streetRoad(), 0);
    EXPECT_TRUE(isTarmac(at(street, 3)));  // no zones: rough is 0 everywhere

    const std::array<RoughZone, 5> zones{{{100, 200, 1}, {300, 310, 1}, {400, 410, 1}, {500, 510, 1}, {600, 700, 1}}};
    street.setRoughZones(zones);
    struct Case {
        double distance;  // course position 20 + distance
        bool rough;
    };
    for (const Case c : {Case{80, true}, Case{79.5, false}, Case{179.5, true}, Case{180, false}, Case{480, true},
                         Case{580, false}, Case{630, false}}) {
        street.set("u_distance", {c.distance});
        const auto colour = at(street, 3);
        EXPECT_EQ(isGravel(colour), c.rough) << "course position " << 20 + c.distance;
        EXPECT_EQ(isTarmac(colour), !c.rough) << "course position " << 20 + c.distance;
    }
    // Overlapping zones add up but never beyond 1: full gravel, no brighter.
    RoadShader overlap = configured(RoadShader::streetRoad(), 80);
    const std::array<RoughZone, 2> twice{{{0, 200, 0.8}, {50, 150, 0.8}}};
    overlap.setRoughZones(twice);
    RoadShader single = configured(RoadShader::streetRoad(), 80);
    const std::array<RoughZone, 1> once{{{0, 200, 1}}};
    single.setRoughZones(once);
    EXPECT_EQ(at(overlap, 3), at(single, 3));
}

TEST(RoadShader, StartAndFinishBandsAreCheckered) {
    const std::array<float, 3> cream{1.0f, 0.96f, 0.87f};
    for (RoadShader shader : {configured(RoadShader::streetRoad(), 0), configured(RoadShader::spaceLane(), 0)}) {
        shader.set("u_lines", {0, 500});
        struct Case {
            double position;
            bool band;
        };
        // x = 0.3 and a position in [0.75, 1.5) or [500.25, 501) put a cream square there.
        for (const Case c : {Case{0.8, true}, Case{1.7, false}, Case{100.8, false}, Case{500.8, true},
                             Case{502.5, false}}) {
            shader.set("u_distance", {c.position - 20});
            const auto colour = at(shader, 0.3);
            const bool isCream = std::abs(colour[0] / colour[3] - cream[0]) < 0.03f &&
                                 std::abs(colour[2] / colour[3] - cream[2]) < 0.03f;
            EXPECT_EQ(isCream, c.band) << "course position " << c.position;
        }
    }
}

TEST(RoadShader, SoilFadesOnlyWhenAsked) {
    RoadShader street = configured(RoadShader::streetRoad(), 0);
    // Depth 60 (beyond 55): soil at x = 9 is fully transparent with the fade, the road opaque.
    const double below = 800 * 1.6 / 60;
    street.set("u_groundFade", {1});
    EXPECT_EQ(at(street, 9, below)[3], 0.0f);
    EXPECT_EQ(at(street, 1, below)[3], 1.0f);
    street.set("u_groundFade", {0});
    EXPECT_EQ(at(street, 9, below)[3], 1.0f);
}

TEST(RoadShader, LaneTrimTurnsAmberOnRoughGround) {
    RoadShader lane = configured(RoadShader::spaceLane(), 0);
    const auto calm = at(lane, 5);  // on the rail
    EXPECT_NEAR(calm[0] / calm[3], 0.361f, 0.01f);
    EXPECT_NEAR(calm[1] / calm[3], 0.882f, 0.01f);
    const std::array<RoughZone, 1> zone{{{0, 100, 0.5}}};
    lane.setRoughZones(zone);
    const auto rough = at(lane, 5);
    EXPECT_NEAR(rough[0] / rough[3], 0.957f, 0.01f);
    EXPECT_NEAR(rough[1] / rough[3], 0.769f, 0.01f);
}

}  // namespace

// The bands the surface is drawn in hold what the maths shades: nothing at or above the
// painted top, only full opacity under the opaque top; street and lane, both cameras' shapes,
// full HD, soil fading or not, rough ground and a curve.
TEST(RoadShader, PaintedAndOpaqueBandsHoldForEveryPixel) {
    struct Case {
        RoadShader shader;
        double width, height, horizon, focal, eye, fade;
        bool opaqueBand;  // some rows can be drawn without blending
    };
    const std::array<RoughZone, 1> rough{{{0, 400, 0.7}}};
    const Case cases[] = {
        {RoadShader::streetRoad(), 900, 610, 366, 457.5, 2.6, 1, true},
        {RoadShader::streetRoad(), 1920, 1040, 624, 780, 2.6, 1, true},
        {RoadShader::streetRoad(), 900, 650, 370.5, 792, 1.6, 1, true},
        {RoadShader::streetRoad(), 900, 650, 390, 487.5, 2.6, 0, true},
        {RoadShader::streetRoad(), 390, 844, 440, 464, 30, 1, false},  // fading from the horizon down
        {RoadShader::spaceLane(), 900, 610, 366, 457.5, 2.6, 0, false},
    };
    for (Case c : cases) {
        RoadShader& shader = c.shader;
        shader.set("u_viewport", {c.width, c.height});
        shader.set("u_horizon", {c.horizon});
        shader.set("u_focal", {c.focal});
        shader.set("u_eye", {c.eye});
        shader.set("u_groundFade", {c.fade});
        shader.set("u_curve", {0.4});
        shader.set("u_distance", {250});
        shader.setRoughZones(rough);
        const double painted = shader.paintedTop(), opaque = shader.opaqueTop();
        EXPECT_NEAR(painted, (c.horizon + 1) / c.height, 1e-9);
        EXPECT_LE(opaque, painted);
        EXPECT_EQ(opaque > 0, c.opaqueBand) << c.width << " x " << c.height;
        // Every pixel centre of every row and a column every few pixels; rows count up from
        // the bottom edge.
        int transparent = 0, solid = 0, wrongRow = -1;
        for (int row = 0; row < int(c.height); ++row) {
            const double v = (row + 0.5) / c.height;
            for (int column = 0; column < int(c.width); column += 7) {
                const float alpha = shader.shadePixel(float((column + 0.5) / c.width), float(v))[3];
                const bool wrong = (v >= painted && alpha != 0.0f) || (v < opaque && alpha != 1.0f);
                if (wrong && wrongRow < 0) wrongRow = row;
                transparent += v >= painted;
                solid += v < opaque;
            }
        }
        EXPECT_EQ(wrongRow, -1) << c.width << " x " << c.height << ": painted top " << painted * c.height
                                << ", opaque top " << opaque * c.height;
        EXPECT_GT(transparent, 0);
        EXPECT_EQ(solid > 0, c.opaqueBand);
    }
    // A surface with no size covers nothing.
    RoadShader empty = RoadShader::streetRoad();
    empty.set("u_viewport", {0, 0});
    EXPECT_EQ(empty.paintedTop(), 0.0);
    EXPECT_EQ(empty.opaqueTop(), 0.0);
}
