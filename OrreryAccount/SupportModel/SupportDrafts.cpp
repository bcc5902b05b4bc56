// The composer's drafts and their copied files.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include <QByteArray>
#include <QMimeDatabase>
#include <QString>

#include "OrreryAccount/SupportModel/SupportModel.h"
#include "OrreryAccount/WorkerTask.h"
#include "OrreryCore/FileError.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/PosixFiles.h"
#include "OrreryCore/SupportServiceError.h"
#include "OrreryTransport/TransportErrors.h"
#include "RavuzUzov/Base/Uuid.h"

namespace OrreryAccount {

using OrreryCore::FileError;
using OrreryCore::SupportCapabilities;
namespace PosixFiles = OrreryCore::PosixFiles;

namespace {

// Changes only A to Z, whatever the locale; other bytes, including those of UTF-8 text, stay as
// they are.
std::string lowercased(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string newUuidText() { return RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared()).text(); }

// A descriptor closed on every way out.
class Descriptor {
public:
    // Takes over the descriptor, and accepts a negative one so that a failed open can be checked
    // through get() afterwards. The file system is held by reference and must outlive this object.
    Descriptor(OrreryCore::FileSystem& files, int fd) : files_(files), fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) files_.close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting the failure.
    void close() {
        const int fd = fd_;
        // Cleared before the close, so the destructor does not close the same number a second time
        // when this throws.
        fd_ = -1;
        if (files_.close(fd) != 0) PosixFiles::throwErrno();
    }

private:
    OrreryCore::FileSystem& files_;
    int fd_;
};

// Judges by the name and the first bytes together. When the database finds nothing better than its
// default type, the general binary type is used.
std::string contentTypeOf(const std::string& name, const QByteArray& head) {
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(QString::fromStdString(name), head);
    if (!type.isValid() || type.isDefault() || type.name().isEmpty()) return "application/octet-stream";
    return type.name().toStdString();
}

}  // namespace

// The part of the key shared by all drafts of one owner in one project. For project "p1" and owner
// "u7", ticket "t3" is stored under the start followed by "p1.u7.t3", and the draft of a new
// ticket under "p1.u7.new".
std::string SupportModel::draftKeyPrefix(const std::string& owner) const {
    return std::string(draftKeyStart) + context_->supportClient().configuration().projectID + "." + owner + ".";
}

std::string SupportModel::draftKey() const { return draftKeyPrefix(draftOwner_) + draftTicketID_.value_or("new"); }

void SupportModel::saveDraft() {
    // While a load waits, the key may already name the conversation being loaded: saving then
    // would write over its stored draft before it is read.
    if (draftOwner_.empty() || isLoadingDraft()) return;
    try {
        defaults_->setString(draftKey(), SupportDraftText::encode(draft_));
    } catch (...) {
        // A draft that cannot be stored stays in memory; the next change tries again.
    }
}

void SupportModel::removeCopy(const std::string& owner, const std::string& id) const {
    SupportDraftFiles::removeCopyFolder(filesRoot_, owner, id);
}

// Switches the composer to the draft of one ticket, or of a new one when there is no id. It shows
// an empty draft at once, waits for the owner key, then puts the stored draft and anything typed
// meanwhile together. A newer generation makes it stop after the wait without touching the draft.
QCoro::Task<> SupportModel::beginDraft(std::optional<std::string> ticketID) {
    auto self = shared_from_this();
    syncOwner();
    setDraftTicketID(std::move(ticketID));
    const std::int64_t generation = ++draftGeneration_;
    setDraftError(std::nullopt);
    // Until the stored draft is read the composer shows an empty one, never the draft of the
    // conversation before (kept as stored); what the grown-up types meanwhile is kept.
    loadingDraft_ = generation;
    typedSubject_.reset();
    typedBody_.reset();
    draft_ = SupportDraft();
    // The draft was assigned directly and not through setDraft, so the signal is sent by hand.
    Q_EMIT draftChanged();

    std::string owner;
    std::exception_ptr failure;
    try {
        owner = co_await ownerKey();
    } catch (...) {
        failure = std::current_exception();
    }
    // Another load, a clear or an owner change came in while the keyring answered.
    if (draftGeneration_ != generation) co_return;
    if (failure) {
        // Without an owner there is no key: nothing is read below, saveDraft stores nothing and
        // addFile refuses.
        setDraftOwner({});
        showDraftFailure(failure);
    } else {
        setDraftOwner(std::move(owner));
    }

    SupportDraft loaded;
    if (!draftOwner_.empty()) {
        if (const std::optional<std::string> text = defaults_->stringValue(draftKey())) {
            const auto dropped = [this](const SupportPendingFile&) {
                logger_.error("A stored draft named a file outside its own folder; the file was left out");
            };
            // Text that cannot be decoded leaves the empty draft in place; a listed file outside
            // the owner's folder is only logged by the callback.
            if (std::optional<SupportDraft> stored = SupportDraftText::decode(*text, draftOwner_, dropped)) {
                loaded = std::move(*stored);
            }
        }
    }
    // Typing while the owner key was on its way wins over the stored text, as the fields
    // showed it; a draft whose ticket exists or whose submission waits takes no edits.
    if (!loaded.createdTicketID && !loaded.submission) {
        // Each field is decided by itself: if only the subject was typed, it replaces the stored
        // subject and the stored body stays.
        if (typedSubject_) loaded.subject = std::move(*typedSubject_);
        if (typedBody_) loaded.body = std::move(*typedBody_);
    }
    // Ended before setDraft, so that saving is no longer held back once the complete draft is in
    // place.
    loadingDraft_ = 0;
    typedSubject_.reset();
    typedBody_.reset();
    setDraft(std::move(loaded));
    Q_EMIT canSendChanged();
}

