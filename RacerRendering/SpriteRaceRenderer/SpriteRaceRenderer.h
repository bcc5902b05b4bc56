#pragma once
// The standard race renderer: a PerspectiveRaceScene shown by a RaceSceneItem.

#include <map>
#include <memory>
#include <string>

#include <QPointer>

#include "RacerRendering/SpriteRaceRenderer/PerspectiveRaceScene.h"
#include "RacerRendering/SpriteRaceRenderer/RaceRenderer.h"
#include "RacerRendering/SpriteRaceRenderer/RaceSceneItem.h"

namespace RacerRendering {

class SpriteRaceRenderer : public RaceRenderer {
public:
    explicit SpriteRaceRenderer(RavuzUzov::RacerTheme theme);
    SpriteRaceRenderer(RaceSceneSetup setup, RaceArtwork artwork = RaceArtwork::standard());
    // The item (and through it the scene) is released with deleteLater: the renderer may be
    // released from inside its own frame callback.
    ~SpriteRaceRenderer() override;

    QQuickItem* view() override { return item_; }
    FrameCallback& onFrame() override { return scene_->onFrame; }
    QSizeF size() const override { return scene_->size(); }
    void present(const RaceFrame& frame, const RacePresentationOptions& options) override {
        scene_->present(frame, options);
        if (item_) item_->update();
    }
    void setActive(bool active) override;

    // A new setup of the same theme replaces the old one and redraws.
    void update(const RaceSceneSetup& setup);
    RaceLead presentedLead() const { return scene_->presentedFrame().lead; }
    std::map<std::string, std::string> artSources() const { return scene_->artSources(); }
    const PerspectiveRaceScene& scene() const { return *scene_; }
    RaceSceneItem* item() const { return item_; }

private:
    void makeItem();
    std::shared_ptr<PerspectiveRaceScene> scene_;
    QPointer<RaceSceneItem> item_;
};

}  // namespace RacerRendering
