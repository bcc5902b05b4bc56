// The review and the profile state come before any Qt header (Qt's keyword macros).
#include "RacerUI/RaceConfirmation/RaceConfirmationActions.h"
#include "RacerUI/RaceConfirmation/RaceStartReview.h"
#include "RacerUI/RaceConfirmation/RaceConfirmationModel.h"

#include "RacerUI/RaceModel/RaceScreensModel.h"

namespace RacerUI {

RaceConfirmationModel::RaceConfirmationModel(RaceConfirmationHost& host, RaceScreensModel& race, QObject* parent)
    : QObject(parent), host_(host), race_(race) {
    // Each change of the race screens' model checks the shown review again; with no review, update
    // returns without a signal.
    connect(&race_, &RaceScreensModel::changed, this, &RaceConfirmationModel::update);
}

RaceConfirmationModel::~RaceConfirmationModel() = default;

void RaceConfirmationModel::show(const RaceStartReview& review) {
    review_ = std::make_unique<RaceStartReview>(review);
    update();
}

void RaceConfirmationModel::close() {
    // Closing twice is harmless: the second call finds no review and emits nothing.
    if (!review_) return;
    review_.reset();
    current_ = false;
    emit changed();
}

void RaceConfirmationModel::update() {
    if (!review_) return;
    // The result is stored before the signal, because the presenter reads isCurrent() while
    // handling it.
    current_ = isReviewCurrent(host_, *review_);
    emit changed();
}

bool RaceConfirmationModel::confirm() {
    if (!review_) return false;
    // A copy, because host calls can set off signals whose listeners call close or show, and a
    // reference into review_ would then dangle.
    const RaceStartReview review = *review_;
    const bool open = confirmStart(host_, review);
    if (open) {
        close();
    } else {
        // The review stays on show after a failed start, and is matched again because the reload
        // may have changed the game.
        update();
    }
    return open;
}

void RaceConfirmationModel::cancel() {
    if (review_) {
        const RaceStartReview review = *review_;
        cancelConfirmation(host_, review);
    }
    close();
}

QVariantMap RaceConfirmationModel::itemNames() const {
    QVariantMap names;
    if (!review_) return names;
    // An item packed twice gives one entry, as the map is keyed by ID.
    for (const auto& item : review_->items) {
        names.insert(QString::fromStdString(item), QString::fromStdString(race_.itemName(item)));
    }
    return names;
}

}  // namespace RacerUI
