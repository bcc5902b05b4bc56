#pragma once
// What a ticket's conversation sheet shows of the support model, and what its controls ask of
// it. The sheet keeps no copy of the ticket: everything comes from the model's `detail`, which
// belongs to this sheet only while it holds this ticket; another ticket's detail, left from a
// sheet shown before, is never shown.
//
// The content column holds up to three groups: the thread (this ticket held) or "Loading
// ticket…" (neither held nor failed); the error group (`ticketError` with "Try Again"), below
// the thread when there is one, for a failed reload, read mark, older page, close or reopen
// leaves the thread in place; and the download error, which stays from a failed download until
// the sheet closes, even after a later download works.
//
// The window is active when the sheet's window is the active window and the application is
// the active one; both restart the refresh (see ConversationRefresh). A download opens through
// the link opener's rule for downloaded files, and its folder is the screen's to remove.
//
// The messages are a list model of their own, newest first, changed row by row: a reload that
// brings one message inserts one row, so the rows already shown are kept as they are.

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QLocale>
#include <QTimeZone>

#include "OrreryAccount/SupportModel/SupportModel.h"
#include "OrreryUI/Support/ConversationRefresh.h"
#endif

class QQuickWindow;

namespace OrreryUI {

namespace ConversationRules {

// The groups of the content column, in order: "thread" or "loading" (or neither), then
// "error" while the model has a ticket error, then "downloadError".
QStringList content(bool holdsTicket, bool hasTicketError, bool hasDownloadError);
// "Reopen Ticket" for a closed ticket, "Close Ticket" otherwise.
QString closeTitle(OrreryCore::SupportStatus status);
// What the close or reopen button does: "confirm" (ask "Close this ticket?"), "reopen" (at
// once), or "" while a send, close or reopen runs.
QString closeAction(OrreryCore::SupportStatus status, bool isSending);
// A message's date in the locale's short date and time in `zone`, the time kept whole by
// no-break spaces; "" when it cannot be read.
QString messageDate(const std::string& createdAt, const QLocale& locale, const QTimeZone& zone);

// An attachment row: its title, its size, and its button ("" for none, "Download" or
// "Unavailable") with its enabled state and accessibility label.
struct FileRow {
    QString id;
    QString title;
    QString size;
    QString button;
    bool enabled = false;
    QString accessibleName;
    friend bool operator==(const FileRow&, const FileRow&) = default;
};
FileRow fileRow(const OrreryCore::SupportFile& file, const QLocale& locale);

}  // namespace ConversationRules

// The thread's messages, newest first. Roles: messageID, author, date, body and files (a list
// of maps with id, title, size, button, enabled and accessibleName).
class ConversationMessages : public QAbstractListModel {
    Q_OBJECT

public:
    struct Row {
        QString id;
        QString author;
        QString date;
        QString body;
        std::vector<ConversationRules::FileRow> files;
        friend bool operator==(const Row&, const Row&) = default;
    };
    enum Role { messageID = Qt::UserRole + 1, author, date, body, files };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Brings the rows to `rows` by inserting, removing and changing single rows; a list whose
    // order differs from the shown one is set anew.
    void update(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return rows_; }

private:
    std::vector<Row> rows_;
};

class ConversationPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ modelObject WRITE setModelObject NOTIFY modelChanged)
    Q_PROPERTY(QString ticketID READ ticketID WRITE setTicketID NOTIFY modelChanged)
    // The sheet is open: the refresh and read tasks run.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY activeChanged)
    // The window the sheet is in.
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY activeChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(QStringList content READ content NOTIFY changed)
    Q_PROPERTY(QString ticketError READ ticketError NOTIFY changed)
    Q_PROPERTY(QString downloadError READ downloadError NOTIFY changed)
    Q_PROPERTY(QString subject READ subject NOTIFY changed)
    Q_PROPERTY(QString reference READ reference NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString closeTitle READ closeTitle NOTIFY changed)
    Q_PROPERTY(bool closeEnabled READ closeEnabled NOTIFY changed)
    Q_PROPERTY(bool showsLoadOlder READ showsLoadOlder NOTIFY changed)
    Q_PROPERTY(QAbstractListModel* messages READ messages CONSTANT)

public:
    explicit ConversationPresenter(QObject* parent = nullptr);
    ~ConversationPresenter() override;

    OrreryAccount::SupportModel* model() const { return model_; }
    void setModel(OrreryAccount::SupportModel* model);
    QObject* modelObject() const { return model_; }
    void setModelObject(QObject* model) { setModel(qobject_cast<OrreryAccount::SupportModel*>(model)); }
    QString ticketID() const { return ticketID_; }
    void setTicketID(const QString& ticketID);
    bool shown() const { return shown_; }
    void setShown(bool shown);
    QQuickWindow* window() const { return window_; }
    void setWindow(QQuickWindow* window);
    // The sheet's window is active and so is the application.
    bool active() const;
    // The timer of the refresh's waits (the one named "support.refreshTimer" unless a test
    // gives another).
    void setWait(ConversationRefresh::Wait wait);
    const ConversationRefresh& refresh() const { return *refresh_; }

    // The model's detail, when it holds this ticket.
    const OrreryCore::SupportDetail* heldDetail() const;
    QStringList content() const;
    QString ticketError() const { return model_ ? model_->qTicketError() : QString(); }
    QString downloadError() const { return downloadError_; }
    QString subject() const;
    QString reference() const;
    QString statusText() const;
    QString closeTitle() const;
    bool closeEnabled() const;
    bool showsLoadOlder() const;
    QAbstractListModel* messages() const { return messages_; }

    // "Reply": makes this ticket's reply draft the model's; the sheet then shows the composer.
    Q_INVOKABLE void reply();
    // The close or reopen button: "confirm" (the sheet asks), "reopen" (under way) or "".
    Q_INVOKABLE QString closeAction();
    // "Close Ticket" in the question.
    Q_INVOKABLE void confirmClose();
    Q_INVOKABLE void loadOlder();
    Q_INVOKABLE void tryAgain();
    // "Download" of the attachment with this id; the file opens when it has arrived.
    Q_INVOKABLE void download(const QString& fileID);

Q_SIGNALS:
    void modelChanged();
    void activeChanged();
    void changed();
    // A download ended: "opened", "failed" or "refused" from the link opener, or "error".
    void downloadFinished(const QString& outcome);

private:
    void remakeRefresh();
    void follow();
    void updateMessages();
    void setDownloadError(const QString& text);

    QPointer<OrreryAccount::SupportModel> model_;
    QString ticketID_;
    bool shown_ = false;
    QPointer<QQuickWindow> window_;
    QString downloadError_;
    // Each service date as shown: a reload formats only the new messages' dates.
    std::unordered_map<std::string, QString> dates_;
    ConversationMessages* messages_;
    QTimer* timer_;
    ConversationRefresh::Wait wait_;
    std::unique_ptr<ConversationRefresh> refresh_;
    std::vector<QMetaObject::Connection> connections_;
    QMetaObject::Connection windowConnection_;
};

}  // namespace OrreryUI
