/*
 * Checks the race scene as plain data, without opening a window. The tests build a
 * PerspectiveRaceScene from a setup and a source of artwork, drive it with present, update,
 * setSize and tick, and read back its nodes, art sources, layout count and shader uniforms.
 * Artwork comes from none(), which leaves everything drawn, from FakeArt, which supplies chosen
 * names and logs requests, or from the standard source, which depends on the art edition set
 * beforehand. The last test asks RaceSceneItem which nodes may be drawn without blending.
 */
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <QImage>

#include "RacerRendering/RacePresentation/PrototypeTimeline.h"
#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerRendering/SpriteRaceRenderer/PerspectiveRaceScene.h"
#include "RacerRendering/SpriteRaceRenderer/RaceSceneItem.h"
#include "RacerRendering/SharedArt/VehicleBasePictures.h"

namespace {

using namespace RacerRendering;
using RavuzUzov::RacerTheme;

RaceSceneSetup previewSetup(RacerTheme theme, RaceCameraMode camera = RaceCameraMode::chase) {
    return RaceSceneSetup::preview(theme, camera);
}

// Named art for the listed names only; records every name asked for.
struct FakeArt {
    std::set<std::string> present;
    // Held by shared pointer so that the function returned by artwork() and the test write to and
    // read from one list, even though that function holds copies of its captures.
    std::shared_ptr<std::vector<std::string>> asked = std::make_shared<std::vector<std::string>>();
    RaceArtwork artwork() const {
        return {[present = present, asked = asked](std::string_view name) -> std::optional<QImage> {
            // Logged before the lookup, so names that are missing are counted too.
            asked->emplace_back(name);
            if (!present.contains(std::string(name))) return std::nullopt;
            QImage image(64, 64, QImage::Format_RGBA8888_Premultiplied);
            image.fill(Qt::green);
            return image;
        }};
    }
};

TEST(SceneTree, EachThemeBuildsItsOwnNodes) {
    struct Case {
        // What a theme is expected to build. roadShown also settles the lane surface, which must
        // be hidden exactly when the road is shown.
        RacerTheme theme;
        std::size_t gates, props;
        double propAnchor;
        bool roadShown;
    };
    for (const Case c : {Case{RacerTheme::street, 0, 30, 0.1, true}, Case{RacerTheme::space, 12, 18, 0.5, false}}) {
        const PerspectiveRaceScene scene(previewSetup(c.theme), RaceArtwork::none());
        const auto& n = scene.handles();
        EXPECT_EQ(n.gates.size(), c.gates);
        EXPECT_EQ(n.propNodes.size(), c.props);
        // The anchor is the same for all props of a theme: 0.1 for street, 0.5 for space.
        for (const NodeId id : n.propNodes) EXPECT_EQ(scene.node(id).anchorY, c.propAnchor);
        EXPECT_EQ(scene.node(n.roadSurface).hidden, !c.roadShown);
        EXPECT_EQ(scene.node(n.laneSurface).hidden, c.roadShown);
        // These pools have the same size in both themes, so their counts are not part of Case.
        EXPECT_EQ(n.motes.size(), 44u);
        EXPECT_EQ(n.confetti.size(), 36u);
        EXPECT_EQ(n.weather.size(), 56u);
        EXPECT_EQ(n.trail.size(), 18u);
        // Only the sum is fixed, so the split between the three kinds may change without touching
        // this test.
        EXPECT_EQ(n.itemFlames.size() + n.itemStars.size() + n.itemBubbles.size(), 16u);
        // The drawing order: the surface between the backdrop and the look veil, in the world.
        EXPECT_EQ(scene.node(n.backdrop).z, -200);
        EXPECT_EQ(scene.node(n.roadSurface).z, -100);
        EXPECT_EQ(scene.node(n.roadSurface).layer, SceneLayer::world);
        EXPECT_EQ(scene.node(n.lookVeil).z, -60);
        EXPECT_EQ(scene.node(n.lookVeil).blend, SceneBlend::multiply);
        // Depth grows by 0.001 per index, which gives pool members a fixed order among themselves:
        // 17 * 0.001 = 0.017.
        EXPECT_EQ(scene.node(n.trail[17]).z, 0.017);
        // The last weather node sits at 490.055, still under the hood at 500. The sum is written
        // out because the doubles are compared exactly.
        EXPECT_EQ(scene.node(n.weather[55]).z, 490 + 55 * 0.001);
        EXPECT_EQ(scene.node(n.hood).z, 500);
        for (const char* name : {"rival", "player", "zeroBehind", "overtakeFlash", "startLabel", "finishLabel",
                                 "spaceLane", "streetRoad", "hood", "lookVeil", "underglow"})
            EXPECT_NE(scene.named(name), nullptr) << name;
        // named() gives null for an unknown name; the loop above has already reported that case
        // for this label.
        EXPECT_EQ(scene.named("finishLabel")->text, "FINISH");
    }
}

TEST(SceneTree, ArtSourcesFallBackToDrawnArt) {
    // No art at all: every role drawn; the chase camera lists the player.
    const PerspectiveRaceScene chase(previewSetup(RacerTheme::street), RaceArtwork::none());
    // The whole map is compared, so an additional or a missing role fails as well.
    EXPECT_EQ(chase.artSources(), (std::map<std::string, std::string>{{"far", "drawn:far"},
                                                                      {"rival", "drawn:rival"},
                                                                      {"player", "drawn:player"},
                                                                      {"prop1", "drawn:prop"},
                                                                      {"prop2", "drawn:prop"},
                                                                      {"prop3", "drawn:prop"}}));
    EXPECT_EQ(chase.propMetricsList(), (std::vector<PropMetrics>(3, PropMetrics{6.0, 0.8})));
    // Equal cache keys mean that both images share the same pixel data: the drawn prop is made
    // once and reused.
    EXPECT_EQ(chase.propTextures()[0].cacheKey(), chase.propTextures()[2].cacheKey());

    // First person: no player key and no player texture.
    const PerspectiveRaceScene eye(previewSetup(RacerTheme::space, RaceCameraMode::firstPerson),
                                   RaceArtwork::none());
    EXPECT_FALSE(eye.artSources().contains("player"));
    EXPECT_TRUE(eye.node(eye.handles().player).texture.isNull());
    // Drawn props have metrics that depend on the theme: 8.0 and 0.7 here, against 6.0 and 0.8 for
    // street above.
    EXPECT_EQ(eye.propMetricsList()[1], (PropMetrics{8.0, 0.7}));

    // Rival candidates are asked once each: art ID and body both "balanced".
    FakeArt art{{"PlayerRear-balanced", "CourseProp-mixed-2"}};
    const PerspectiveRaceScene named(previewSetup(RacerTheme::street), art.artwork());
    // This name is not supplied, so it is asked for and falls back. The count has to be taken
    // before the later scenes, which append to the same list.
    EXPECT_EQ(std::count(art.asked->begin(), art.asked->end(), "ZeroRear-balanced"), 1);
    EXPECT_EQ(named.artSources().at("player"), "PlayerRear-balanced");
    EXPECT_EQ(named.artSources().at("prop2"), "CourseProp-mixed-2");
    // Index 1 is prop number 2. Once a named picture is used, the metrics are those of that theme,
    // course style and number.
    EXPECT_EQ(named.propMetricsList()[1], propMetrics(RacerTheme::street, RavuzUzov::CourseStyle::mixed, 2));
    // A standard look, or one that differs only in its sounds, is never repainted.
    EXPECT_FALSE(named.artSources().contains("playerLook"));
    // Uses the same art as above, so the player picture is a named one and only the look decides
    // about repainting.
    RaceSceneSetup sounds = previewSetup(RacerTheme::street);
    sounds.playerLook.horn = RavuzUzov::HornSound::toot;
    EXPECT_FALSE(PerspectiveRaceScene(sounds, art.artwork()).artSources().contains("playerLook"));
    RaceSceneSetup painted = previewSetup(RacerTheme::street);
    painted.playerLook.paint = RavuzUzov::CosmeticColour{0.2, 0.4, 0.9};
    EXPECT_EQ(PerspectiveRaceScene(painted, art.artwork()).artSources().at("playerLook"), "painted");
    // The same paint without named art leaves no entry: a drawn player is not reported as
    // repainted.
    EXPECT_FALSE(PerspectiveRaceScene(painted, RaceArtwork::none()).artSources().contains("playerLook"));
}

// The race flow's renderer reads the application's named art: in the street edition a chase
// race shows the authored rear picture of the player's vehicle, repainted in the child's look.
TEST(SceneTree, TheStandardArtworkPaintsTheLookOnTheAuthoredCar) {
    // The edition is state outside the scene that the standard artwork reads, so it is set before
    // the scene is built.
    setBundleArtEdition(QStringLiteral("street"));
    RaceSceneSetup painted = previewSetup(RacerTheme::street);
    // The vehicle ID selects the picture: "pro-speed" leads to "PlayerRear-pro-speed".
    painted.playerVehicleID = "pro-speed";
    painted.playerBody = RacerVehicleBody::speed;
    painted.playerLook.paint = RavuzUzov::CosmeticColour{0.2, 0.4, 0.9};
    const PerspectiveRaceScene scene(painted, RaceArtwork::standard());
    EXPECT_EQ(scene.artSources().at("player"), "PlayerRear-pro-speed");
    EXPECT_EQ(scene.artSources().at("playerLook"), "painted");
    const QImage& texture = scene.node(scene.handles().player).texture;
    const auto authored = vehicleBasePicture("PlayerRear-pro-speed");
    ASSERT_TRUE(authored);
    // Repainting changes pixels but must keep the size of the authored picture.
    EXPECT_EQ(texture.size(), authored->size());
    // Both sides are brought to one pixel format first, so a difference can only come from the
    // colours and not from how they are stored.
    EXPECT_NE(texture.convertToFormat(QImage::Format_RGBA8888_Premultiplied),
              authored->convertToFormat(QImage::Format_RGBA8888_Premultiplied));

    // The space edition has no vehicle pictures yet: its car is drawn and never repainted.
    setBundleArtEdition(QStringLiteral("space"));
    const PerspectiveRaceScene space(previewSetup(RacerTheme::space), RaceArtwork::standard());
    EXPECT_EQ(space.artSources().at("player"), "drawn:player");
    // Put back, because later tests in this process would otherwise see the space edition.
    setBundleArtEdition(QString());
}

TEST(SceneTree, UpdateIgnoresEqualSetupsAndOtherThemes) {
    PerspectiveRaceScene scene(previewSetup(RacerTheme::street), RaceArtwork::none());
    // Makes a first layout, so the count below has a starting value and the updates act on a scene
    // that has already been presented.
    scene.present(PrototypeTimeline::frame(4), {});
    const std::size_t layouts = scene.layoutCount();
    const auto before = scene.artSources();
    scene.update(previewSetup(RacerTheme::street));
    // A scene is built for one theme; a setup of another theme is dropped whole, without a layout
    // or a change of theme().
    scene.update(previewSetup(RacerTheme::space));
    EXPECT_EQ(scene.layoutCount(), layouts);
    EXPECT_EQ(scene.theme(), RacerTheme::street);

    RaceSceneSetup night = previewSetup(RacerTheme::street);
    night.look = RaceLook::night;
    scene.update(night);
    // update lays the scene out by itself, once, with no further call to present.
    EXPECT_EQ(scene.layoutCount(), layouts + 1);
    // At night the props are blended with a colour at strength 0.55.
    EXPECT_EQ(scene.node(scene.handles().propNodes[0]).colourBlend, 0.55);
    // A new look retints what is there; it does not choose other pictures.
    EXPECT_EQ(scene.artSources(), before);
}

TEST(SceneTree, PresentLaysOutAtTheInitialSizeAndAZeroSizeNot) {
    PerspectiveRaceScene scene(previewSetup(RacerTheme::street, RaceCameraMode::firstPerson), RaceArtwork::none());
    EXPECT_EQ(scene.size(), QSizeF(1024, 768));
    scene.present(PrototypeTimeline::frame(2), {});
    // Building the scene makes no layout; the first present does, at the initial size.
    EXPECT_EQ(scene.layoutCount(), 1u);
    EXPECT_EQ(scene.rig(), RaceCameraRig::firstPerson());
    EXPECT_EQ(scene.roadShader().uniform("u_eye")->at(0), 1.6f);
    EXPECT_EQ(scene.roadShader().uniform("u_camX")->at(0), 0.0f);
    EXPECT_EQ(scene.roadShader().uniform("u_viewport")->at(0), 1024.0f);
    // One zero side is enough to make the size empty.
    scene.setSize(QSizeF(0, 500));
    scene.present(PrototypeTimeline::frame(3), {});
    EXPECT_EQ(scene.layoutCount(), 1u);
    // The frame is kept although it could not be laid out, so the scene still knows the latest
    // state.
    EXPECT_EQ(scene.presentedFrame(), PrototypeTimeline::frame(3));
}

TEST(SceneTree, FrameCallbackMayClearItselfAndPauseStopsIt) {
    PerspectiveRaceScene scene(previewSetup(RacerTheme::street), RaceArtwork::none());
    int calls = 0;
    scene.onFrame = [&](double) {
        ++calls;
        // tick must therefore cope with onFrame being emptied while the call is still running.
        scene.onFrame = nullptr;  // the owner stops inside its own call
    };
    scene.tick(1.0);
    scene.tick(2.0);
    EXPECT_EQ(calls, 1);
    scene.onFrame = [&](double) { ++calls; };
    // The callback is set again first, so only the pause can keep the count at 1.
    scene.paused = true;
    scene.tick(3.0);
    EXPECT_EQ(calls, 1);
}

// Only what covers its whole quad is drawn without blending: the backdrop of either theme,
// never a picture with a single pixel not fully opaque, a faded or tinted-transparent sprite,
// another blend mode, a label or a shape.
TEST(SceneTree, OnlySpritesThatCoverTheirQuadAreDrawnOpaque) {
    for (const RacerTheme theme : {RacerTheme::street, RacerTheme::space}) {
        const PerspectiveRaceScene scene(previewSetup(theme), RaceArtwork::none());
        const auto& n = scene.handles();
        const SceneNode& backdrop = scene.node(n.backdrop);
        // The backdrop is the base for the copies below, each of which changes one property, so a
        // failure points at a single rule.
        EXPECT_TRUE(RaceSceneItem::drawsOpaque(backdrop));
        EXPECT_FALSE(RaceSceneItem::drawsOpaque(scene.node(n.rival)));
        EXPECT_FALSE(RaceSceneItem::drawsOpaque(scene.node(n.startLabel)));
        EXPECT_FALSE(RaceSceneItem::drawsOpaque(scene.node(n.hood)));

        SceneNode holed = backdrop;
        // One corner pixel at alpha 254 of 255 is enough, so checking a few sample pixels would
        // not do. Writing detaches the copied image, and the backdrop keeps its own pixels.
        holed.texture.setPixelColor(holed.texture.width() - 1, 0, QColor(255, 255, 255, 254));
        EXPECT_FALSE(RaceSceneItem::drawsOpaque(holed));
        SceneNode faded = backdrop;
        faded.alpha = 0.99;
        EXPECT_FALSE(RaceSceneItem::drawsOpaque(faded));
        SceneNode added = backdrop;
        added.blend = SceneBlend::additive;
        EXPECT_FALSE(RaceSceneItem::drawsOpaque(added));
        SceneNode plain = backdrop;
        // This format has no alpha channel, so the picture covers its quad whatever its bytes
        // hold.
        plain.texture = plain.texture.convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(RaceSceneItem::drawsOpaque(plain));
    }
    // A sprite without a picture is filled with its colour.
    SceneNode fill;
    fill.colour = {0.2, 0.3, 0.4, 1};
    EXPECT_TRUE(RaceSceneItem::drawsOpaque(fill));
    fill.colour.alpha = 0.3;
    EXPECT_FALSE(RaceSceneItem::drawsOpaque(fill));
}

}  // namespace
