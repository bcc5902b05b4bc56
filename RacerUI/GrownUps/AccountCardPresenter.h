#pragma once
// The "Account and access" card as its view sees it: every part shown, enabled and worded,
// decided afresh at every read from the account and the visit's grant, and the card's one
// state, the open sign-out question. Each press checks the grant again, so a press that
// arrives after the visit ended starts nothing; "OK" under a notice and "Cancel" beside a
// running sign-in need no grant, since they only end something.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/GrownUps/AccountCard.h"
#include "RacerUI/GrownUps/AdultSettingsPresenter.h"

namespace RacerUI {

class AccountCardPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RacerUI::AdultSettingsPresenter* area READ area WRITE setArea NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool showsHeader READ showsHeader NOTIFY changed)
    Q_PROPERTY(bool showsSignOut READ showsSignOut NOTIFY changed)
    Q_PROPERTY(bool signOutEnabled READ signOutEnabled NOTIFY changed)
    Q_PROPERTY(bool showsNotice READ showsNotice NOTIFY changed)
    Q_PROPERTY(QString noticeTitle READ noticeTitle NOTIFY changed)
    Q_PROPERTY(QString noticeText READ noticeText NOTIFY changed)
    Q_PROPERTY(QString availabilityText READ availabilityText NOTIFY changed)
    Q_PROPERTY(QString availabilityIdentifier READ availabilityIdentifier NOTIFY changed)
    Q_PROPERTY(QString busyText READ busyText NOTIFY changed)
    Q_PROPERTY(bool showsCancelSignIn READ showsCancelSignIn NOTIFY changed)
    Q_PROPERTY(bool showsSignIn READ showsSignIn NOTIFY changed)
    Q_PROPERTY(bool signInEnabled READ signInEnabled NOTIFY changed)
    Q_PROPERTY(QString unavailableText READ unavailableText NOTIFY changed)
    Q_PROPERTY(bool confirmSignOut READ confirmSignOut NOTIFY confirmSignOutChanged)

public:
    explicit AccountCardPresenter(QObject* parent = nullptr);

    AdultSettingsPresenter* area() const { return area_; }
    void setArea(AdultSettingsPresenter* area);

    AccountCardView view() const;
    QString title() const { return QStringLiteral("Sumvale access"); }
    bool showsHeader() const { return view().showsHeader; }
    bool showsSignOut() const { return view().showsSignOut; }
    bool signOutEnabled() const { return view().signOutEnabled; }
    bool showsNotice() const { return view().notice.has_value(); }
    QString noticeTitle() const;
    QString noticeText() const;
    QString availabilityText() const { return view().availabilityText; }
    QString availabilityIdentifier() const { return view().availabilityIdentifier; }
    QString busyText() const { return view().busyText; }
    bool showsCancelSignIn() const { return view().showsCancelSignIn; }
    bool showsSignIn() const { return view().showsSignIn; }
    bool signInEnabled() const { return view().signInEnabled; }
    QString unavailableText() const { return view().unavailableText; }
    bool confirmSignOut() const { return confirmSignOut_; }

    // "Sign out" only raises the question.
    Q_INVOKABLE void askSignOut();
    // The question's "Sign out": closes it, then, with the grant, starts signing out.
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void cancelSignOut();
    // "Sign in": with the grant, starts the browser sign-in over the window holding `button`
    // (none allowed) and returns at once.
    Q_INVOKABLE void signIn(QObject* button);
    // "Cancel" beside the running sign-in: ends the browser's wait as if it had been closed.
    Q_INVOKABLE void cancelSignIn();
    Q_INVOKABLE void dismissNotice();

signals:
    void changed();
    void confirmSignOutChanged();

private:
    GrownUpsModel* model() const { return area_ ? area_->model() : nullptr; }
    bool grantAuthorizes() const;
    void setConfirmSignOut(bool value);

    QPointer<AdultSettingsPresenter> area_;
    QMetaObject::Connection areaChanged_;
    bool confirmSignOut_ = false;
};

}  // namespace RacerUI
