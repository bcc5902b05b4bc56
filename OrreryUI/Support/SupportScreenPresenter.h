#pragma once
// What the support desk's screen shows of its model, and what its controls ask of it.
//
// The column holds up to eight rows, in this order: "newTicket" (always), "unavailable"
// (while tickets cannot be created), "moved" (after tickets moved to the account),
// "tickets" (always), "listError" (the error line with "Try Again"), "notifications"
// (always), "diagnostics" (when the desk offers diagnostic logs) and "guestNote" (for a
// guest). The tickets section shows "Loading tickets…" only while the first page loads, and
// "No support tickets yet" only for an empty list with no error and no expired session.
//
// Two tasks follow the screen while it is `active`: the list task, run again for each
// account and filter, and the notification task, run again for each account. Leaving the
// screen or a new key ends the interest in the earlier run: the model drops answers that a
// newer load has overtaken. Button tasks run to their end.

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>

#include "OrreryAccount/SupportModel/SupportModel.h"
#include "SupportTicketRows.h"
#endif

namespace OrreryUI {

// The facts the column's rows and the list state are decided from.
struct SupportScreenFacts {
    bool canCreateTickets = true;
    std::optional<std::int64_t> movedTicketCount;
    bool hasListError = false;
    bool hasDiagnostics = false;
    bool isGuest = false;
    bool isLoading = false;
    bool hasTickets = false;
    bool hasExpiredSession = false;
};

namespace SupportScreenRules {

QStringList rows(const SupportScreenFacts& facts);
// "loading", "empty" or "" (the rows, or nothing).
QString listState(const SupportScreenFacts& facts);
QString movedText(std::int64_t count);
// "Delete Saved Logs" is disabled exactly when the saved size is known to be zero.
bool canDeleteLogs(const std::optional<std::int64_t>& savedBytes);

}  // namespace SupportScreenRules

class SupportScreenPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ modelObject WRITE setModelObject NOTIFY modelChanged)
    // The screen is shown: the list and notification tasks run.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QStringList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString listState READ listState NOTIFY changed)
    Q_PROPERTY(bool canCreateTickets READ canCreateTickets NOTIFY changed)
    Q_PROPERTY(QString movedText READ movedText NOTIFY changed)
    Q_PROPERTY(bool showsClosed READ showsClosed WRITE setShowsClosed NOTIFY changed)
    Q_PROPERTY(bool showsSignInHint READ showsSignInHint NOTIFY changed)
    // Each row: id, subject, reference, status, unread, date ("" when unreadable).
    Q_PROPERTY(QVariantList ticketRows READ ticketRows NOTIFY ticketRowsChanged)
    // The same rows as an item model that changes only where they do, for the Repeater.
    Q_PROPERTY(QAbstractItemModel* ticketRowModel READ ticketRowModel CONSTANT)
    Q_PROPERTY(bool showsLoadMore READ showsLoadMore NOTIFY changed)
    Q_PROPERTY(QString listError READ listError NOTIFY changed)
    Q_PROPERTY(QString notificationLine READ notificationLine NOTIFY changed)
    Q_PROPERTY(QString notificationButton READ notificationButton NOTIFY changed)
    Q_PROPERTY(bool notificationButtonEnabled READ notificationButtonEnabled NOTIFY changed)
    Q_PROPERTY(bool loggingOn READ loggingOn NOTIFY changed)
    Q_PROPERTY(QString loggingStatus READ loggingStatus NOTIFY changed)
    Q_PROPERTY(bool canDeleteLogs READ canDeleteLogs NOTIFY changed)
    // The sheet: "" (closed), "newTicket" or "ticket"; its identity changes with the ticket.
    Q_PROPERTY(QString sheet READ sheet NOTIFY sheetChanged)
    Q_PROPERTY(QString sheetIdentity READ sheetIdentity NOTIFY sheetChanged)
    Q_PROPERTY(QString sheetTicketID READ sheetTicketID NOTIFY sheetChanged)

public:
    using Clock = std::function<QDateTime()>;

    explicit SupportScreenPresenter(QObject* parent = nullptr);

    OrreryAccount::SupportModel* model() const { return model_; }
    void setModel(OrreryAccount::SupportModel* model);
    QObject* modelObject() const { return model_; }
    void setModelObject(QObject* model) { setModel(qobject_cast<OrreryAccount::SupportModel*>(model)); }
    bool active() const { return active_; }
    void setActive(bool active);
    // The clock the row dates count from; the system's unless a test gives another.
    void setClock(Clock clock) { clock_ = std::move(clock); }

    SupportScreenFacts facts() const;
    QStringList rows() const { return SupportScreenRules::rows(facts()); }
    QString listState() const { return SupportScreenRules::listState(facts()); }
    bool canCreateTickets() const { return !model_ || model_->canCreateTickets(); }
    QString movedText() const;
    bool showsClosed() const { return model_ && model_->showsClosed(); }
    void setShowsClosed(bool closed);
    bool showsSignInHint() const { return model_ && model_->hasExpiredSession(); }
    QVariantList ticketRows() const;
    QAbstractItemModel* ticketRowModel() { return &ticketRowModel_; }
    bool showsLoadMore() const { return model_ && model_->nextCursor().has_value(); }
    QString listError() const { return model_ ? model_->qListError() : QString(); }
    QString notificationLine() const;
    QString notificationButton() const;
    bool notificationButtonEnabled() const;
    bool loggingOn() const;
    QString loggingStatus() const;
    bool canDeleteLogs() const;
    QString sheet() const;
    QString sheetIdentity() const;
    QString sheetTicketID() const;

    // "New Ticket": the account's new-ticket draft, then the composer.
    Q_INVOKABLE void newTicket();
    Q_INVOKABLE void openTicket(const QString& ticketID);
    // The sheet was closed by its own action or by the window.
    Q_INVOKABLE void closeSheet();
    Q_INVOKABLE void dismissMoved();
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void tryAgain();
    // "Notify Me About Replies" or "Turn Off Reply Notifications", whichever is shown.
    Q_INVOKABLE void notificationAction();
    Q_INVOKABLE void setLogging(bool on);
    Q_INVOKABLE void deleteSavedLogs();
    // The support website, through the link opener; its answer.
    Q_INVOKABLE QString openWebsite();

    // How many runs each view task has started.
    std::uint64_t listRuns() const { return listRuns_; }
    std::uint64_t notificationRuns() const { return notificationRuns_; }

Q_SIGNALS:
    void modelChanged();
    void activeChanged();
    void changed();
    void ticketRowsChanged();
    void sheetChanged();

private:
    // Starts the tasks whose key changed since their last run (both when `restart`).
    void follow(bool restart);

    QPointer<OrreryAccount::SupportModel> model_;
    bool active_ = false;
    Clock clock_;
    QString listKey_;
    QString notificationKey_;
    std::uint64_t listRuns_ = 0;
    std::uint64_t notificationRuns_ = 0;
    std::vector<QMetaObject::Connection> connections_;
    QPointer<OrreryAccount::DiagnosticSupportModel> diagnostics_;
    SupportTicketRows ticketRowModel_;
};

}  // namespace OrreryUI
