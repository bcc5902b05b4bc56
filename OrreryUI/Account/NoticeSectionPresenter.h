#pragma once
// The account model's notice (the result or failure of an account operation): nothing
// without one; otherwise its title as the header, its text, and "Dismiss Message", which
// clears it. A new notice replaces the one shown.

#include <QString>

#include "OrreryUI/Account/AccountPresenterBase.h"

namespace OrreryUI {

class NoticeSectionPresenter : public AccountPresenterBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString dismissTitle READ dismissTitle CONSTANT)

public:
    using AccountPresenterBase::AccountPresenterBase;

    bool shown() const { return account() && account()->hasNotice(); }
    QString title() const { return account() ? account()->noticeTitle() : QString(); }
    QString text() const { return account() ? account()->noticeText() : QString(); }
    QString dismissTitle() const { return QStringLiteral("Dismiss Message"); }

    Q_INVOKABLE void dismiss();
};

}  // namespace OrreryUI
