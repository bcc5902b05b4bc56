#pragma once
// What the account section shows of the account model, row by row: the optional sentence
// always; the account's name and e-mail when not empty and the lapsed-session sentence; the
// offline sentence (with the host's hint when no account is stored); the sentence for a
// service without the account feature; the sign-in control while not signed in; "Sign Out"
// for a stored account (enabled offline, disabled while busy) and "Delete Account" while
// signed in (disabled offline or busy); "Working…" while an account operation runs.
// "Delete Account" only raises the host's `confirmsDeletion`; the question deletes.

#include <QString>

#include "OrreryUI/Account/AccountPresenterBase.h"

namespace OrreryUI {

class AccountSectionPresenter : public AccountPresenterBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString offlineHint READ offlineHint WRITE setOfflineHint NOTIFY changed)
    Q_PROPERTY(bool confirmsDeletion READ confirmsDeletion WRITE setConfirmsDeletion NOTIFY confirmsDeletionChanged)
    Q_PROPERTY(QString header READ header CONSTANT)
    Q_PROPERTY(QString optionalText READ optionalText CONSTANT)
    Q_PROPERTY(bool showsName READ showsName NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(bool showsEmail READ showsEmail NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(bool showsSessionExpired READ showsSessionExpired NOTIFY changed)
    Q_PROPERTY(QString sessionExpiredText READ sessionExpiredText CONSTANT)
    Q_PROPERTY(bool showsOffline READ showsOffline NOTIFY changed)
    Q_PROPERTY(QString offlineText READ offlineText NOTIFY changed)
    Q_PROPERTY(bool showsUnavailable READ showsUnavailable NOTIFY changed)
    Q_PROPERTY(QString unavailableText READ unavailableText CONSTANT)
    Q_PROPERTY(bool showsSignIn READ showsSignIn NOTIFY changed)
    Q_PROPERTY(bool showsSignOut READ showsSignOut NOTIFY changed)
    Q_PROPERTY(QString signOutTitle READ signOutTitle CONSTANT)
    Q_PROPERTY(bool signOutEnabled READ signOutEnabled NOTIFY changed)
    Q_PROPERTY(bool showsDelete READ showsDelete NOTIFY changed)
    Q_PROPERTY(QString deleteTitle READ deleteTitle CONSTANT)
    Q_PROPERTY(bool deleteEnabled READ deleteEnabled NOTIFY changed)
    Q_PROPERTY(bool showsWorking READ showsWorking NOTIFY changed)
    Q_PROPERTY(QString workingTitle READ workingTitle CONSTANT)

public:
    using AccountPresenterBase::AccountPresenterBase;

    QString offlineHint() const { return offlineHint_; }
    void setOfflineHint(const QString& hint);
    bool confirmsDeletion() const { return confirmsDeletion_; }
    void setConfirmsDeletion(bool confirms);

    QString header() const { return QStringLiteral("Account"); }
    QString optionalText() const;
    bool showsName() const;
    QString name() const;
    bool showsEmail() const;
    QString email() const;
    bool showsSessionExpired() const;
    QString sessionExpiredText() const;
    bool showsOffline() const;
    QString offlineText() const;
    bool showsUnavailable() const;
    QString unavailableText() const;
    bool showsSignIn() const;
    bool showsSignOut() const;
    QString signOutTitle() const { return QStringLiteral("Sign Out"); }
    bool signOutEnabled() const;
    bool showsDelete() const;
    QString deleteTitle() const { return QStringLiteral("Delete Account"); }
    bool deleteEnabled() const;
    bool showsWorking() const;
    QString workingTitle() const { return QStringLiteral("Working\u2026"); }

    // Starts the sign-out while enabled.
    Q_INVOKABLE void signOut();
    // Raises `confirmsDeletion` while "Delete Account" is shown and enabled; nothing more.
    Q_INVOKABLE void requestDeletion();

Q_SIGNALS:
    void confirmsDeletionChanged();

private:
    bool idle() const;

    QString offlineHint_;
    bool confirmsDeletion_ = false;
};

}  // namespace OrreryUI
