#pragma once
// The model behind the diagnostic-logging switch and the send-logs form: the report being
// written (description, reply address, time frame), the state of the log store (switched
// on, bytes saved, a storage problem), a preview of what a report would hold, and the send.
//
// A main-thread QObject owned by a std::shared_ptr: every running operation holds the
// model, so releasing the owner's reference never ends a send half way. Setters notify
// only when the value changes; `submission` notifies on every assignment; the derived
// reads notify with the fields behind them.
//
// The log selection and the archive are built on a worker thread and awaited; the store's
// own answers arrive on its queue and are handed back to the main thread before the model
// is touched. The model never sends on its own: `send()` is its only way out.

#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariant>

#ifndef Q_MOC_RUN
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoroTask>

#include "OrreryAccount/DiagnosticSupportModel/DiagnosticSupportContext.h"
#include "OrreryCore/DiagnosticLogStore.h"
#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/UserDefaults.h"
#include "RavuzUzov/Base/Timestamp.h"
#include "diagnostics/DiagnosticArchive.h"
#include "diagnostics/LogSelection.h"
#include "diagnostics/LogTimeframe.h"
#endif

namespace OrreryAccount {

// What a report for the time frame would contain.
class DiagnosticSupportPreview {
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(qint64 entryCount READ entryCount)
    Q_PROPERTY(qint64 byteCount READ byteCount)
    Q_PROPERTY(bool leftOutOlder READ leftOutOlder)

public:
    enum class Kind { ready, checking, unreadable };
    Q_ENUM(Kind)

    Kind kind = Kind::checking;
    OrreryDiagnostics::SupportLogSummary summary;  // ready only

    static DiagnosticSupportPreview ready(OrreryDiagnostics::SupportLogSummary summary) { return {Kind::ready, summary}; }
    static DiagnosticSupportPreview checking() { return {Kind::checking, {}}; }
    static DiagnosticSupportPreview unreadable() { return {Kind::unreadable, {}}; }

    qint64 entryCount() const { return summary.entryCount; }
    qint64 byteCount() const { return summary.byteCount; }
    bool leftOutOlder() const { return summary.leftOutOlder; }

    friend bool operator==(const DiagnosticSupportPreview& a, const DiagnosticSupportPreview& b) {
        return a.kind == b.kind && (a.kind != Kind::ready || a.summary == b.summary);
    }
};

// The state of the report's sending; `text` is the reference when sent and the message
// when failed.
class DiagnosticSubmission {
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(QString text READ qText)

public:
    enum class Kind { sent, failed, draft, sending };
    Q_ENUM(Kind)

    Kind kind = Kind::draft;
    std::string text;

    static DiagnosticSubmission sent(std::string reference) { return {Kind::sent, std::move(reference)}; }
    static DiagnosticSubmission failed(std::string message) { return {Kind::failed, std::move(message)}; }
    static DiagnosticSubmission draft() { return {Kind::draft, {}}; }
    static DiagnosticSubmission sending() { return {Kind::sending, {}}; }

