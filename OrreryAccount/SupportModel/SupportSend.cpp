// Sending the composer's draft: validation, the ticket's creation, the diagnostics archive,
// the files' uploads in parts, the reply, and what a failure leaves for the next send.
//
// Every step leaves its result in the stored draft (the created ticket, each finished
// attachment, the archive as one more file, the pending request with its operation
// identifier), so a send that failed, was cancelled or was cut short by quitting simply
// runs again: it skips what is done and repeats the rest under the same identifiers.
//
// While a send waits, the grown-up may open another conversation or the draft may be
// erased. The send notes the draft it started with and, after every wait, ends quietly
// when another draft has taken its place: nothing is written into the new draft, and the
// first one resumes on its own next send. Files are found by their id, never by position.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "OrreryAccount/SupportModel/SupportModel.h"
#include "OrreryAccount/WorkerTask.h"
#include "OrreryCore/OrreryError.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/PosixFiles.h"
#include "OrreryCore/SupportServiceError.h"
#include "OrreryTransport/TransportErrors.h"
#include "RavuzUzov/Base/Text.h"
#include "RavuzUzov/Base/Timestamp.h"
#include "RavuzUzov/Base/Uuid.h"
#include "diagnostics/DiagnosticArchive.h"

namespace OrreryAccount {

using OrreryCore::SupportDetail;
using OrreryCore::SupportUpload;
namespace PosixFiles = OrreryCore::PosixFiles;

namespace {

std::string uuidText() { return RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared()).text(); }

std::string lowerCaseUuid() {
    std::string text = uuidText();
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// A scalar of 31 or less other than tab, line feed and carriage return. In UTF-8 such a
// scalar is always the one byte of the same value.
bool hasControlScalar(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 31 && byte != 9 && byte != 10 && byte != 13;
    });
}

// The local copy, open for reading and closed on every way out. Reads from any thread.
class CopyReader {
public:
    CopyReader(OrreryCore::FileSystem& files, const std::filesystem::path& path)
        : files_(files), fd_(files.open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW, 0)) {
        if (fd_ < 0) PosixFiles::throwErrno();
    }
    ~CopyReader() { files_.close(fd_); }
    CopyReader(const CopyReader&) = delete;
    CopyReader& operator=(const CopyReader&) = delete;

    // Up to `size` bytes from `offset`, fewer only where the copy ends.
    std::string read(std::int64_t offset, std::int64_t size) const {
        std::string bytes(static_cast<std::size_t>(size), '\0');
        std::size_t filled = 0;
        while (filled < bytes.size()) {
            const ssize_t got = files_.readAt(fd_, bytes.data() + filled, bytes.size() - filled,
                                              static_cast<off_t>(offset + static_cast<std::int64_t>(filled)));
            if (got < 0) {
                if (errno == EINTR) continue;
                PosixFiles::throwErrno();
            }
            if (got == 0) break;
            filled += static_cast<std::size_t>(got);
        }
        bytes.resize(filled);
        return bytes;
    }

private:
    OrreryCore::FileSystem& files_;
    int fd_;
};

}  // namespace

void SupportModel::setUploadProgress(std::optional<std::string> progress) {
    if (progress == uploadProgress_) return;
    uploadProgress_ = std::move(progress);
    Q_EMIT uploadProgressChanged();
}

std::optional<std::string> SupportModel::validationFailure(const SupportDraft& draft) {
    if (RavuzUzov::Text::scalarCount(draft.subject) > 160 || RavuzUzov::Text::scalarCount(draft.body) > 10'000) {
        return "Use at most 160 characters for the subject and 10,000 for the message.";
    }
    if (hasControlScalar(draft.subject)) return "Remove control characters from the subject.";
    if (hasControlScalar(draft.body)) return "Remove control characters from the message.";
    return std::nullopt;
}

std::stop_token SupportModel::sendStop() const { return sending_ ? sending_->get_token() : std::stop_token(); }

void SupportModel::checkSendDraft() const {
    if (sendStop().stop_requested()) throw OrreryTransport::CancellationError();
    if (sendDraft_ && (sendDraft_->generation != draftGeneration_ || sendDraft_->key != draftKey())) {
        throw OrreryTransport::CancellationError();
    }
}

// MARK: - Uploads

