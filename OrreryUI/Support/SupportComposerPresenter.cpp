/*
 * Stands between the composer's controls and the support model's draft. Model signals lead to
 * refresh, which compares the current values with the last ones told and notifies only the groups
 * that differ; the texts and locks come from plain rule functions over a facts snapshot. Edits go
 * straight to the model, while sending, file work and discarding run as coroutines that hold the
 * model by shared pointer, so they can finish after the presenter is gone. The model must
 * therefore be owned by a shared pointer.
 */
#include "OrreryUI/Support/SupportComposerPresenter.h"

#include <QVariantMap>

#include <filesystem>
#include <vector>

#include "OrreryAccount/DiagnosticSupportModel/FileSizeText.h"
#include "OrreryUI/Kit/SupportAnnouncer.h"
#include "diagnostics/LogTimeframe.h"

namespace OrreryUI {

using OrreryAccount::SupportModel;
using OrreryAccount::SupportPresentation;

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

void announceDraftError(const SupportModel& model) {
    if (model.draftError()) SupportAnnouncer::shared().announce(text(*model.draftError()));
}

// The model is held by shared pointer across the wait, but the presenter only by a guarded one,
// since the sheet may be destroyed before the send ends. isNew is taken by value at the start, so
// the announcement matches what was sent even if the presenter is switched meanwhile.
QCoro::Task<> runSend(std::shared_ptr<SupportModel> model, QPointer<SupportComposerPresenter> presenter, bool isNew) {
    // Read before the wait: afterwards the model may already present another ticket, and closing
    // then would shut the wrong sheet.
    const std::optional<SupportPresentation> from = model->presented();
    const bool sent = co_await model->send();
    if (sent) {
        SupportAnnouncer::shared().announce(isNew ? QStringLiteral("Ticket created.") : QStringLiteral("Reply sent."));
    } else {
        announceDraftError(*model);
    }
    if (presenter) Q_EMIT presenter->sendFinished(sent, sent && model->presented() == from);
}

// Arguments are taken by value because the coroutine outlives the caller's locals; a reference
// would dangle after the first suspension.
QCoro::Task<> runAddFiles(std::shared_ptr<SupportModel> model, std::vector<std::filesystem::path> locations) {
    co_await model->addFiles(std::move(locations));
    announceDraftError(*model);
}

QCoro::Task<> runRemoveFile(std::shared_ptr<SupportModel> model, std::string id) {
    co_await model->removeFile(std::move(id));
}

QCoro::Task<> runDiscard(std::shared_ptr<SupportModel> model) { co_await model->discardDraft(); }

}  // namespace

namespace SupportComposerRules {

QString sendTitle(const SupportComposerFacts& facts) {
    if (facts.isNew) return QStringLiteral("Create Ticket");
    // With no ticket loaded the status is empty, which never equals closed, so the title is "Send
    // Reply".
    return facts.detailStatus == OrreryCore::SupportStatus::Case::closed ? QStringLiteral("Reopen and Send")
                                                                         : QStringLiteral("Send Reply");
}

QString progressText(const SupportComposerFacts& facts) {
    if (facts.uploadProgress) return text(*facts.uploadProgress);
    if (facts.isCopyingFiles) return QStringLiteral("Copying files\u2026");
    return {};
}

QString noteText(const SupportComposerFacts& facts) {
    // While the earlier message is actually being sent this note steps aside, and the
    // ticket-created note may show instead.
    if (facts.hasPendingSubmission && !facts.isSending) return QStringLiteral("Sending your earlier message first.");
    if (facts.hasCreatedTicket) return QStringLiteral("Ticket created. Retry to finish sending attachments.");
    return {};
}

bool textsLocked(const SupportComposerFacts& facts) { return facts.hasCreatedTicket || facts.hasPendingSubmission; }

QString cancelRule(const SupportComposerFacts& facts) {
    // Tested first, because a draft being sent usually still has its text and would otherwise ask
    // for confirmation.
    if (facts.isSending) return QStringLiteral("cancelSend");
    if (!facts.subject.empty() || !facts.body.empty() || facts.files > 0) return QStringLiteral("confirm");
    return QStringLiteral("close");
}

bool dismissible(const SupportComposerFacts& facts) {
    // The subject is not looked at: a draft with only a subject can be dismissed here, while
    // cancelRule answers "confirm" for it.
    return !facts.isSending && facts.body.empty() && facts.files == 0;
}

QString fileStatus(const OrreryAccount::SupportPendingFile& file) {
    // A failure wins over readiness, so a file that has both shows its failure.
    if (file.failure) return text(*file.failure);
    if (file.ready) return QStringLiteral("Ready to send");
    return {};
}

}  // namespace SupportComposerRules

