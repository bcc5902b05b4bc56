// The fixed setup of a race scene: derived from a timeline, the preview, the camera
// preference, the projection and the looks with their weather motes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "OrreryCore/UserDefaults.h"
#include "PresentationFixtures.h"
#include "RacerRendering/RacePresentation/PerspectiveProjection.h"
#include "RacerRendering/RacePresentation/RacePresentationTimeline.h"
#include "RacerRendering/RacePresentation/RaceSceneSetup.h"

namespace RacerRendering {
namespace {

using namespace PresentationTests;
using RavuzUzov::CourseStyle;
using RavuzUzov::RacerTheme;
using B = RacerVehicleBody;

// Only the course ID and the two vehicle IDs differ from the playerWin() fixture, so whatever
// changes between two setups built from it follows from those IDs or from the arguments of
// forRace.
RacePresentationTimeline raceWith(std::string courseID, std::string player, std::string rival) {
    auto race = playerWin();
    race.attempt.course.id = std::move(courseID);
    race.attempt.player.vehicleID = std::move(player);
    race.attempt.rival.vehicleID = std::move(rival);
    return RacePresentationTimeline(race);
}

TEST(RaceSceneSetup, DerivedFromARace) {
    // The three IDs are chosen for what can be read from them: the course ID names a style,
    // "pro-speed" has art of its own, and "zero-rugged" has none.
    const auto timeline = raceWith("rough-hills-2", "pro-speed", "zero-rugged");
    const auto setup = RaceSceneSetup::forRace(RacerTheme::street, timeline, std::nullopt, std::nullopt, B::handling,
                                               RaceCameraMode::chase, RaceLook::rain);
    EXPECT_EQ(setup.theme, RacerTheme::street);
    // No style was passed, so it is read from the course ID: "rough-hills-2" gives rough.
    EXPECT_EQ(setup.style, CourseStyle::rough);
    EXPECT_EQ(setup.track, timeline.track);
    EXPECT_EQ(setup.scatterSeed, timeline.sceneSeed());
    // A vehicle with art of its own keeps its ID and its body, whatever body was passed.
    EXPECT_EQ(setup.playerVehicleID, "pro-speed");
    EXPECT_EQ(setup.playerBody, B::speed);
    EXPECT_EQ(setup.playerArtID(), "pro-speed");
    // Zero's machine has no art of its own: no ID, the body read from the ID.
    EXPECT_EQ(setup.rivalVehicleID, std::nullopt);
    // "zero-rugged" gives balanced, not rugged, because the body name behind the "zero-" prefix is
    // not read. The handling body passed above shows up in neither racer.
    EXPECT_EQ(setup.rivalBody, B::balanced);
    // Without an art ID the art falls back to the plain name of the body, so rivalArtID() has a
    // value even when rivalVehicleID is empty.
    EXPECT_EQ(setup.rivalArtID(), "balanced");
    EXPECT_EQ(setup.camera, RaceCameraMode::chase);
    EXPECT_EQ(setup.look, RaceLook::rain);
    EXPECT_TRUE(setup.playerLook.isStandard());

    // Here the roles are swapped: the player's "speed" is a bare body name without art of its own,
    // while the rival's "legend-handling" has its own art.
    const auto plain = raceWith("hills", "speed", "legend-handling");
    const auto given = RaceSceneSetup::forRace(RacerTheme::space, plain, CourseStyle::clear, B::rugged, B::rugged,
                                               RaceCameraMode::firstPerson, RaceLook::day);
    EXPECT_EQ(given.style, CourseStyle::clear);
    EXPECT_EQ(given.playerVehicleID, std::nullopt);
    EXPECT_EQ(given.playerBody, B::rugged);  // the passed body holds without an art ID
    EXPECT_EQ(given.rivalVehicleID, "legend-handling");
    // The passed rugged loses to the handling that the art ID names, so picture and body cannot
    // disagree.
    EXPECT_EQ(given.rivalBody, B::handling);
    // The same race with nothing passed shows the fallbacks: the style comes from the course ID
    // and the player's body from "speed", where the call before gave rugged.
    const auto derived = RaceSceneSetup::forRace(RacerTheme::space, plain, std::nullopt, std::nullopt, std::nullopt,
                                                 RaceCameraMode::firstPerson, RaceLook::day);
    EXPECT_EQ(derived.style, CourseStyle::mixed);  // "hills" names no style
    EXPECT_EQ(derived.playerBody, B::speed);
    EXPECT_EQ(derived.playerArtID(), "speed");
}

TEST(RaceSceneSetup, MemberwiseAndPreview) {
    // The constructor treats IDs differently from forRace. It keeps "legend-x-rugged" although
    // that ID has no art of its own, yet still lets the ID replace the passed balanced body with
    // rugged, and the art ID then becomes the body name.
    const RaceSceneSetup setup(RacerTheme::street, CourseStyle::turns, B::balanced, RaceTrack(), 9, B::balanced,
                               std::string("legend-x-rugged"), std::nullopt, RaceCameraMode::chase, RaceLook::night);
    EXPECT_EQ(setup.playerVehicleID, "legend-x-rugged");  // kept as given
    EXPECT_EQ(setup.playerBody, B::rugged);
    EXPECT_EQ(setup.playerArtID(), "rugged");

    // A preview has no timeline to derive anything from, so its track, its style and its seed are
    // fixed. The expected seed is a literal: changing it changes the scattered scenery of the
    // preview.
    const auto preview = RaceSceneSetup::preview(RacerTheme::space, RaceCameraMode::firstPerson);
    EXPECT_EQ(preview.style, CourseStyle::mixed);
    EXPECT_EQ(preview.track, RaceTrack::prototype());
    EXPECT_EQ(preview.scatterSeed, 0x5EED0004u);
    EXPECT_EQ(preview.camera, RaceCameraMode::firstPerson);
    EXPECT_EQ(preview.look, RaceLook::day);
    EXPECT_EQ(preview.playerArtID(), "balanced");
    EXPECT_EQ(preview.rivalArtID(), "balanced");
}

TEST(RaceCameraMode, StoredPreference) {
    OrreryCore::UserDefaults defaults;
    // With nothing stored the mode is chase, so a missing value must not be read as false.
    EXPECT_EQ(raceCameraMode(defaults), RaceCameraMode::chase);
    defaults.setBool("RacerChaseCamera", false);
    EXPECT_EQ(raceCameraMode(defaults), RaceCameraMode::firstPerson);
    defaults.setBool("RacerChaseCamera", true);
    EXPECT_EQ(raceCameraMode(defaults), RaceCameraMode::chase);
    // A string under the same key is not taken as a false boolean, even when it says "no": the
    // result is the chase default.
    defaults.setString("RacerChaseCamera", "no");
    EXPECT_EQ(raceCameraMode(defaults), RaceCameraMode::chase);
}

TEST(PerspectiveProjection, PortraitPhoneAndWideWindow) {
    const PerspectiveProjection phone(RaceCameraMode::chase, 390, 844);
    // The portrait factor grows as the view gets narrower: 390 / 844 is about 0.462, and (1 -
    // 0.462) / 0.54 is about 0.996. It is held between 0 and 1, as the wide window and the narrow
    // view below show.
    const double p = (1 - 390.0 / 844) / 0.54;
    EXPECT_NEAR(phone.portrait, 0.996, 0.001);
    EXPECT_DOUBLE_EQ(phone.portrait, p);
    EXPECT_NEAR(phone.horizon, 439.1, 0.05);
    EXPECT_NEAR(phone.focal, 464.9, 0.05);  // the height term beats 1.2 × 390 = 468
    // Depths below 1.2 count as 1.2, so a point at or near the camera gets a large but finite
    // scale instead of a division by almost zero.
    EXPECT_DOUBLE_EQ(phone.scale(0.5), phone.focal / 1.2);
    EXPECT_DOUBLE_EQ(phone.scale(10), phone.focal / 10);
    const ScreenPoint point = phone.project(2, -1, 10);
    // Sideways offsets are measured from the middle of the view, 390 / 2 = 195. With a focal
    // length of about 464.9, the point lands near 93 + 195 = 288.
    EXPECT_DOUBLE_EQ(point.x, 2 * phone.focal / 10 + 195);
    EXPECT_DOUBLE_EQ(point.y, -phone.focal / 10 + phone.horizon);

    const PerspectiveProjection window(RaceCameraMode::firstPerson, 900, 650);
    // The view is wider than high, so 1 - 900 / 650 is negative and the factor is held at 0.
    EXPECT_EQ(window.portrait, 0);
    EXPECT_DOUBLE_EQ(window.horizon, 0.57 * 650);
    // The smaller term wins: 1.55 × 650 = 1007.5 against 0.88 × 900 = 792, so here the width sets
    // the focal length.
    EXPECT_DOUBLE_EQ(window.focal, std::min(1.55 * 650, 0.88 * 900));
    // A size of zero or less is raised to 1 on each axis, which keeps the width-to-height ratio
    // defined before a view has been laid out.
    const PerspectiveProjection tiny(RaceCameraMode::chase, 0, -5);
    EXPECT_EQ(tiny.width, 1);
    EXPECT_EQ(tiny.height, 1);
    // (1 - 0.1) / 0.54 is about 1.67, which is held at 1.
    const PerspectiveProjection narrow(RaceCameraMode::chase, 100, 1000);
    EXPECT_EQ(narrow.portrait, 1);
}

TEST(RaceLook, RawValuesAndPerLookValues) {
    EXPECT_EQ(raceLookFromRaw("ion-storm"), RaceLook::ionStorm);
    // The raw value is the hyphenated spelling; the name of the enumerator is refused.
    EXPECT_EQ(raceLookFromRaw("ionStorm"), std::nullopt);
    // raceLookOrDay turns an unknown name into day, where raceLookFromRaw reports it as empty.
    EXPECT_EQ(raceLookOrDay("fog"), RaceLook::day);
    EXPECT_EQ(raceLookOrDay("snow"), RaceLook::snow);
    EXPECT_EQ(RavuzUzov::Json::encodeText(RaceLook::ionStorm), "\"ion-storm\"");

    EXPECT_EQ(RaceLooks::tint(RaceLook::night, RacerTheme::space), (LookColour{0.55, 0.62, 0.86, 1}));
    EXPECT_EQ(RaceLooks::tint(RaceLook::night, RacerTheme::street), (LookColour{0.42, 0.5, 0.78, 1}));
    // Night has a tint for each theme, while rain shares one between both.
    EXPECT_EQ(RaceLooks::tint(RaceLook::rain, RacerTheme::street), RaceLooks::tint(RaceLook::rain, RacerTheme::space));
    EXPECT_EQ(RaceLooks::particles(RaceLook::nebula), RaceLookParticles::clouds);
    EXPECT_EQ(RaceLooks::moteCount(RaceLook::rain), 56);
    EXPECT_TRUE(RaceLooks::motesHideWhenMotionReduced(RaceLook::snow));
    EXPECT_FALSE(RaceLooks::motesHideWhenMotionReduced(RaceLook::night));
    EXPECT_EQ(RaceLooks::coverAlpha(RaceLook::snow), 0.3);
    EXPECT_EQ(RaceLooks::glow(RaceLook::sunset), (LookColour{1.0, 0.55, 0.3, 0.38}));
    EXPECT_EQ(RaceLooks::glow(RaceLook::rain).alpha, 0);
    EXPECT_EQ(RaceLooks::tintBlend(RaceLook::day), 0);
    EXPECT_EQ(RaceLooks::moteTint(RaceLook::ionStorm), (LookColour{0.45, 1.0, 0.85, 1}));
}

TEST(RaceLook, WeatherMotes) {
    // The hash goes through sin(), whose last bits vary between C libraries: a tolerance.
    const double a0 = 43758.5453 * std::sin(78.233);
    // For index 0 and time 0 the sideways place is the fractional part of a0. Subtracting the
    // floor keeps it in 0 to 1 even if a0 is negative.
    const WeatherMote night = RaceLooks::mote(0, RaceLook::night, 0);
    EXPECT_NEAR(night.x, a0 - std::floor(a0), 1e-6);
    EXPECT_EQ(night.rotation, 0);
    // Day and sunset have no weather, but asking for a mote is still allowed and gives an
    // invisible one.
    for (const RaceLook look : {RaceLook::day, RaceLook::sunset}) {
        for (int i = 0; i < 5; ++i) EXPECT_EQ(RaceLooks::mote(i, look, 3.5).alpha, 0);
    }
    // Every mote of every look stays on the view's width with a visible, bounded alpha.
    for (const RaceLook look : {RaceLook::night, RaceLook::ionStorm, RaceLook::rain, RaceLook::nebula, RaceLook::snow}) {
        for (int i = 0; i < RaceLooks::moteCount(look); ++i) {
            // The late time of 60 matters: a mote that drifted without wrapping would have left
            // the range by then.
            for (const double t : {0.0, 1.7, 60.0}) {
                const WeatherMote m = RaceLooks::mote(i, look, t);
                EXPECT_GE(m.x, 0);
                EXPECT_LT(m.x, 1);
                EXPECT_GT(m.alpha, 0);
                EXPECT_LE(m.alpha, 0.95);
                EXPECT_GT(m.size, 0);
            }
        }
    }
    // At time 0 the rotation of a rain mote is a plain constant, so it can be compared exactly,
    // unlike the hashed place.
    EXPECT_EQ(RaceLooks::mote(3, RaceLook::rain, 0).rotation, -1.25);
    // Motes move with time, and the same index and time always give the same mote.
    EXPECT_NE(RaceLooks::mote(3, RaceLook::snow, 0).y, RaceLooks::mote(3, RaceLook::snow, 2).y);
    EXPECT_EQ(RaceLooks::mote(3, RaceLook::snow, 2), RaceLooks::mote(3, RaceLook::snow, 2));
}

}  // namespace
}  // namespace RacerRendering
