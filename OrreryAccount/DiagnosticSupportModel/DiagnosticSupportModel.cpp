/*
 * Keeps the state of the send-logs form and moves its slow work off the main thread. Store queries
 * come back through futures, while summarising, archiving and file removal run as worker jobs; the
 * model's coroutines hold the model alive across these waits. Setters store a field and emit its
 * signal, and connections made in the constructor pass that on to the texts and flags computed
 * from several fields. A send goes from draft or failed to sending and then to sent or failed, and
 * an archive made on the way is removed in both endings.
 */
#include "OrreryAccount/DiagnosticSupportModel/DiagnosticSupportModel.h"

#include <exception>
#include <utility>

#include <QFuture>
#include <QLocale>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include "OrreryAccount/DiagnosticSupportModel/FileSizeText.h"
#include "OrreryAccount/WorkerTask.h"
#include "OrreryCore/FileError.h"
#include "OrreryCore/OrreryError.h"
#include "diagnostics/DiagnosticDescription.h"
#include "diagnostics/DiagnosticEmail.h"
#include "diagnostics/DiagnosticRedaction.h"

namespace OrreryAccount {

using OrreryCore::DiagnosticLogStatus;
using OrreryCore::DiagnosticLogStore;
using OrreryCore::FileError;
using OrreryDiagnostics::LogTimeframe;
using OrreryDiagnostics::SupportAttachment;
using OrreryDiagnostics::SupportLogSummary;
namespace DiagnosticArchive = OrreryDiagnostics::DiagnosticArchive;
namespace DiagnosticDescription = OrreryDiagnostics::DiagnosticDescription;
namespace DiagnosticEmail = OrreryDiagnostics::DiagnosticEmail;

QCoro::Task<std::vector<SupportAttachment>> DiagnosticSupportContext::diagnosticAttachments() { co_return {}; }

namespace {

// The start of the issue shown when the logging switch could not be saved.
constexpr std::string_view switchFailureStart = "Could not turn diagnostic logging ";

// The store answers on its own queue; the answer is handed to the main thread through a
// future, which the awaiting coroutine watches from there.
template <class T>
QCoro::Task<T> fromStoreQueue(std::function<void(std::function<void(T)>)> start) {
    // QPromise can only be moved, while std::function needs a target it can copy, so the callback
    // shares the promise. The shared pointer also keeps it alive after this coroutine has
    // suspended, until the store has answered.
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    start([promise](T value) {
        promise->addResult(std::move(value));
        promise->finish();
    });
    co_return co_await future;
}

// Every argument of an awaited call is a named local moved in: the compiler mishandles
// temporaries with destructors inside a co_await expression, destroying them twice.
QCoro::Task<DiagnosticLogStatus> storeStatus(std::shared_ptr<DiagnosticLogStore> store) {
    std::function<void(std::function<void(DiagnosticLogStatus)>)> start =
        [store](std::function<void(DiagnosticLogStatus)> done) { store->status(std::move(done)); };
    co_return co_await fromStoreQueue<DiagnosticLogStatus>(std::move(start));
}

QCoro::Task<std::optional<FileError>> storeDeleteAll(std::shared_ptr<DiagnosticLogStore> store) {
    std::function<void(std::function<void(std::optional<FileError>)>)> start =
        [store](std::function<void(std::optional<FileError>)> done) { store->deleteAll(std::move(done)); };
    co_return co_await fromStoreQueue<std::optional<FileError>>(std::move(start));
}

QCoro::Task<> removeArchive(std::filesystem::path archive) {
    // The returned bool carries no news and is ignored; it only gives the worker call a value to
    // hand back.
    std::function<bool()> work = [archive] {
        DiagnosticArchive::remove(archive);
        return true;
    };
    co_await onWorker<bool>(std::move(work));
}

// The user's sentence for whatever ended a send.
std::string userSentence(const std::exception_ptr& error) {
    // An exception_ptr can be examined only by rethrowing it. `error` must not be null, since
    // rethrowing a null one is undefined; the last branch makes sure that an unknown type still
    // ends in a sentence.
    try {
        std::rethrow_exception(error);
    } catch (const OrreryCore::OrreryError& failure) {
        return failure.description();
    } catch (const OrreryCore::DiagnosticsInputError& failure) {
        return failure.description();
    } catch (const OrreryDiagnostics::DiagnosticArchiveError& failure) {
        return failure.description();
    } catch (const FileError& failure) {
        return failure.sentence();
    } catch (...) {
        return "The report could not be sent. Try again.";
    }
}

std::string sizeText(std::int64_t bytes) { return FileSizeText::format(bytes).toStdString(); }

}  // namespace

DiagnosticSupportModel::Archiving DiagnosticSupportModel::Archiving::standard(DiagnosticArchive::Environment environment) {
    Archiving archiving;
    // The environment is captured by copy, so both callables stay usable after this function
    // returns. The store and the time come in with each call instead, which lets a worker job
    // bring its own.
    archiving.summary = [environment](LogTimeframe timeframe, DiagnosticLogStore& store, RavuzUzov::Timestamp now) {
        return DiagnosticArchive::summary(timeframe, store, now, environment);
    };
    archiving.create = [environment](const std::string& report, LogTimeframe timeframe,
                                     const std::vector<SupportAttachment>& attachments, DiagnosticLogStore& store,
                                     RavuzUzov::Timestamp now) {
        // The built-in redaction runs on every text; the model adds none of its own.
        return DiagnosticArchive::create(report, timeframe, attachments, store, now, {}, environment);
    };
    return archiving;
}

// The coroutines below call `shared_from_this`, which works only while a shared_ptr owns the
// model, so the model is handed out in one from the start.
std::shared_ptr<DiagnosticSupportModel> DiagnosticSupportModel::create(
    std::shared_ptr<DiagnosticSupportContext> context, std::shared_ptr<DiagnosticLogStore> store,
    std::shared_ptr<OrreryCore::UserDefaults> defaults, std::optional<std::string> legacyEmailKey, Clock clock,
    Archiving archiving) {
    return std::shared_ptr<DiagnosticSupportModel>(new DiagnosticSupportModel(
        std::move(context), std::move(store), std::move(defaults), std::move(legacyEmailKey), std::move(clock),
        std::move(archiving)));
}

// The logger is built from the member `store_`, because the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so `store_` has to be declared before
// `logger_`.
DiagnosticSupportModel::DiagnosticSupportModel(std::shared_ptr<DiagnosticSupportContext> context,
                                               std::shared_ptr<DiagnosticLogStore> store,
                                               std::shared_ptr<OrreryCore::UserDefaults> defaults,
                                               std::optional<std::string> legacyEmailKey, Clock clock,
                                               Archiving archiving)
    : store_(std::move(store)),
      context_(std::move(context)),
      defaults_(std::move(defaults)),
      clock_(std::move(clock)),
      logger_("support", std::nullopt, store_),
      previewGeneration_(QUuid::createUuid()),
      archiving_(std::move(archiving)) {
    loggingEnabled_ = store_->isEnabled();

    // The derived reads follow their fields.
    for (auto source : {&DiagnosticSupportModel::descriptionChanged, &DiagnosticSupportModel::emailChanged,
                        &DiagnosticSupportModel::submissionChanged, &DiagnosticSupportModel::contextChanged}) {
        // Whatever `canSend` reads must have its signal in this list, or the send button's state
        // goes stale. Availability and connectivity arrive through `contextChanged`, which the
        // context's own signal sets off further down.
        connect(this, source, this, &DiagnosticSupportModel::canSendChanged);
    }
    for (auto source : {&DiagnosticSupportModel::loggingEnabledChanged, &DiagnosticSupportModel::savedBytesChanged,
                        &DiagnosticSupportModel::storageIssueChanged}) {
        connect(this, source, this, &DiagnosticSupportModel::loggingStatusChanged);
    }
    for (auto source : {&DiagnosticSupportModel::previewChanged, &DiagnosticSupportModel::loggingEnabledChanged}) {
        connect(this, source, this, &DiagnosticSupportModel::logsFooterChanged);
    }
    connect(context_.get(), &DiagnosticSupportContext::diagnosticsContextChanged, this,
            &DiagnosticSupportModel::contextChanged);

    // The reply address: an older setting is copied once, only into an empty slot.
    if (!defaults_->contains(emailKey) && legacyEmailKey) {
        // A failed copy is logged and nothing more: the model still starts, with whatever the
        // current slot then holds.
        if (auto legacy = defaults_->stringValue(*legacyEmailKey)) {
            try {
                defaults_->setString(emailKey, *legacy);
            } catch (const FileError& failure) {
                logger_.error("Could not copy the older reply address", failure);
            }
        }
    }
    email_ = defaults_->stringValue(emailKey).value_or("");
    // Comes after the saved address is read, so the account's address fills only a field that is
    // still empty.
    offerAccountEmail();
}

DiagnosticSupportModel::~DiagnosticSupportModel() = default;

// MARK: - Fields

void DiagnosticSupportModel::setDescription(std::string description) {
    // Cut before the comparison, so the equality check and the signal concern the text that is
    // really kept.
    if (DiagnosticDescription::count(description) > DiagnosticDescription::limit) {
        description = DiagnosticDescription::truncate(description);
    }
    if (description == description_) return;
    description_ = std::move(description);
    Q_EMIT descriptionChanged();
}

void DiagnosticSupportModel::setEmail(std::string email) {
    // Saving comes first and does not decide the outcome: when it fails, the field still takes the
    // new address for this run and only the stored setting stays behind.
    try {
        defaults_->setString(emailKey, email);
    } catch (const FileError& failure) {
        logger_.error("Could not keep the reply address", failure);
    }
    if (email == email_) return;
    email_ = std::move(email);
    Q_EMIT emailChanged();
}

// Starts no new preview. One still running for the former timeframe is dropped when it ends, so
// `refreshPreview` has to be called after a change for the footer to describe the new choice.
void DiagnosticSupportModel::setTimeframe(LogTimeframe timeframe) {
    if (timeframe == timeframe_) return;
    timeframe_ = timeframe;
    Q_EMIT timeframeChanged();
}

void DiagnosticSupportModel::setPreview(DiagnosticSupportPreview preview) {
    if (preview == preview_) return;
    preview_ = preview;
    Q_EMIT previewChanged();
}

void DiagnosticSupportModel::setLoggingEnabled(bool enabled) {
    if (enabled == loggingEnabled_) return;
    loggingEnabled_ = enabled;
    Q_EMIT loggingEnabledChanged();
}

void DiagnosticSupportModel::setSavedBytes(std::optional<std::int64_t> bytes) {
    if (bytes == savedBytes_) return;
    savedBytes_ = bytes;
    Q_EMIT savedBytesChanged();
}

void DiagnosticSupportModel::setStorageIssue(std::optional<std::string> issue) {
    if (issue == storageIssue_) return;
    storageIssue_ = std::move(issue);
    Q_EMIT storageIssueChanged();
}

// Unlike the setters above, this one compares nothing: each call emits, even when the state is the
// same as before.
void DiagnosticSupportModel::setSubmission(DiagnosticSubmission submission) {
    submission_ = std::move(submission);
    Q_EMIT submissionChanged();
}

// MARK: - Derived reads

std::optional<std::string> DiagnosticSupportModel::reference() const {
    if (submission_.kind == DiagnosticSubmission::Kind::sent) return submission_.text;
    return std::nullopt;
}

std::optional<std::string> DiagnosticSupportModel::failure() const {
    if (submission_.kind == DiagnosticSubmission::Kind::failed) return submission_.text;
    return std::nullopt;
}

bool DiagnosticSupportModel::editingDisabled() const {
    return submission_.kind == DiagnosticSubmission::Kind::sent || submission_.kind == DiagnosticSubmission::Kind::sending;
}

std::string DiagnosticSupportModel::accountFooter() const {
    return context_->diagnosticsSignedIn()
               ? "The report is linked to your account. The reply address is used only to answer you about it."
               : "You can send a report without signing in. Leave a reply address if you want an answer.";
}

bool DiagnosticSupportModel::emailIsValid() const { return DiagnosticEmail::isValid(email_); }

qint64 DiagnosticSupportModel::characterCount() const { return DiagnosticDescription::count(description_); }

bool DiagnosticSupportModel::canSend() const {
    // A failed submission may be sent again from the same form; one that is being sent or was sent
    // may not. This check is also what keeps two sends from overlapping, since `send` asks it
    // first.
    if (submission_.kind != DiagnosticSubmission::Kind::draft && submission_.kind != DiagnosticSubmission::Kind::failed) {
        return false;
    }
    if (!context_->diagnosticsAvailable()) return false;
    if (!context_->diagnosticsOnline()) return false;
    if (!DiagnosticEmail::isValid(email_)) return false;
    return !DiagnosticEmail::trimmed(description_).empty();
}

std::string DiagnosticSupportModel::loggingStatus() const {
    std::string text = loggingEnabled_ ? "Saving logs until you turn this off." : "Logging is off.";
    text += " Logs older than " + std::to_string(DiagnosticLogStore::retentionDays) + " days are automatically deleted.";
    // The size appears from 1 byte up. Both an unknown size and a size of 0 leave the sentence
    // out, so an empty store does not read as having something saved.
    if (savedBytes_ && *savedBytes_ >= 1) text += " " + sizeText(*savedBytes_) + " saved.";
    if (storageIssue_) text += " " + *storageIssue_;
    return text;
}

std::string DiagnosticSupportModel::logsFooter() const {
    // The first two kinds return here, so the summary below is read only for a finished preview.
    switch (preview_.kind) {
    case DiagnosticSupportPreview::Kind::checking: return "Checking the saved logs\u2026";
    case DiagnosticSupportPreview::Kind::unreadable:
        return "The saved logs could not be read. Sending will report the failure so you can retry.";
    case DiagnosticSupportPreview::Kind::ready: break;
    }
    const SupportLogSummary& summary = preview_.summary;
    // With nothing to include, the advice depends on the switch: wait for entries when logging is
    // on, turn it on when it is off. That is why the footer also follows `loggingEnabledChanged`.
    if (summary.entryCount < 1) {
        return loggingEnabled_ ? "No log entries in this timeframe yet. Reproduce the problem, or choose a longer "
                                 "timeframe. A device report is sent either way."
                               : "No saved log entries in this timeframe, so only a device report is sent. Turn on "
                                 "Save Diagnostic Logs and reproduce the problem to include logs.";
    }
    // The singular is spelled out, and larger counts get the separators of the user's locale: 1
    // gives "1 entry", and 1234 gives "1,234 entries" in US English.
    std::string text = summary.entryCount == 1
                           ? std::string("1 entry")
                           : QLocale().toString(static_cast<qlonglong>(summary.entryCount)).toStdString() + " entries";
    text += " (" + sizeText(summary.byteCount) + ") and a device report are included.";
    if (summary.leftOutOlder) text += " Older entries are left out to stay within the size limit.";
    text += " Credentials are redacted before sending.";
    return text;
}

// MARK: - Actions

void DiagnosticSupportModel::setLogging(bool enabled) {
    // Asks the store and not `loggingEnabled_`, which is a copy for display and can lag behind
    // until the next refresh.
    if (enabled == store_->isEnabled()) return;
    // Off: said first, so the line still reaches the saved log. On: said after the switch.
    if (!enabled) logger_.notice("Diagnostic logging turned off");
    if (const std::optional<FileError> unsaved = store_->setEnabled(enabled)) {
        // The switch shows what the next launch will find, and why it did not move.
        setStorageIssue(std::string(switchFailureStart) + (enabled ? "on" : "off") + ": " + unsaved->domain + " (" +
                        std::to_string(unsaved->code) + ").");
        return;
    }
    // Clears only the message of an earlier failed switch, recognised by its opening words. An
    // issue from the store's status or from a failed deletion has nothing to do with the switch
    // and stays. Rewording the constant is harmless as long as both places use it.
    if (storageIssue_ && storageIssue_->starts_with(switchFailureStart)) setStorageIssue(std::nullopt);
    setLoggingEnabled(enabled);
    if (enabled) logger_.notice("Diagnostic logging turned on");
}

// Takes over the whole status. A status without an issue therefore wipes any message shown before,
// whether it came from the switch or from a deletion.
void DiagnosticSupportModel::applyStatus(const DiagnosticLogStatus& status) {
    setLoggingEnabled(status.isEnabled);
    setSavedBytes(status.byteCount);
    setStorageIssue(status.issue);
}

QCoro::Task<> DiagnosticSupportModel::refresh() {
    // The local reference keeps the model alive while the store answers; without it the lines
    // after the wait could run on a destroyed object.
    auto self = shared_from_this();
    auto store = store_;
    const DiagnosticLogStatus status = co_await storeStatus(std::move(store));
    applyStatus(status);
}

QCoro::Task<> DiagnosticSupportModel::deleteSavedLogs() {
    auto self = shared_from_this();
    auto store = store_;
    const std::optional<FileError> failure = co_await storeDeleteAll(std::move(store));
    if (!failure) {
        // A successful deletion changes the number of saved bytes, which the status text learns
        // only from a new status.
        co_await refresh();
        co_return;
    }
    std::string message =
        "Could not delete the saved logs: " + failure->domain + " (" + std::to_string(failure->code) + ").";
    co_await refresh();
    // After the refresh, which would otherwise clear it.
    setStorageIssue(std::move(message));
}

QCoro::Task<> DiagnosticSupportModel::refreshPreview() {
    auto self = shared_from_this();
    // Marks this request as the newest. If a first call sets A and a second sets B before A's work
    // is done, A finds B on its return and leaves, so a slow old summary cannot overwrite the
    // newer one.
    const QUuid generation = QUuid::createUuid();
    previewGeneration_ = generation;
    Q_EMIT previewGenerationChanged();
    const LogTimeframe timeframe = timeframe_;
    setPreview(DiagnosticSupportPreview::checking());
    const RavuzUzov::Timestamp now = clock_();

    // The job runs on a worker, so it captures the store, the callable, the timeframe and the time
    // by value and never reads the model's fields, which belong to the main thread.
    std::function<SupportLogSummary()> job = [store = store_, work = archiving_.summary, timeframe, now] {
        return work(timeframe, *store, now);
    };
    std::optional<SupportLogSummary> summary;
    try {
        summary = co_await onWorker<SupportLogSummary>(std::move(job));
    } catch (...) {
        // Any error counts as no summary and is shown as unreadable below. It does not block
        // sending, because `canSend` does not look at the preview.
        summary.reset();
    }
    // Only the newest request for the time frame still chosen counts.
    if (previewGeneration_ != generation || timeframe_ != timeframe) co_return;
    setPreview(summary ? DiagnosticSupportPreview::ready(*summary) : DiagnosticSupportPreview::unreadable());
}

// Prepares the form for another report. After a sent one the description is emptied, after a
// failed one it is kept for the retry, and a send in progress keeps its state.
void DiagnosticSupportModel::beginSubmission() {
    if (submission_.kind == DiagnosticSubmission::Kind::sent) setDescription({});
    if (submission_.kind != DiagnosticSubmission::Kind::sending) setSubmission(DiagnosticSubmission::draft());
    offerAccountEmail();
}

// Fills an empty field only, so an address the user typed is not replaced. It goes through
// `setEmail`, which means that an accepted offer is also saved as the setting.
void DiagnosticSupportModel::offerAccountEmail() {
    if (!email_.empty()) return;
    std::string offered = context_->diagnosticReplyEmail();
    if (offered.empty() || !DiagnosticEmail::isValid(offered)) return;
    setEmail(std::move(offered));
}

QCoro::Task<> DiagnosticSupportModel::send() {
    if (!canSend()) co_return;
    auto self = shared_from_this();
    // Before the first wait: a second send in the meantime finds it and does nothing.
    setSubmission(DiagnosticSubmission::sending());

    // Prepared once, in this order, and never written back into the form.
    const LogTimeframe timeframe = timeframe_;
    // Trimmed, then redacted, then cut. Redaction can change the length, so the cut has to come
    // last for the limit to hold on the text that is sent.
    const std::string description = DiagnosticDescription::truncate(
        OrreryDiagnostics::DiagnosticRedaction::redact(DiagnosticEmail::trimmed(description_)));
    const std::string email = DiagnosticEmail::trimmed(email_);
    // The report is taken before the first wait, while still on the main thread where the context
    // must be asked. The time is fixed here too, so a slow attachment step does not shift the
    // period the archive covers.
    const std::string report = context_->diagnosticReport();
    const RavuzUzov::Timestamp now = clock_();

    std::filesystem::path archive;
    // C++ does not allow co_await inside a catch block, so errors are carried out in this pointer
    // and dealt with after it. The second half needs this, as it waits for the archive's removal
    // before it reports the failure.
    std::exception_ptr failure;
    try {
        std::vector<SupportAttachment> attachments = co_await context_->diagnosticAttachments();
        std::function<std::filesystem::path()> job = [store = store_, work = archiving_.create, report, timeframe,
                                                       attachments = std::move(attachments), now] {
            return work(report, timeframe, attachments, *store, now);
        };
        archive = co_await onWorker<std::filesystem::path>(std::move(job));
    } catch (...) {
        failure = std::current_exception();
    }
    // The path was never assigned in this case, so there is no archive to remove.
    if (failure) {
        setSubmission(DiagnosticSubmission::failed(userSentence(failure)));
        co_return;
    }

    std::optional<std::string> reference;
    try {
        // The upload gets copies; `archive` itself keeps the path, which is needed afterwards to
        // remove the file.
        std::filesystem::path sending = archive;
        std::string preparedDescription = description;
        std::string preparedEmail = email;
        reference = co_await context_->sendDiagnosticArchive(std::move(sending), std::move(preparedDescription),
                                                             std::move(preparedEmail));
    } catch (...) {
        failure = std::current_exception();
    }
    // The optional tells success from failure, so even an empty reference counts as sent. Without
    // a reference the upload threw and `failure` is set, as `userSentence` requires.
    if (reference) {
        setSubmission(DiagnosticSubmission::sent(*reference));
        co_await removeArchive(std::move(archive));
    } else {
        // Removed before the state becomes failed, because that state allows a new send: the old
        // archive is dealt with before a retry can begin. The sent state allows none, so the
        // success branch can show its result first.
        co_await removeArchive(std::move(archive));
        setSubmission(DiagnosticSubmission::failed(userSentence(failure)));
    }
}

}  // namespace OrreryAccount