SupportComposerPresenter::SupportComposerPresenter(QObject* parent) : QObject(parent) {}

// Takes the facts once and derives the rule texts from that one snapshot. A new property notified
// by `changed` must be filled in here and in Shown, or a change in it alone would go unnoticed.
SupportComposerPresenter::Shown SupportComposerPresenter::shownNow() const {
    const SupportComposerFacts now = facts();
    Shown shown;
    shown.subject = text(now.subject);
    shown.textsLocked = SupportComposerRules::textsLocked(now);
    shown.attachLocked = attachLocked();
    shown.includeDiagnostics = includeDiagnostics();
    shown.timeframeIndex = timeframeIndex();
    shown.progressText = SupportComposerRules::progressText(now);
    shown.errorText = errorText();
    shown.noteText = SupportComposerRules::noteText(now);
    shown.sendTitle = SupportComposerRules::sendTitle(now);
    shown.canSend = canSend();
    shown.isSending = isSending();
    shown.dismissible = SupportComposerRules::dismissible(now);
    return shown;
}

void SupportComposerPresenter::refresh(bool force) {
    Shown shown = shownNow();
    if (force || !(shown == shown_)) {
        // Stored before the signal goes out, so a handler that leads back into refresh compares
        // with the new values and does not notify again for the same change.
        shown_ = std::move(shown);
        Q_EMIT changed();
    }
    const std::string* body = model_ ? &model_->draft().body : nullptr;
    if (force || (body ? *body : std::string()) != shownBody_) {
        shownBody_ = body ? *body : std::string();
        Q_EMIT bodyChanged();
    }
    static const std::vector<OrreryAccount::SupportPendingFile> none;
    const auto& files = model_ ? model_->draft().files : none;
    // Two comparisons: the draft's files first, so that rows are not built for nothing, then the
    // rows themselves, since a file may change in a way no row shows. `force` plays no part here.
    if (files != shownFiles_) {
        shownFiles_ = files;
        QVariantList rows = fileRows();
        if (rows != files_) {
            files_ = std::move(rows);
            Q_EMIT filesChanged();
        }
    }
}

void SupportComposerPresenter::setModel(SupportModel* model) {
    if (model == model_) return;
    // The old model's connections go first; otherwise its signals would keep refreshing a
    // presenter that now shows another model.
    for (auto& connection : connections_) disconnect(connection);
    connections_.clear();
    model_ = model;
    if (model_) {
        // The signals share one signature, which lets them sit in one list; each of them leads to
        // the same comparing refresh.
        for (auto source : {&SupportModel::draftChanged, &SupportModel::isSendingChanged,
                            &SupportModel::uploadProgressChanged, &SupportModel::draftErrorChanged,
                            &SupportModel::copyingFilesChanged, &SupportModel::canSendChanged,
                            &SupportModel::detailChanged, &SupportModel::timeframeChanged}) {
            connections_.push_back(connect(model_, source, this, [this] { refresh(); }));
        }
    }
    Q_EMIT modelChanged();
    // Forced, because title and prompts follow modelChanged while the other values need `changed`
    // and `bodyChanged` even if the new draft happens to equal the old.
    refresh(true);
}

void SupportComposerPresenter::setIsNew(bool isNew) {
    if (isNew == isNew_) return;
    isNew_ = isNew;
    Q_EMIT modelChanged();
    refresh(true);
}

SupportComposerFacts SupportComposerPresenter::facts() const {
    SupportComposerFacts facts;
    facts.isNew = isNew_;
    // Without a model the defaults stand: nothing is sending, and texts and files are empty, so
    // cancel answers "close".
    if (!model_) return facts;
    const OrreryAccount::SupportDraft& draft = model_->draft();
    facts.isSending = model_->isSending();
    facts.isCopyingFiles = model_->isCopyingFiles();
    facts.hasPendingSubmission = model_->sendsEarlierMessageFirst();
    facts.hasCreatedTicket = draft.createdTicketID.has_value();
    if (model_->detail()) facts.detailStatus = model_->detail()->ticket.status.value;
    facts.subject = draft.subject;
    facts.body = draft.body;
    facts.files = draft.files.size();
    facts.uploadProgress = model_->uploadProgress();
    return facts;
}

