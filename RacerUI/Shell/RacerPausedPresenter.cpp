/*
 * Builds the paused card as a map and keeps it for QML. A new model, a changed compact flag and
 * the model's profile and sync signals all lead to update(), which rebuilds the map and announces
 * it only when it differs. The hero map is made on each read, and askGrownUp only writes the
 * model's route, so neither touches the stored card.
 */
#include "RacerUI/Shell/RacerPausedPresenter.h"

#include <QVariantList>

#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/RacerSyncViews/PausedCard.h"
#include "RacerUI/Shell/RacerShellModel.h"

namespace RacerUI {

// Fills the card at once, so QML reads a complete map before any model is set.
RacerPausedPresenter::RacerPausedPresenter(QObject* parent) : QObject(parent) { update(); }

void RacerPausedPresenter::setModel(RacerShellModel* model) {
    if (model_ == model) return;
    // Without this the previous model would go on triggering updates, and setting it again later
    // would connect it twice.
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    model_ = model;
    if (model) {
        // The statuses of the controller reach the model's syncChanged.
        for (auto signal : {&RacerShellModel::profileChanged, &RacerShellModel::syncChanged}) {
            connections_.append(connect(model, signal, this, &RacerPausedPresenter::update));
        }
    }
    emit modelChanged();
    // Needed for a null model too: the card then falls back to no saves and the street theme.
    update();
}

void RacerPausedPresenter::setCompact(bool compact) {
    if (compact_ == compact) return;
    compact_ = compact;
    emit compactChanged();
    update();
}

QVariantMap RacerPausedPresenter::hero() const {
    const auto hero = RacerSyncViews::pausedHero();
    return {{"title", hero.title}, {"symbol", hero.symbol}, {"hint", hero.hint}, {"identifier", hero.identifier}};
}

void RacerPausedPresenter::askGrownUp() {
    // The model pointer is a QPointer and turns null when the model is destroyed, hence the test.
    if (!model_ || model_->route() == RacerRoute::adult) return;
    model_->setRoute(RacerRoute::adult);
}

void RacerPausedPresenter::update() {
    std::vector<RacerStorage::RacerSaveSummary> saves;
    // Each test guards the next: the controller is asked only when there is a model, a current
    // racer and a controller. Otherwise the list stays empty and the card is still built from it.
    if (model_ && model_->profile() && model_->sync()) saves = model_->sync()->competingSaves(model_->profile()->id);
    const auto theme = model_ ? model_->theme() : RavuzUzov::RacerTheme::street;
    const auto look = RacerSyncViews::pausedCard(saves, theme, compact_);

    QVariantList symbols;
    for (const auto& symbol : look.symbols)
        symbols.append(QVariantMap{{"name", symbol.name}, {"joiner", symbol.joiner}, {"size", symbol.size}});
    // The keys are read by name in QML. Renaming one compiles here but leaves the view with an
    // undefined value.
    QVariantMap card{{"symbols", symbols},
                     {"title", look.title},
                     {"message", look.message},
                     {"stacked", look.stacked},
                     {"spacing", look.spacing},
                     {"padding", look.padding},
                     {"titleBase", look.titleBase},
                     {"messageBase", look.messageBase},
                     {"theme", QString::fromUtf8(RavuzUzov::Json::rawValue(theme))},
                     {"identifier", QStringLiteral("paused.card")},
                     {"titleIdentifier", QStringLiteral("paused.title")},
                     {"messageIdentifier", QStringLiteral("paused.message")}};
    // Profile and sync signals also fire for changes that leave the card as it was; stopping here
    // spares the views a needless refresh.
    if (card == card_) return;
    card_ = std::move(card);
    emit cardChanged();
}

}  // namespace RacerUI
