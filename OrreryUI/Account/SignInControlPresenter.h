#pragma once
// The sign-in button of the account pane. Both of its looks run the browser sign-in anchored
// at the host's window: this desktop has no native account sheet. The channel still chooses
// the look: a build distributed directly gets a plain button, any other the drawn one, white
// on the dark scheme and black on the light one. Disabled offline, while an account
// operation runs, or when the service says the account feature is not configured.

#include <QPointer>
#include <QQuickWindow>
#include <QString>

#include "OrreryUI/Account/AccountPresenterBase.h"

namespace OrreryUI {

class SignInControlPresenter : public AccountPresenterBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* anchor READ anchor WRITE setAnchor NOTIFY anchorChanged)
    Q_PROPERTY(bool darkScheme READ darkScheme WRITE setDarkScheme NOTIFY darkSchemeChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    // "plain", "white" or "black".
    Q_PROPERTY(QString look READ look NOTIFY lookChanged)
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY changed)

public:
    explicit SignInControlPresenter(QObject* parent = nullptr);

    QQuickWindow* anchor() const { return anchor_; }
    void setAnchor(QQuickWindow* anchor);
    bool darkScheme() const { return darkScheme_; }
    void setDarkScheme(bool dark);

    QString title() const { return QStringLiteral("Sign in with Apple"); }
    QString look() const;
    bool isEnabled() const;

    // Starts the browser sign-in while enabled; the task runs on without the button.
    Q_INVOKABLE void signIn();

Q_SIGNALS:
    void anchorChanged();
    void darkSchemeChanged();
    void lookChanged();

private:
    QPointer<QQuickWindow> anchor_;
    bool darkScheme_ = false;
};

}  // namespace OrreryUI
