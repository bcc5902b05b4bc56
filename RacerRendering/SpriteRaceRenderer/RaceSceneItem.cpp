/*
 * Draws the race by mirroring a scene's node records into Qt scene-graph nodes. The window's
 * render signals drive frameTick, which advances the scene with the clock's time and asks for
 * another frame; updatePaintNode then copies the new records into vertices, materials and
 * visibility flags. The tree's root node keeps the GPU nodes, textures and label pictures from
 * frame to frame, with entries matched to scene records by index. Two material families do the
 * drawing: one for sprites, labels and paths, the other for the shader-painted ground. Ticking
 * runs on the GUI thread, whereas updatePaintNode may run on the render thread while the GUI
 * thread waits.
 */
#include "RacerRendering/SpriteRaceRenderer/RaceSceneItem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <unordered_map>

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGMaterial>
#include <QSGMaterialShader>
#include <QSGTexture>
#include <QThread>

#include "RacerRendering/VehicleLooks/VehicleLookRenderer.h"

namespace RacerRendering {

namespace {

// ---- Materials -----------------------------------------------------------------------

// One vertex of a quad or path: position, texture coordinate, straight colour, blend factor.
struct SceneVertex {
    // The field order is the memory layout that sceneAttributes() describes: 2 + 2 + 4 + 1 floats,
    // 36 bytes a vertex. Moving, adding or retyping a field here means changing the attribute
    // table and the vertex shader's inputs as well.
    float x, y, u, v, r, g, b, a, blend;
};

const QSGGeometry::AttributeSet& sceneAttributes() {
    static const QSGGeometry::Attribute attributes[] = {
        QSGGeometry::Attribute::createWithAttributeType(0, 2, QSGGeometry::FloatType, QSGGeometry::PositionAttribute),
        QSGGeometry::Attribute::createWithAttributeType(1, 2, QSGGeometry::FloatType, QSGGeometry::TexCoordAttribute),
        QSGGeometry::Attribute::createWithAttributeType(2, 4, QSGGeometry::FloatType, QSGGeometry::ColorAttribute),
        QSGGeometry::Attribute::createWithAttributeType(3, 1, QSGGeometry::FloatType,
                                                        QSGGeometry::UnknownAttribute),
    };
    // The stride comes from sizeof(SceneVertex), while the scene graph derives each attribute's
    // offset from the sizes of those before it, so the struct may hold no padding or extra fields.
    // Both statics must outlive every geometry, since QSGGeometry keeps a reference to the set.
    static const QSGGeometry::AttributeSet set{4, int(sizeof(SceneVertex)), attributes};
    return set;
}

// Normal blending is the scene graph's own premultiplied blending, which it switches off
// for nodes whose material is opaque; the other modes set their factors.
class SceneSpriteShader : public QSGMaterialShader {
public:
    explicit SceneSpriteShader(SceneBlend blend) : blend_(blend) {
        setShaderFileName(VertexStage, QStringLiteral(":/RacerShaders/shaders/sceneSprite.vert.qsb"));
        setShaderFileName(FragmentStage, QStringLiteral(":/RacerShaders/shaders/sceneSprite.frag.qsb"));
        // Only the non-normal modes ask for updateGraphicsPipelineState; in normal mode the scene
        // graph keeps control of blending, which lets it turn blending off for opaque sprites.
        setFlag(UpdatesGraphicsPipelineState, blend != SceneBlend::normal);
    }
    bool updateUniformData(RenderState& state, QSGMaterial*, QSGMaterial*) override {
        QByteArray* buffer = state.uniformData();
        // Reports whether the buffer was written, so unchanged uniforms need no new upload.
        bool changed = false;
        if (state.isMatrixDirty()) {
            // The uniform block starts with the 4x4 float matrix, 64 bytes, with the opacity float
            // directly after it at byte 64. Both offsets must agree with the block declared in the
            // shader files.
            std::memcpy(buffer->data(), state.combinedMatrix().constData(), 64);
            changed = true;
        }
        if (state.isOpacityDirty()) {
            const float opacity = state.opacity();
            std::memcpy(buffer->data() + 64, &opacity, 4);
            changed = true;
        }
        return changed;
    }
    void updateSampledImage(RenderState& state, int binding, QSGTexture** texture, QSGMaterial* material,
                            QSGMaterial*) override;
    bool updateGraphicsPipelineState(RenderState&, GraphicsPipelineState* ps, QSGMaterial*, QSGMaterial*) override {
        ps->blendEnable = true;
        switch (blend_) {
        case SceneBlend::normal:
            return false;
        case SceneBlend::additive:
            // Source and destination are simply added, so overlapping sprites brighten each other
            // and black adds nothing.
            ps->srcColor = GraphicsPipelineState::One;
            ps->dstColor = GraphicsPipelineState::One;
            break;
        case SceneBlend::multiply:
            // The result is source x destination + destination x (1 - source alpha). With a
            // premultiplied source of 0.25 at alpha 0.5 over 0.8, that is 0.2 + 0.4 = 0.6; a fully
            // transparent source leaves the destination as it was.
            ps->srcColor = GraphicsPipelineState::DstColor;
            ps->dstColor = GraphicsPipelineState::OneMinusSrcAlpha;
            break;
        }
        return true;
    }

private:
    SceneBlend blend_;
};

// Textured quads and paths; one material type per blend mode, so the pipeline state
// follows the type and nodes sharing a texture and a mode batch together. A material marked
// opaque is drawn without blending, in the scene graph's front-to-back pass that hides what
// lies under it.
class SceneSpriteMaterial : public QSGMaterial {
public:
    SceneSpriteMaterial(QSGTexture* texture, SceneBlend blend) : texture_(texture), blend_(blend) {
        setFlag(Blending);
    }
    bool isOpaque() const { return !(flags() & Blending); }
    void setOpaque(bool opaque) { setFlag(Blending, !opaque); }
    QSGMaterialType* type() const override {
        // The address of a static entry is the type's identity, shared by all materials of one
        // blend mode. The array is indexed by the enum value, so a further SceneBlend mode needs a
        // larger array as well as a case in updateGraphicsPipelineState.
        static QSGMaterialType types[3];
        return &types[int(blend_)];
    }
    QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override {
        return new SceneSpriteShader(blend_);
    }
    // The scene graph compares only materials of the same type, so the cast holds and the blend
    // mode needs no check. Equal texture keys give 0, which allows nodes to be merged into one
    // draw call.
    int compare(const QSGMaterial* other) const override {
        const auto* that = static_cast<const SceneSpriteMaterial*>(other);
        const qint64 a = texture_->comparisonKey(), b = that->texture_->comparisonKey();
        return a == b ? 0 : a < b ? -1 : 1;
    }
    QSGTexture* texture() const { return texture_; }
    void setTexture(QSGTexture* texture) { texture_ = texture; }
    SceneBlend blend() const { return blend_; }

private:
    // Borrowed, not owned: the textures belong to SceneRootNode, and updatePaintNode must point
    // the material elsewhere before it drops one.
    QSGTexture* texture_;
    SceneBlend blend_;
};

void SceneSpriteShader::updateSampledImage(RenderState& state, int binding, QSGTexture** texture,
                                           QSGMaterial* material, QSGMaterial*) {
    // Binding 1 is the sprite texture, the one sampler handled here.
    if (binding != 1) return;
    QSGTexture* t = static_cast<SceneSpriteMaterial*>(material)->texture();
    // Queues any pending upload of the texture's pixels into this frame's resource batch; without
    // it the texture could be sampled before its data arrived.
    t->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
    *texture = t;
}

// The ground surface: its uniforms are copied from the scene's RoadShader every frame and
// written at their std140 offsets. Its output is premultiplied, blended as the scene graph
// blends, or not at all for the band the shader paints fully opaque.
class RoadSurfaceMaterial;
class RoadSurfaceShader : public QSGMaterialShader {
public:
    explicit RoadSurfaceShader(int kind) {
        const QString base = kind == 0 ? QStringLiteral(":/RacerShaders/shaders/streetRoad")
                                       : QStringLiteral(":/RacerShaders/shaders/spaceLane");
        setShaderFileName(VertexStage, base + QStringLiteral(".vert.qsb"));
        setShaderFileName(FragmentStage, base + QStringLiteral(".frag.qsb"));
    }
    bool updateUniformData(RenderState& state, QSGMaterial* material, QSGMaterial*) override;
};

class RoadSurfaceMaterial : public QSGMaterial {
public:
    RoadSurfaceMaterial(const RoadShader& shader, bool opaque) : shader_(shader) { setFlag(Blending, !opaque); }
    QSGMaterialType* type() const override {
        // Two types because the two kinds load different shader files; materials of one type share
        // a shader, so the type has to follow the kind.
        static QSGMaterialType types[2];
        return &types[shader_.kind() == RoadShader::Kind::streetRoad ? 0 : 1];
    }
    QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override {
        return new RoadSurfaceShader(shader_.kind() == RoadShader::Kind::streetRoad ? 0 : 1);
    }
    // Equal only to itself. Each surface carries its own uniform values, so two surfaces must not
    // be merged into one batch even when their kinds match.
    int compare(const QSGMaterial* other) const override { return this == other ? 0 : this < other ? -1 : 1; }
    // A copy of the scene's shader state, replaced by updatePaintNode each frame the surface is
    // visible, so drawing reads this copy and not the live scene.
    RoadShader shader_;
};

bool RoadSurfaceShader::updateUniformData(RenderState& state, QSGMaterial* material, QSGMaterial*) {
    QByteArray* buffer = state.uniformData();
    if (state.isMatrixDirty()) std::memcpy(buffer->data(), state.combinedMatrix().constData(), 64);
    if (state.isOpacityDirty()) {
        const float opacity = state.opacity();
        std::memcpy(buffer->data() + 64, &opacity, 4);
    }
    // Offsets and uniforms are parallel lists: entry i of one belongs to entry i of the other.
    const RoadShader& shader = static_cast<RoadSurfaceMaterial*>(material)->shader_;
    const auto offsets = shader.blockOffsets();
    const auto uniforms = shader.uniforms();
    for (std::size_t i = 0; i < uniforms.size(); ++i) {
        const std::size_t bytes = 4 * std::size_t(uniforms[i].components);
        // A uniform that would run past the end of the block is skipped instead of overwriting
        // memory. Three components at offset 80, for example, take 12 bytes and need a buffer of
        // at least 92.
        if (offsets[i] + bytes <= std::size_t(buffer->size()))
            std::memcpy(buffer->data() + offsets[i], uniforms[i].value.data(), bytes);
    }
    // The values are copied without being compared with the previous ones, so the block is always
    // reported as changed.
    return true;
}

// ---- Node tree -----------------------------------------------------------------------

// A geometry node that can be hidden without touching its geometry.
class BlockableNode : public QSGGeometryNode {
public:
    bool isSubtreeBlocked() const override { return blocked; }
    void setBlocked(bool value) {
        // Returning early on an unchanged value matters because updatePaintNode calls this every
        // frame, and a needless dirty mark would make the renderer redo work. Change the flag
        // through this method, or the renderer is not told.
        if (value == blocked) return;
        blocked = value;
        markDirty(DirtySubtreeBlocked);
    }
    bool blocked = false;
};

// What one scene node became on the GPU side.
struct NodeEntry {
    // For a sprite or label this is the same node as main. Shapes and surfaces get a plain group
    // node, so their parts move through the z order together.
    QSGNode* container = nullptr;  // the node placed in the draw order
    BlockableNode* main = nullptr;  // sprite quad, label quad, path fill, or a surface's blended band
    // The stroke and glow nodes exist only for shapes and stay null for other kinds.
    BlockableNode* stroke = nullptr;
    BlockableNode* glow = nullptr;
    BlockableNode* opaqueBand = nullptr;  // a surface's band drawn without blending
    ScenePath lastPath;
    bool pathBuilt = false;
};

// A picture on the GPU, and whether every one of its pixels is opaque.
struct SceneTexture {
    std::unique_ptr<QSGTexture> texture;
    bool opaque = false;
};

// Everything kept between frames for one scene. Entries run parallel to the scene's node list,
// order holds the sequence last attached, textures are keyed by QImage::cacheKey(), and label
// pictures by their text. The white 1x1 texture stands in wherever a node has no picture. The
// scene pointer is only compared, to notice that another scene was set.
class SceneRootNode : public QSGNode {
public:
    ~SceneRootNode() override = default;
    std::vector<NodeEntry> entries;
    std::vector<std::size_t> order;
    std::unordered_map<qint64, SceneTexture> textures;
    std::unordered_map<std::string, QImage> labelImages;
    std::unique_ptr<QSGTexture> white;
    const PerspectiveRaceScene* scene = nullptr;
};

// Starts with no vertices; setQuad or setTriangles allocates them on first use. The ownership
// flags make the node delete its geometry and material along with itself, but the texture passed
// in stays with the caller.
BlockableNode* newGeometryNode(QSGTexture* texture, SceneBlend blend, QSGGeometry::DrawingMode mode) {
    auto* node = new BlockableNode;
    auto* geometry = new QSGGeometry(sceneAttributes(), 0);
    geometry->setDrawingMode(mode);
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    node->setMaterial(new SceneSpriteMaterial(texture, blend));
    node->setFlag(QSGNode::OwnsMaterial);
    return node;
}

// The node's own transform, into item coordinates (y down) for a view `height` tall.
struct Placement {
    double cosR, sinR, sx, sy, px, py, height;
    // Scales, rotates, translates, then flips y, since the scene counts upwards and the item
    // downwards. With scale 2, no rotation, position (100, 50) and height 600, the local point
    // (10, 20) becomes (20, 40), then (120, 90), and ends at (120, 510).
    QPointF map(double x, double y) const {
        const double lx = x * sx, ly = y * sy;
        const double rx = lx * cosR - ly * sinR, ry = lx * sinR + ly * cosR;
        return {px + rx, height - (py + ry)};
    }
};

Placement placement(const SceneNode& node, QPointF world, double height) {
    // Only nodes on the world layer follow the world's position; nodes on other layers keep their
    // place on the screen while the world moves.
    const QPointF offset = node.layer == SceneLayer::world ? world : QPointF();
    return {std::cos(node.rotation), std::sin(node.rotation), node.xScale, node.yScale,
            node.position.x() + offset.x(), node.position.y() + offset.y(), height};
}

SceneVertex vertex(QPointF p, float u, float v, const ArtColour& colour, double alpha, double blend) {
    return {float(p.x()), float(p.y()), u, v, float(colour.red), float(colour.green), float(colour.blue),
            float(alpha), float(blend)};
}

void setQuad(BlockableNode* node, const SceneNode& record, const Placement& place, double width, double height,
             double anchorX, double anchorY, const ArtColour& colour, double alpha, double blend) {
    QSGGeometry* geometry = node->geometry();
    if (geometry->vertexCount() != 4) geometry->allocate(4);
    // The anchor is the fraction of the size lying left of and below the node's position: width 40
    // with anchor 0.5 spans -20 to 20, with anchor 0 it spans 0 to 40.
    const double x0 = -anchorX * width, x1 = (1 - anchorX) * width;
    const double y0 = -anchorY * height, y1 = (1 - anchorY) * height;
    auto* v = static_cast<SceneVertex*>(geometry->vertexData());
    // Triangle-strip order: top left, bottom left, top right, bottom right. The upper edge y1 gets
    // v = 0 because a picture's first row is its top one, although local y grows upwards.
    v[0] = vertex(place.map(x0, y1), 0, 0, colour, alpha, blend);
    v[1] = vertex(place.map(x0, y0), 0, 1, colour, alpha, blend);
    v[2] = vertex(place.map(x1, y1), 1, 0, colour, alpha, blend);
    v[3] = vertex(place.map(x1, y0), 1, 1, colour, alpha, blend);
    (void)record;
    node->markDirty(QSGNode::DirtyGeometry);
}

// Triangles of a simple polygon by ear clipping; a polygon with no ear left is finished as
// a fan, so a self-touching path still draws.
void triangulate(const std::vector<QPointF>& points, std::vector<QPointF>& out) {
    const std::size_t n = points.size();
    if (n < 3) return;
    // The sum is twice the signed area, and its sign gives the winding. Multiplying later cross
    // products by that sign lets one test serve both directions.
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF& a = points[i];
        const QPointF& b = points[(i + 1) % n];
        area += a.x() * b.y() - b.x() * a.y();
    }
    const double sign = area >= 0 ? 1 : -1;
    std::vector<std::size_t> left(n);
    std::iota(left.begin(), left.end(), 0);
    const auto cross = [](QPointF a, QPointF b, QPointF c) {
        return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
    };
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            const std::size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                              ic = left[(i + 1) % left.size()];
            const QPointF a = points[ia], b = points[ib], c = points[ic];
            // Reflex and straight corners cannot be ears. On the square (0,0), (1,0), (1,1),
            // (0,1), corner 0 passes with a cross product of 1, its triangle 3-0-1 is emitted, and
            // corners 1, 2 and 3 remain for the final step.
            if (sign * cross(a, b, c) <= 0) continue;
            bool inside = false;
            for (const std::size_t j : left) {
                if (j == ia || j == ib || j == ic) continue;
                const QPointF p = points[j];
                // A point on the triangle's edge counts as inside, so a vertex touching the
                // candidate ear also blocks it.
                if (sign * cross(a, b, p) >= 0 && sign * cross(b, c, p) >= 0 && sign * cross(c, a, p) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            out.insert(out.end(), {a, b, c});
            left.erase(left.begin() + std::ptrdiff_t(i));
            clipped = true;
            // The list has just changed, so the search starts again from its first corner. Each
            // round removes one corner or ends the loop, which guarantees that it finishes.
            break;
        }
        if (!clipped) break;
    }
    // Normally three corners are left and this adds the last triangle. If no ear was found, k
    // remaining corners give a fan of k - 2 triangles.
    for (std::size_t i = 1; i + 1 < left.size(); ++i)
        out.insert(out.end(), {points[left[0]], points[left[i]], points[left[i + 1]]});
}

// Quads along each segment of the path, `width` wide.
void strokeTriangles(const ScenePath& path, double width, std::vector<QPointF>& out) {
    for (const auto& sub : path.subpaths) {
        const std::size_t n = sub.points.size();
        // A closed path has one more segment, from the last point back to the first. The check for
        // zero points keeps the unsigned n - 1 from wrapping round to a huge count.
        const std::size_t segments = sub.closed ? n : (n == 0 ? 0 : n - 1);
        for (std::size_t i = 0; i < segments && n > 1; ++i) {
            const QPointF a = sub.points[i], b = sub.points[(i + 1) % n];
            const double dx = b.x() - a.x(), dy = b.y() - a.y();
            const double length = std::hypot(dx, dy);
            // Repeated points have no direction, and dividing by their zero length would give
            // invalid coordinates.
            if (length <= 0) continue;
            // Half the width, at right angles to the segment. For (0,0) to (10,0) at width 4, n is
            // (0, 2) and e is (2, 0), so the quad covers x from -2 to 12 and y from -2 to 2. Open
            // ends therefore reach out by half the width too.
            const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
            // Extend each segment by half the width so corners close.
            const double ex = dx / length * width / 2, ey = dy / length * width / 2;
            const QPointF p0(a.x() - ex + nx, a.y() - ey + ny), p1(a.x() - ex - nx, a.y() - ey - ny);
            const QPointF p2(b.x() + ex + nx, b.y() + ey + ny), p3(b.x() + ex - nx, b.y() + ey - ny);
            out.insert(out.end(), {p0, p1, p2, p2, p1, p3});
        }
    }
}

// Takes triangles in the node's local units and places them here, so stroke widths grow and shrink
// with the node's scale. The colour's own alpha is multiplied in here; callers pass only the
// node's alpha. An empty list leaves the node with no vertices.
void setTriangles(BlockableNode* node, const std::vector<QPointF>& local, const Placement& place,
                  const ArtColour& colour, double alpha) {
    QSGGeometry* geometry = node->geometry();
    if (geometry->vertexCount() != int(local.size())) geometry->allocate(int(local.size()));
    auto* v = static_cast<SceneVertex*>(geometry->vertexData());
    for (std::size_t i = 0; i < local.size(); ++i)
        v[i] = vertex(place.map(local[i].x(), local[i].y()), 0, 0, colour, alpha * colour.alpha, 1);
    node->markDirty(QSGNode::DirtyGeometry);
}

// One band of a ground surface, between texture rows `bottom` and `top` (v = 0 at the
// bottom edge), or blocked when the band is empty.
void setSurfaceBand(BlockableNode* node, const SceneNode& record, const Placement& place, double bottom, double top) {
    // Written as a negation so that a NaN limit also hides the band.
    node->setBlocked(!(top > bottom));
    if (!(top > bottom)) return;
    const double x0 = -record.anchorX * record.width, x1 = (1 - record.anchorX) * record.width;
    const double base = -record.anchorY * record.height;
    // Rows are fractions of the full height, so a band keeps its part of the picture: with height
    // 400 and anchor 0, rows 0.25 to 0.75 cover local y 100 to 300 and carry the same v values.
    const double y0 = base + bottom * record.height, y1 = base + top * record.height;
    const QPointF tl = place.map(x0, y1), bl = place.map(x0, y0), tr = place.map(x1, y1), br = place.map(x1, y0);
    auto* v = node->geometry()->vertexDataAsTexturedPoint2D();
    v[0].set(float(tl.x()), float(tl.y()), 0, float(top));
    v[1].set(float(bl.x()), float(bl.y()), 0, float(bottom));
    v[2].set(float(tr.x()), float(tr.y()), 1, float(top));
    v[3].set(float(br.x()), float(br.y()), 1, float(bottom));
    node->markDirty(QSGNode::DirtyGeometry);
}

// Surfaces use Qt's ready-made position and texture-coordinate layout, not SceneVertex, as colour
// comes from the shader. All four vertices are allocated here because setSurfaceBand writes them
// without checking the count.
BlockableNode* newSurfaceNode(const RoadShader& shader, bool opaque) {
    auto* node = new BlockableNode;
    auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4);
    geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    node->setMaterial(new RoadSurfaceMaterial(shader, opaque));
    node->setFlag(QSGNode::OwnsMaterial);
    return node;
}

