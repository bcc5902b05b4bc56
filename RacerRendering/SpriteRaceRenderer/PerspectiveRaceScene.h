#pragma once
// The race scene as plain data: a far backdrop, the street road or space lane surface, props,
// gates, chevrons, both vehicles with their glows, shadows, dust and trail, item effects,
// weather, speed and celebration effects, and in the first-person camera a hood in front of
// the eye. Every node is made once, when the scene is built, in fixed pools; a frame only
// moves, resizes, recolours, shows and hides them. The drawing order is z alone.
//
// The scene uses Qt only for pictures; RaceSceneItem shows it on screen.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QImage>
#include <QSizeF>

#include "RacerRendering/RaceArtwork/PropMetrics.h"
#include "RacerRendering/RaceArtwork/RaceArtwork.h"
#include "RacerRendering/RaceArtwork/RoadShaders.h"
#include "RacerRendering/RacePresentation/RaceFrame.h"
#include "RacerRendering/RacePresentation/PerspectiveProjection.h"
#include "RacerRendering/RacePresentation/RaceItemEffect.h"
#include "RacerRendering/RacePresentation/RaceSceneSetup.h"
#include "RacerRendering/SpriteRaceRenderer/RaceCameraRig.h"
#include "RacerRendering/SpriteRaceRenderer/SceneNode.h"

namespace RacerRendering {

// Index of a node in the scene's node table.
using NodeId = std::size_t;

struct ChevronSlot {
    double distance = 0;
    double x = 0;
    bool pointsRight = false;
    friend bool operator==(const ChevronSlot&, const ChevronSlot&) = default;
};

struct PropSlot {
    double distance = 0;
    double x = 0;
    double y = 0;
    int variant = 0;
    double scale = 1;
    bool mirrored = false;
    friend bool operator==(const PropSlot&, const PropSlot&) = default;
};

class PerspectiveRaceScene {
public:
    using FrameCallback = std::function<void(double seconds)>;

    // A scene for the theme's preview setup with the application's named art.
    explicit PerspectiveRaceScene(RavuzUzov::RacerTheme theme);
    PerspectiveRaceScene(RaceSceneSetup setup, RaceArtwork artwork);
    PerspectiveRaceScene(const PerspectiveRaceScene&) = delete;
    PerspectiveRaceScene& operator=(const PerspectiveRaceScene&) = delete;

    static constexpr QSizeF initialSize{1024, 768};

    // Stores the frame and the options and lays out at once when the nodes are ready.
    void present(const RaceFrame& frame, const RacePresentationOptions& options);
    // A new setup of the same theme that differs from the current one: reload the setup's
    // textures and lay out. Any other setup is ignored.
    void update(const RaceSceneSetup& setup);
    // The view that shows the scene set a new size: lay out again.
    void setSize(QSizeF size);
    // The scene was put on screen: lay out.
    void didMove();
    // One displayed frame: calls (a copy of) onFrame with the time, unless paused.
    void tick(double seconds);

    FrameCallback onFrame;
    bool paused = false;

    QSizeF size() const { return size_; }
    RavuzUzov::RacerTheme theme() const { return theme_; }
    const RaceSceneSetup& setup() const { return setup_; }
    const RaceFrame& presentedFrame() const { return presentedFrame_; }
    const RacePresentationOptions& options() const { return options_; }
    const std::map<std::string, std::string>& artSources() const { return artSources_; }
    const RaceCameraRig& rig() const { return rig_; }
    bool nodesReady() const { return nodesReady_; }
    bool backdropHorizonAnchored() const { return backdropHorizonAnchored_; }
    // How many layouts ran; lets callers see that a call did not lay out.
    std::size_t layoutCount() const { return layoutCount_; }

    // The node table, in building order.
    const std::vector<SceneNode>& nodes() const { return nodes_; }
    const SceneNode& node(NodeId id) const { return nodes_.at(id); }
    // The first node of that name, or null.
    const SceneNode* named(std::string_view name) const;
    // The world layer's offset (the shake on rough road).
    QPointF worldPosition() const { return worldPosition_; }
    const RoadShader& roadShader() const { return roadShader_; }
    const RoadShader& laneShader() const { return laneShader_; }
    const std::vector<QImage>& propTextures() const { return propTextures_; }
    const std::vector<PropMetrics>& propMetricsList() const { return propMetrics_; }
    const std::vector<PropSlot>& propSlots() const { return propSlots_; }
    const std::vector<ChevronSlot>& chevronSlots() const { return chevronSlots_; }
    QColor backgroundColour() const { return QColor::fromRgbF(0.04f, 0.08f, 0.16f); }

