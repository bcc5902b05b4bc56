/*
 * Fills one card from the model's pending moment and keeps that content for the card's whole life.
 * begin() copies the moment, builds the key, sentence and badge maps from the copy, then reports
 * it as shown; close() hands the same copy back to the model.
 */
#include "RacerUI/Collections/RacerStickerMomentCard.h"

#include <QVariantMap>

#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Collections/StickerBadge.h"
#include "RacerUI/Kit/Announcer.h"

namespace RacerUI {

void RacerStickerMomentCard::setCollections(CollectionsModel* model) {
    if (collections_ == model) return;
    collections_ = model;
    emit collectionsChanged();
}

void RacerStickerMomentCard::begin() {
    if (!collections_ || moment_) return;
    auto moment = collections_->pendingStickerMoment();
    if (!moment) return;
    moment_ = std::move(moment);
    const auto cells = collections_->stickerMomentCells(*moment_);
    key_ = QString::fromStdString(moment_->key());
    sentence_ = QString::fromStdString(collections_->stickerMomentSentence(*moment_));
    badges_.clear();
    const auto count = static_cast<int>(cells.size());
    for (int i = 0; i < count; ++i) {
        QVariantMap badge = stickerCellMap(cells[static_cast<std::size_t>(i)]);
        // Three badges get tilts of -4, 2 and 8 degrees and stacking orders of 3, 2 and 1.
        badge.insert("tilt", 6 * i - 4);
        badge.insert("stacking", count - i);
        badges_.push_back(badge);
    }
    // The card is complete before the model is told.
    emit momentChanged();
    collections_->showStickerMoment(*moment_);
    Announcer::shared().announce(sentence_);
}

void RacerStickerMomentCard::close() {
    if (collections_ && moment_) collections_->closeStickerMoment(*moment_);
}

}  // namespace RacerUI