// A null picture counts as not opaque, and a format without an alpha channel needs no scan.
// Otherwise a single pixel of alpha 254 is enough for false. The scan reads whole pictures, which
// is why textureFor keeps the result beside the texture.
bool everyPixelOpaque(const QImage& image) {
    if (image.isNull()) return false;
    if (!image.hasAlphaChannel()) return true;
    const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar* line = alpha.constScanLine(y);
        if (std::any_of(line, line + alpha.width(), [](uchar a) { return a != 255; })) return false;
    }
    return true;
}

// A sprite drawn in normal blending at full alpha over an opaque picture covers its quad.
bool spriteOpaque(const SceneNode& node, bool textureOpaque) {
    // Labels, shapes and sprites in other blend modes always need blending.
    if (node.kind != SceneNodeKind::sprite || node.blend != SceneBlend::normal) return false;
    // The colour's alpha counts only without a picture, exactly as in the vertex alpha that
    // updatePaintNode passes to setQuad. The two must stay in step, or a translucent sprite would
    // be drawn unblended.
    const double alpha = node.texture.isNull() ? node.alpha * node.colour.alpha : node.alpha;
    return alpha == 1.0 && (node.texture.isNull() || textureOpaque);
}

// Draws the text in white at font size 96, so one picture serves any size and colour: the quad is
// scaled by fontSize / 96 and tinted through its vertices. Rounding up and padding by 8 and 4
// pixels leaves room at the edges; an advance of 200.3 gives a width of 209.
QImage labelImage(const std::string& text) {
    const QFont font = VehicleLookRenderer::heavyFont(96);
    const QFontMetricsF metrics(font);
    const QString string = QString::fromStdString(text);
    const QSizeF size(std::ceil(metrics.horizontalAdvance(string)) + 8, std::ceil(metrics.height()) + 4);
    QImage image(size.toSize(), QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, string);
    painter.end();
    return image;
}

}  // namespace

