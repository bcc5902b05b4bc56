#pragma once
// Shows a PerspectiveRaceScene: each frame the scene's node records are mirrored into
// scene-graph nodes (textured quads, path geometry and the ground shader surface) drawn in
// z order. Frame ticks come from the window's render loop: on the GUI thread before the
// scene graph synchronises (basic loop), or queued back to the GUI thread after each frame
// (threaded loop).

#include <functional>
#include <memory>

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "RacerRendering/SpriteRaceRenderer/PerspectiveRaceScene.h"

namespace RacerRendering {

class RaceSceneItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    // A monotonic time in seconds.
    using Clock = std::function<double()>;

    explicit RaceSceneItem(QQuickItem* parent = nullptr);
    ~RaceSceneItem() override;

    // Whether the node is drawn without blending, hiding whatever lies under it: a sprite in
    // normal blending at full alpha whose picture has only fully opaque pixels (or none, and
    // an opaque colour). The scene graph draws such nodes first, front to back, and skips
    // what they cover.
    static bool drawsOpaque(const SceneNode& node);

    void setScene(std::shared_ptr<PerspectiveRaceScene> scene);
    const std::shared_ptr<PerspectiveRaceScene>& scene() const { return scene_; }
    // Replaces the clock whose time each frame passes to the scene (tests step it).
    void setClock(Clock clock);
    // False stops asking for frames and pauses the scene; true resumes both.
    void setActive(bool active);
    bool isActive() const { return active_; }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void frameTick();
    void attachToWindow(QQuickWindow* window);

    std::shared_ptr<PerspectiveRaceScene> scene_;
    Clock clock_;
    bool active_ = true;
    bool basicLoop_ = false;  // ticks arrive before synchronising on this thread
    QMetaObject::Connection syncConnection_, swapConnection_;
};

}  // namespace RacerRendering
