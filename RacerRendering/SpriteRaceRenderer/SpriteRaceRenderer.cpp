/*
 * Builds the scene first, then a view item that shares it, and afterwards copes with the item
 * dying early: a QPointer holds the item and turns null when Qt deletes it, so each later use here
 * checks it first.
 */
#include "RacerRendering/SpriteRaceRenderer/SpriteRaceRenderer.h"

namespace RacerRendering {

SpriteRaceRenderer::SpriteRaceRenderer(RavuzUzov::RacerTheme theme)
    : scene_(std::make_shared<PerspectiveRaceScene>(theme)) {
    makeItem();
}

SpriteRaceRenderer::SpriteRaceRenderer(RaceSceneSetup setup, RaceArtwork artwork)
    : scene_(std::make_shared<PerspectiveRaceScene>(std::move(setup), std::move(artwork))) {
    makeItem();
}

void SpriteRaceRenderer::makeItem() {
    item_ = new RaceSceneItem;
    item_->setScene(scene_);
}

SpriteRaceRenderer::~SpriteRaceRenderer() {
    if (item_) {
        item_->setActive(false);
        item_->setParentItem(nullptr);
        item_->deleteLater();
    }
}

void SpriteRaceRenderer::setActive(bool active) {
    // With the item gone, the pause flag goes straight onto the scene.
    if (item_)
        item_->setActive(active);
    else
        scene_->paused = !active;
}

void SpriteRaceRenderer::update(const RaceSceneSetup& setup) {
    scene_->update(setup);
    if (item_) item_->update();
}

}  // namespace RacerRendering