RaceSceneItem::RaceSceneItem(QQuickItem* parent) : QQuickItem(parent) {
    // Without this flag Qt never calls updatePaintNode for the item.
    setFlag(ItemHasContents);
    QElapsedTimer* timer = new QElapsedTimer;
    timer->start();
    // std::function needs a copyable callable, so the lambda shares the timer; copies of the clock
    // go on counting from the same start, the item's construction.
    clock_ = [timer = std::shared_ptr<QElapsedTimer>(timer)] { return double(timer->nsecsElapsed()) * 1e-9; };
}

RaceSceneItem::~RaceSceneItem() = default;

bool RaceSceneItem::drawsOpaque(const SceneNode& node) {
    // Scans the picture on each call, unlike painting, which uses the result stored with the
    // texture.
    return spriteOpaque(node, everyPixelOpaque(node.texture));
}

void RaceSceneItem::setScene(std::shared_ptr<PerspectiveRaceScene> scene) {
    scene_ = std::move(scene);
    // A scene takes over the item's current state, so one set while the item is inactive starts
    // paused. A null scene is allowed and makes the next updatePaintNode remove the drawing.
    if (scene_) scene_->paused = !active_;
    update();
}

void RaceSceneItem::setClock(Clock clock) { clock_ = std::move(clock); }

