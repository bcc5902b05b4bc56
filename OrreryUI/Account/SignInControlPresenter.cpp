/*
 * Works out the button's look and enabled state from the model, the host's colour scheme and the
 * channel, and starts the browser sign-in through AccountActions at the stored anchor window.
 */
#include "OrreryUI/Account/SignInControlPresenter.h"

#include "OrreryUI/Account/AccountActions.h"

namespace OrreryUI {

using OrreryAccount::AccountModel;

SignInControlPresenter::SignInControlPresenter(QObject* parent) : AccountPresenterBase(parent) {
    // The look depends on the model's channel, so a new model may change it; `look` is not
    // notified by `changed`.
    connect(this, &AccountPresenterBase::modelChanged, this, &SignInControlPresenter::lookChanged);
}

void SignInControlPresenter::setAnchor(QQuickWindow* anchor) {
    if (anchor_ == anchor) return;
    anchor_ = anchor;
    Q_EMIT anchorChanged();
}

void SignInControlPresenter::setDarkScheme(bool dark) {
    if (darkScheme_ == dark) return;
    darkScheme_ = dark;
    Q_EMIT darkSchemeChanged();
    Q_EMIT lookChanged();
}

QString SignInControlPresenter::look() const {
    // The direct channel is tested first, so the scheme has no effect on a plain button. Without a
    // model the look follows the scheme alone.
    if (account() && account()->client().identity().channel.isDirect()) return QStringLiteral("plain");
    return darkScheme_ ? QStringLiteral("white") : QStringLiteral("black");
}

bool SignInControlPresenter::isEnabled() const {
    const AccountModel* model = account();
    if (!model || !model->isOnline() || model->activity() != AccountModel::Activity::idle) return false;
    const auto status = model->serviceStatus();
    // An unknown status leaves the button enabled; only a status that reports the feature as not
    // configured disables it.
    return !status || status->accountConfigured;
}

void SignInControlPresenter::signIn() {
    // Checked again because QML can invoke this whatever the button shows; it also guarantees the
    // model dereferenced below.
    if (!isEnabled()) return;
    AccountActions::signInInBrowser(*account(), anchor_);
}

}  // namespace OrreryUI
