/*
 * Feeds the coin-shop sheet from the garage model's open confirmation and carries out its main
 * button. Model signals, a new model and a new width all lead to recompute, which rebuilds values_
 * as a whole and emits changed; the getters only read that result, apart from theme, which asks
 * the host. The sheet is never closed from here: closeRequested asks its owner to do it.
 */
#include "RacerUI/Garage/RacerPurchaseSheetPresenter.h"

#include "RacerUI/Kit/QtText.h"

namespace RacerUI {

RacerPurchaseSheetPresenter::RacerPurchaseSheetPresenter(QObject* parent) : QObject(parent) {}

void RacerPurchaseSheetPresenter::setModel(GarageModel* model) {
    if (model_ == model) return;
    // Stops the old model from refreshing a sheet that now shows another one.
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) {
        for (const auto signal : {&GarageModel::garageConfirmationChanged, &GarageModel::surroundingsChanged}) {
            connect(model_, signal, this, &RacerPurchaseSheetPresenter::recompute);
        }
    }
    recompute();
    emit modelChanged();
}

// The width is an input of purchaseSheetValues, so a change rebuilds everything and not just the
// compact flag.
void RacerPurchaseSheetPresenter::setSheetWidth(double value) {
    if (sheetWidth_ == value) return;
    sheetWidth_ = value;
    recompute();
}

void RacerPurchaseSheetPresenter::recompute() {
    values_ = model_ ? purchaseSheetValues(model_->host(), model_->garageConfirmation(), sheetWidth_)
                     : PurchaseSheetValues{};
    // Set after the values are built, so it also holds without a model. The limit itself is not
    // compact: with 600, a width of 599 is and 600 is not. The initial width of 0 counts as
    // compact until QML sets one.
    values_.compact = sheetWidth_ < purchaseSheetCompactBelow;
    emit changed();
}

QString RacerPurchaseSheetPresenter::theme() const {
    return model_ ? qtText(RavuzUzov::Json::rawValue(model_->host().theme())) : QStringLiteral("street");
}

// Empty when the offer is no upgrade, which isUpgrade reports as false. A missing turboFrom is
// undefined, a missing noChange "".
QVariantMap RacerPurchaseSheetPresenter::upgrade() const {
    if (!values_.upgrade) return {};
    const auto& u = *values_.upgrade;
    return {{"vehicleName", u.vehicleName},
            {"levelLine", u.levelLine},
            {"turboLevel", u.turboLevel},
            {"level", static_cast<double>(u.level)},
            {"count", static_cast<double>(u.count)},
            {"turboFrom", u.turboFrom ? QVariant(static_cast<double>(*u.turboFrom)) : QVariant()},
            {"symbol", u.symbol},
            {"changeText", u.changeText},
            {"changeAccessibilityLabel", u.changeAccessibilityLabel},
            {"nowShare", u.nowShare},
            {"nextShare", u.nextShare},
            {"noChange", u.noChange.value_or(QString())}};
}

QVariantList RacerPurchaseSheetPresenter::costRows() const {
    QVariantList rows;
    for (const auto& row : values_.costRows) {
        rows.push_back(QVariantMap{{"label", row.label},
                                   {"amount", row.amount},
                                   {"accessibilityLabel", row.accessibilityLabel},
                                   {"identifier", row.identifier},
                                   {"emphasised", row.emphasised}});
    }
    return rows;
}

QVariantMap RacerPurchaseSheetPresenter::button() const {
    const auto& b = values_.button;
    return {{"label", b.label},
            {"symbol", b.symbol},
            {"style", b.style},
            {"identifier", b.identifier},
            {"enabled", b.enabled}};
}

// Does nothing unless the sheet is shown with its button enabled and the model still has a
// confirmation, which is read afresh here.
void RacerPurchaseSheetPresenter::pressButton() {
    if (!model_ || !values_.shown || !values_.button.enabled) return;
    const auto confirmation = model_->garageConfirmation();
    if (!confirmation) return;
    // A copy, so the ID and profile ID stay valid while the calls below change the model's
    // confirmation.
    const GarageOffer offer = confirmation->offer;
    using Action = PurchaseSheetButton::Action;
    switch (values_.button.action) {
    case Action::back: emit closeRequested(); break;
    case Action::confirm: model_->confirmGarageOffer(offer.id, offer.profileID); break;
    case Action::saveGoal: model_->saveForGarageOffer(offer.profileID); break;
    case Action::earnCoins: {
        // The handlers of closeRequested may run at once and replace or destroy the model. This
        // local pointer keeps to the model the press was for and turns null if it is destroyed,
        // hence the check after the signal.
        QPointer<GarageModel> model = model_;
        emit closeRequested();
        if (model && !model->host().showsPractice()) model->host().showPractice();
        break;
    }
    }
}

}  // namespace RacerUI