void RaceSceneItem::setActive(bool active) {
    active_ = active;
    if (scene_) scene_->paused = !active;
    // Frames keep coming only because each tick requests the next one, and inactive ticks do not.
    // Resuming therefore needs this one request to start the chain again.
    if (active) update();
}

void RaceSceneItem::attachToWindow(QQuickWindow* window) {
    // Drops the former window's signals first, so an item moved between windows is ticked by the
    // new one alone. With a null window it stays disconnected.
    disconnect(syncConnection_);
    disconnect(swapConnection_);
    basicLoop_ = false;
    if (!window) return;
    syncConnection_ = connect(
        window, &QQuickWindow::beforeSynchronizing, this,
        [this] {
            // A direct connection runs on the emitting thread. Under the threaded loop that is the
            // render thread, so this returns before touching basicLoop_ or the scene, and the swap
            // signal does the ticking.
            if (QThread::currentThread() != thread()) return;
            basicLoop_ = true;
            frameTick();
        },
        Qt::DirectConnection);
    // The threaded loop swaps on its render thread: the tick is queued back to this thread.
    swapConnection_ = connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            // Under the basic loop both signals arrive on the GUI thread; the flag prevents a
            // second tick for the same frame.
            if (!basicLoop_) frameTick();
        },
        Qt::QueuedConnection);
}

