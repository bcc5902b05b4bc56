/*
 * Presents the pit stop to QML as a small card and as the sheet where a basket is bought. Both
 * rebuild their cached values from the items model on its signals and then emit changed. The sheet
 * also follows purchase events: noteEvent picks out a new one for the current racer, keeps it in
 * shown_, and recompute works it into the values. Basket buttons only call the model; their effect
 * comes back through its signals.
 */
#include "RacerUI/Items/RacerPitStopPresenters.h"

#include "RacerUI/Items/ItemsHost.h"
#include "RacerUI/Kit/Announcer.h"
#include "RacerUI/Kit/QtText.h"

namespace RacerUI {

namespace {

// Gives both presenters the same fallback theme name, matching the street theme they pass to the
// value functions when there is no model.
QString pitStopThemeText(const ItemsModel* model) {
    return model ? rawText(model->host().theme()) : QStringLiteral("street");
}

}  // namespace

// --- The card --------------------------------------------------------------------------------

RacerPitStopCardPresenter::RacerPitStopCardPresenter(QObject* parent) : QObject(parent) {}

// One signal is enough for the card, since recompute reads just the host's content, theme and
// racer, not the basket or the note.
void RacerPitStopCardPresenter::setModel(ItemsModel* model) {
    if (model_ == model) return;
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) connect(model_, &ItemsModel::surroundingsChanged, this, &RacerPitStopCardPresenter::recompute);
    recompute();
    emit modelChanged();
}

void RacerPitStopCardPresenter::recompute() {
    theme_ = pitStopThemeText(model_);
    // Without a model the values still come from pitStopCardValues, called with null content and a
    // null racer, so that function has to accept both.
    values_ = model_ ? pitStopCardValues(model_->host().content(), model_->host().theme(),
                                         model_->host().currentProfile())
                     : pitStopCardValues(nullptr, RavuzUzov::RacerTheme::street, nullptr);
    emit changed();
}

QVariantList RacerPitStopCardPresenter::chips() const {
    QVariantList out;
    for (const auto& chip : values_.chips) {
        out.push_back(QVariantMap{
            {"itemID", chip.itemID}, {"count", chip.count}, {"accessibilityLabel", chip.accessibilityLabel}});
    }
    return out;
}

// --- The sheet -------------------------------------------------------------------------------

RacerPitStopSheetPresenter::RacerPitStopSheetPresenter(QObject* parent) : QObject(parent) {}

// The purchase state is reset before recompute, or the first drawing for the new model could still
// show the old model's confirmation.
void RacerPitStopSheetPresenter::setModel(ItemsModel* model) {
    if (model_ == model) return;
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    // A purchase published before the sheet came is not confirmed on it.
    shown_.reset();
    // Takes the model's present event as already seen. If it holds purchase A now, a repeated
    // signal for A is ignored, and the next purchase B is the first that can be confirmed.
    seenEventID_ = model_ && model_->itemEvent() ? std::optional(model_->itemEvent()->id) : std::nullopt;
    if (model_) {
        for (const auto signal : {&ItemsModel::surroundingsChanged, &ItemsModel::pitBasketChanged,
                                  &ItemsModel::itemNoteChanged, &ItemsModel::isItemBusyChanged}) {
            connect(model_, signal, this, &RacerPitStopSheetPresenter::recompute);
        }
        // Purchase events go to noteEvent instead of straight to recompute, because they need
        // checking before they may change what the sheet shows.
        connect(model_, &ItemsModel::itemEventChanged, this, &RacerPitStopSheetPresenter::noteEvent);
    }
    recompute();
    emit modelChanged();
}

// The order matters: the racer's ID is set first, then a confirmation for someone else is dropped,
// and only then are the values built from shown_. Switching from racer A to B therefore clears A's
// confirmation in the same redraw, and returning to A doesn't bring it back.
void RacerPitStopSheetPresenter::recompute() {
    theme_ = pitStopThemeText(model_);
    const RacerStorage::ProfileState* racer = model_ ? model_->host().currentProfile() : nullptr;
    drawnProfileID_ = racer ? std::optional(racer->id) : std::nullopt;
    // The confirmation belongs to the racer it was bought for.
    if (shown_ && shown_->profileID != drawnProfileID_) shown_.reset();
    coinUnits_ = racer ? static_cast<double>(racer->economy.availablePointsUnits) : 0;
    chargeUnits_ = racer ? static_cast<double>(racer->economy.chargeUnits) : 0;
    completedWins_ = racer ? static_cast<double>(racer->completedWins) : 0;
    values_ = model_ ? pitStopSheetValues(model_->host().content(), model_->host().theme(), racer,
                                          model_->pitBasket(), model_->itemNote(), model_->isItemBusy(), shown_)
                     : pitStopSheetValues(nullptr, RavuzUzov::RacerTheme::street, nullptr, {}, std::nullopt, false,
                                          std::nullopt);
    emit changed();
}

// Confirms each new purchase once. An event counts as new when its ID differs from the last one
// seen; an event that has gone away counts as a change too and is recorded as no ID.
void RacerPitStopSheetPresenter::noteEvent() {
    if (!model_) return;
    const auto& event = model_->itemEvent();
    const auto id = event ? std::optional(event->id) : std::nullopt;
    if (id == seenEventID_) return;
    // Recorded before the racer check, so an event turned down now isn't taken up later when the
    // same event is signalled again.
    seenEventID_ = id;
    // This check must also turn down an empty event, since the announcement below dereferences it.
    if (!pitStopTakesEvent(event, model_->host().currentProfile())) return;
    shown_ = event;
    // Runs before confirmed, so the bought text is already in the values when the sheet starts its
    // animation.
    recompute();
    emit confirmed();
    Announcer::shared().announce(pitStopAnnouncement(*event));
}

QVariantList RacerPitStopSheetPresenter::rows() const {
    QVariantList out;
    for (const auto& row : values_.rows) {
        out.push_back(QVariantMap{{"itemID", row.itemID},
                                  {"name", row.name},
                                  {"words", row.words},
                                  {"price", row.price},
                                  {"held", row.held},
                                  {"accessibilityLabel", row.accessibilityLabel},
                                  {"inBasket", static_cast<double>(row.inBasket)},
                                  {"countLabel", row.countLabel},
                                  {"removeLabel", row.removeLabel},
                                  {"addLabel", row.addLabel},
                                  {"canRemove", row.canRemove},
                                  {"canAdd", row.canAdd}});
    }
    return out;
}

// Changes the model's basket only; the count in the row follows when pitBasketChanged runs
// recompute.
void RacerPitStopSheetPresenter::add(const QString& itemID) {
    if (model_) model_->addToPitBasket(itemID.toStdString());
}

void RacerPitStopSheetPresenter::remove(const QString& itemID) {
    if (model_) model_->removeFromPitBasket(itemID.toStdString());
}

// Buys for the racer whose balance was on screen, even if the host's current racer has changed
// since. A success isn't reported here; it reaches the sheet as an item event.
void RacerPitStopSheetPresenter::buyBasket() {
    if (!model_ || !values_.buyEnabled) return;
    model_->buyPitBasket(drawnProfileID_);
}

}  // namespace RacerUI
