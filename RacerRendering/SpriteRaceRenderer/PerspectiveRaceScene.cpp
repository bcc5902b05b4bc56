/*
 * Keeps a race scene as a list of nodes that is built once, gets its pictures from a setup, and is
 * laid out again for each presented frame. The constructor builds the nodes, loads their textures
 * and then allows layouts. Presenting a frame, changing the setup or resizing ends in the same
 * full layout, which derives everything from the stored frame, options, setup and size. Within it
 * the camera rig and the world's shake come first, because the element layouts read them.
 */
#include "RacerRendering/SpriteRaceRenderer/PerspectiveRaceScene.h"

#include <cmath>
#include <numbers>

#include "RacerRendering/RaceArtwork/BandColour.h"
#include "RacerRendering/RaceArtwork/DrawnArt.h"
#include "RacerRendering/RaceArtwork/ScenePalette.h"
#include "RacerRendering/RacePresentation/PerspectiveProjection.h"
#include "RacerRendering/RacePresentation/PrototypeTimeline.h"
#include "RacerRendering/SpriteRaceRenderer/ScenePaths.h"
#include "RacerRendering/VehicleLooks/VehicleLookRenderer.h"

namespace RacerRendering {

using RavuzUzov::CourseStyle;
using RavuzUzov::RacerTheme;

namespace {

constexpr ArtColour white{1, 1, 1, 1};
constexpr ArtColour clear{0, 0, 0, 0};
constexpr ArtColour black{0, 0, 0, 1};

// Takes the colour by value, so the shared constants stay unchanged.
ArtColour withAlpha(ArtColour colour, double alpha) {
    colour.alpha = alpha;
    return colour;
}

// The prop tint of a race look, per theme.
ArtColour propTint(RaceLook look, RacerTheme theme) {
    // Only night and sunset differ between the themes.
    const bool street = theme == RacerTheme::street;
    switch (look) {
    case RaceLook::day: return white;
    case RaceLook::night: return street ? ArtColour{0.42, 0.5, 0.78} : ArtColour{0.55, 0.62, 0.86};
    case RaceLook::sunset: return street ? ArtColour{1.0, 0.74, 0.58} : ArtColour{1.0, 0.78, 0.66};
    case RaceLook::ionStorm: return {0.62, 0.92, 0.88};
    case RaceLook::rain: return {0.6, 0.67, 0.76};
    case RaceLook::nebula: return {0.98, 0.8, 0.84};
    case RaceLook::snow: return {0.86, 0.92, 1.0};
    }
    return white;
}

// Ground colour used when the backdrop gives none, which includes the whole space theme.
ArtColour defaultGround(CourseStyle style) {
    switch (style) {
    case CourseStyle::clear: return {0.78, 0.62, 0.33};
    case CourseStyle::turns: return {0.74, 0.56, 0.32};
    case CourseStyle::rough: return {0.62, 0.55, 0.28};
    case CourseStyle::mixed: return {0.8, 0.5, 0.28};
    }
    return {0.8, 0.5, 0.28};
}

std::optional<ArtColour> lookColour(const std::optional<RavuzUzov::CosmeticColour>& colour) {
    if (!colour) return std::nullopt;
    if (!std::isfinite(colour->red) || !std::isfinite(colour->green) || !std::isfinite(colour->blue))
        return std::nullopt;
    return ArtColour{std::clamp(colour->red, 0.0, 1.0), std::clamp(colour->green, 0.0, 1.0),
                     std::clamp(colour->blue, 0.0, 1.0), 1};
}

}  // namespace

// Points go round the origin without repeating the first one. The segment count must not be
// negative, as it is cast to an unsigned size. Width 2, height 1 and 4 segments give (1, 0), (0,
// 0.5), (-1, 0) and (0, -0.5).
ScenePath ScenePath::ellipse(double width, double height, int segments) {
    std::vector<QPointF> points;
    points.reserve(std::size_t(segments));
    for (int i = 0; i < segments; ++i) {
        const double angle = 2 * std::numbers::pi * i / segments;
        points.emplace_back(0.5 * width * std::cos(angle), 0.5 * height * std::sin(angle));
    }
    return polygon(std::move(points));
}

PerspectiveRaceScene::PerspectiveRaceScene(RacerTheme theme)
    : PerspectiveRaceScene(RaceSceneSetup::preview(theme), RaceArtwork::standard()) {}

PerspectiveRaceScene::PerspectiveRaceScene(RaceSceneSetup setup, RaceArtwork artwork)
    : presentedFrame_(PrototypeTimeline::frame(0)),
      theme_(setup.theme),
      setup_(std::move(setup)),
      artwork_(std::move(artwork)),
      dotTexture_(softDotTexture()),
      chipTexture_(RacerRendering::chipTexture()),
      rockTexture_(RacerRendering::rockTexture()) {
    // The nodes must exist before textures are assigned to them, and the three shared textures
    // above must exist before the particle pools take them.
    buildSceneNodes();
    loadSceneTextures();
    // Set last: until then present and setSize only store their values.
    nodesReady_ = true;
}

// The id is the node's index, so nodes must not be removed or reordered. Hold the id rather than a
// reference, as growing the list may move the nodes.
NodeId PerspectiveRaceScene::add(SceneNode node) {
    nodes_.push_back(std::move(node));
    return nodes_.size() - 1;
}

// Searches in order and returns the first match. Pools such as "trail" or "weather" share one
// name, so this finds just their first node. The pointer is null when no node matches.
const SceneNode* PerspectiveRaceScene::named(std::string_view name) const {
    for (const SceneNode& node : nodes_)
        if (node.name == name) return &node;
    return nullptr;
}

// Creates every node the scene will use; the layouts then show, hide and move them. The set
// depends on the theme, through the ring gates, the prop count and the anchors, which is why
// update refuses a setup of another theme.
void PerspectiveRaceScene::buildSceneNodes() {
    const bool street = theme_ == RacerTheme::street;
    const ScenePalette palette = themePalette(theme_);
    // Street props are anchored near their foot so that they stand on the ground; in space the
    // position is the middle of the prop.
    const double propAnchorY = street ? 0.1 : 0.5;
    const auto sprite = [](SceneLayer layer, std::string name = {}) {
        SceneNode node;
        node.kind = SceneNodeKind::sprite;
        node.layer = layer;
        node.name = std::move(name);
        return node;
    };
    const auto shape = [](SceneLayer layer, std::string name = {}) {
        SceneNode node;
        node.kind = SceneNodeKind::shape;
        node.layer = layer;
        node.name = std::move(name);
        node.stroke = clear;
        return node;
    };
    // Makes a fixed pool of hidden sprites. Layouts reveal as many as they need, so nothing is
    // created during the race.
    const auto particles = [&](SceneLayer layer, int count, const QImage& texture, std::string name = {}) {
        std::vector<NodeId> ids;
        for (int i = 0; i < count; ++i) {
            SceneNode node = sprite(layer, name);
            // A QImage shares its pixels when copied, so a pool of 44 still holds one picture.
            node.texture = texture;
            node.colourBlend = 1;
            node.hidden = true;
            ids.push_back(add(std::move(node)));
        }
        return ids;
    };

    // The backdrop, then the two ground surfaces of the world layer.
    SceneNode backdrop = sprite(SceneLayer::scene);
    backdrop.colour = black;
    backdrop.z = -200;
    n_.backdrop = add(std::move(backdrop));
    for (const int kind : {0, 1}) {
        SceneNode surface;
        surface.kind = SceneNodeKind::surface;
        surface.layer = SceneLayer::world;
        surface.name = kind == 0 ? "streetRoad" : "spaceLane";
        surface.shader = kind;
        surface.z = -100;
        // Both surfaces exist but one shows: on the street, kind 0 compares equal and is visible
        // while kind 1 is hidden.
        surface.hidden = (kind == 0) != street;
        (kind == 0 ? n_.roadSurface : n_.laneSurface) = add(std::move(surface));
    }
    // Ring gates over the space lane.
    if (!street)
        for (int i = 0; i < 12; ++i) {
            // Made for space only; on the street the list stays empty and loops over it do
            // nothing.
            SceneNode gate = shape(SceneLayer::world);
            gate.z = 10;
            n_.gates.push_back(add(std::move(gate)));
        }
    // 6–7: props and chevrons.
    for (int i = 0; i < (street ? 30 : 18); ++i) {
        SceneNode prop = sprite(SceneLayer::world);
        // Transparent until loadSceneTextures gives the prop its tint.
        prop.colour = clear;
        prop.anchorY = propAnchorY;
        n_.propNodes.push_back(add(std::move(prop)));
    }
    const QImage chevron = chevronTexture(theme_);
    for (int i = 0; i < 14; ++i) {
        SceneNode node = sprite(SceneLayer::world);
        node.texture = chevron;
        node.width = chevron.width();
        node.height = chevron.height();
        node.anchorY = propAnchorY;
        n_.chevronNodes.push_back(add(std::move(node)));
    }
    // 8–13: particle pools.
    n_.motes = particles(SceneLayer::world, 44, dotTexture_);
    n_.rivalDust = particles(SceneLayer::world, 6, dotTexture_);
    n_.playerDust = particles(SceneLayer::world, 6, dotTexture_);
    n_.sprays = particles(SceneLayer::scene, 12, street ? dotTexture_ : rockTexture_);
    const QImage streak = streakTexture();
    n_.streaks = particles(SceneLayer::scene, 14, streak);
    n_.passLines = particles(SceneLayer::scene, 8, streak, "overtakeLine");
    for (const NodeId id : n_.streaks) at(id).blend = SceneBlend::additive;
    for (const NodeId id : n_.passLines) at(id).blend = SceneBlend::additive;
    n_.confetti = particles(SceneLayer::scene, 36, chipTexture_);
    // 14–19: shadows, glows, trail and the two vehicles.
    for (NodeId* id : {&n_.shadow, &n_.playerShadow}) {
        SceneNode node = shape(SceneLayer::world);
        node.path = ScenePath::ellipse(1, 1);
        node.fill = withAlpha(black, street ? 0.32 : 0.22);
        *id = add(std::move(node));
    }
    // Builds an additive dot whose colour is provisional for the player's glow and the underglow;
    // loadSceneTextures sets both from the look.
    const auto glowSprite = [&](ArtColour colour, std::string name, bool hidden) {
        SceneNode node = sprite(SceneLayer::world, std::move(name));
        node.texture = dotTexture_;
        node.blend = SceneBlend::additive;
        node.colour = colour;
        node.colourBlend = 1;
        node.hidden = hidden;
        return add(std::move(node));
    };
    n_.rivalGlow = glowSprite(FixedColours::violet, {}, false);
    n_.underglow = glowSprite(white, "underglow", true);
    for (int i = 0; i < 18; ++i) {
        SceneNode node = sprite(SceneLayer::world, "trail");
        node.texture = dotTexture_;
        node.colourBlend = 1;
        node.hidden = true;
        // Small steps give each trail particle its own depth.
        node.z = i * 0.001;
        n_.trail.push_back(add(std::move(node)));
    }
    n_.playerGlow = glowSprite(palette[3], {}, false);
    for (NodeId* id : {&n_.rival, &n_.player}) {
        SceneNode node = sprite(SceneLayer::world, id == &n_.rival ? "rival" : "player");
        node.colour = clear;
        // With 0.18 a street car's position lies near its wheels. layoutItemEffects counts on this
        // when it lifts the shield and stars, so change the two together.
        node.anchorY = street ? 0.18 : 0.5;
        *id = add(std::move(node));
    }
    // 20–21: item effects.
    for (NodeId* id : {&n_.itemShield, &n_.itemGrip}) {
        SceneNode node = shape(SceneLayer::scene, id == &n_.itemShield ? "itemShield" : "itemGrip");
        node.z = 510;
        node.hidden = true;
        *id = add(std::move(node));
    }
    // One table drives three pools. The flame layout puts index 0 on the left and any other on the
    // right, so it fits a count of two.
    for (const auto& [name, count, list] :
         {std::tuple{"itemFlame", 2, &n_.itemFlames}, std::tuple{"itemStar", 6, &n_.itemStars},
          std::tuple{"itemBubble", 8, &n_.itemBubbles}})
        for (int i = 0; i < count; ++i) {
            SceneNode node = shape(SceneLayer::scene, name);
            node.z = 511;
            node.hidden = true;
            list->push_back(add(std::move(node)));
        }
    // 22–23: the gates and their labels.
    for (NodeId* id : {&n_.finishGate, &n_.startGate}) {
        SceneNode node = shape(SceneLayer::world);
        node.stroke = FixedColours::amber;
        *id = add(std::move(node));
    }
    for (NodeId* id : {&n_.finishLabel, &n_.startLabel}) {
        SceneNode node;
        node.kind = SceneNodeKind::label;
        node.layer = SceneLayer::world;
        node.name = id == &n_.finishLabel ? "finishLabel" : "startLabel";
        node.text = id == &n_.finishLabel ? "FINISH" : "START";
        // The text is fixed here.
        node.fontColour = FixedColours::cream;
        *id = add(std::move(node));
    }
    // 24–26: flashes and the behind glow.
    SceneNode finishFlash = shape(SceneLayer::scene);
    // Above the confetti at 460 and the overtake effects at 455 and 456.
    finishFlash.z = 470;
    n_.finishFlash = add(std::move(finishFlash));
    SceneNode passFlash = sprite(SceneLayer::scene, "overtakeFlash");
    passFlash.texture = overtakeFlashTexture();
    passFlash.width = passFlash.texture.width();
    passFlash.height = passFlash.texture.height();
    passFlash.anchorX = 1.0;
    passFlash.colourBlend = 1;
    passFlash.blend = SceneBlend::additive;
    passFlash.hidden = true;
    passFlash.z = 455;
    n_.passFlash = add(std::move(passFlash));
    SceneNode behind = sprite(SceneLayer::scene, "zeroBehind");
    behind.texture = dotTexture_;
    behind.colour = FixedColours::violet;
    behind.colourBlend = 1;
    behind.blend = SceneBlend::additive;
    behind.hidden = true;
    behind.z = 498;
    n_.behindGlow = add(std::move(behind));
    // 27–30: the first-person hood.
    SceneNode hood = shape(SceneLayer::scene, "hood");
    // The hood parts stack as glow 499, hood 500, shine 500.5 and accent 501. Weather at 490 stays
    // behind them and item effects at 510 and 511 lie in front.
    hood.z = 500;
    hood.fill = palette[4];
    hood.stroke = palette[5];
    hood.lineWidth = 2;
    n_.hood = add(std::move(hood));
    SceneNode shine = shape(SceneLayer::scene);
    shine.z = 500.5;
    shine.fill = withAlpha(white, street ? 0.12 : 0.1);
    n_.hoodShine = add(std::move(shine));
    SceneNode accent = shape(SceneLayer::scene);
    accent.z = 501;
    accent.fill = palette[1];
    accent.stroke = palette[1];
    accent.lineWidth = 2;
    n_.hoodAccent = add(std::move(accent));
    SceneNode glow = shape(SceneLayer::scene);
    glow.z = 499;
    glow.fill = withAlpha(street ? FixedColours::coral : FixedColours::cyan, 0.09);
    n_.glow = add(std::move(glow));
    // 31–33: the race look's veil, cover and glow.
    SceneNode veil = sprite(SceneLayer::scene, "lookVeil");
    // The look's overlays stack as veil -60, cover -59 and glow -58, with sky motes from -57, all
    // above the backdrop at -200.
    veil.z = -60;
    veil.blend = SceneBlend::multiply;
    // Anchored at the lower left corner, since layoutLookOverlays places veil and cover at (0, 0).
    veil.anchorX = veil.anchorY = 0;
    n_.lookVeil = add(std::move(veil));
    SceneNode cover = sprite(SceneLayer::scene, "lookCover");
    cover.z = -59;
    cover.anchorX = cover.anchorY = 0;
    n_.lookCover = add(std::move(cover));
    SceneNode lookGlow = sprite(SceneLayer::scene, "lookGlow");
    lookGlow.texture = lookGlowTexture();
    lookGlow.width = lookGlow.texture.width();
    lookGlow.height = lookGlow.texture.height();
    lookGlow.z = -58;
    lookGlow.blend = SceneBlend::additive;
    lookGlow.colourBlend = 1;
    lookGlow.anchorY = 0;
    n_.lookGlow = add(std::move(lookGlow));
    // Weather particles.
    n_.weather = particles(SceneLayer::scene, 56, dotTexture_, "weather");
    for (std::size_t i = 0; i < n_.weather.size(); ++i) at(n_.weather[i]).z = 490 + double(i) * 0.001;

    // Room for the paths of the shapes that first show mid-race, at the most points their
    // layouts write: the ring gates, the finish gate's frame and 12 dashes, the start gate,
    // the finish flash and the item effects.
    for (const NodeId id : n_.gates) ScenePaths::reserve(at(id).path, 1, 8);
    ScenePaths::reserve(at(n_.finishGate).path, 13, 4);
    ScenePaths::reserve(at(n_.startGate).path, 1, 4);
    ScenePaths::reserve(at(n_.finishFlash).path, 1, 4);
    for (const NodeId id : {n_.itemShield, n_.itemGrip}) ScenePaths::reserve(at(id).path, 1, ScenePaths::ellipseSegments);
    // One start point and two curves, as layoutItemEffects writes a flame; a further curve there
    // needs more room here.
    for (const NodeId id : n_.itemFlames) ScenePaths::reserve(at(id).path, 1, 1 + 2 * ScenePaths::curveSegments);
    for (const NodeId id : n_.itemStars) ScenePaths::reserve(at(id).path, 1, 8);
    for (const NodeId id : n_.itemBubbles) ScenePaths::reserve(at(id).path, 1, ScenePaths::ellipseSegments);
}

// Runs at construction and after every setup change. Whatever it sets must be written or cleared
// on each path, or pictures of the previous setup would remain. Each picture is asked for by name
// first and drawn when there is none.
void PerspectiveRaceScene::loadSceneTextures() {
    const bool street = theme_ == RacerTheme::street;
    const ScenePalette palette = themePalette(theme_);
    // Records for each slot which art was used, or "drawn:" and the slot when none was found.
    artSources_.clear();

    // Backdrop.
    const std::string farName = "CourseFar-" + std::string(RavuzUzov::Json::rawValue(setup_.style));
    QImage far;
    if (auto art = artwork_(farName)) {
        far = *art;
        artSources_["far"] = farName;
    } else {
        far = drawnFarBackdrop(theme_, setup_.style);
        artSources_["far"] = "drawn:far";
    }
    SceneNode& backdrop = at(n_.backdrop);
    backdrop.texture = far;
    backdrop.width = far.width();
    backdrop.height = far.height();
    backdrop.colour = white;
    backdrop.colourBlend = 0;
    // Street backdrops are pinned by their horizon, taken to lie 57% up the picture; layoutScene
    // sets that anchor on the projection's horizon. Space backdrops are simply centred.
    backdropHorizonAnchored_ = street;
    backdrop.anchorX = 0.5;
    backdrop.anchorY = street ? 0.57 : 0.5;

    // Rival: its art ID, then its body, then balanced; each name asked once.
    std::vector<std::string> candidates;
    // A rival whose art ID and body text are both "balanced" causes a single lookup.
    for (std::string candidate :
         {setup_.rivalArtID(), std::string(racerVehicleBodyText(setup_.rivalBody)), std::string("balanced")})
        if (std::find(candidates.begin(), candidates.end(), candidate) == candidates.end())
            candidates.push_back(std::move(candidate));
    QImage rival;
    for (const std::string& candidate : candidates) {
        const std::string name = "ZeroRear-" + candidate;
        if (auto art = artwork_(name)) {
            rival = *art;
            artSources_["rival"] = name;
            break;
        }
    }
    // Also catches art that was found but is a null picture; the recorded source is then
    // overwritten.
    if (rival.isNull()) {
        rival = drawnRival(theme_);
        artSources_["rival"] = "drawn:rival";
    }
    SceneNode& rivalNode = at(n_.rival);
    rivalNode.texture = rival;
    rivalNode.colour = white;
    rivalNode.colourBlend = 0;

    // Player, chase camera only.
    SceneNode& playerNode = at(n_.player);
    // Emptied first, so a change from chase to first person does not keep the old car.
    playerNode.texture = QImage();
    if (setup_.camera == RaceCameraMode::chase) {
        const std::string name = "PlayerRear-" + setup_.playerArtID();
        QImage player;
        if (auto art = artwork_(name)) {
            player = *art;
            artSources_["player"] = name;
            // The player's look is painted over named art only; the drawn car below is made from
            // theme and body alone.
            if (!setup_.playerLook.isStandard()) {
                player = VehicleLookRenderer::image(player, name, theme_, setup_.playerBody, VehicleArtKind::rear,
                                                    setup_.playerLook);
                artSources_["playerLook"] = "painted";
            }
        } else {
            player = drawnPlayer(theme_, setup_.playerBody);
            artSources_["player"] = "drawn:player";
        }
        playerNode.texture = player;
    }
    playerNode.colour = white;
    playerNode.colourBlend = 0;

    // Glows.
    const std::optional<ArtColour> lookGlowColour = lookColour(setup_.playerLook.glow);
    // The look's glow colour reaches the player glow in space only; the street keeps its palette
    // colour there. The underglow takes it in both themes, else the theme's accent.
    at(n_.playerGlow).colour = !street && lookGlowColour ? *lookGlowColour : palette[3];
    at(n_.underglow).colour = lookGlowColour ? *lookGlowColour : street ? FixedColours::coral : FixedColours::cyan;

    // Trail particles.
    const QImage particle = trailParticleTexture(
        setup_.playerLook.trailStyle, setup_.playerLook.shineLooks.contains(RavuzUzov::ShineLook::starTrail),
        dotTexture_);
    for (const NodeId id : n_.trail) at(id).texture = particle;

    // Props: named art per variant, else the one drawn prop of the theme and style.
    propTextures_.clear();
    // Emptied with the textures, since both lists are filled together below.
    propMetrics_.clear();
    QImage drawn;
    // Each pass adds one texture and one set of metrics, so entry variant - 1 in either list
    // belongs to the same prop.
    for (int variant = 1; variant <= 3; ++variant) {
        const std::string name = propArtName(setup_.style, variant);
        const std::string key = "prop" + std::to_string(variant);
        if (auto art = artwork_(name)) {
            artSources_[key] = name;
            propTextures_.push_back(*art);
            propMetrics_.push_back(propMetrics(theme_, setup_.style, variant));
        } else {
            // Drawn at the first missing variant and reused for the others; with all three arts
            // present it is never drawn.
            if (drawn.isNull()) drawn = drawnProp(theme_, setup_.style);
            artSources_[key] = "drawn:prop";
            propTextures_.push_back(drawn);
            propMetrics_.push_back(drawnPropMetrics(theme_));
        }
    }
    const ArtColour tint = propTint(setup_.look, theme_);
    for (const NodeId id : n_.propNodes) {
        at(id).colour = tint;
        // By day the blend is 0, so the props keep their own colours; other looks mix in 55% of
        // the tint.
        at(id).colourBlend = setup_.look == RaceLook::day ? 0 : 0.55;
    }

    applyRaceLook();
    // Reads backdropHorizonAnchored_, so it must come after the backdrop has been chosen.
    applySetupUniforms(far);
    buildTracksideSlots();
}

// Passes on what stays constant for a setup; layoutScene sends the values that change per frame.
void PerspectiveRaceScene::applySetupUniforms(const QImage& backdrop) {
    std::vector<RoughZone> zones;
    for (const RoughStretch& stretch : setup_.track.roughStretches())
        zones.push_back({stretch.start, stretch.end, stretch.roughness});
    for (RoadShader* shader : {&roadShader_, &laneShader_}) {
        // Both shaders get the zones and the start and end lines, though one surface is hidden.
        shader->setRoughZones(zones);
        shader->set("u_lines", {0, setup_.track.length});
    }
    ArtColour ground = defaultGround(setup_.style);
    ArtColour fog{0.8, 0.7, 0.55};
    // The street takes its ground from the backdrop so that road and picture match. A band of
    // (0.8, 0.6, 0.4) is darkened by a tenth to (0.72, 0.54, 0.36). Without a readable band the
    // defaults above stay.
    if (theme_ == RacerTheme::street && !backdrop.isNull()) {
        if (const auto band = bandColour(backdrop, 0.86, 1.0))
            ground = {0.9 * band->red, 0.9 * band->green, 0.9 * band->blue};
        if (const auto band = bandColour(backdrop, 0.4, 0.5)) fog = *band;
    }
    roadShader_.set("u_ground", {ground.red, ground.green, ground.blue});
    roadShader_.set("u_fog", {fog.red, fog.green, fog.blue});
    roadShader_.set("u_groundFade", {backdropHorizonAnchored_ ? 1.0 : 0.0});
}

// Frame and options are copied, so the caller need not keep them. A later resize lays the same
// frame out again.
void PerspectiveRaceScene::present(const RaceFrame& frame, const RacePresentationOptions& options) {
    presentedFrame_ = frame;
    options_ = options;
    if (nodesReady_) layoutScene();
}

void PerspectiveRaceScene::update(const RaceSceneSetup& setup) {
    // A setup of another theme is ignored, because the nodes were built for this one. An equal
    // setup returns before any picture is loaded.
    if (setup.theme != theme_ || setup == setup_) return;
    setup_ = setup;
    // Textures come before the layout, which reads their sizes and the new backdrop anchoring.
    loadSceneTextures();
    layoutScene();
}

void PerspectiveRaceScene::setSize(QSizeF size) {
    if (size == size_) return;
    size_ = size;
    if (nodesReady_) layoutScene();
}

void PerspectiveRaceScene::didMove() { layoutScene(); }

void PerspectiveRaceScene::tick(double seconds) {
    // Tick lays nothing out itself; it passes the time to the owner's callback, and a pause simply
    // stops those calls.
    if (paused) return;
    // A copy: the owner may clear onFrame, or release the renderer, from inside the call.
    if (FrameCallback callback = onFrame) callback(seconds);
}

void PerspectiveRaceScene::layoutScene() {
    const double W = size_.width(), H = size_.height();
    // The negated tests also refuse NaN. Without a real size nothing is touched, and the layout
    // count does not rise.
    if (!(W > 0) || !(H > 0)) return;
    ++layoutCount_;
    const RaceFrame& frame = presentedFrame_;
    const double t = frame.elapsed;
    // Positive while the rival is ahead; the chase camera is framed from it.
    const double gap = frame.rivalDistance - frame.playerDistance;
    const PerspectiveProjection projection(setup_.camera, W, H);

    // Camera.
    if (setup_.camera == RaceCameraMode::firstPerson) {
        rig_ = RaceCameraRig::firstPerson();
    } else {
        const std::string artID = setup_.rivalArtID();
        rig_ = RaceChaseFraming::rig(theme_, setup_.rivalBody, artID, gap, projection);
    }

    // Backdrop.
    SceneNode& backdrop = at(n_.backdrop);
    // A null picture counts as 16 × 9, so the scale below never divides by zero.
    const double tw = backdrop.texture.isNull() ? 16 : backdrop.texture.width();
    const double th = backdrop.texture.isNull() ? 9 : backdrop.texture.height();
    // The backdrop slides against the curve: -0.75 moves it 3.5% of the width to the right. The
    // 1.08 scale leaves 4% spare on each side, enough to cover that.
    const double shift = options_.reducedMotion ? 0 : (frame.curve / -0.75) * 0.035 * W;
    double s = 0;
    if (backdropHorizonAnchored_) {
        // The largest of three scales covers the width, the sky above the horizon (43% of the
        // picture) and the ground below it (57%). A 1600 × 900 picture in a 1024 × 768 view with
        // the horizon at 468 needs 0.69, 0.81 and 0.95, so 0.95 is used.
        s = std::max({1.08 * W / tw, 1.04 * (H - projection.horizon) / (0.43 * th), 1.04 * projection.horizon / (0.57 * th)});
        backdrop.position = QPointF(shift + 0.5 * W, projection.horizon);
    } else {
        // Covers the view in both directions, with 8% to spare for the sideways shift.
        s = 1.08 * std::max(W / tw, H / th);
        backdrop.position = QPointF(shift + 0.5 * W, 0.5 * H);
    }
    backdrop.width = tw * s;
    backdrop.height = th * s;

    // World shake on rough road.
    const double amplitude = options_.reducedMotion ? 0 : frame.roughness * 2.2 * H / 768;
    // Sums of sines at unlike speeds look irregular yet depend on elapsed time alone, so the same
    // frame gives the same shake. The vertical part is the stronger.
    worldPosition_ = QPointF(0.6 * amplitude * (0.6 * std::sin(53 * t) + 0.4 * std::sin(31 * t)),
                             amplitude * (0.7 * std::sin(67 * t) + 0.5 * std::sin(41 * t)));

    // Ground surfaces and their frame uniforms.
    for (const auto& [id, shader] : {std::pair{n_.roadSurface, &roadShader_}, std::pair{n_.laneSurface, &laneShader_}}) {
        SceneNode& surface = at(id);
        // Skips the other theme's surface, so just the visible one gets frame values.
        if (surface.hidden) continue;
        surface.width = W;
        surface.height = H;
        surface.position = QPointF(0.5 * W, 0.5 * H);
        shader->set("u_viewport", {W, H});
        shader->set("u_horizon", {projection.horizon});
        shader->set("u_focal", {projection.focal});
        shader->set("u_curve", {frame.curve});
        // The camera's distance along the track, behind the player by the rig's setback;
        // layoutMotes measures from the same point.
        shader->set("u_distance", {frame.playerDistance - rig_.back});
        shader->set("u_eye", {rig_.lift + 1.6});
        shader->set("u_camX", {rig_.x});
    }
    // The per-element layouts.
    layoutLookOverlays(W, H, projection.horizon);
    layoutGates(projection);
    layoutProps(projection);
    layoutChevrons(projection);
    layoutMotes(projection);
    // The rival and player must be placed before layoutItemEffects, which reads their positions
    // and widths.
    layoutRival(projection);
    layoutPlayer(projection);
    // The distance is measured from the camera. On a course of 1000, with the player at 900 and
    // the rig 8 behind, the gate is 108 away.
    layoutLineGate(n_.finishGate, n_.finishLabel, projection, true,
                   frame.courseLength - frame.playerDistance + rig_.back);
    // The start gate stands 25 along the track, so the camera passes it once the player is 25 plus
    // the setback along.
    layoutLineGate(n_.startGate, n_.startLabel, projection, false, 25 - frame.playerDistance + rig_.back);
    layoutHood(projection, worldPosition_.x(), worldPosition_.y());
    layoutItemEffects(projection);
    layoutSprays(W, H, projection.horizon);
    layoutStreaks(W, H, projection.horizon);
    layoutOvertake(W, H);
    layoutFinishCelebration(W, H);
}

}  // namespace RacerRendering