void RaceSceneItem::frameTick() {
    if (!active_ || !scene_) return;
    // The callback may release the renderer; the scene stays alive through this pointer, and
    // this item is only ever released with deleteLater.
    const std::shared_ptr<PerspectiveRaceScene> scene = scene_;
    // An empty clock gives time 0 on every tick.
    scene->tick(clock_ ? clock_() : 0.0);
    update();
}

void RaceSceneItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Outside a window the size is not forwarded; itemChange hands over the current one when the
    // item enters a window.
    if (scene_ && window()) scene_->setSize(newGeometry.size());
    update();
}

void RaceSceneItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange) return;
    // Also runs with a null window when the item leaves its scene, which disconnects the ticks.
    attachToWindow(value.window);
    if (value.window && scene_) {
        // The size goes in before didMove(), so the scene already knows its dimensions when that
        // call runs.
        scene_->setSize(size());
        scene_->didMove();
        update();
    }
}

// Under the threaded loop this runs on the render thread while the GUI thread is blocked, so the
// scene's records can be read without a lock. Other GUI-thread state must not be changed from
// here. The returned root is handed back as `old` next time.
QSGNode* RaceSceneItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* root = static_cast<SceneRootNode*>(old);
    if (!scene_) {
        // Returning null does not free the old node; the item has to delete it itself.
        delete root;
        return nullptr;
    }
    QQuickWindow* win = window();
    // Another scene shares nothing with the former tree, so nodes, textures and label pictures all
    // start afresh.
    if (!root || root->scene != scene_.get()) {
        delete root;
        root = new SceneRootNode;
        root->scene = scene_.get();
        QImage white(1, 1, QImage::Format_RGBA8888_Premultiplied);  // opaque
        white.fill(Qt::white);
        root->white.reset(win->createTextureFromImage(white));
    }
    const PerspectiveRaceScene& scene = *scene_;
    const auto& nodes = scene.nodes();
    const double viewHeight = height();

    // Textures by picture; pictures no longer shown are dropped after the frame.
    std::unordered_map<qint64, bool> used;
    // Copies of one QImage share a cache key and thus one texture, while an edited image gets a
    // new key and a new upload. Each call marks its key as used for the clean-up at the end. The
    // returned pointer stays valid as more textures are added, because unordered_map does not move
    // its elements.
    const auto textureFor = [&](const QImage& image) -> const SceneTexture* {
        static const SceneTexture none;
        if (image.isNull()) return &none;
        const qint64 key = image.cacheKey();
        used[key] = true;
        SceneTexture& slot = root->textures[key];
        if (!slot.texture) {
            slot.texture.reset(win->createTextureFromImage(image));
            slot.opaque = everyPixelOpaque(image);
        }
        slot.texture->setFiltering(QSGTexture::Linear);
        return &slot;
    };

    // Only a changed count rebuilds the nodes, so the code relies on an index keeping its kind and
    // blend mode while the count stays equal. Clearing the order forces the new containers to be
    // attached below.
    if (root->entries.size() != nodes.size()) {
        root->removeAllChildNodes();
        root->entries.assign(nodes.size(), {});
        root->order.clear();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            NodeEntry& entry = root->entries[i];
            const SceneNode& node = nodes[i];
            if (node.kind == SceneNodeKind::surface) {
                const RoadShader& shader = node.shader == 0 ? scene.roadShader() : scene.laneShader();
                entry.container = new QSGNode;
                entry.opaqueBand = newSurfaceNode(shader, true);
                entry.main = newSurfaceNode(shader, false);
                // Children are drawn in the order they are appended where blending matters.
                entry.container->appendChildNode(entry.opaqueBand);
                entry.container->appendChildNode(entry.main);
            } else if (node.kind == SceneNodeKind::shape) {
                entry.container = new QSGNode;
                entry.glow = newGeometryNode(root->white.get(), node.blend, QSGGeometry::DrawTriangles);
                entry.main = newGeometryNode(root->white.get(), node.blend, QSGGeometry::DrawTriangles);
                entry.stroke = newGeometryNode(root->white.get(), node.blend, QSGGeometry::DrawTriangles);
                // The glow lies beneath the fill and the stroke on top.
                entry.container->appendChildNode(entry.glow);
                entry.container->appendChildNode(entry.main);
                entry.container->appendChildNode(entry.stroke);
            } else {
                entry.main = newGeometryNode(root->white.get(), node.blend, QSGGeometry::DrawTriangleStrip);
                entry.container = entry.main;
            }
        }
    }

    // Drawing order: z alone, ties in building order.
    std::vector<std::size_t> order(nodes.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort must be stable to keep ties in place: z values 5, 1, 5 give the order 1, 0, 2, and
    // the two equal nodes do not flicker past each other.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return nodes[a].z < nodes[b].z; });
    // Attaching nodes again makes the renderer rebuild its batches, so it happens only when the
    // sequence really differs.
    if (order != root->order) {
        root->removeAllChildNodes();
        for (const std::size_t i : order) root->appendChildNode(root->entries[i].container);
        root->order = std::move(order);
    }

    std::vector<QPointF> triangles;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const SceneNode& node = nodes[i];
        NodeEntry& entry = root->entries[i];
        const Placement place = placement(node, scene.worldPosition(), viewHeight);
        const bool hidden = node.hidden || node.alpha <= 0;
        if (node.kind == SceneNodeKind::surface) {
            // Only the rows the shader paints: its opaque band unblended, so what lies under
            // it is never drawn, and the rest up to the horizon blended.
            if (hidden) {
                entry.main->setBlocked(true);
                entry.opaqueBand->setBlocked(true);
                continue;
            }
            const RoadShader& shader = node.shader == 0 ? scene.roadShader() : scene.laneShader();
            for (BlockableNode* band : {entry.opaqueBand, entry.main}) {
                // The uniforms can change on any frame, so both bands take a new copy and are
                // marked dirty without a comparison.
                static_cast<RoadSurfaceMaterial*>(band->material())->shader_ = shader;
                band->markDirty(QSGNode::DirtyMaterial);
            }
            const double opaqueTop = shader.opaqueTop();
            // The bands meet at opaqueTop without overlapping. With opaqueTop 0.6 and paintedTop
            // 0.8 they cover rows 0 to 0.6 and 0.6 to 0.8; an opaqueTop of 0 blocks the first band
            // altogether.
            setSurfaceBand(entry.opaqueBand, node, place, 0, opaqueTop);
            setSurfaceBand(entry.main, node, place, opaqueTop, shader.paintedTop());
            continue;
        }
        if (node.kind == SceneNodeKind::shape) {
            const bool fill = !hidden && node.fill.alpha > 0 && !node.path.empty();
            const bool stroke = !hidden && node.stroke.alpha > 0 && node.lineWidth > 0 && !node.path.empty();
            // The glow is a wider copy of the stroke, so it needs a visible stroke.
            const bool glow = stroke && node.glowWidth > 0;
            entry.main->setBlocked(!fill);
            entry.stroke->setBlocked(!stroke);
            entry.glow->setBlocked(!glow);
            if (fill) {
                triangles.clear();
                // Open subpaths have no inside and take part only in the stroke.
                for (const auto& sub : node.path.subpaths)
                    if (sub.closed) triangulate(sub.points, triangles);
                setTriangles(entry.main, triangles, place, node.fill, node.alpha);
            }
            if (stroke) {
                triangles.clear();
                strokeTriangles(node.path, node.lineWidth, triangles);
                setTriangles(entry.stroke, triangles, place, node.stroke, node.alpha);
            }
            if (glow) {
                triangles.clear();
                // The glow width is added on both sides: a line of 2 with a glow of 3 gives a band
                // 8 wide, drawn at 35 percent of the stroke's alpha.
                strokeTriangles(node.path, node.lineWidth + 2 * node.glowWidth, triangles);
                setTriangles(entry.glow, triangles, place, node.stroke, node.alpha * 0.35);
            }
            continue;
        }
        // Every sprite's texture counts as in use, shown or not, so no material keeps a
        // texture that was dropped.
        auto* material = static_cast<SceneSpriteMaterial*>(entry.main->material());
        const SceneTexture* picture = nullptr;
        if (node.kind == SceneNodeKind::label) {
            // Keeping the picture keeps its cache key, so an unchanged text reuses its texture
            // instead of being drawn and uploaded every frame.
            auto& image = root->labelImages[node.text];
            if (image.isNull()) image = labelImage(node.text);
            picture = textureFor(image);
        } else {
            picture = textureFor(node.texture);
        }
        QSGTexture* texture = picture->texture ? picture->texture.get() : root->white.get();
        const bool opaque = spriteOpaque(node, picture->opaque);
        // Marks the material dirty only on a real change, as its texture and its opacity both
        // decide how the renderer groups the node.
        if (material->texture() != texture || material->isOpaque() != opaque) {
            material->setTexture(texture);
            material->setOpaque(opaque);
            entry.main->markDirty(QSGNode::DirtyMaterial);
        }
        entry.main->setBlocked(hidden);
        if (hidden) continue;
        if (node.kind == SceneNodeKind::label) {
            const QImage& image = root->labelImages[node.text];
            // The 96 must match the font size used in labelImage(). At font size 24 the scale is
            // 0.25, and a picture 209 pixels wide is shown 52.25 wide, centred on the node.
            const double scale = node.fontSize / 96.0;
            setQuad(entry.main, node, place, image.width() * scale, image.height() * scale, 0.5, 0.5,
                    node.fontColour, node.alpha * node.fontColour.alpha, 1);
        } else {
            const bool textured = !node.texture.isNull();
            // Without a picture the white texture is coloured at full blend and the colour's alpha
            // applies; with one, colourBlend sets the blend and only the node's alpha counts.
            setQuad(entry.main, node, place, node.width, node.height, node.anchorX, node.anchorY, node.colour,
                    textured ? node.alpha : node.alpha * node.colour.alpha, textured ? node.colourBlend : 1.0);
        }
    }
    // Has to come after the loop above, which has already moved the materials to this frame's
    // textures; erasing earlier would leave some pointing at a destroyed one.
    for (auto it = root->textures.begin(); it != root->textures.end();)
        it = used.contains(it->first) ? std::next(it) : root->textures.erase(it);
    return root;
}

}  // namespace RacerRendering