    QString qText() const { return QString::fromStdString(text); }
    friend bool operator==(const DiagnosticSubmission&, const DiagnosticSubmission&) = default;
};

class DiagnosticSupportModel : public QObject, public std::enable_shared_from_this<DiagnosticSupportModel> {
    Q_OBJECT
    // The observed fields.
    Q_PROPERTY(QString description READ qDescription WRITE setQDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString email READ qEmail WRITE setQEmail NOTIFY emailChanged)
    Q_PROPERTY(Timeframe timeframe READ qTimeframe WRITE setQTimeframe NOTIFY timeframeChanged)
    Q_PROPERTY(OrreryAccount::DiagnosticSupportPreview preview READ preview NOTIFY previewChanged)
    Q_PROPERTY(bool loggingEnabled READ loggingEnabled NOTIFY loggingEnabledChanged)
    Q_PROPERTY(QVariant savedBytes READ qSavedBytes NOTIFY savedBytesChanged)
    Q_PROPERTY(QString storageIssue READ qStorageIssue NOTIFY storageIssueChanged)
    Q_PROPERTY(OrreryAccount::DiagnosticSubmission submission READ submission NOTIFY submissionChanged)
    Q_PROPERTY(QUuid previewGeneration READ previewGeneration NOTIFY previewGenerationChanged)
    // The derived reads.
    Q_PROPERTY(bool isSending READ isSending NOTIFY submissionChanged)
    Q_PROPERTY(QString reference READ qReference NOTIFY submissionChanged)
    Q_PROPERTY(QString failure READ qFailure NOTIFY submissionChanged)
    Q_PROPERTY(bool editingDisabled READ editingDisabled NOTIFY submissionChanged)
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY contextChanged)
    Q_PROPERTY(QString accountName READ qAccountName NOTIFY contextChanged)
    Q_PROPERTY(QString accountFooter READ qAccountFooter NOTIFY contextChanged)
    Q_PROPERTY(bool emailIsValid READ emailIsValid NOTIFY emailChanged)
    Q_PROPERTY(qint64 characterCount READ characterCount NOTIFY descriptionChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    Q_PROPERTY(QString loggingStatus READ qLoggingStatus NOTIFY loggingStatusChanged)
    Q_PROPERTY(QString logsFooter READ qLogsFooter NOTIFY logsFooterChanged)

public:
    // The spans of LogTimeframe, in its order.
    enum class Timeframe { last15Minutes, lastHour, last4Hours, last24Hours, allSaved };
    Q_ENUM(Timeframe)

    static constexpr const char* emailKey = "Orrery.supportEmail";
    using Clock = std::function<RavuzUzov::Timestamp()>;

    // The worker steps, the archive's own by default; tests hold them at a gate.
    struct Archiving {
        std::function<OrreryDiagnostics::SupportLogSummary(OrreryDiagnostics::LogTimeframe,
                                                           OrreryCore::DiagnosticLogStore&, RavuzUzov::Timestamp)>
            summary;
        std::function<std::filesystem::path(const std::string& report, OrreryDiagnostics::LogTimeframe,
                                            const std::vector<OrreryDiagnostics::SupportAttachment>&,
                                            OrreryCore::DiagnosticLogStore&, RavuzUzov::Timestamp)>
            create;
        static Archiving standard(OrreryDiagnostics::DiagnosticArchive::Environment environment = {});
    };

    static std::shared_ptr<DiagnosticSupportModel> create(std::shared_ptr<DiagnosticSupportContext> context,
                                                          std::shared_ptr<OrreryCore::DiagnosticLogStore> store,
                                                          std::shared_ptr<OrreryCore::UserDefaults> defaults,
                                                          std::optional<std::string> legacyEmailKey, Clock clock,
                                                          Archiving archiving = Archiving::standard());
    ~DiagnosticSupportModel() override;

    // Observed fields.
    const std::string& description() const { return description_; }
    void setDescription(std::string description);
    const std::string& email() const { return email_; }
    void setEmail(std::string email);
    OrreryDiagnostics::LogTimeframe timeframe() const { return timeframe_; }
    void setTimeframe(OrreryDiagnostics::LogTimeframe timeframe);
    const DiagnosticSupportPreview& preview() const { return preview_; }
    bool loggingEnabled() const { return loggingEnabled_; }
    const std::optional<std::int64_t>& savedBytes() const { return savedBytes_; }
    const std::optional<std::string>& storageIssue() const { return storageIssue_; }
    const DiagnosticSubmission& submission() const { return submission_; }
    QUuid previewGeneration() const { return previewGeneration_; }

    const std::shared_ptr<DiagnosticSupportContext>& context() const { return context_; }
    const std::shared_ptr<OrreryCore::DiagnosticLogStore>& store() const { return store_; }

    // Derived reads.
    bool isSending() const { return submission_.kind == DiagnosticSubmission::Kind::sending; }
    std::optional<std::string> reference() const;
    std::optional<std::string> failure() const;
    bool editingDisabled() const;
    bool isAvailable() const { return context_->diagnosticsAvailable(); }
    std::string accountName() const { return context_->diagnosticAccountName(); }
    std::string accountFooter() const;
    bool emailIsValid() const;
    qint64 characterCount() const;
    bool canSend() const;
    std::string loggingStatus() const;
    std::string logsFooter() const;

    // Actions.
    Q_INVOKABLE void setLogging(bool enabled);
    QCoro::Task<> deleteSavedLogs();
    QCoro::Task<> refresh();
    QCoro::Task<> refreshPreview();
    Q_INVOKABLE void beginSubmission();
    QCoro::Task<> send();
    // Fills an empty reply address with the account's when that one is valid.
    void offerAccountEmail();

    // The QML faces of the fields above.
    QString qDescription() const { return QString::fromStdString(description_); }
    void setQDescription(const QString& text) { setDescription(text.toStdString()); }
    QString qEmail() const { return QString::fromStdString(email_); }
    void setQEmail(const QString& text) { setEmail(text.toStdString()); }
    Timeframe qTimeframe() const { return static_cast<Timeframe>(timeframe_); }
    void setQTimeframe(Timeframe timeframe) { setTimeframe(static_cast<OrreryDiagnostics::LogTimeframe>(timeframe)); }
    QVariant qSavedBytes() const { return savedBytes_ ? QVariant(qint64(*savedBytes_)) : QVariant(); }
    QString qStorageIssue() const { return QString::fromStdString(storageIssue_.value_or("")); }
    QString qReference() const { return QString::fromStdString(reference().value_or("")); }
    QString qFailure() const { return QString::fromStdString(failure().value_or("")); }
    QString qAccountName() const { return QString::fromStdString(accountName()); }
    QString qAccountFooter() const { return QString::fromStdString(accountFooter()); }
    QString qLoggingStatus() const { return QString::fromStdString(loggingStatus()); }
    QString qLogsFooter() const { return QString::fromStdString(logsFooter()); }

Q_SIGNALS:
    void descriptionChanged();
    void emailChanged();
    void timeframeChanged();
    void previewChanged();
    void loggingEnabledChanged();
    void savedBytesChanged();
    void storageIssueChanged();
    void submissionChanged();
    void previewGenerationChanged();
    void contextChanged();
    void canSendChanged();
    void loggingStatusChanged();
    void logsFooterChanged();

private:
    DiagnosticSupportModel(std::shared_ptr<DiagnosticSupportContext> context,
                           std::shared_ptr<OrreryCore::DiagnosticLogStore> store,
                           std::shared_ptr<OrreryCore::UserDefaults> defaults, std::optional<std::string> legacyEmailKey,
                           Clock clock, Archiving archiving);

    void setPreview(DiagnosticSupportPreview preview);
    void setLoggingEnabled(bool enabled);
    void setSavedBytes(std::optional<std::int64_t> bytes);
    void setStorageIssue(std::optional<std::string> issue);
    void setSubmission(DiagnosticSubmission submission);
    void applyStatus(const OrreryCore::DiagnosticLogStatus& status);

    std::string description_;
    std::string email_;
    OrreryDiagnostics::LogTimeframe timeframe_ = OrreryDiagnostics::LogTimeframe::lastHour;
    DiagnosticSupportPreview preview_;
    bool loggingEnabled_ = false;
    std::optional<std::int64_t> savedBytes_;
    std::optional<std::string> storageIssue_;
    DiagnosticSubmission submission_;
    std::shared_ptr<OrreryCore::DiagnosticLogStore> store_;
    std::shared_ptr<DiagnosticSupportContext> context_;
    std::shared_ptr<OrreryCore::UserDefaults> defaults_;
    Clock clock_;
    OrreryCore::OrreryLogger logger_;
    QUuid previewGeneration_;
    Archiving archiving_;
};

}  // namespace OrreryAccount