std::size_t SupportModel::pendingFileIndex(const std::string& fileID, const std::string& owner) const {
    checkSendDraft();
    if (!isCurrentOwner(owner)) throw SupportFailure(SupportFailure::Case::accountChanged);
    const auto found = std::find_if(draft_.files.begin(), draft_.files.end(),
                                    [&](const SupportPendingFile& file) { return file.id == fileID; });
    if (found == draft_.files.end()) throw SupportFailure(SupportFailure::Case::accountChanged);
    return static_cast<std::size_t>(found - draft_.files.begin());
}

void SupportModel::changePendingFile(const std::string& fileID, const std::string& owner,
                                     const std::function<void(SupportPendingFile&)>& change) {
    const std::size_t index = pendingFileIndex(fileID, owner);
    SupportDraft changed = draft_;
    change(changed.files[index]);
    setDraft(std::move(changed));
}

QCoro::Task<SupportUpload> SupportModel::prepareUpload(SupportPendingFile file, std::string ticketID,
                                                       SupportCredential credential, std::string owner) {
    auto self = shared_from_this();
    const OrreryTransport::OrreryClient client = context_->supportClient();
    if (file.upload) {
        bool forgotten = false;
        try {
            std::string attachment = file.upload->attachment.id;
            SupportCredential using_ = credential;
            std::stop_token stop = sendStop();
            co_return co_await client.supportUploadStatus(std::move(attachment), std::move(using_), std::move(stop));
        } catch (const OrreryCore::SupportServiceError& refusal) {
            if (refusal.status != 404 && refusal.status != 410) throw;
            forgotten = true;
        }
        // The service no longer knows the attachment: start again under a new operation.
        if (forgotten) {
            changePendingFile(file.id, owner, [](SupportPendingFile& listed) { listed.upload.reset(); });
            const std::string operationID = lowerCaseUuid();
            changePendingFile(file.id, owner, [&](SupportPendingFile& listed) { listed.operationID = operationID; });
            file.operationID = operationID;
        }
    }
    std::string ticket = std::move(ticketID);
    std::string name = file.name;
    std::string contentType = file.contentType;
    std::string operationID = file.operationID;
    std::stop_token stop = sendStop();
    SupportUpload created = co_await client.createSupportAttachment(std::move(ticket), std::move(name), file.bytes,
                                                                    std::move(contentType), std::move(operationID),
                                                                    std::move(credential), std::move(stop));
    changePendingFile(file.id, owner, [&](SupportPendingFile& listed) { listed.upload = created; });
    co_return created;
}

