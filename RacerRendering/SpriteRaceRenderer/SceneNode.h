#pragma once
// One node of the race scene as plain data: the scene lays these records out every frame and
// the scene item mirrors them onto the GPU. Tests read them without a GPU.
//
// Coordinates are points with the origin at the bottom left of the view and y pointing up.
// A node's own shape or quad is placed by its anchor, scaled by x and y scale (a negative
// scale mirrors it), rotated by `rotation` radians anticlockwise, then moved to `position`.
// Children of the world layer are further moved by the world layer's position.

#include <string>
#include <vector>

#include <QImage>
#include <QPointF>

#include "RacerRendering/SharedArt/FixedColours.h"

namespace RacerRendering {

enum class SceneBlend { normal, additive, multiply };
enum class SceneNodeKind { sprite, shape, label, surface };
enum class SceneLayer { scene, world };

// A path in a shape node's own coordinates: subpaths of points, each closed or open.
struct ScenePath {
    struct Subpath {
        std::vector<QPointF> points;
        bool closed = true;
        friend bool operator==(const Subpath&, const Subpath&) = default;
    };
    std::vector<Subpath> subpaths;

    bool empty() const { return subpaths.empty(); }
    // The ellipse inscribed in a width × height box centred on the origin, as a polygon.
    static ScenePath ellipse(double width, double height, int segments = 48);
    static ScenePath polygon(std::vector<QPointF> points) { return {{{std::move(points), true}}}; }
    friend bool operator==(const ScenePath&, const ScenePath&) = default;
};

struct SceneNode {
    std::string name;
    SceneNodeKind kind = SceneNodeKind::sprite;
    SceneLayer layer = SceneLayer::scene;

    QPointF position;
    double width = 1;  // sprites and labels' box; shapes use their path
    double height = 1;
    double anchorX = 0.5;
    double anchorY = 0.5;
    double xScale = 1;
    double yScale = 1;
    double rotation = 0;
    double alpha = 1;
    bool hidden = false;
    double z = 0;

    // Sprites: the texel is blended towards `colour` by `colourBlend`; without a texture the
    // quad is filled with `colour`. The colour's own alpha multiplies too.
    ArtColour colour{1, 1, 1, 1};
    double colourBlend = 0;
    SceneBlend blend = SceneBlend::normal;
    QImage texture;

    // Shapes.
    ScenePath path;
    ArtColour fill{0, 0, 0, 0};
    ArtColour stroke{1, 1, 1, 1};
    double lineWidth = 1;
    double glowWidth = 0;  // drawn as a wider translucent stroke under the line

    // Labels: centred on the position, `fontSize` points tall.
    std::string text;
    double fontSize = 32;
    ArtColour fontColour{1, 1, 1, 1};

    // Surfaces: which ground shader (0 street road, 1 space lane).
    int shader = 0;

    friend bool operator==(const SceneNode&, const SceneNode&) = default;
};

}  // namespace RacerRendering
