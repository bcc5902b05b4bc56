/*
 * Turns support drafts into JSON text and back, and works out where their copied files lie on
 * disk. Encoding goes from the draft down through its files and its pending submission, and
 * decoding reads the same keys in the same nesting, so each fromJson and toJson pair must change
 * together. After decoding, each file's stored path is checked against the one rebuilt from owner
 * key, id and name, and files that differ are dropped. The path helpers only join names; the
 * checks are made by isSafeLocalPath and removeCopyFolder. The sentences for statuses and failures
 * are here as well.
 */
#include "OrreryAccount/SupportModel/SupportRecords.h"

#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/Uuid.h"

namespace OrreryAccount {

using RavuzUzov::Json::DecodeError;
using RavuzUzov::Json::ObjectWriter;
using RavuzUzov::Json::Reader;
using RavuzUzov::Json::Value;

std::string_view label(SupportNotificationStatus status) {
    switch (status) {
    case SupportNotificationStatus::notSetUp: return "Not Set Up";
    case SupportNotificationStatus::allowed: return "Allowed";
    case SupportNotificationStatus::denied: return "Disabled in Settings";
    case SupportNotificationStatus::unsupported: return "Unsupported";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new status lacks a label.
    return "Unsupported";
}

std::string_view SupportFailure::description() const {
    switch (kind) {
    case Case::invalidFile: return "Select a nonempty regular file that the app can read.";
    case Case::fileTooLarge: return "This file exceeds the Support file size limit.";
    case Case::tooManyFiles: return "This reply already has the maximum number of files.";
    case Case::replyTooLarge: return "The selected files exceed the reply size limit.";
    case Case::diagnosticsUnavailable:
        return "Diagnostic logs are unavailable. Turn off Include Diagnostic Logs to send without them.";
    case Case::diagnosticsTooLarge:
        return "The diagnostic logs and the selected files exceed the reply size limit. Remove some files, or choose "
               "a shorter timeframe.";
    case Case::accountChanged: return "The account changed. Open Support again to continue with the current account.";
    }
    return "";
}

// Every sentence is a literal, so its data outlives any error that names it.
const char* SupportFailure::what() const noexcept { return description().data(); }

// Fields read with get must be present, and one that is missing fails the whole draft. Those read
// with getOptional may be absent, as toJson leaves them out when empty.
void fromJson(const Reader& reader, SupportPendingFile& out) {
    out.id = reader.get<std::string>("id");
    out.name = reader.get<std::string>("name");
    out.bytes = reader.get<std::int64_t>("bytes");
    out.contentType = reader.get<std::string>("contentType");
    out.localPath = reader.get<std::string>("localPath");
    out.operationID = reader.get<std::string>("operationID");
    out.upload = reader.getOptional<OrreryCore::SupportUpload>("upload");
    out.ready = reader.getOptional<OrreryCore::SupportFile>("ready");
    out.failure = reader.getOptional<std::string>("failure");
}

Value toJson(const SupportPendingFile& value) {
    return ObjectWriter()
        .put("id", value.id)
        .put("name", value.name)
        .put("bytes", value.bytes)
        .put("contentType", value.contentType)
        .put("localPath", value.localPath)
        .put("operationID", value.operationID)
        .putOptional("upload", value.upload)
        .putOptional("ready", value.ready)
        .putOptional("failure", value.failure)
        .take();
}

namespace {

// The variant is stored as an object whose single key names the case, "ticket" or "reply".
SupportSubmission::Request readRequest(const Reader& reader) {
    const bool ticket = reader.has("ticket");
    const bool reply = reader.has("reply");
    // The two flags are equal when both keys are present or neither is, and both forms are
    // refused. Past this line exactly one key exists, so "no ticket" means "reply".
    if (ticket == reply) reader.fail(DecodeError::Kind::wrongType, "Invalid number of keys found, expected one.");
    if (ticket) {
        const Reader fields = reader.field("ticket");
        return SupportSubmission::Ticket{fields.get<std::string>("subject"), fields.get<std::string>("body")};
    }
    const Reader fields = reader.field("reply");
    return SupportSubmission::Reply{fields.get<std::string>("body"),
                                    fields.get<std::vector<std::string>>("attachmentIDs"), fields.get<bool>("reopen")};
}

Value writeRequest(const SupportSubmission::Request& request) {
    if (const auto* ticket = std::get_if<SupportSubmission::Ticket>(&request)) {
        return ObjectWriter()
            .putValue("ticket", ObjectWriter().put("subject", ticket->subject).put("body", ticket->body).take())
            .take();
    }
    // Relies on the variant having just two cases. With a third, std::get would throw here until
    // that case got a branch of its own.
    const auto& reply = std::get<SupportSubmission::Reply>(request);
    return ObjectWriter()
        .putValue("reply", ObjectWriter()
                               .put("body", reply.body)
                               .put("attachmentIDs", reply.attachmentIDs)
                               .put("reopen", reply.reopen)
                               .take())
        .take();
}

}  // namespace

void fromJson(const Reader& reader, SupportSubmission& out) {
    out.request = readRequest(reader.field("request"));
    out.operationID = reader.get<std::string>("operationID");
}

// A ticket comes out as {"request":{"ticket":{"subject":...,"body":...}},"operationID":...}. The
// operation ID stands beside the request, not inside it.
Value toJson(const SupportSubmission& value) {
    return ObjectWriter().putValue("request", writeRequest(value.request)).put("operationID", value.operationID).take();
}

// "files" must be present even when the list is empty. One entry that cannot be read fails the
// whole draft, whereas an entry with a wrong path is dropped later by decode, on its own.
void fromJson(const Reader& reader, SupportDraft& out) {
    out.subject = reader.get<std::string>("subject");
    out.body = reader.get<std::string>("body");
    out.createdTicketID = reader.getOptional<std::string>("createdTicketID");
    out.files = reader.get<std::vector<SupportPendingFile>>("files");
    out.includeDiagnostics = reader.getOptional<bool>("includeDiagnostics").value_or(true);
    out.submission = reader.getOptional<SupportSubmission>("submission");
}

Value toJson(const SupportDraft& value) {
    return ObjectWriter()
        .put("subject", value.subject)
        .put("body", value.body)
        .putOptional("createdTicketID", value.createdTicketID)
        .put("files", value.files)
        .put("includeDiagnostics", value.includeDiagnostics)
        .putOptional("submission", value.submission)
        .take();
}

namespace SupportDraftFiles {

// The slash test keeps a name from reaching into another folder. The zero byte test matters
// because system calls stop at it: "a", zero byte, "b" would pass here as one name and reach the
// disk as "a".
bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool isSafeLocalPath(const SupportPendingFile& file, std::string_view ownerKey) {
    if (!isPlainName(ownerKey) || !RavuzUzov::Uuid::parse(file.id) || !isPlainName(file.name)) return false;
    // The stored path is compared as a whole, not taken apart. For owner "k", id U and name
    // "a.txt" only "k/U/a.txt" passes; "k/U/../a.txt" and "/k/U/a.txt" do not.
    return file.localPath == localPath(ownerKey, file.id, file.name);
}

std::string localPath(std::string_view ownerKey, std::string_view id, std::string_view name) {
    std::string path;
    // The 2 is for the two slashes: owner "ab", a 36-character id and "log.txt" take 2 + 36 + 7 +
    // 2 = 47 characters.
    path.reserve(ownerKey.size() + id.size() + name.size() + 2);
    path.append(ownerKey).append("/").append(id).append("/").append(name);
    return path;
}

// Joins without checking. With operator/, an absolute right-hand part replaces everything before
// it, so callers must make sure that both names are plain.
std::filesystem::path copyFolder(const std::filesystem::path& filesRoot, std::string_view ownerKey,
                                 std::string_view id) {
    return filesRoot / std::string(ownerKey) / std::string(id);
}

std::filesystem::path copyPath(const std::filesystem::path& filesRoot, std::string_view ownerKey,
                               const SupportPendingFile& file) {
    return copyFolder(filesRoot, ownerKey, file.id) / file.name;
}

void removeCopyFolder(const std::filesystem::path& filesRoot, std::string_view ownerKey, std::string_view id) {
    // An empty id would name the owner's whole folder, and ".." the folder of all owners, so
    // neither may reach the removal below.
    if (!isPlainName(ownerKey) || !isPlainName(id)) return;
    struct stat info {};
    // An owner folder that is a link (or anything but a folder) is left alone: what lies
    // behind it is not ours.
    if (::lstat((filesRoot / std::string(ownerKey)).c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
    const std::filesystem::path folder = copyFolder(filesRoot, ownerKey, id);
    // lstat looks at the entry itself, not at what a link points to. If nothing is there, the copy
    // is already gone.
    if (::lstat(folder.c_str(), &info) != 0) return;
    // A link or a plain file in the folder's place is unlinked, which takes away just that entry
    // and leaves a link's target alone.
    if (!S_ISDIR(info.st_mode)) {
        ::unlink(folder.c_str());
        return;
    }
    // remove_all never follows a link below the folder: it removes the link itself.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace SupportDraftFiles

namespace SupportDraftText {

std::string encode(const SupportDraft& draft) { return RavuzUzov::Json::encodeText(draft); }

// Reads the draft first, then sorts its files. A bad path costs only that file, while text that
// does not decode costs the draft.
std::optional<SupportDraft> decode(std::string_view text, std::string_view ownerKey,
                                   const std::function<void(const SupportPendingFile&)>& dropped) {
    SupportDraft draft;
    try {
        // Only decoding errors mean "no draft"; any other exception goes on to the caller.
        draft = RavuzUzov::Json::decodeText<SupportDraft>(text);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
    std::vector<SupportPendingFile> kept;
    kept.reserve(draft.files.size());
    for (auto& file : draft.files) {
        if (SupportDraftFiles::isSafeLocalPath(file, ownerKey)) {
            // Kept files stay in their stored order. The move happens in this branch alone, so
            // `dropped` receives its file whole.
            kept.push_back(std::move(file));
        } else if (dropped) {
            dropped(file);
        }
    }
    draft.files = std::move(kept);
    return draft;
}

}  // namespace SupportDraftText

}  // namespace OrreryAccount