QCoro::Task<> SupportModel::uploadFile(std::string fileID, std::string ticketID, SupportCredential credential,
                                       std::string owner) {
    auto self = shared_from_this();
    const SupportPendingFile file = draft_.files[pendingFileIndex(fileID, owner)];
    const std::string ownerKey = draftOwner_;
    const OrreryTransport::OrreryClient client = context_->supportClient();

    std::exception_ptr failure;
    try {
        SupportPendingFile preparing = file;
        std::string ticket = ticketID;
        SupportCredential using_ = credential;
        std::string noted = owner;
        const SupportUpload upload =
            co_await prepareUpload(std::move(preparing), std::move(ticket), std::move(using_), std::move(noted));
        if (!isCurrentOwner(owner)) throw SupportFailure(SupportFailure::Case::accountChanged);
        checkSendDraft();
        // A layout that cannot address the file is the service's fault; nothing is read or sent.
        if (upload.partSize < 1) throw OrreryCore::OrreryError::invalidResponse();
        const auto copy =
            std::make_shared<const CopyReader>(*files_, SupportDraftFiles::copyPath(filesRoot_, ownerKey, file));
        const std::int64_t partCount = std::max<std::int64_t>(upload.partCount, 1);
        const std::vector<std::int64_t> received = upload.received.value_or(std::vector<std::int64_t>());
        for (std::int64_t part = 1; part <= partCount; ++part) {
            if (std::find(received.begin(), received.end(), part) != received.end()) continue;
            if (!isCurrentOwner(owner)) throw SupportFailure(SupportFailure::Case::accountChanged);
            checkSendDraft();
            setUploadProgress("Uploading " + file.name + ": part " + std::to_string(part) + " of " +
                              std::to_string(partCount));
            std::int64_t offset = 0;
            if (__builtin_mul_overflow(part - 1, upload.partSize, &offset)) {
                throw OrreryCore::OrreryError::invalidResponse();
            }
            // One part at most is held: the part, or what is left of the file.
            const std::int64_t left = file.bytes - offset;
            std::string bytes;
            if (left > 0) {
                // Read on a worker: a part is megabytes, and the window's thread stays free.
                // Handed over by pointer: the future's result is copied where it is read.
                std::function<std::shared_ptr<std::string>()> reading = [copy, fileSystem = files_, offset,
                                                                         length = std::min(upload.partSize, left)] {
                    return std::make_shared<std::string>(copy->read(offset, length));
                };
                const std::shared_ptr<std::string> read = co_await onWorker<std::shared_ptr<std::string>>(std::move(reading));
                bytes = std::move(*read);
            }
            if (bytes.empty()) throw SupportFailure(SupportFailure::Case::invalidFile);
            std::string attachment = upload.attachment.id;
            SupportCredential sending = credential;
            std::stop_token stop = sendStop();
            co_await client.uploadSupportPart(std::move(attachment), part, std::move(bytes), std::move(sending),
                                              std::move(stop));
        }
        if (!isCurrentOwner(owner)) throw SupportFailure(SupportFailure::Case::accountChanged);
        checkSendDraft();
        std::string attachment = upload.attachment.id;
        SupportCredential completing = credential;
        std::stop_token stop = sendStop();
        const OrreryCore::SupportFile ready =
            co_await client.completeSupportUpload(std::move(attachment), std::move(completing), std::move(stop));
        changePendingFile(fileID, owner, [&](SupportPendingFile& listed) { listed.ready = ready; });
        changePendingFile(fileID, owner, [](SupportPendingFile& listed) { listed.failure.reset(); });
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    if (std::optional<std::string> text = sentence(failure)) {
        try {
            changePendingFile(fileID, owner, [&](SupportPendingFile& listed) { listed.failure = std::move(text); });
        } catch (...) {
            // The file left the draft, or the draft or its owner changed: nothing to record.
        }
    }
    std::rethrow_exception(failure);
}

// MARK: - Submissions

QCoro::Task<std::optional<SupportDetail>> SupportModel::submit(SupportSubmission::Request request,
                                                               std::string ticketID, SupportCredential credential,
                                                               std::string owner) {
    auto self = shared_from_this();
    if (!isCurrentOwner(owner)) throw SupportFailure(SupportFailure::Case::accountChanged);
    checkSendDraft();
    // Stored before the request leaves: a repeat after a lost answer names the same request.
    SupportSubmission submission =
        draft_.submission ? *draft_.submission : SupportSubmission{std::move(request), lowerCaseUuid()};
    {
        SupportDraft changed = draft_;
        changed.submission = submission;
        setDraft(std::move(changed));
    }

    const OrreryTransport::OrreryClient client = context_->supportClient();
    std::optional<SupportDetail> answer;
    std::exception_ptr failure;
    try {
        std::string operationID = submission.operationID;
        std::stop_token stop = sendStop();
        if (const auto* ticket = std::get_if<SupportSubmission::Ticket>(&submission.request)) {
            std::string subject = ticket->subject;
            std::string body = ticket->body;
            std::string deviceID = context_->supportDeviceID();
            answer = co_await client.createSupportTicket(std::move(subject), std::move(body), std::move(operationID),
                                                         std::move(deviceID), std::move(credential), std::move(stop));
        } else {
            const auto& reply = std::get<SupportSubmission::Reply>(submission.request);
            std::string body = reply.body;
            std::vector<std::string> attachmentIDs = reply.attachmentIDs;
            answer = co_await client.replyToSupportTicket(std::move(ticketID), std::move(body), std::move(attachmentIDs),
                                                          std::move(operationID), reply.reopen, std::move(credential),
                                                          std::move(stop));
        }
    } catch (...) {
        failure = std::current_exception();
    }

    const auto forget = [this] {
        SupportDraft changed = draft_;
        changed.submission.reset();
        setDraft(std::move(changed));
    };
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const OrreryCore::SupportServiceError& refusal) {
            // Refused for good: the next send builds a new request.
            const bool final = refusal.status >= 400 && refusal.status <= 499 && refusal.status != 401;
            if (final && isCurrentOwner(owner)) {
                checkSendDraft();
                forget();
            }
        } catch (...) {
        }
        std::rethrow_exception(failure);
    }
    if (!isCurrentOwner(owner)) {
        syncOwner();
        co_return std::nullopt;
    }
    checkSendDraft();
    // The request's end goes into the same write as what it made, so that no moment on
    // disk lacks both: a crash between two writes would otherwise send it again under a
    // new identifier. A created ticket is noted with it; a reply ends the draft, which the
    // sender forgets whole in one write, and until then the stored request repeats as it is.
    if (std::holds_alternative<SupportSubmission::Ticket>(submission.request)) {
        SupportDraft changed = draft_;
        changed.submission.reset();
        changed.createdTicketID = answer->ticket.id;
        setDraft(std::move(changed));
    }
    co_return answer;
}