void SupportModel::clearDraft() {
    // The copies go first, because forgetDraft empties the list that names them.
    for (const SupportPendingFile& file : draft_.files) removeCopy(draftOwner_, file.id);
    forgetDraft();
}

// Empties the draft and its stored text but leaves the copied files on disk. The new generation
// tells every load or copy still waiting that its draft is gone.
void SupportModel::forgetDraft() {
    ++draftGeneration_;
    setDraft(SupportDraft());
    // Comes after setDraft, so nothing stored under the key by that change remains.
    if (!draftOwner_.empty()) defaults_->remove(draftKey());
}

QCoro::Task<> SupportModel::discardDraft() {
    auto self = shared_from_this();
    // The upload ids are collected before clearDraft, which drops the files that hold them. The
    // local draft then disappears at once, and the service is told afterwards.
    std::vector<std::string> started;
    for (const SupportPendingFile& file : draft_.files) {
        if (file.upload) started.push_back(file.upload->attachment.id);
    }
    clearDraft();
    if (started.empty()) co_return;

    std::optional<SupportCredential> made;
    try {
        made = co_await credential();
    } catch (...) {
        co_return;
    }
    const OrreryTransport::OrreryClient client = context_->supportClient();
    for (std::string& id : started) {
        try {
            std::string attachment = std::move(id);
            // A copy for each call, since the call takes its credential by move and the next
            // upload needs one too.
            SupportCredential using_ = *made;
            std::stop_token stop;
            co_await client.cancelSupportUpload(std::move(attachment), std::move(using_), std::move(stop));
        } catch (...) {
            // Best effort: the service lets an unfinished upload expire by itself.
        }
    }
}

// Tests whether one more file of `bytes` fits beside `files`, which must not contain it yet. With
// a reply limit of 100 and files of 40 and 30, a new file of 30 fits exactly and one of 31 is
// refused. Throws the first limit broken: file size, file count, then total.
void SupportModel::checkFileLimits(std::int64_t bytes, const std::vector<SupportPendingFile>& files,
                                   const SupportCapabilities& capabilities) {
    if (bytes > capabilities.maximumFileBytes) throw SupportFailure(SupportFailure::Case::fileTooLarge);
    // The new file is not counted in the list, so a list already at the maximum is full.
    if (static_cast<std::int64_t>(files.size()) >= capabilities.maximumFiles) {
        throw SupportFailure(SupportFailure::Case::tooManyFiles);
    }
    std::int64_t total = bytes;
    for (const SupportPendingFile& file : files) {
        // A sum too large for 64 bits is treated as too large a reply, and does not wrap into a
        // small number.
        if (__builtin_add_overflow(total, file.bytes, &total)) throw SupportFailure(SupportFailure::Case::replyTooLarge);
    }
    if (total > capabilities.maximumReplyBytes) throw SupportFailure(SupportFailure::Case::replyTooLarge);
}

