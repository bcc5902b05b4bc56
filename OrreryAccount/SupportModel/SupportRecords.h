#pragma once
// The support desk's own small records: the composer's draft with its copied files and the
// request being sent, what the support screen presents, the state of reply notifications,
// and the desk's own failures with their sentences.
//
// A draft is kept as JSON text in the user defaults, so its form below is a storage format
// that later versions must still read: absent optionals are left out, a missing
// "includeDiagnostics" reads as true, and a request names exactly one case.
//
// A stored draft is outside input: its files' `localPath` texts are never trusted. A file
// is kept only when its path is exactly owner key / its own `id` (a UUID) / one plain name,
// under the owner key the draft was loaded for; the rest of the draft stays. Copies are
// reached through `SupportDraftFiles`, which builds every path from the owner key and the
// `id` alone.
//
// Plain C++: the fuzz target and the sanitizer tests build it without Qt.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "OrreryCore/SupportModels.h"
#include "RavuzUzov/Base/JsonFwd.h"

namespace OrreryAccount {

// One file chosen for a new ticket or a reply, already copied into the drafts folder.
struct SupportPendingFile {
    std::string id;  // the copy's folder name: an upper-case UUID text
    std::string name;
    std::int64_t bytes = 0;
    std::string contentType;
    std::string localPath;  // owner key / id / name, below the drafts folder
    std::string operationID;
    std::optional<OrreryCore::SupportUpload> upload;
    std::optional<OrreryCore::SupportFile> ready;
    std::optional<std::string> failure;

    friend bool operator==(const SupportPendingFile&, const SupportPendingFile&) = default;
};

struct SupportSubmission {
    struct Ticket {
        std::string subject;
        std::string body;
        friend bool operator==(const Ticket&, const Ticket&) = default;
    };
    struct Reply {
        std::string body;
        std::vector<std::string> attachmentIDs;
        bool reopen = false;
        friend bool operator==(const Reply&, const Reply&) = default;
    };
    using Request = std::variant<Ticket, Reply>;

    Request request;
    std::string operationID;

    friend bool operator==(const SupportSubmission&, const SupportSubmission&) = default;
};

struct SupportDraft {
    std::string subject;
    std::string body;
    std::optional<std::string> createdTicketID;
    std::vector<SupportPendingFile> files;
    bool includeDiagnostics = true;
    std::optional<SupportSubmission> submission;

    friend bool operator==(const SupportDraft&, const SupportDraft&) = default;
};

// What the support screen presents: one ticket's conversation, or the new-ticket composer.
class SupportPresentation {
public:
    static SupportPresentation ticket(std::string id) { return SupportPresentation(false, std::move(id)); }
    static SupportPresentation newTicket() { return SupportPresentation(true, {}); }

    bool isNewTicket() const { return newTicket_; }
    // The ticket's identifier; "new-ticket" for the composer.
    std::string id() const { return newTicket_ ? std::string("new-ticket") : ticketID_; }
    const std::string& ticketID() const { return ticketID_; }

    friend bool operator==(const SupportPresentation&, const SupportPresentation&) = default;

private:
    SupportPresentation(bool newTicket, std::string id) : newTicket_(newTicket), ticketID_(std::move(id)) {}
    bool newTicket_;
    std::string ticketID_;
};

enum class SupportNotificationStatus { notSetUp, allowed, denied, unsupported };
std::string_view label(SupportNotificationStatus status);
inline bool canRequest(SupportNotificationStatus status) { return status == SupportNotificationStatus::notSetUp; }

struct SupportFailure : std::exception {
    enum class Case {
        invalidFile,
        fileTooLarge,
        tooManyFiles,
        replyTooLarge,
        diagnosticsUnavailable,
        diagnosticsTooLarge,
        accountChanged,
    };

    explicit SupportFailure(Case kind) : kind(kind) {}
    Case kind;

    // The sentence the composer and the lists show.
    std::string_view description() const;
    const char* what() const noexcept override;

    friend bool operator==(const SupportFailure& a, const SupportFailure& b) { return a.kind == b.kind; }
};

void fromJson(const RavuzUzov::Json::Reader& reader, SupportPendingFile& out);
RavuzUzov::Json::Value toJson(const SupportPendingFile& value);
void fromJson(const RavuzUzov::Json::Reader& reader, SupportSubmission& out);
RavuzUzov::Json::Value toJson(const SupportSubmission& value);
void fromJson(const RavuzUzov::Json::Reader& reader, SupportDraft& out);
RavuzUzov::Json::Value toJson(const SupportDraft& value);

namespace SupportDraftFiles {

// Whether `localPath` is exactly owner / id / name for this owner and this file's `id`:
// the id a UUID text, the name one component that is not "", "." or "..".
bool isSafeLocalPath(const SupportPendingFile& file, std::string_view ownerKey);
// Whether a name can stand as one path component of its own.
bool isPlainName(std::string_view name);
// A file's `localPath` as it is made: owner / id / name.
std::string localPath(std::string_view ownerKey, std::string_view id, std::string_view name);
// The copy's folder and the copy itself, from the owner key and the file's `id` and
// `name` only; never from the stored `localPath`.
std::filesystem::path copyFolder(const std::filesystem::path& filesRoot, std::string_view ownerKey,
                                 std::string_view id);
std::filesystem::path copyPath(const std::filesystem::path& filesRoot, std::string_view ownerKey,
                               const SupportPendingFile& file);
// Removes a copy's folder when the owner's folder is a real folder; a link standing in the
// copy folder's place is removed itself, never what it points at. Failures are ignored.
void removeCopyFolder(const std::filesystem::path& filesRoot, std::string_view ownerKey, std::string_view id);

}  // namespace SupportDraftFiles

namespace SupportDraftText {

// The stored form of a draft.
std::string encode(const SupportDraft& draft);
// The stored draft for this owner, or none when the text does not read as one. Every file
// whose `localPath` is not safe for the owner is dropped and handed to `dropped`.
std::optional<SupportDraft> decode(std::string_view text, std::string_view ownerKey,
                                   const std::function<void(const SupportPendingFile&)>& dropped = {});

}  // namespace SupportDraftText

}  // namespace OrreryAccount
