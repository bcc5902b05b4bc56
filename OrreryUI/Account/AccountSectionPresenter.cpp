/*
 * Derives each row's visibility, text and enabled state from the model at the moment of reading;
 * only the host's hint and the deletion question's flag are stored here. The base class's
 * `changed` tells QML to read again. The two actions check the same enabled state that the buttons
 * show before they go on, and without a model the rows that depend on one are hidden.
 */
#include "OrreryUI/Account/AccountSectionPresenter.h"

#include "OrreryUI/Account/AccountActions.h"
#include "OrreryUI/Account/AccountPaneText.h"

namespace OrreryUI {

using OrreryAccount::AccountModel;

namespace {

QString text(std::string_view value) { return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())); }

}  // namespace

void AccountSectionPresenter::setOfflineHint(const QString& hint) {
    if (offlineHint_ == hint) return;
    offlineHint_ = hint;
    // `changed` is the notify signal of both the hint and the offline text built from it.
    Q_EMIT changed();
}

void AccountSectionPresenter::setConfirmsDeletion(bool confirms) {
    if (confirmsDeletion_ == confirms) return;
    confirmsDeletion_ = confirms;
    Q_EMIT confirmsDeletionChanged();
}

// False without a model too, so a false result alone does not mean that an operation is running.
bool AccountSectionPresenter::idle() const { return account() && account()->activity() == AccountModel::Activity::idle; }

QString AccountSectionPresenter::optionalText() const { return text(AccountPaneText::signInOptional); }

// The outer account() is the presenter's model and may be null; the inner one is the model's
// optional stored account. Both are tested before the name is read.
bool AccountSectionPresenter::showsName() const { return account() && account()->account() && !account()->account()->name.empty(); }

QString AccountSectionPresenter::name() const { return account() ? account()->accountName() : QString(); }

bool AccountSectionPresenter::showsEmail() const {
    return account() && account()->account() && !account()->account()->email.empty();
}

QString AccountSectionPresenter::email() const { return account() ? account()->accountEmail() : QString(); }

bool AccountSectionPresenter::showsSessionExpired() const { return account() && account()->isSessionExpired(); }

QString AccountSectionPresenter::sessionExpiredText() const { return text(AccountPaneText::sessionExpired); }

bool AccountSectionPresenter::showsOffline() const { return account() && !account()->isOnline(); }

QString AccountSectionPresenter::offlineText() const {
    // Without a model nothing counts as saved, so the text falls back to the host's hint.
    const bool saved = account() && account()->account().has_value();
    return QString::fromStdString(AccountPaneText::offline(saved, offlineHint_.toStdString()));
}

bool AccountSectionPresenter::showsUnavailable() const {
    if (!account()) return false;
    const auto status = account()->serviceStatus();
    // A status that is not known yet hides the row: the sentence appears only once a status says
    // the feature is not configured.
    return status && !status->accountConfigured;
}

QString AccountSectionPresenter::unavailableText() const { return text(AccountPaneText::appleSignInUnavailable); }

bool AccountSectionPresenter::showsSignIn() const { return account() && !account()->isSignedIn(); }

// Asks for a stored account, not for a signed-in one as the delete row does. An account that is
// stored but not signed in therefore shows both the sign-in control and "Sign Out".
bool AccountSectionPresenter::showsSignOut() const { return account() && account()->account().has_value(); }

bool AccountSectionPresenter::signOutEnabled() const { return showsSignOut() && idle(); }

bool AccountSectionPresenter::showsDelete() const { return account() && account()->isSignedIn(); }

// The online check can dereference the model because showsDelete() has already ruled out null;
// keep it first.
bool AccountSectionPresenter::deleteEnabled() const { return showsDelete() && idle() && account()->isOnline(); }

// The model is tested separately because idle() is also false without one, which would otherwise
// show the working row.
bool AccountSectionPresenter::showsWorking() const { return account() && !idle(); }

void AccountSectionPresenter::signOut() {
    if (signOutEnabled()) AccountActions::signOut(*account());
}

void AccountSectionPresenter::requestDeletion() {
    if (deleteEnabled()) setConfirmsDeletion(true);
}

}  // namespace OrreryUI