    // The node handles, named as the scene's fields.
    struct Nodes {
        NodeId backdrop{}, roadSurface{}, laneSurface{};
        std::vector<NodeId> gates, propNodes, chevronNodes, motes, rivalDust, playerDust, sprays, streaks, passLines,
            confetti;
        NodeId shadow{}, playerShadow{}, rivalGlow{}, underglow{};
        std::vector<NodeId> trail;
        NodeId playerGlow{}, rival{}, player{}, itemShield{}, itemGrip{};
        std::vector<NodeId> itemFlames, itemStars, itemBubbles;
        NodeId finishGate{}, startGate{}, finishLabel{}, startLabel{}, finishFlash{}, passFlash{}, behindGlow{};
        NodeId hood{}, hoodShine{}, hoodAccent{}, glow{}, lookVeil{}, lookCover{}, lookGlow{};
        std::vector<NodeId> weather;
    };
    const Nodes& handles() const { return n_; }

    // How hard the player is accelerating, 0…1 (glows, hood and speed streaks).
    double driveGlowLevel() const;
    // The base z of a world node at depth d: nearer things draw over farther ones.
    static double depthOrder(double d) { return 300 - 0.4 * std::min(d, 600.0); }

private:
    void buildSceneNodes();
    void loadSceneTextures();
    void applySetupUniforms(const QImage& backdrop);
    void applyRaceLook();
    void buildTracksideSlots();
    void layoutScene();

    // The per-element layouts, in the order layoutScene() runs them.
    void layoutLookOverlays(double W, double H, double horizon);
    void layoutGates(const PerspectiveProjection& P);
    void layoutProps(const PerspectiveProjection& P);
    void layoutChevrons(const PerspectiveProjection& P);
    void layoutMotes(const PerspectiveProjection& P);
    void layoutRival(const PerspectiveProjection& P);
    void layoutBehindGlow(const PerspectiveProjection& P, double rivalAlpha);
    void layoutPlayer(const PerspectiveProjection& P);
    void layoutTrailAndUnderglow(const PerspectiveProjection& P, double x, double y, double depth, double size);
    void layoutLineGate(NodeId gate, NodeId label, const PerspectiveProjection& P, bool finish, double depth);
    void layoutHood(const PerspectiveProjection& P, double shakeX, double shakeY);
    void layoutItemEffects(const PerspectiveProjection& P);
    void layoutSprays(double W, double H, double horizon);
    void layoutStreaks(double W, double H, double horizon);
    void layoutOvertake(double W, double H);
    void layoutFinishCelebration(double W, double H);

    // A point at lateral x, height y and depth d on screen; s(d) = focal / max(d, 1.2).
    QPointF ground(const PerspectiveProjection& P, double x, double y, double d) const;
    bool playerFinished() const;
    ArtColour themeColour() const;

    NodeId add(SceneNode node);
    SceneNode& at(NodeId id) { return nodes_[id]; }

    RaceFrame presentedFrame_;
    std::map<std::string, std::string> artSources_;
    RavuzUzov::RacerTheme theme_;
    RaceSceneSetup setup_;
    RaceArtwork artwork_;
    RacePresentationOptions options_;
    bool nodesReady_ = false;
    RaceCameraRig rig_;
    QPointF worldPosition_;
    RoadShader roadShader_ = RoadShader::streetRoad();
    RoadShader laneShader_ = RoadShader::spaceLane();
    bool backdropHorizonAnchored_ = false;
    std::vector<QImage> propTextures_;
    std::vector<PropMetrics> propMetrics_;
    std::vector<PropSlot> propSlots_;
    std::vector<ChevronSlot> chevronSlots_;
    QImage dotTexture_, chipTexture_, rockTexture_;
    std::vector<SceneNode> nodes_;
    Nodes n_;
    QSizeF size_ = initialSize;
    std::size_t layoutCount_ = 0;
};

}  // namespace RacerRendering