// MARK: - Diagnostics

SupportPendingFile SupportModel::makeDiagnosticsFile(const std::string& ownerKey, const std::filesystem::path& filesRoot,
                                                     const std::filesystem::path& archive, std::int64_t bytes,
                                                     OrreryCore::FileSystem& files) {
    SupportPendingFile file;
    file.id = uuidText();
    file.name = "diagnostics.zip";
    file.bytes = bytes;
    file.contentType = "application/zip";
    file.localPath = SupportDraftFiles::localPath(ownerKey, file.id, file.name);
    file.operationID = lowerCaseUuid();
    const std::filesystem::path folder = SupportDraftFiles::copyFolder(filesRoot, ownerKey, file.id);
    try {
        PosixFiles::createPrivateFolders(files, folder);
        // Like a chosen file's copy: on storage, with its name, before the draft lists it.
        PosixFiles::copyFile(files, archive, SupportDraftFiles::copyPath(filesRoot, ownerKey, file), 0600);
        if (files.syncFolder(folder) != 0) PosixFiles::throwErrno();
    } catch (...) {
        // No draft lists it, so nothing else would ever remove it.
        SupportDraftFiles::removeCopyFolder(filesRoot, ownerKey, file.id);
        throw;
    }
    return file;
}

QCoro::Task<> SupportModel::attachDiagnostics(std::string owner) {
    auto self = shared_from_this();
    std::shared_ptr<DiagnosticSupportContext> diagnostics = context_->supportDiagnostics();
    if (!diagnostics) throw SupportFailure(SupportFailure::Case::diagnosticsUnavailable);
    std::string report = diagnostics->diagnosticReport();
    const OrreryDiagnostics::LogTimeframe timeframe = timeframe_;
    std::vector<OrreryDiagnostics::SupportAttachment> extras = co_await diagnostics->diagnosticAttachments();
    checkSendDraft();

    // Redacted by the builder itself; the support desk adds no redaction of its own.
    std::function<std::filesystem::path()> build = [report = std::move(report), timeframe, extras = std::move(extras),
                                                    store = logStore_] {
        return OrreryDiagnostics::DiagnosticArchive::create(report, timeframe, extras, *store,
                                                            RavuzUzov::SystemClock::shared().now());
    };
    const std::filesystem::path archive = co_await onWorker<std::filesystem::path>(std::move(build));
    // The draft keeps a copy of its own: the built archive goes whatever happens next.
    struct Discard {
        std::filesystem::path archive;
        ~Discard() { OrreryDiagnostics::DiagnosticArchive::remove(archive); }
    } discard{archive};

    if (!isCurrentOwner(owner)) throw SupportFailure(SupportFailure::Case::accountChanged);
    checkSendDraft();
    struct stat info {};
    if (files_->status(archive, info) != 0) PosixFiles::throwErrno();
    const std::int64_t bytes = info.st_size;
    std::int64_t total = bytes;
    bool overflow = false;
    for (const SupportPendingFile& file : draft_.files) overflow = overflow || __builtin_add_overflow(total, file.bytes, &total);
    const std::int64_t limit = capabilities_.value_or(OrreryCore::SupportCapabilities::defaults).maximumReplyBytes;
    if (overflow || total > limit) throw SupportFailure(SupportFailure::Case::diagnosticsTooLarge);

    ProducedFileWorker copy = [archive, bytes, fileSystem = files_](const std::filesystem::path& root,
                                                                    const std::string& ownerKey) {
        return makeDiagnosticsFile(ownerKey, root, archive, bytes, *fileSystem);
    };
    // The archive and the switch turned off are saved together: a draft stored with the archive
    // but the switch still on would build and attach a second archive on the next send.
    co_await addProducedFile(std::move(copy), false);
}

