/*
 * Puts a diagnostic support model behind the sheet's properties: reads go straight to the model
 * with a fallback for none, and edits are written through to it. The model's signals are merged
 * into `changed`, so QML rereads the properties after any of them. Sending runs as a coroutine
 * that reports back through `sendFinished`.
 */
#include "OrreryUI/Diagnostics/DiagnosticSendSheetPresenter.h"

#include <QLocale>

#include "diagnostics/DiagnosticDescription.h"
#include "diagnostics/LogTimeframe.h"

namespace OrreryUI {

using OrreryAccount::DiagnosticSupportModel;

namespace {

// Both parameters are taken by value so that they live in the coroutine frame: the shared pointer
// keeps the model alive until the send ends, while the QPointer turns null if the presenter goes
// first.
QCoro::Task<> runSend(std::shared_ptr<DiagnosticSupportModel> model, QPointer<DiagnosticSendSheetPresenter> presenter) {
    co_await model->send();
    // Success is judged by whether the model holds a reference after the send, as the awaited call
    // itself returns nothing used here.
    if (presenter) Q_EMIT presenter->sendFinished(model->reference().has_value());
}

}  // namespace

void DiagnosticSendSheetPresenter::setModel(QObject* model) {
    auto* diagnostics = qobject_cast<DiagnosticSupportModel*>(model);
    if (diagnostics == model_) return;
    for (auto& connection : connections_) disconnect(connection);
    // The vector is emptied as well as disconnected, because the loop below appends to it;
    // otherwise dead handles would pile up with each model.
    connections_.clear();
    model_ = diagnostics;
    if (model_) {
        for (auto source : {&DiagnosticSupportModel::descriptionChanged, &DiagnosticSupportModel::emailChanged,
                            &DiagnosticSupportModel::timeframeChanged, &DiagnosticSupportModel::submissionChanged,
                            &DiagnosticSupportModel::canSendChanged}) {
            connections_.push_back(connect(model_, source, this, &DiagnosticSendSheetPresenter::changed));
        }
    }
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

QString DiagnosticSendSheetPresenter::description() const { return model_ ? model_->qDescription() : QString(); }

void DiagnosticSendSheetPresenter::setDescription(const QString& text) {
    // Text arriving while the model has editing disabled is dropped, not kept for later.
    if (model_ && !model_->editingDisabled()) model_->setQDescription(text);
}

// The threshold is inclusive: at 3,200 the counter is hidden, at 3,201 it appears.
bool DiagnosticSendSheetPresenter::showsCounter() const { return model_ && model_->characterCount() >= counterFrom; }

QString DiagnosticSendSheetPresenter::counterText() const {
    const QLocale locale;
    // Both numbers are formatted by the default locale, so 3201 reads "3,201" in US English and
    // may be grouped differently elsewhere.
    return locale.toString(model_ ? model_->characterCount() : 0) + QStringLiteral(" / ") +
           locale.toString(static_cast<qlonglong>(OrreryDiagnostics::DiagnosticDescription::limit));
}

QStringList DiagnosticSendSheetPresenter::timeframes() const {
    QStringList titles;
    // The titles follow the order of allLogTimeframes, which is also the order setTimeframeIndex()
    // uses to turn a row back into a time frame.
    for (const auto timeframe : OrreryDiagnostics::allLogTimeframes) {
        const std::string_view title = OrreryDiagnostics::title(timeframe);
        titles.append(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    }
    return titles;
}

int DiagnosticSendSheetPresenter::timeframeIndex() const {
    // Uses the enum's numeric value as the row, while the setter looks the row up in
    // allLogTimeframes. The two agree only as long as each value equals its position in that
    // array, so reorder them together.
    return model_ ? static_cast<int>(model_->timeframe()) : static_cast<int>(OrreryDiagnostics::LogTimeframe::lastHour);
}

void DiagnosticSendSheetPresenter::setTimeframeIndex(int index) {
    // Rejects rows outside the list, such as the -1 a combo box reports for no selection, before
    // the cast to an unsigned index.
    if (!model_ || index < 0 || index >= static_cast<int>(OrreryDiagnostics::allLogTimeframes.size())) return;
    model_->setTimeframe(OrreryDiagnostics::allLogTimeframes[static_cast<std::size_t>(index)]);
}

QString DiagnosticSendSheetPresenter::email() const { return model_ ? model_->qEmail() : QString(); }

void DiagnosticSendSheetPresenter::setEmail(const QString& text) {
    if (model_ && !model_->editingDisabled()) model_->setQEmail(text);
}

bool DiagnosticSendSheetPresenter::showsHint() const { return model_ && !model_->emailIsValid(); }

bool DiagnosticSendSheetPresenter::showsError() const { return model_ && model_->failure().has_value(); }

QString DiagnosticSendSheetPresenter::errorText() const { return model_ ? model_->qFailure() : QString(); }

bool DiagnosticSendSheetPresenter::busy() const { return model_ && model_->isSending(); }

bool DiagnosticSendSheetPresenter::sendEnabled() const { return model_ && model_->canSend(); }

void DiagnosticSendSheetPresenter::send() {
    if (!model_) return;
    // shared_from_this() needs a model already owned by a shared_ptr. The returned task is not
    // kept; the coroutine runs on by itself and the sheet learns the outcome from `sendFinished`.
    runSend(model_->shared_from_this(), this);
}

}  // namespace OrreryUI