// Copies a chosen file into a new folder under the owner's drafts and describes it as a pending
// file. It runs on a worker, so it uses only its arguments and no state of the model. Any failure
// removes the new folder and is thrown on.
SupportPendingFile SupportModel::copyIntoDrafts(const std::filesystem::path& location,
                                                const SupportCapabilities& capabilities,
                                                const std::vector<SupportPendingFile>& files, const std::string& owner,
                                                const std::filesystem::path& filesRoot,
                                                OrreryCore::FileSystem& fileSystem) {
    // Opened before it is looked at, following a link: what is checked is what is copied. A
    // FIFO opens without waiting for a writer and is then refused like a folder.
    const Descriptor source(fileSystem, fileSystem.open(location, O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0));
    if (source.get() < 0) PosixFiles::throwErrno();
    struct stat info {};
    if (fileSystem.status(source.get(), info) != 0) PosixFiles::throwErrno();
    if (!S_ISREG(info.st_mode) || info.st_size <= 0) throw SupportFailure(SupportFailure::Case::invalidFile);
    // Refuses early by the size on opening; addFile checks again with the size really copied.
    checkFileLimits(info.st_size, files, capabilities);

    const std::string name = location.filename().string();
    // Both become parts of the path of the copy, so neither may be anything but a plain name.
    if (!SupportDraftFiles::isPlainName(name) || !SupportDraftFiles::isPlainName(owner)) {
        throw SupportFailure(SupportFailure::Case::invalidFile);
    }
    std::vector<char> buffer(1 << 20);
    std::size_t filled = PosixFiles::readUpTo(fileSystem, source.get(), buffer.data(), buffer.size());
    // The first block serves twice: up to 65536 bytes of it decide the type, and the loop below
    // then writes it as the start of the copy.
    const std::string contentType = contentTypeOf(name, QByteArray(buffer.data(), static_cast<qsizetype>(std::min<std::size_t>(filled, 65536))));

    const std::string id = newUuidText();
    const std::filesystem::path folder = SupportDraftFiles::copyFolder(filesRoot, owner, id);
    std::int64_t copied = 0;
    try {
        PosixFiles::createPrivateFolders(fileSystem, folder);
        // O_EXCL and O_NOFOLLOW demand a file created right here, never an existing one or a link,
        // and 0600 keeps it to its owner.
        Descriptor target(fileSystem, fileSystem.open(folder / name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (target.get() < 0) PosixFiles::throwErrno();
        while (filled > 0) {
            PosixFiles::writeAll(fileSystem, target.get(), buffer.data(), filled);
            copied += static_cast<std::int64_t>(filled);
            // A block that is not full marks the end of the file. A file of 2.5 MiB takes blocks
            // of 1, 1 and 0.5 MiB and stops here; one of exactly 1 MiB needs another read, which
            // gives 0 and ends the loop.
            if (filled < buffer.size()) break;
            filled = PosixFiles::readUpTo(fileSystem, source.get(), buffer.data(), buffer.size());
        }
        // The copy, then its name, reach storage before the draft can list it.
        if (fileSystem.sync(target.get()) != 0) PosixFiles::throwErrno();
        target.close();
        if (fileSystem.syncFolder(folder) != 0) PosixFiles::throwErrno();
        // The size was positive when checked, but the file may have been emptied before it was
        // read.
        if (copied <= 0) throw SupportFailure(SupportFailure::Case::invalidFile);
    } catch (...) {
        SupportDraftFiles::removeCopyFolder(filesRoot, owner, id);
        throw;
    }

    SupportPendingFile file;
    file.id = id;
    file.name = name;
    // What was copied, which is what will be sent, even when the file grew meanwhile.
    file.bytes = copied;
    file.contentType = contentType;
    file.localPath = SupportDraftFiles::localPath(owner, id, name);
    file.operationID = lowercased(newUuidText());
    return file;
}

QCoro::Task<> SupportModel::addFile(std::filesystem::path location, SupportCapabilities capabilities,
                                    std::vector<SupportPendingFile> files) {
    auto self = shared_from_this();
    // Remembered so that a copy finished after the draft was reloaded or cleared is not added to
    // the draft that replaced it.
    const std::int64_t generation = draftGeneration_;
    if (draftOwner_.empty()) throw SupportFailure(SupportFailure::Case::accountChanged);
    const std::string owner = draftOwner_;
    std::function<SupportPendingFile()> copy = [location = std::move(location), capabilities, files = std::move(files),
                                                owner, root = filesRoot_, fileSystem = files_] {
        return copyIntoDrafts(location, capabilities, files, owner, root, *fileSystem);
    };
    SupportPendingFile file = co_await onWorker<SupportPendingFile>(std::move(copy));

    std::exception_ptr refused;
    if (draftGeneration_ != generation) {
        refused = std::make_exception_ptr(OrreryTransport::CancellationError());
    } else {
        try {
            // Other files may have been added during the copy, and the file may have grown, so the
            // limits are tested again with the present list and the copied size.
            checkFileLimits(file.bytes, draft_.files, capabilities_.value_or(SupportCapabilities::defaults));
        } catch (...) {
            refused = std::current_exception();
        }
    }
    if (refused) {
        // The refused copy is in no draft, so nothing else would remove it. The owner captured
        // earlier names its folder even if the draft's owner has changed.
        removeCopy(owner, file.id);
        std::rethrow_exception(refused);
    }
    SupportDraft changed = draft_;
    changed.files.push_back(std::move(file));
    setDraft(std::move(changed));
}

QCoro::Task<> SupportModel::addFiles(std::vector<std::filesystem::path> locations) {
    if (draft_.submission || isSending_) co_return;
    auto self = shared_from_this();
    // A count and not a flag, because calls can overlap and the copying ends only with the last
    // one. Every way out below must take its one off again.
    setCopyingFiles(copyingFiles_ + 1);
    for (std::filesystem::path& location : locations) {
        std::exception_ptr failure;
        try {
            std::filesystem::path chosen = std::move(location);
            SupportCapabilities limits = capabilities_.value_or(SupportCapabilities::defaults);
            // Read anew for each file, so the ones added earlier in this loop count towards the
            // limits.
            std::vector<SupportPendingFile> files = draft_.files;
            co_await addFile(std::move(chosen), std::move(limits), std::move(files));
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // The first failure ends the batch: files added before it stay in the draft, and those
            // after it are not tried.
            showDraftFailure(failure);
            setCopyingFiles(copyingFiles_ - 1);
            co_return;
        }
    }
    setDraftError(std::nullopt);
    setCopyingFiles(copyingFiles_ - 1);
}

// Adds a file that a worker makes itself under the given root and owner. As in addFile, a changed
// generation means the result is removed and the call ends as cancelled.
QCoro::Task<> SupportModel::addProducedFile(ProducedFileWorker worker, bool includeDiagnosticsAfter) {
    auto self = shared_from_this();
    const std::int64_t generation = draftGeneration_;
    if (draftOwner_.empty()) throw SupportFailure(SupportFailure::Case::accountChanged);
    const std::string owner = draftOwner_;
    std::function<SupportPendingFile()> produce = [worker = std::move(worker), root = filesRoot_, owner] {
        return worker(root, owner);
    };
    SupportPendingFile file = co_await onWorker<SupportPendingFile>(std::move(produce));
    if (draftGeneration_ != generation) {
        removeCopy(owner, file.id);
        throw OrreryTransport::CancellationError();
    }
    SupportDraft changed = draft_;
    changed.files.push_back(std::move(file));
    // Can only turn the choice off: true with false gives false, and false stays false whatever
    // the caller passes.
    changed.includeDiagnostics = changed.includeDiagnostics && includeDiagnosticsAfter;
    setDraft(std::move(changed));
}

QCoro::Task<> SupportModel::removeFile(std::string id) {
    if (isSending_) co_return;
    auto self = shared_from_this();
    const auto found = std::find_if(draft_.files.begin(), draft_.files.end(),
                                    [&](const SupportPendingFile& file) { return file.id == id; });
    if (found == draft_.files.end()) co_return;
    // A copy, because the wait below may replace the draft's list and leave the iterator pointing
    // nowhere.
    const SupportPendingFile file = *found;
    const std::string owner = draftOwner_;
    const std::int64_t generation = draftGeneration_;

    // A started upload is abandoned at the service before the local copy goes. If that fails, the
    // file stays in the draft and can be removed again. A file without an upload involves no wait,
    // so its draft cannot have changed.
    if (file.upload) {
        std::exception_ptr failure;
        try {
            SupportCredential made = co_await credential();
            const OrreryTransport::OrreryClient client = context_->supportClient();
            std::string attachment = file.upload->attachment.id;
            std::stop_token stop;
            co_await client.cancelSupportUpload(std::move(attachment), std::move(made), std::move(stop));
        } catch (const OrreryCore::SupportServiceError& refusal) {
            // The service no longer knows the upload: nothing is left to abandon.
            if (refusal.status != 404) failure = std::current_exception();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            showDraftFailure(failure);
            co_return;
        }
        // The draft was reloaded or changed owner meanwhile: the file is not in this one.
        if (draftGeneration_ != generation) co_return;
    }

    removeCopy(owner, id);
    SupportDraft changed = draft_;
    std::erase_if(changed.files, [&](const SupportPendingFile& listed) { return listed.id == id; });
    // A pending reply that lists the removed file's attachment is dropped, so the next send
    // builds a new one without it: a possible duplicate reply is better than sending a file
    // the grown-up removed.
    if (file.ready && changed.submission) {
        if (const auto* reply = std::get_if<SupportSubmission::Reply>(&changed.submission->request)) {
            // If the reply lists attachments a1 and a2 and the removed file is a2, the submission
            // is dropped; a reply without a2 is kept.
            if (std::find(reply->attachmentIDs.begin(), reply->attachmentIDs.end(), file.ready->id) !=
                reply->attachmentIDs.end()) {
                changed.submission.reset();
            }
        }
    }
    setDraft(std::move(changed));
}

void SupportModel::cancelSend() {
    // Only asks the running send to stop and does not wait for it; without one it does nothing.
    if (sending_) sending_->request_stop();
}

}  // namespace OrreryAccount
