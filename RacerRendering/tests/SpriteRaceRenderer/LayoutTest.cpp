/*
 * Lays out single race frames with PerspectiveRaceScene and checks the node records that come out,
 * such as position, size, z, alpha, colour, path and hidden flag. Most tests take a setup from
 * setupFor and a frame from frameAt, change the fields they need, and hand both to Laid, which
 * presents the frame to a fresh scene. Nodes are then looked up through the scene's handles. The
 * scatter and chevron tests need no frame, since those slots are there as soon as the scene is
 * built. The camera table calls the framing functions directly. Expected numbers are mostly worked
 * out by hand, so a changed layout constant shows up here as a failed comparison.
 */
#include <cmath>
#include <functional>
#include <set>

#include <gtest/gtest.h>
#include <QColor>

#include "RacerRendering/RacePresentation/PrototypeTimeline.h"
#include "RacerRendering/SpriteRaceRenderer/PerspectiveRaceScene.h"
#include "RavuzUzov/Base/SplitMix64.h"

namespace {

using namespace RacerRendering;
using RavuzUzov::RacerTheme;

// As a finish time this means that the player has not finished yet; the camera test also uses it
// as an invalid gap.
constexpr double inf = std::numeric_limits<double>::infinity();

// Starts from the theme's preview setup and replaces only the look, so a test that needs another
// track or player look changes the returned copy before building a scene.
RaceSceneSetup setupFor(RacerTheme theme, RaceCameraMode camera, RaceLook look = RaceLook::day) {
    RaceSceneSetup setup = RaceSceneSetup::preview(theme, camera);
    setup.look = look;
    return setup;
}

// A frame at elapsed t with the player at `player` and the rival `gap` ahead of it.
RaceFrame frameAt(double t, double player, double gap, double curve = 0, double roughness = 0) {
    // A negative gap puts the rival behind: player 200 with gap -5 gives a rival at 195. Tests
    // that need a certain lead, lead change, finish time or course length set it on the returned
    // frame before laying it out.
    RaceFrame frame = RaceFrame::unraced(t, player, player + gap, 20, 1300, curve, roughness);
    return frame;
}

// One scene with one frame already laid out in it. Node references come from the scene inside, so
// the Laid object has to outlive them; the tests keep it in a named variable for that reason.
struct Laid {
    PerspectiveRaceScene scene;
    Laid(RaceSceneSetup setup, const RaceFrame& frame, RacePresentationOptions options = {},
         QSizeF size = QSizeF(1024, 768))
        : scene(std::move(setup), RaceArtwork::none()) {
        // The size goes in before the frame is presented, so the records read back belong to this
        // view. The expected centre of 512 in many tests is half the default width of 1024.
        scene.setSize(size);
        scene.present(frame, options);
    }
    const SceneNode& operator[](NodeId id) const { return scene.node(id); }
    const PerspectiveRaceScene::Nodes& n() const { return scene.handles(); }
};

// ---- Camera ---------------------------------------------------------------------------

TEST(ChaseCamera, WorkedFramings) {
    struct Case {
        RacerTheme theme;
        double gap;
        double back;  // NaN: not checked
        // NaN skips the sideways check, as in the rows with gaps of -10 and -2; back is compared
        // in every row.
        double x;
        double visibility;
    };
    const double nan = std::nan("");
    // For the street theme the camera backs off as the rival falls behind, from 5.8 when level to
    // 6.68 at 2 behind and 12.18 at 10 behind. At 30 behind it has given up on the rival: back is
    // 5.8 again and the visibility is 0.
    const Case cases[] = {
        {RacerTheme::street, 0, 5.8, 0, 1},        {RacerTheme::space, 0, 7.6, 0, 1},
        {RacerTheme::street, -30, 5.8, -0.78, 0},  {RacerTheme::space, -30, 7.6, -1.14, 0},
        {RacerTheme::street, -10, 12.18, nan, 0},  {RacerTheme::street, -2, 6.68, nan, 1},
    };
    const PerspectiveProjection projection(RaceCameraMode::chase, 1024, 768);
    for (const Case& c : cases) {
        const RaceCameraRig rig = RaceChaseFraming::rig(c.theme, RacerVehicleBody::balanced, "balanced", c.gap, projection);
        EXPECT_NEAR(rig.back, c.back, 0.01) << c.gap;
        if (!std::isnan(c.x)) {
            EXPECT_NEAR(rig.x, c.x, 0.01) << c.gap;
        }
        EXPECT_NEAR(RaceChaseFraming::rivalVisibility(c.theme, RacerVehicleBody::balanced, "balanced", c.gap, 1024, 768),
                    c.visibility, 1e-9)
            << c.gap;
        // Lift depends on the theme alone, so it must be the same at every gap in the table.
        EXPECT_EQ(rig.lift, c.theme == RacerTheme::street ? 1.05 : 2.4);
    }
    // A gap that is not finite must give plain 0. A NaN that leaked into the result would fail
    // here, because NaN equals nothing.
    for (const double bad : {nan, inf}) EXPECT_EQ(RaceChaseFraming::rivalVisibility(RacerTheme::street, RacerVehicleBody::balanced, {}, bad, 1024, 768), 0);
    // A view without width also gives 0, even for a level rival.
    EXPECT_EQ(RaceChaseFraming::rivalVisibility(RacerTheme::street, RacerVehicleBody::balanced, {}, 0, 0, 768), 0);
    EXPECT_EQ(RaceChaseFraming::rivalArtMetrics(RacerTheme::space, RacerVehicleBody::speed, "legend-rugged"),
              (std::pair{0.44, 0.4}));
    EXPECT_EQ(RaceChaseFraming::rivalArtMetrics(RacerTheme::space, RacerVehicleBody::handling, "zero-3"),
              (std::pair{0.42, 0.4}));
}

// Both themes keep the 16:9 shape of the picture: 1494.7 / 840.8 and 1474.56 / 829.44 are both
// about 1.778. The space picture is enlarged 1.44 times, where 768 / 576 = 1.33 would just fill
// the height, so 61.44 is left over vertically. The street picture sits lower, at 0.6 of the
// height (460.8 of 768), instead of in the middle.
TEST(ChaseCamera, BackdropFitAndWorldShake) {
    // The drawn backdrop is 1024 × 576; a straight, smooth frame has no parallax or shake.
    const Laid street(setupFor(RacerTheme::street, RaceCameraMode::chase), frameAt(3, 100, 0));
    const SceneNode& far = street[street.n().backdrop];
    EXPECT_NEAR(far.width, 1494.7, 0.05);
    EXPECT_NEAR(far.height, 840.8, 0.05);
    EXPECT_NEAR(far.position.x(), 512, 1e-9);
    EXPECT_NEAR(far.position.y(), 460.8, 1e-9);
    const Laid space(setupFor(RacerTheme::space, RaceCameraMode::chase), frameAt(3, 100, 0));
    EXPECT_NEAR(space[space.n().backdrop].width, 1474.56, 1e-6);
    EXPECT_NEAR(space[space.n().backdrop].height, 829.44, 1e-6);
    EXPECT_EQ(space[space.n().backdrop].position, QPointF(512, 384));

    // Bends shift the backdrop and rough road shakes the world, unless motion is reduced.
    const RaceFrame rough = frameAt(3.3, 700, 0, 0.6, 1.0);
    // Only some offset is asked for here, not its size. The same frame with reduced motion must
    // then come back to exactly the centre and to a zero world position, which shows that the
    // option alone makes the difference.
    const Laid moving(setupFor(RacerTheme::street, RaceCameraMode::chase), rough);
    EXPECT_NE(moving[moving.n().backdrop].position.x(), 512);
    EXPECT_NE(moving.scene.worldPosition(), QPointF());
    RacePresentationOptions reduced;
    reduced.reducedMotion = true;
    const Laid still(setupFor(RacerTheme::street, RaceCameraMode::chase), rough, reduced);
    EXPECT_EQ(still[still.n().backdrop].position.x(), 512);
    EXPECT_EQ(still.scene.worldPosition(), QPointF());
}

// A scene keeps its nodes between frames, so each layout has to set everything a shown node
// depends on. Whatever the frame in between leaves behind would make the second layout differ from
// the first. Rain, the items and a lead change 0.3 old bring many optional nodes into the
// comparison.
TEST(ChaseCamera, LayingOutOneFrameTwiceGivesTheSameRecords) {
    RacePresentationOptions options;
    options.activeItems = {RaceItemEffect::shield, RaceItemEffect::booster, RaceItemEffect::luckyCharm,
                           RaceItemEffect::bubbleBlaster, RaceItemEffect::grip};
    for (const RacerTheme theme : {RacerTheme::street, RacerTheme::space})
        for (const RaceCameraMode camera : {RaceCameraMode::chase, RaceCameraMode::firstPerson}) {
            RaceFrame frame = frameAt(12.3, 700, -2, 0.4, 0.8);
            frame.lastLeadChange = RaceLeadChange{12.0, RaceLead::ahead};
            Laid laid(setupFor(theme, camera, RaceLook::rain), frame, options);
            // This has to be a copy, because the next two calls to present write to the scene's
            // own nodes.
            const std::vector<SceneNode> first = laid.scene.nodes();
            laid.scene.present(PrototypeTimeline::frame(20), {});  // something else in between
            laid.scene.present(frame, options);
            // Every shown node is the same record; a hidden node draws nothing, so only its
            // flag counts.
            const auto& again = laid.scene.nodes();
            ASSERT_EQ(first.size(), again.size());
            for (std::size_t i = 0; i < first.size(); ++i) {
                EXPECT_EQ(first[i].hidden, again[i].hidden) << i;
                if (!first[i].hidden) {
                    EXPECT_TRUE(first[i] == again[i]) << i << " " << first[i].name;
                }
            }
        }
}

// ---- Trackside --------------------------------------------------------------------------

TEST(Scatter, SlotsKeepClearOfTheGatesAndTheRoad) {
    for (const RacerTheme theme : {RacerTheme::street, RacerTheme::space}) {
        const PerspectiveRaceScene scene(setupFor(theme, RaceCameraMode::chase), RaceArtwork::none());
        const auto& placed = scene.propSlots();
        const double length = scene.setup().track.length;
        // Besides asking for a well-filled course, this stops the test before back() could be
        // called on an empty list.
        ASSERT_GT(placed.size(), 30u);
        EXPECT_TRUE(std::is_sorted(placed.begin(), placed.end(),
                                   [](const PropSlot& a, const PropSlot& b) { return a.distance < b.distance; }));
        EXPECT_GE(placed.back().distance, length + 350);
        const PropMetrics metrics = drawnPropMetrics(theme);
        for (const PropSlot& slot : placed) {
            EXPECT_FALSE(std::fabs(slot.distance - 25) < 6) << slot.distance;
            EXPECT_FALSE(std::fabs(slot.distance - length) < 8) << slot.distance;
            // Half the visible width of the prop. The silhouette is narrower than the square
            // picture, so the road clearance is measured from the silhouette: a street prop of
            // scale 1 has 1 * 6 * 0.8 * 0.5 = 2.4, and its centre must be at least 8.6 from the
            // middle to keep its inner edge at 6.2. The 1e-9 allows for rounding when an edge lies
            // right on the limit.
            const double half = slot.scale * metrics.square * metrics.silhouetteWidth * 0.5;
            EXPECT_GE(std::fabs(slot.x) - half, (theme == RacerTheme::street ? 6.2 : 6.8) - 1e-9);
            EXPECT_EQ(slot.mirrored, slot.x > 0);
        }
        // The scatter must come from the setup alone: a second scene with the same setup has to
        // give the same slots, in the same order.
        const PerspectiveRaceScene again(setupFor(theme, RaceCameraMode::chase), RaceArtwork::none());
        EXPECT_EQ(again.propSlots(), placed);
    }
    const PerspectiveRaceScene street(setupFor(RacerTheme::street, RaceCameraMode::chase), RaceArtwork::none());
    const PerspectiveRaceScene space(setupFor(RacerTheme::space, RaceCameraMode::chase), RaceArtwork::none());
    EXPECT_NE(street.propSlots().front().distance, space.propSlots().front().distance);
}

// Repeats the generator's first six draws by hand. Every draw advances the shared state, so
// adding, dropping or reordering one in the scatter code changes all the values after it and fails
// this test.
TEST(Scatter, FirstStreetSlotByHand) {
    const RaceSceneSetup setup = setupFor(RacerTheme::street, RaceCameraMode::chase);
    const PerspectiveRaceScene scene(setup, RaceArtwork::none());
    std::uint64_t state = 360167ull ^ setup.scatterSeed;
    // Turns the top 53 bits of the next value into a double from 0 up to but not including 1. The
    // state is captured by reference, so each call moves the sequence on.
    const auto u = [&] { return double(RavuzUzov::splitMix64Next(state) >> 11) * 0x1p-53; };
    double side = u() < 0.5 ? -1 : 1;
    // Lies from -12 up to just below -1, so the first slot is before the start of the course and
    // clear of the gap kept around 25.
    const double d = -24 + 12 + u() * 11;
    // The side drawn first is flipped in seven cases out of ten, and the flip uses up a draw
    // whether it happens or not.
    if (u() < 0.7) side = -side;
    const int variant = std::min(int(std::floor(3 * u())), 2);
    const double scale = 0.88 + 0.24 * u();
    const double j = u();
    // Drawn props: square 6, silhouette 0.8.
    const double x = (j * (0.35 * 6 + 0.6) + scale * 6 * 0.8 * 0.5 + 6.2) * side;
    ASSERT_FALSE(scene.propSlots().empty());
    EXPECT_EQ(scene.propSlots()[0], (PropSlot{d, x, -1.6, variant, scale, side > 0}));
}

TEST(Scatter, ChevronsStandOnTheOuterSideOfBends) {
    RaceSceneSetup setup = setupFor(RacerTheme::street, RaceCameraMode::chase);
    // The sixth value of each section decides the chevrons. At -0.5 they stand at +6.4, at 0.3
    // they stand mirrored at -6.4, and at 0 there are none, whatever the fifth value is.
    setup.track.sections = {{"bend", 0, 0, 100, 0.4, -0.5, 0},
                            {"flat", 1, 100, 200, 0.3, 0, 0},
                            {"short", 2, 200, 214, 0.9, 0.6, 0},
                            {"right", 3, 214, 260, 0.5, 0.3, 0}};
    const PerspectiveRaceScene scene(setup, RaceArtwork::none());
    std::vector<ChevronSlot> expected;
    // Chevrons begin 10 into the section, follow every 16 and stay at least 10 from its end: 90
    // still fits in the section ending at 100. In the one from 214 to 260, 224 and 240 fit but 256
    // does not. The section from 200 to 214 gets none, as 210 would be only 4 from its end.
    for (const double at : {10.0, 26.0, 42.0, 58.0, 74.0, 90.0}) expected.push_back({at, 6.4, false});
    for (const double at : {224.0, 240.0}) expected.push_back({at, -6.4, true});
    EXPECT_EQ(scene.chevronSlots(), expected);
}

TEST(Gates, RingGatesRecycleAroundTheCamera) {
    // First person: back 7.5, so a player at 7.5 puts the camera at course position 0.
    const Laid laid(setupFor(RacerTheme::space, RaceCameraMode::firstPerson), frameAt(1, 7.5, 5));
    const auto& gates = laid.n().gates;
    // Twelve gates exist but only 1 to 7 are shown here: gate 0 is level with the camera and those
    // from 8 on are too far away.
    ASSERT_EQ(gates.size(), 12u);
    for (std::size_t n = 0; n < gates.size(); ++n)
        EXPECT_EQ(laid[gates[n]].hidden, n == 0 || n >= 8) << n;
    EXPECT_EQ(laid[gates[1]].path.subpaths.at(0).points.size(), 8u);
    // A larger z is nearer to the viewer, so the 0.3 puts the ring behind other things at the same
    // depth.
    EXPECT_EQ(laid[gates[1]].z, PerspectiveRaceScene::depthOrder(36) - 0.3);
}

TEST(Gates, LineGatesShowFromDepthTwoToTwoHundredNinety) {
    struct Case {
        double depth;
        bool shown;
    };
    // Both limits belong to the shown range. For depth 2 the player is at 1005.5 and the camera
    // 7.5 back at 998, 2 before the gate at 1000. The limit positions 1005.5 and 717.5 are exact
    // in binary, so rounding cannot tip these rows over the edge.
    for (const Case c : {Case{1.99, false}, Case{2, true}, Case{290, true}, Case{290.01, false}}) {
        // First person (back 7.5) on a course 1000 long: the finish gate stands at `depth`.
        RaceFrame frame = frameAt(30, 1000 + 7.5 - c.depth, 0);
        frame.courseLength = 1000;
        const Laid laid(setupFor(RacerTheme::street, RaceCameraMode::firstPerson), frame);
        EXPECT_EQ(laid[laid.n().finishGate].hidden, !c.shown) << c.depth;
        if (c.shown) {
            EXPECT_EQ(laid[laid.n().finishGate].path.subpaths.size(), 13u);
        } else {
            // The label is a node of its own and has to be hidden along with the gate, or it would
            // float alone.
            EXPECT_TRUE(laid[laid.n().finishLabel].hidden) << c.depth;
        }
    }
}

TEST(Props, FadeInWithDepthAndHideBeyondTheirSlots) {
    const Laid laid(setupFor(RacerTheme::street, RaceCameraMode::firstPerson), frameAt(2, 300, 5));
    int shown = 0;
    for (const NodeId id : laid.n().propNodes) {
        const SceneNode& prop = laid[id];
        // The other fields of a hidden node mean nothing, so only shown props are checked; the
        // count below makes sure that there were some.
        if (prop.hidden) continue;
        ++shown;
        // The scene was built without artwork, so this shows that props still get a picture in
        // that case.
        EXPECT_FALSE(prop.texture.isNull());
        EXPECT_GE(prop.alpha, 0);
        EXPECT_LE(prop.alpha, 1);
    }
    EXPECT_GT(shown, 5);
    // Past the end of the scatter every prop is hidden.
    const Laid beyond(setupFor(RacerTheme::street, RaceCameraMode::firstPerson), frameAt(2, 5000, 5));
    for (const NodeId id : beyond.n().propNodes) EXPECT_TRUE(beyond[id].hidden);
}

// ---- Vehicles ---------------------------------------------------------------------------

TEST(Vehicles, RivalDepthOrderAroundThePlayer) {
    const Laid level(setupFor(RacerTheme::street, RaceCameraMode::chase), frameAt(5, 200, 0));
    EXPECT_FALSE(level[level.n().rival].hidden);
    // A level rival lies 0.02 under the player, which settles the order when both have the same
    // depth. One unit behind, it is nearer to the chase camera and must be drawn over the player,
    // here by 0.42.
    EXPECT_NEAR(level[level.n().rival].z - level[level.n().player].z, -0.02, 1e-9);
    const Laid behind(setupFor(RacerTheme::street, RaceCameraMode::chase), frameAt(5, 200, -1));
    EXPECT_FALSE(behind[behind.n().rival].hidden);
    EXPECT_NEAR(behind[behind.n().rival].z - behind[behind.n().player].z, 0.42, 1e-9);
}

TEST(Vehicles, FirstPersonRivalFadesAndMovesOutwardWhenBehind) {
    struct Case {
        double gap;
        bool hidden;
        double alpha;
    };
    for (const Case c : {Case{-3.4, true, 0}, Case{-1.6, false, 1}, Case{5, false, 1}, Case{-1, false, 1}}) {
        const Laid laid(setupFor(RacerTheme::street, RaceCameraMode::firstPerson), frameAt(5, 200, c.gap));
        const SceneNode& rival = laid[laid.n().rival];
        EXPECT_EQ(rival.hidden, c.hidden) << c.gap;
        if (c.hidden) continue;
        EXPECT_NEAR(rival.alpha, c.alpha, 1e-9) << c.gap;
        // Back to track units: the lane is 2.1, plus 1.6 per unit behind.
        const PerspectiveProjection p(RaceCameraMode::firstPerson, 1024, 768);
        // Undoes the projection: the rival is 7.5 + gap in front of the camera, and dividing its
        // offset from the centre by the scale there gives track units. At gap -1.6 the depth is
        // 5.9 and the lane 2.1 + 2.56 = 4.66.
        const double lane = (rival.position.x() - 512) / p.scale(7.5 + c.gap);
        EXPECT_NEAR(lane, 2.1 + (c.gap < 0 ? -1.6 * c.gap : 0), 1e-9) << c.gap;
        // The player's own nodes never show in first person.
        for (const NodeId id : {laid.n().player, laid.n().playerGlow, laid.n().playerShadow})
            EXPECT_TRUE(laid[id].hidden);
        for (const NodeId id : laid.n().trail) EXPECT_TRUE(laid[id].hidden);
        EXPECT_FALSE(laid[laid.n().hood].hidden);
    }
    const Laid chase(setupFor(RacerTheme::street, RaceCameraMode::chase), frameAt(5, 200, 3));
    for (const NodeId id : {chase.n().hood, chase.n().hoodShine, chase.n().hoodAccent, chase.n().glow})
        EXPECT_TRUE(chase[id].hidden);
}

TEST(Vehicles, BehindGlowOnlyForAHiddenRivalCloseBehindALeadingPlayer) {
    struct Case {
        double gap;
        RaceLead lead;
        double finish;
        bool shown;
    };
    // Each row after the first changes one thing that must put the glow out: the lead, a finish at
    // 4.0 before the frame's time of 5, a rival 15 behind, and a rival only 1 behind, which is
    // still in view itself.
    for (const Case c : {Case{-5, RaceLead::ahead, inf, true}, Case{-5, RaceLead::behind, inf, false},
                         Case{-5, RaceLead::ahead, 4.0, false}, Case{-15, RaceLead::ahead, inf, false},
                         Case{-1, RaceLead::ahead, inf, false}}) {
        RaceFrame frame = frameAt(5, 200, c.gap);
        frame.lead = c.lead;
        frame.playerFinishTime = c.finish;
        const Laid laid(setupFor(RacerTheme::street, RaceCameraMode::firstPerson), frame);
        EXPECT_EQ(!laid[laid.n().behindGlow].hidden, c.shown) << c.gap;
    }
}

TEST(Vehicles, TrailColoursFollowTheLook) {
    RaceSceneSetup star = setupFor(RacerTheme::street, RaceCameraMode::chase);
    star.playerLook.shineLooks = {RavuzUzov::ShineLook::starTrail};
    const Laid amber(star, frameAt(5, 200, 0));
    for (const NodeId id : amber.n().trail) {
        EXPECT_FALSE(amber[id].hidden);
        EXPECT_EQ(amber[id].colour, FixedColours::amber);
    }
    RaceSceneSetup rainbow = setupFor(RacerTheme::street, RaceCameraMode::chase);
    rainbow.playerLook.trailStyle = RavuzUzov::TrailStyle::rainbow;
    // A plain trail colour is set as well, to show that the rainbow style wins: the trail must
    // still have six different colours.
    rainbow.playerLook.trail = RavuzUzov::CosmeticColour{1, 0, 0};
    const Laid hues(rainbow, frameAt(5, 200, 0));
    std::set<std::tuple<double, double, double>> colours;
    for (const NodeId id : hues.n().trail) colours.insert({hues[id].colour.red, hues[id].colour.green, hues[id].colour.blue});
    EXPECT_EQ(colours.size(), 6u);
    const Laid plain(setupFor(RacerTheme::street, RaceCameraMode::chase), frameAt(5, 200, 0));
    for (const NodeId id : plain.n().trail) EXPECT_TRUE(plain[id].hidden);
}

// ---- Effects ----------------------------------------------------------------------------

int shownWeather(const Laid& laid) {
    int shown = 0;
    for (const NodeId id : laid.n().weather) shown += laid[id].hidden ? 0 : 1;
    return shown;
}

TEST(Effects, WeatherFollowsTheLook) {
    struct Case {
        RaceLook look;
        int sprites;
    };
    for (const Case c : {Case{RaceLook::day, 0}, Case{RaceLook::sunset, 0}, Case{RaceLook::rain, 56}}) {
        const Laid laid(setupFor(RacerTheme::street, RaceCameraMode::chase, c.look), frameAt(5, 200, 0));
        EXPECT_EQ(shownWeather(laid), c.sprites);
    }
}

TEST(Effects, OvertakeLastsNinetyHundredthsOfASecondAndNotPastTheFinish) {
    struct Case {
        double age;
        double finish;
        bool shown;
    };
    // The last row finishes at 5.0, exactly the time of the frame, so a finish at that very moment
    // already ends the effect although its age is only 0.3.
    for (const Case c : {Case{0.3, inf, true}, Case{0.9, inf, false}, Case{0.3, 5.0, false}}) {
        RaceFrame frame = frameAt(5, 200, 0);
        frame.lastLeadChange = RaceLeadChange{5 - c.age, RaceLead::ahead};
        frame.playerFinishTime = c.finish;
        const Laid laid(setupFor(RacerTheme::street, RaceCameraMode::chase), frame);
        EXPECT_EQ(!laid[laid.n().passFlash].hidden, c.shown) << c.age;
        for (const NodeId id : laid.n().passLines) EXPECT_EQ(!laid[id].hidden, c.shown);
        if (c.shown) {
            EXPECT_EQ(laid[laid.n().passFlash].colour, FixedColours::coral);
        }
    }
}

TEST(Effects, FinishFlashAndConfettiOnlyForAWinOrDraw) {
    for (const RaceLead lead : {RaceLead::ahead, RaceLead::behind}) {
        RaceFrame frame = frameAt(20, 1300, 0);
        // The frame is 0.2 after the finish, while the flash is still showing. The flash appears
        // whoever leads; the confetti depends on the lead.
        frame.playerFinishTime = 19.8;
        frame.lead = lead;
        const Laid laid(setupFor(RacerTheme::street, RaceCameraMode::chase), frame);
        EXPECT_FALSE(laid[laid.n().finishFlash].hidden);
        for (const NodeId id : laid.n().confetti) EXPECT_EQ(laid[id].hidden, lead == RaceLead::behind);
    }
}

TEST(Effects, SpraysStreaksAndMotes) {
    // The street chase camera never sprays; first person needs rough ground and speed.
    const Laid chase(setupFor(RacerTheme::street, RaceCameraMode::chase), frameAt(5, 700, 0, 0, 1));
    for (const NodeId id : chase.n().sprays) EXPECT_TRUE(chase[id].hidden);
    const Laid eye(setupFor(RacerTheme::street, RaceCameraMode::firstPerson), frameAt(5, 700, 0, 0, 1));
    for (const NodeId id : eye.n().sprays) EXPECT_FALSE(eye[id].hidden);
    const Laid calm(setupFor(RacerTheme::street, RaceCameraMode::firstPerson), frameAt(5, 700, 0, 0, 0.02));
    for (const NodeId id : calm.n().sprays) EXPECT_TRUE(calm[id].hidden);

    // Booster while coasting: streaks at level 0.65.
    RacePresentationOptions boost;
    boost.activeItems = {RaceItemEffect::booster};
    const Laid streaks(setupFor(RacerTheme::street, RaceCameraMode::chase), frameAt(5.1, 200, 0), boost);
    const SceneNode& streak = streaks[streaks.n().streaks[0]];
    ASSERT_FALSE(streak.hidden);
    // The streak's phase is the fraction of 5.1 * 1.8 = 9.18, so 0.18, and the expected alpha is
    // 0.52 * sin(0.18 * pi), about 0.279. A time of 5 would give phase 0 and an alpha of 0,
    // leaving nothing to measure.
    const double ph = 5.1 * 1.8 - std::trunc(5.1 * 1.8);
    EXPECT_NEAR(streak.alpha, 0.8 * 0.65 * std::sin(M_PI * ph), 1e-9);

    // Mote 0 of a player at 100 lies at depth 180 (space dust off rough ground).
    const Laid motes(setupFor(RacerTheme::space, RaceCameraMode::firstPerson), frameAt(5, 100, 0));
    const SceneNode& mote = motes[motes.n().motes[0]];
    EXPECT_FALSE(mote.hidden);
    EXPECT_NEAR(mote.z, PerspectiveRaceScene::depthOrder(180) + 0.2, 1e-9);
}

// ---- Reduced motion ---------------------------------------------------------------------

struct ReducedMotionRow {
    // Names the row and, with other characters replaced, also the generated test.
    const char* effect;
    RaceLook look;
    std::function<void(RaceFrame&)> frame;
    // Checks the scene laid out with reduced motion, given the same scene at another time.
    std::function<void(const Laid& reduced, const Laid& later)> check;
};

class ReducedMotion : public ::testing::TestWithParam<ReducedMotionRow> {};

// Lays out the same moment twice with reduced motion, 0.31 apart on the clock, so a row can check
// that an effect is hidden or that it does not move. The curve, full roughness and booster are
// there to call for effects that would otherwise move.
TEST_P(ReducedMotion, MovingEffectsAreHiddenOrFrozen) {
    const ReducedMotionRow& row = GetParam();
    RacePresentationOptions options;
    options.reducedMotion = true;
    options.activeItems = {RaceItemEffect::booster};
    RaceFrame frame = frameAt(5, 700, 0, 0.5, 1);
    // The row's changes go in before the copy is made, so both frames have them.
    row.frame(frame);
    RaceFrame later = frame;
    later.elapsed += 0.31;
    // Event times move along with the clock, which keeps their age the same in both frames: a lead
    // change at 4.8 is 0.2 old at 5 and also at 5.31. Any difference between the scenes then comes
    // from the clock itself and not from an effect running out.
    if (later.lastLeadChange) later.lastLeadChange->time += 0.31;
    if (std::isfinite(later.playerFinishTime)) later.playerFinishTime += 0.31;
    const Laid a(setupFor(RacerTheme::street, RaceCameraMode::firstPerson, row.look), frame, options);
    const Laid b(setupFor(RacerTheme::street, RaceCameraMode::firstPerson, row.look), later, options);
    row.check(a, b);
}

// Passes for an empty list too, so it says nothing about how many nodes exist.
void allHidden(const Laid& laid, const std::vector<NodeId>& ids) {
    for (const NodeId id : ids) EXPECT_TRUE(laid[id].hidden);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReducedMotion,
    ::testing::Values(
        ReducedMotionRow{"moving weather", RaceLook::snow, [](RaceFrame&) {},
                         [](const Laid& a, const Laid&) { EXPECT_EQ(shownWeather(a), 0); }},
        ReducedMotionRow{"sky weather", RaceLook::night, [](RaceFrame&) {},
                         [](const Laid& a, const Laid& b) {
                             // Some weather must be left, or the comparison of positions below
                             // would only cover hidden nodes.
                             EXPECT_GT(shownWeather(a), 0);
                             for (const NodeId id : a.n().weather) EXPECT_EQ(a[id].position, b[id].position);
                         }},
        ReducedMotionRow{"look overlays", RaceLook::sunset, [](RaceFrame&) {},
                         [](const Laid& a, const Laid&) {
                             EXPECT_FALSE(a[a.n().lookVeil].hidden);
                             EXPECT_FALSE(a[a.n().lookGlow].hidden);
                         }},
        ReducedMotionRow{"motes, sprays and streaks", RaceLook::day, [](RaceFrame&) {},
                         [](const Laid& a, const Laid&) {
                             allHidden(a, a.n().motes);
                             allHidden(a, a.n().sprays);
                             allHidden(a, a.n().streaks);
                         }},
        ReducedMotionRow{"overtake", RaceLook::day,
                         [](RaceFrame& f) { f.lastLeadChange = RaceLeadChange{4.8, RaceLead::ahead}; },
                         [](const Laid& a, const Laid&) {
                             // The flash stays because it does not travel; only the moving lines
                             // are dropped. The finish row below treats flash and confetti the
                             // same way.
                             EXPECT_FALSE(a[a.n().passFlash].hidden);
                             allHidden(a, a.n().passLines);
                         }},
        ReducedMotionRow{"finish", RaceLook::day,
                         [](RaceFrame& f) {
                             f.playerFinishTime = 4.9;
                             f.lead = RaceLead::ahead;
                         },
                         [](const Laid& a, const Laid&) {
                             EXPECT_FALSE(a[a.n().finishFlash].hidden);
                             allHidden(a, a.n().confetti);
                         }},
        ReducedMotionRow{"items hold still", RaceLook::day, [](RaceFrame&) {},
                         [](const Laid& a, const Laid& b) {
                             for (const NodeId id : a.n().itemFlames) {
                                 // Equal paths at both times mean that the flames do not flicker.
                                 EXPECT_EQ(a[id].path, b[id].path);
                                 EXPECT_EQ(a[id].glowWidth, 0);
                             }
                         }}),
    [](const ::testing::TestParamInfo<ReducedMotionRow>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must
        // differ within the suite. "motes, sprays and streaks" becomes
        // "motes__sprays_and_streaks".
        std::string name = info.param.effect;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// ---- Items ------------------------------------------------------------------------------

TEST(Items, EachItemShowsItsShapes) {
    struct Case {
        std::set<RaceItemEffect> items;
        bool shield, grip;
        std::size_t flames, stars;
    };
    // Booster and rocket start share the same two flames: having both active still gives 2, not 4.
    const Case cases[] = {
        {{}, false, false, 0, 0},
        {{RaceItemEffect::shield}, true, false, 0, 0},
        {{RaceItemEffect::grip}, false, true, 0, 0},
        {{RaceItemEffect::booster, RaceItemEffect::rocketStart}, false, false, 2, 0},
        {{RaceItemEffect::rocketStart}, false, false, 2, 0},
        {{RaceItemEffect::luckyCharm}, false, false, 0, 6},
    };
    for (const Case& c : cases) {
        RacePresentationOptions options;
        options.activeItems = c.items;
        const Laid laid(setupFor(RacerTheme::street, RaceCameraMode::chase), frameAt(5, 200, 0), options);
        EXPECT_EQ(!laid[laid.n().itemShield].hidden, c.shield);
        EXPECT_EQ(!laid[laid.n().itemGrip].hidden, c.grip);
        std::size_t flames = 0, stars = 0;
        for (const NodeId id : laid.n().itemFlames) flames += laid[id].hidden ? 0 : 1;
        for (const NodeId id : laid.n().itemStars) stars += laid[id].hidden ? 0 : 1;
        EXPECT_EQ(flames, c.flames);
        EXPECT_EQ(stars, c.stars);
        // No row has the bubble blaster, so no other item may bring out bubbles.
        allHidden(laid, laid.n().itemBubbles);
    }
}

TEST(Items, BubblesNeedAVisibleRival) {
    RacePresentationOptions options;
    options.activeItems = {RaceItemEffect::bubbleBlaster};
    const Laid seen(setupFor(RacerTheme::street, RaceCameraMode::firstPerson), frameAt(5, 200, 10), options);
    for (const NodeId id : seen.n().itemBubbles) EXPECT_FALSE(seen[id].hidden);
    // A rival fading out behind the first-person camera (alpha below 0.05).
    const Laid faint(setupFor(RacerTheme::street, RaceCameraMode::firstPerson), frameAt(5, 200, -3.22), options);
    // These two lines make sure the rival is still laid out and merely almost transparent. Without
    // them the test could pass because the rival is hidden, and the alpha limit would go
    // unchecked.
    ASSERT_FALSE(faint[faint.n().rival].hidden);
    ASSERT_LT(faint[faint.n().rival].alpha, 0.05);
    allHidden(faint, faint.n().itemBubbles);
}

TEST(Items, ShapesKeepAMinimumSizeOnATinyPlayer) {
    RacePresentationOptions options;
    options.activeItems = {RaceItemEffect::booster, RaceItemEffect::luckyCharm, RaceItemEffect::bubbleBlaster};
    // In a view of 40 by 30 shapes scaled to the vehicle would shrink to almost nothing, so the
    // lower limits must take over.
    const Laid tiny(setupFor(RacerTheme::street, RaceCameraMode::firstPerson), frameAt(5, 200, 40), options,
                    QSizeF(40, 30));
    const auto extent = [](const SceneNode& node) {
        // The starting values lie far outside any real path. A node without points gives -2e9,
        // which fails the minimum checks instead of slipping through.
        double minX = 1e9, maxX = -1e9;
        for (const auto& sub : node.path.subpaths)
            for (const QPointF& p : sub.points) minX = std::min(minX, p.x()), maxX = std::max(maxX, p.x());
        return maxX - minX;
    };
    EXPECT_GE(extent(tiny[tiny.n().itemFlames[0]]), 10 - 1e-9);
    EXPECT_GE(extent(tiny[tiny.n().itemStars[0]]), 8 - 1e-9);
    EXPECT_GE(extent(tiny[tiny.n().itemBubbles[0]]), 8 - 1e-9);
}

}  // namespace
