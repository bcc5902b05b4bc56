#pragma once
// The question before an account is deleted: its title, the explanation as its message, and
// one destructive action that starts the deletion. Closing it any other way changes nothing.

#include <QString>

#include "OrreryUI/Account/AccountPresenterBase.h"

namespace OrreryUI {

class AccountDeletionPresenter : public AccountPresenterBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString deleteTitle READ deleteTitle CONSTANT)
    Q_PROPERTY(QString cancelTitle READ cancelTitle CONSTANT)

public:
    using AccountPresenterBase::AccountPresenterBase;

    QString title() const { return QStringLiteral("Delete your account?"); }
    QString message() const;
    QString deleteTitle() const { return QStringLiteral("Delete Account"); }
    QString cancelTitle() const { return QStringLiteral("Cancel"); }

    // The destructive action: starts the deletion; the model refuses it while another
    // account operation runs.
    Q_INVOKABLE void confirm();
};

}  // namespace OrreryUI
