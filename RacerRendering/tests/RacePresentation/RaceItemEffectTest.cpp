// Which packed items show in a frame, and the demonstration race's frames.
#include <gtest/gtest.h>

#include <limits>

#include "PresentationFixtures.h"
#include "RacerRendering/RacePresentation/PrototypeTimeline.h"
#include "RacerRendering/RacePresentation/RaceItemEffect.h"
#include "RacerRendering/RacePresentation/RacePresentationTimeline.h"

namespace RacerRendering {
namespace {

using namespace PresentationTests;
using E = RaceItemEffect;

// Sections at 0 (straight, smooth), 100 (gentle 0.1), 200 (severity 0.3), 300 (roughness
// 0.5), 400 (straight, roughness 0.49, 600 long).
RacePresentationTimeline itemTrackTimeline() {
    // Both racers hold 20 for 50 s, which covers exactly the 1000 units the five sections add up
    // to (4 × 100 + 600). The motion is plain because the cases bring their own frames and take
    // just the course from this timeline.
    auto race = result(timeline({segment(0, 50, 0, 20, 0)}), timeline({segment(0, 50, 0, 20, 0)}),
                       {section("calm", 100), section("gentle", 100, 0.1), section("sharp", 100, 0.3),
                        section("rough", 100, 0, 0.5), section("bumpy", 600, 0, 0.49)},
                       RavuzUzov::RaceOutcome::tie);
    return RacePresentationTimeline(race);
}

// Curve and roughness are 0 in every frame built here, so an item that reacts to a bend or rough
// ground must get that from the timeline's sections at the player's distance, not from the frame.
RaceFrame at(double elapsed, double player, double rival) {
    return RaceFrame::unraced(elapsed, player, rival, 20, 1000, 0, 0);
}

// The raw form is the hyphenated one; the enumerator's own spelling is not accepted and gives no
// effect.
TEST(RaceItemEffect, RawValues) {
    EXPECT_EQ(raceItemEffectText(E::rocketStart), "rocket-start");
    EXPECT_EQ(raceItemEffectFromRaw("bubble-blaster"), E::bubbleBlaster);
    EXPECT_EQ(raceItemEffectFromRaw("rocketStart"), std::nullopt);
}

TEST(RaceItemEffect, WhichItemsShow) {
    const RacePresentationTimeline timeline = itemTrackTimeline();
    // The list holds one name without an effect and booster twice. The result is a set, so the
    // repeat must not change it.
    const std::vector<std::string> all = {"booster", "rocket-start", "grip", "shield", "lucky-charm", "bubble-blaster",
                                          "spare-tyre", "booster"};
    struct Case { const char* name; RaceFrame frame; std::set<E> shown; };
    const Case cases[] = {
        {"start", at(0, 0, 0), {E::booster, E::rocketStart, E::luckyCharm, E::bubbleBlaster}},
        {"gentle bend", at(5, 150, 150), {E::booster, E::grip, E::luckyCharm}},
        {"sharp 0.3", at(10, 250, 50), {E::grip, E::luckyCharm, E::bubbleBlaster}},
        {"roughness 0.5", at(15, 350, 350), {E::shield, E::luckyCharm}},
        {"roughness 0.49", at(20, 450, 450), {E::booster, E::shield, E::luckyCharm}},
        {"rival left the first section", at(1, 50, 100), {E::booster, E::rocketStart, E::luckyCharm}},
        {"rival not a number", at(1, 50, nan), {E::booster, E::rocketStart, E::luckyCharm}},
        {"rival behind the line", at(1, 50, -1), {E::booster, E::rocketStart, E::luckyCharm}},
        {"countdown", at(-1, 0, 0), {}},
        {"elapsed not a number", at(nan, 0, 0), {}},
        {"at the line", at(40, 1000, 900), {}},
        {"player not a number", at(5, nan, 0), {}},
        {"player behind the start", at(5, -0.5, 0), {}},
    };
    // Each item has its own condition. Booster survives a bend of 0.1 and roughness 0.49 but not
    // 0.3 or 0.5, while shield already shows at 0.49. Bubble-blaster follows the rival's place:
    // with the player at 250 it shows for a rival at 50, yet a rival at 100 is already in the
    // second section. A bad rival distance removes that one item; a bad player distance or elapsed
    // time removes them all.
    for (const auto& c : cases) EXPECT_EQ(activeEffects(all, c.frame, timeline), c.shown) << c.name;

    // An item with no effect never shows; an empty list shows nothing.
    EXPECT_EQ(activeEffects({"spare-tyre"}, at(0, 0, 0), timeline), std::set<E>{});
    // Only packed items can show: lucky-charm and bubble-blaster would qualify in this same frame
    // but are not in the list.
    EXPECT_EQ(activeEffects({"booster", "rocket-start", "spare-tyre"}, at(0, 0, 0), timeline),
              (std::set<E>{E::booster, E::rocketStart}));
}

TEST(PrototypeTimeline, Frames) {
    const RaceFrame first = PrototypeTimeline::frame(0);
    EXPECT_EQ(first.playerDistance, 0);
    EXPECT_EQ(first.rivalDistance, 12);
    // Speed is the slope of the current keyframe interval: 130 units in the first 4 s give 32.5.
    EXPECT_EQ(first.speed, 32.5);
    EXPECT_EQ(first.rivalSpeed, 32.5);
    EXPECT_EQ(first.lead, RaceLead::behind);
    EXPECT_EQ(first.courseLength, 1300);
    EXPECT_EQ(first.playerFinishTime, std::numeric_limits<double>::infinity());
    EXPECT_EQ(PrototypeTimeline::frame(-5), first);

    const RaceFrame last = PrototypeTimeline::frame(30);
    // Times beyond the last keyframe are held to 26, elapsed included, so the two frames compare
    // equal in every field.
    EXPECT_EQ(last, PrototypeTimeline::frame(26));
    EXPECT_EQ(last.playerDistance, 1300);
    EXPECT_EQ(last.rivalDistance, 1285);
    EXPECT_EQ(last.lead, RaceLead::ahead);
    EXPECT_EQ(last.elapsed, 26);

    const RaceFrame middle = PrototypeTimeline::frame(16);
    // Time 16 is two thirds of the way through an interval in which the player covers 125 units
    // and the rival 150. At 125 / 3 units per second that interval lasts 3 s, so it began at 14.
    EXPECT_NEAR(middle.playerDistance, 650 + 125.0 * 2 / 3, 1e-9);
    EXPECT_NEAR(middle.rivalDistance, 642 + 150.0 * 2 / 3, 1e-9);
    EXPECT_NEAR(middle.speed, 125.0 / 3, 1e-12);
    EXPECT_EQ(middle.roughness, 1.0);
    EXPECT_EQ(middle.curve, PrototypeTimeline::curve(middle.playerDistance));
    // A keyframe time closes the interval that ends there.
    EXPECT_EQ(PrototypeTimeline::frame(4).speed, 32.5);
    EXPECT_EQ(PrototypeTimeline::frame(4).playerDistance, 130);
}

TEST(PrototypeTimeline, CurveAndRoadBend) {
    EXPECT_EQ(PrototypeTimeline::curve(180), 0);
    EXPECT_EQ(PrototypeTimeline::curve(1100), 0);
    // A quarter turn of a sine with length scale 145, counted from 180, is where the bend reaches
    // its peak of 0.75.
    EXPECT_DOUBLE_EQ(PrototypeTimeline::curve(180 + 145 * 1.5707963267948966), 0.75);
    const RaceFrame frame = RaceFrame::unraced(0, 0, 0, 0, 1300, 0.5, 0);
    // The offset grows with the square of the depth: 0.0011 × 0.5 × 10² = 0.055.
    EXPECT_DOUBLE_EQ(PrototypeTimeline::roadBend(frame, 10), 0.0011 * 0.5 * 100);
}

}  // namespace
}  // namespace RacerRendering
