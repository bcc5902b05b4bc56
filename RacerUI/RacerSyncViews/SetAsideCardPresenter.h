#pragma once
// The set-aside profiles card of the grown-ups' saved-data page: the racers kept on this
// computer for another sync account (or made here before any), account by account, each with a
// Copy that asks first. It decides every text, identifier and flag, holds the copy waiting for
// confirmation and the note of the last outcome (both live as long as the card), and runs the
// copy with the visit's grant.

#include <optional>
#include <string>
#include <vector>

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerUI/RacerSyncViews/SyncViewsModel.h"
#include "RacerUI/RacerSyncWords/RacerSyncLine.h"

namespace RacerUI::RacerSyncViews {

class SetAsideCardPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString explanation READ explanation CONSTANT)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(bool showsNote READ showsNote NOTIFY changed)
    Q_PROPERTY(QVariantMap note READ noteMap NOTIFY changed)
    // Per account {key, title, profiles: [{key, name, nameIdentifier, detail, avatar, copyText,
    // copyAccessibleName, copyIdentifier}]}.
    Q_PROPERTY(QVariantList accounts READ accounts NOTIFY changed)
    Q_PROPERTY(bool confirming READ confirming NOTIFY changed)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY changed)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY changed)

public:
    explicit SetAsideCardPresenter(QObject* parent = nullptr);

    // The window hands each new card the shell's sync side and the visit's grant.
    void bind(SyncViewsModel* model, std::optional<RacerStorage::AdultGrant> grant);
    void setLocale(QLocale locale, QTimeZone zone);

    bool shown() const { return !accounts_.empty(); }
    static QString heading();
    static QString explanation();
    QString theme() const;
    const std::vector<RacerStorage::RacerSetAsideAccount>& accountList() const { return accounts_; }
    const std::optional<RacerSyncLine>& note() const { return note_; }
    bool showsNote() const { return note_.has_value(); }
    QVariantMap noteMap() const { return note_ ? syncLineMap(*note_) : QVariantMap{}; }
    QVariantList accounts() const;
    bool confirming() const { return copying_.has_value(); }
    QString alertTitle() const;
    QString alertMessage() const;

    // A row's "Copy to this sync account": asks about that racer.
    Q_INVOKABLE void askCopy(int account, int profile);
    // The question's buttons; both close it.
    Q_INVOKABLE void confirmCopy();
    Q_INVOKABLE void cancelCopy();

signals:
    void changed();

private:
    struct Pending {
        std::string account;
        RacerStorage::RacerSetAsideProfile profile;
    };
    void refresh();

    QPointer<SyncViewsModel> model_;
    QMetaObject::Connection modelChanged_;
    std::optional<RacerStorage::AdultGrant> grant_;
    QLocale locale_;
    QTimeZone zone_ = QTimeZone::systemTimeZone();
    std::vector<RacerStorage::RacerSetAsideAccount> accounts_;
    std::optional<Pending> copying_;
    std::optional<RacerSyncLine> note_;
};

}  // namespace RacerUI::RacerSyncViews
