#pragma once
// What the composer of a new ticket or a reply shows of the support model's draft, and what
// its controls ask of the model.
//
// Subject and message lock once the draft created its ticket or while an earlier send waits
// to be finished; "Attach Files" and the diagnostics switch lock only for the latter. The
// progress line shows the upload's progress, else "Copying files…" while files are copied.
// "Cancel" during a send cancels it and closes; otherwise a draft holding any subject, body
// (spaces count) or file asks "Keep this draft?" first. Escape and a click outside close the
// sheet only while nothing is sent and neither body nor files hold anything.
//
// A send's end closes the sheet only when it went through and the model still presents what
// it presented when the send began; either way it announces "Ticket created.", "Reply sent."
// or the draft's error.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <optional>
#include <string>

#include "OrreryAccount/SupportModel/SupportModel.h"
#endif

namespace OrreryUI {

// The facts the composer's rules are decided from.
struct SupportComposerFacts {
    bool isNew = true;
    bool isSending = false;
    bool isCopyingFiles = false;
    bool hasPendingSubmission = false;
    bool hasCreatedTicket = false;
    std::optional<OrreryCore::SupportStatus::Case> detailStatus;  // none: no ticket loaded
    std::string subject;
    std::string body;
    std::size_t files = 0;
    std::optional<std::string> uploadProgress;
};

namespace SupportComposerRules {

QString sendTitle(const SupportComposerFacts& facts);
QString progressText(const SupportComposerFacts& facts);
QString noteText(const SupportComposerFacts& facts);
bool textsLocked(const SupportComposerFacts& facts);
// "cancelSend" (cancel the send, then close), "confirm" or "close".
QString cancelRule(const SupportComposerFacts& facts);
bool dismissible(const SupportComposerFacts& facts);
// The status line of an attached file: its failure, "Ready to send" once uploaded, or none.
QString fileStatus(const OrreryAccount::SupportPendingFile& file);

}  // namespace SupportComposerRules

class SupportComposerPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ modelObject WRITE setModelObject NOTIFY modelChanged)
    Q_PROPERTY(bool isNew READ isNew WRITE setIsNew NOTIFY modelChanged)
    Q_PROPERTY(QString title READ title NOTIFY modelChanged)
    Q_PROPERTY(QString messagePrompt READ messagePrompt NOTIFY modelChanged)
    Q_PROPERTY(QString messageLabel READ messageLabel NOTIFY modelChanged)
    Q_PROPERTY(QString subject READ subject NOTIFY changed)
    // The message: notified only when it changes, apart from the composer's other texts and
    // states, which a keystroke in the message leaves alone (each notifies `changed` only when
    // one of them changes).
    Q_PROPERTY(QString body READ body WRITE editBody NOTIFY bodyChanged)
    Q_PROPERTY(bool textsLocked READ textsLocked NOTIFY changed)
    Q_PROPERTY(bool attachLocked READ attachLocked NOTIFY changed)
    // Each file: id, name, size, status, failed. Notified only when a row changes, so a
    // keystroke in the message rebuilds no file row.
    Q_PROPERTY(QVariantList files READ files NOTIFY filesChanged)
    Q_PROPERTY(bool showsDiagnostics READ showsDiagnostics NOTIFY modelChanged)
    Q_PROPERTY(bool includeDiagnostics READ includeDiagnostics WRITE setIncludeDiagnostics NOTIFY changed)
    Q_PROPERTY(QStringList timeframes READ timeframes CONSTANT)
    Q_PROPERTY(int timeframeIndex READ timeframeIndex WRITE setTimeframeIndex NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString noteText READ noteText NOTIFY changed)
    Q_PROPERTY(QString sendTitle READ sendTitle NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    Q_PROPERTY(bool isSending READ isSending NOTIFY changed)
    Q_PROPERTY(bool dismissible READ dismissible NOTIFY changed)

public:
    explicit SupportComposerPresenter(QObject* parent = nullptr);

    OrreryAccount::SupportModel* model() const { return model_; }
    void setModel(OrreryAccount::SupportModel* model);
    QObject* modelObject() const { return model_; }
    void setModelObject(QObject* model) { setModel(qobject_cast<OrreryAccount::SupportModel*>(model)); }
    bool isNew() const { return isNew_; }
    void setIsNew(bool isNew);

    SupportComposerFacts facts() const;
    QString title() const { return isNew_ ? QStringLiteral("New Ticket") : QStringLiteral("Reply to Support"); }
    QString messagePrompt() const {
        return isNew_ ? QStringLiteral("What happened?") : QStringLiteral("Write your reply");
    }
    QString messageLabel() const { return isNew_ ? QStringLiteral("Message") : QStringLiteral("Reply"); }
    QString subject() const;
    QString body() const;
    bool textsLocked() const { return SupportComposerRules::textsLocked(facts()); }
    // Files wait for the stored draft as well: a file copied in before it is read would belong
    // to no draft, or to the one the stored draft then replaces.
    bool attachLocked() const {
        return model_ && (model_->sendsEarlierMessageFirst() || model_->isLoadingDraft());
    }
    QVariantList files() const { return files_; }
    bool showsDiagnostics() const { return model_ && model_->diagnostics(); }
    bool includeDiagnostics() const { return model_ && model_->includeDiagnostics(); }
    void setIncludeDiagnostics(bool include);
    QStringList timeframes() const;
    int timeframeIndex() const;
    void setTimeframeIndex(int index);
    QString progressText() const { return SupportComposerRules::progressText(facts()); }
    QString errorText() const { return model_ ? model_->qDraftError() : QString(); }
    QString noteText() const { return SupportComposerRules::noteText(facts()); }
    QString sendTitle() const { return SupportComposerRules::sendTitle(facts()); }
    bool canSend() const { return model_ && model_->canSend(); }
    bool isSending() const { return model_ && model_->isSending(); }
    bool dismissible() const { return SupportComposerRules::dismissible(facts()); }

    Q_INVOKABLE void editSubject(const QString& subject);
    Q_INVOKABLE void editBody(const QString& body);
    // The cancel rule: "close" or "confirm"; a running send is cancelled first.
    Q_INVOKABLE QString cancel();
    // Starts the send; `sendFinished` tells its end.
    Q_INVOKABLE void send();
    // The chosen files, in one call to the model; a refused file is announced.
    Q_INVOKABLE void addFiles(const QList<QUrl>& urls);
    Q_INVOKABLE void removeFile(const QString& id);
    // "Discard": throws the draft away; the sheet closes without waiting.
    Q_INVOKABLE void discard();

Q_SIGNALS:
    void modelChanged();
    void changed();
    void bodyChanged();
    void filesChanged();
    // `close`: the send went through and the sheet it was started from is still the one shown.
    void sendFinished(bool sent, bool close);

private:
    // Every value notified by `changed`, to tell whether one of them changed.
    struct Shown {
        QString subject;
        bool textsLocked = false;
        bool attachLocked = false;
        bool includeDiagnostics = false;
        int timeframeIndex = 0;
        QString progressText;
        QString errorText;
        QString noteText;
        QString sendTitle;
        bool canSend = false;
        bool isSending = false;
        bool dismissible = false;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    Shown shownNow() const;
    // Notifies what changed since the last time: `changed`, `bodyChanged`, `filesChanged`;
    // `force` notifies the first two anyway (a refused edit puts its control back).
    void refresh(bool force = false);
    // The rows as the model's draft has them now.
    QVariantList fileRows() const;

    QPointer<OrreryAccount::SupportModel> model_;
    bool isNew_ = true;
    Shown shown_;
    std::string shownBody_;
    std::vector<OrreryAccount::SupportPendingFile> shownFiles_;
    QVariantList files_;
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace OrreryUI