// MARK: - Sending

QCoro::Task<bool> SupportModel::send() {
    auto self = shared_from_this();
    if (!canSend()) co_return false;
    if (std::optional<std::string> refused = validationFailure(draft_)) {
        setDraftError(std::move(refused));
        co_return false;
    }
    setIsSending(true);
    setDraftError(std::nullopt);
    sending_.emplace();
    sendDraft_ = SendDraft{draftKey(), draftGeneration_};
    const bool sent = co_await runSend();
    sendDraft_.reset();
    setIsSending(false);
    setUploadProgress(std::nullopt);
    sending_.reset();
    co_return sent;
}

QCoro::Task<bool> SupportModel::runSend() {
    auto self = shared_from_this();
    std::exception_ptr failure;
    try {
        SupportCredential made = co_await credential();
        const std::string owner = accountKey();
        checkSendDraft();

        std::optional<std::string> ticketID = draftTicketID_ ? draftTicketID_ : draft_.createdTicketID;
        if (!ticketID) {
            SupportSubmission::Request ticket = SupportSubmission::Ticket{draft_.subject, draft_.body};
            std::string noTicket;
            SupportCredential using_ = made;
            std::string noted = owner;
            std::optional<SupportDetail> created =
                co_await submit(std::move(ticket), std::move(noTicket), std::move(using_), std::move(noted));
            if (!created) co_return false;
            ticketID = created->ticket.id;
            showAnswer(std::move(*created));
        }

        if (diagnostics_ && draft_.includeDiagnostics) {
            std::string noted = owner;
            co_await attachDiagnostics(std::move(noted));
        }

        std::vector<std::string> fileIDs;
        for (const SupportPendingFile& file : draft_.files) fileIDs.push_back(file.id);
        for (const std::string& id : fileIDs) {
            if (draft_.files[pendingFileIndex(id, owner)].ready) continue;
            std::string fileID = id;
            std::string ticket = *ticketID;
            SupportCredential using_ = made;
            std::string noted = owner;
            co_await uploadFile(std::move(fileID), std::move(ticket), std::move(using_), std::move(noted));
            if (accountKey() != owner) {
                syncOwner();
                co_return false;
            }
            checkSendDraft();
        }

        std::vector<std::string> attachmentIDs;
        for (const SupportPendingFile& file : draft_.files) {
            if (file.ready) attachmentIDs.push_back(file.ready->id);
        }
        if (draft_.submission || draftTicketID_ || !attachmentIDs.empty()) {
            std::string body = draftTicketID_ ? draft_.body : std::string();
            // Only the ticket this reply goes to decides: another conversation may be shown.
            const bool reopen = detail_ && detail_->ticket.id == *ticketID &&
                                detail_->ticket.status == OrreryCore::SupportStatus::closed;
            SupportSubmission::Request reply = SupportSubmission::Reply{std::move(body), std::move(attachmentIDs), reopen};
            std::string ticket = *ticketID;
            SupportCredential using_ = made;
            std::string noted = owner;
            std::optional<SupportDetail> replied =
                co_await submit(std::move(reply), std::move(ticket), std::move(using_), std::move(noted));
            if (!replied) co_return false;
            showAnswer(std::move(*replied));
        }

        sendDraft_.reset();
        // The draft is forgotten now, and its copies (a file may be a hundred megabytes)
        // are deleted off the window's thread.
        std::function<bool()> removing = [root = filesRoot_, owner = draftOwner_, files = draft_.files] {
            for (const SupportPendingFile& file : files) SupportDraftFiles::removeCopyFolder(root, owner, file.id);
            return true;
        };
        forgetDraft();
        co_await onWorker<bool>(std::move(removing));
        co_await refresh();
        requestNotificationsAfterSend();
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    std::optional<std::string> ticketID = draftTicketID_ ? draftTicketID_ : draft_.createdTicketID;
    co_await showFailure(failure, std::move(ticketID), MessageField::draftError);
    co_return false;
}

}  // namespace OrreryAccount