QString SupportComposerPresenter::subject() const { return model_ ? text(model_->draft().subject) : QString(); }

QString SupportComposerPresenter::body() const { return model_ ? text(model_->draft().body) : QString(); }

QVariantList SupportComposerPresenter::fileRows() const {
    QVariantList rows;
    if (!model_) return rows;
    for (const OrreryAccount::SupportPendingFile& file : model_->draft().files) {
        rows.append(QVariantMap{{QStringLiteral("id"), text(file.id)},
                                {QStringLiteral("name"), text(file.name)},
                                {QStringLiteral("size"), OrreryAccount::FileSizeText::format(file.bytes)},
                                {QStringLiteral("status"), SupportComposerRules::fileStatus(file)},
                                {QStringLiteral("failed"), file.failure.has_value()}});
    }
    return rows;
}

void SupportComposerPresenter::setIncludeDiagnostics(bool include) {
    if (model_) model_->setIncludeDiagnostics(include);
    refresh(true);  // a refused change puts the switch back
}

QStringList SupportComposerPresenter::timeframes() const {
    QStringList titles;
    for (const auto timeframe : OrreryDiagnostics::allLogTimeframes) {
        const std::string_view title = OrreryDiagnostics::title(timeframe);
        titles.append(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    }
    return titles;
}

// The position in allLogTimeframes, the same order timeframes() lists its titles in. No model or
// an unlisted value gives 0, the first entry.
int SupportComposerPresenter::timeframeIndex() const {
    if (!model_) return 0;
    int index = 0;
    for (const auto timeframe : OrreryDiagnostics::allLogTimeframes) {
        if (timeframe == model_->timeframe()) return index;
        ++index;
    }
    return 0;
}

void SupportComposerPresenter::setTimeframeIndex(int index) {
    // An index outside the list, such as -1 for no selection, is ignored. A valid one needs no
    // refresh here, as the model's timeframeChanged brings it.
    if (!model_ || index < 0 || index >= static_cast<int>(std::size(OrreryDiagnostics::allLogTimeframes))) return;
    model_->setTimeframe(OrreryDiagnostics::allLogTimeframes[static_cast<std::size_t>(index)]);
}

// A taken edit was told by the model's draft; a refused one (a locked field) is told here, so
// the field shows the draft's text again.
void SupportComposerPresenter::editSubject(const QString& subject) {
    std::string text = subject.toStdString();
    if (model_) model_->editSubject(text);
    // Compares what the draft holds now with what was typed: if "Hello" was typed and the draft
    // still says "Hell", the edit was not taken and the field is told to read again.
    if (!model_ || model_->draft().subject != text) refresh(true);
}

void SupportComposerPresenter::editBody(const QString& body) {
    std::string text = body.toStdString();
    if (model_) model_->editBody(text);
    if (!model_ || model_->draft().body != text) refresh(true);
}

QString SupportComposerPresenter::cancel() {
    const QString rule = SupportComposerRules::cancelRule(facts());
    if (rule == QLatin1String("cancelSend")) {
        // This rule needs isSending, which facts() leaves false without a model, so model_ is set
        // here.
        model_->cancelSend();
        return QStringLiteral("close");
    }
    return rule;
}

void SupportComposerPresenter::send() {
    if (!model_ || !model_->canSend()) return;
    // The returned task is not awaited: a QCoro coroutine starts at once and runs on by itself,
    // and sendFinished reports its end.
    runSend(model_->shared_from_this(), this, isNew_);
}

void SupportComposerPresenter::addFiles(const QList<QUrl>& urls) {
    if (!model_ || urls.isEmpty()) return;
    std::vector<std::filesystem::path> locations;
    for (const QUrl& url : urls) {
        // URLs that are not local files are dropped silently; if none remain, the model is not
        // called.
        if (url.isLocalFile()) locations.emplace_back(url.toLocalFile().toStdString());
    }
    if (!locations.empty()) runAddFiles(model_->shared_from_this(), std::move(locations));
}

void SupportComposerPresenter::removeFile(const QString& id) {
    if (model_) runRemoveFile(model_->shared_from_this(), id.toStdString());
}

void SupportComposerPresenter::discard() {
    if (model_) runDiscard(model_->shared_from_this());
}

}  // namespace OrreryUI
