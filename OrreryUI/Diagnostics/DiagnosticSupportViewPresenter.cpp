/*
 * Presents a diagnostics model to QML: its getters read the model afresh and its actions pass
 * straight on, so the pointer and its connections are the only state here. setModel joins four
 * model signals and the model's destruction to the single changed signal, on which QML reads the
 * bound properties again. Without a model the flags read false, the model's texts are empty and
 * the actions do nothing.
 */
#include "OrreryUI/Diagnostics/DiagnosticSupportViewPresenter.h"

namespace OrreryUI {

using OrreryAccount::DiagnosticSupportModel;

void DiagnosticSupportViewPresenter::setModel(QObject* model) {
    // An object of another type casts to null, so it clears the model just as null does.
    auto* diagnostics = qobject_cast<DiagnosticSupportModel*>(model);
    if (diagnostics == model_) return;
    // Otherwise the old model would go on raising changed. On the first call the connections are
    // still empty, and disconnecting those does nothing.
    for (auto& connection : connections_) disconnect(connection);
    model_ = diagnostics;
    if (model_) {
        connections_[0] = connect(model_, &DiagnosticSupportModel::loggingEnabledChanged, this,
                                  &DiagnosticSupportViewPresenter::changed);
        connections_[1] = connect(model_, &DiagnosticSupportModel::contextChanged, this,
                                  &DiagnosticSupportViewPresenter::changed);
        connections_[2] = connect(model_, &DiagnosticSupportModel::submissionChanged, this,
                                  &DiagnosticSupportViewPresenter::changed);
        connections_[3] = connect(model_, &DiagnosticSupportModel::storageIssueChanged, this,
                                  &DiagnosticSupportViewPresenter::changed);
        // The QPointer is already null when destroyed is emitted, so the getters answer as without
        // a model.
        connections_[4] = connect(model_, &QObject::destroyed, this, &DiagnosticSupportViewPresenter::changed);
    }
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

bool DiagnosticSupportViewPresenter::loggingOn() const { return model_ && model_->loggingEnabled(); }

bool DiagnosticSupportViewPresenter::showsCompose() const { return model_ && model_->isAvailable(); }

bool DiagnosticSupportViewPresenter::composeEnabled() const { return model_ && !model_->isSending(); }

bool DiagnosticSupportViewPresenter::showsSent() const { return model_ && model_->reference().has_value(); }

QString DiagnosticSupportViewPresenter::sentReference() const { return model_ ? model_->qReference() : QString(); }

bool DiagnosticSupportViewPresenter::showsStorageIssue() const { return model_ && model_->storageIssue().has_value(); }

QString DiagnosticSupportViewPresenter::storageIssue() const { return model_ ? model_->qStorageIssue() : QString(); }

void DiagnosticSupportViewPresenter::setLogging(bool on) {
    if (model_) model_->setLogging(on);
}

void DiagnosticSupportViewPresenter::compose() {
    if (model_) model_->beginSubmission();
}

void DiagnosticSupportViewPresenter::refresh() {
    if (model_) model_->refresh();  // the task holds the model to its end
}

}  // namespace OrreryUI
