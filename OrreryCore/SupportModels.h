#pragma once
// The records in which the support desk talks to the back end's support API: a ticket's
// status, the ticket, its messages, notes and files, a ticket with its conversation, pages
// of tickets and of older messages, what the service accepts, and the state of an upload.
// A stored draft keeps its files and uploads in the same JSON form as on the wire.
//
// Each record is one JSON object keyed by its field names. A required member that is
// missing, null or of the wrong kind fails the whole answer; an optional member that is
// missing or null is absent, and an absent one is never written. Unknown members are
// ignored. Time stamps stay the service's text (ServiceDate::parse reads them for the
// screens). Texts compare byte for byte: identifiers are the service's own text, and an
// edit that only changes a text's Unicode normal form still counts as a change.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"

namespace OrreryCore {

// The state of a ticket. Read from the wire, any string is accepted: one this version
// does not know becomes `unknown` (and is written back as "unknown"); only a value that
// is not a string fails. `fromRaw` is the strict lookup and gives none for other strings.
struct SupportStatus {
    enum class Case { open, waitingCustomer, closed, unknown };

    static const SupportStatus open;
    static const SupportStatus waitingCustomer;
    static const SupportStatus closed;
    static const SupportStatus unknown;

    constexpr SupportStatus() = default;
    constexpr SupportStatus(Case kind) : value(kind) {}  // implicit: a case is a status

    Case value = Case::unknown;

    static std::optional<SupportStatus> fromRaw(std::string_view raw);
    std::string_view rawValue() const;
    std::string_view customerLabel() const;  // what the ticket list and the conversation show
    std::string_view operatorLabel() const;

    friend bool operator==(SupportStatus, SupportStatus) = default;
};

inline constexpr SupportStatus SupportStatus::open{SupportStatus::Case::open};
inline constexpr SupportStatus SupportStatus::waitingCustomer{SupportStatus::Case::waitingCustomer};
inline constexpr SupportStatus SupportStatus::closed{SupportStatus::Case::closed};
inline constexpr SupportStatus SupportStatus::unknown{SupportStatus::Case::unknown};

std::span<const RavuzUzov::Json::EnumEntry<SupportStatus::Case>> rawValues(SupportStatus::Case);

struct SupportTicket {
    std::string id;
    std::string reference;
    std::string projectID;
    std::string appID;
    std::string subject;
    SupportStatus status;
    std::string createdAt;
    std::string updatedAt;
    std::int64_t version = 0;
    std::int64_t lastSequence = 0;
    bool unread = false;
    std::optional<std::string> accountID;
    std::optional<std::string> legacyReference;
    std::string assignee;

    friend bool operator==(const SupportTicket&, const SupportTicket&) = default;
};

struct SupportFile {
    std::string id;
    std::string name;
    std::int64_t bytes = 0;
    std::string contentType;
    std::string state;  // "ready" and "deleted" mean something here; other states are neither
    std::string createdAt;
    std::optional<std::string> expiresAt;

    bool isReady() const { return state == "ready"; }
    bool isDeleted() const { return state == "deleted" || name.empty(); }
    // The name, or "File deleted" for a deleted file.
    std::string label() const;

    friend bool operator==(const SupportFile&, const SupportFile&) = default;
};

struct SupportMessage {
    std::string id;
    std::int64_t sequence = 0;  // larger is newer
    std::string author;
    std::string body;
    std::string createdAt;
    std::vector<SupportFile> attachments;

    // "Tindle Support" for "support", "You" for "customer", "Status Update" for any other.
    std::string_view authorLabel() const;

    friend bool operator==(const SupportMessage&, const SupportMessage&) = default;
};

struct SupportNote {
    std::string id;
    std::string body;
    std::string author;
    std::string createdAt;

    friend bool operator==(const SupportNote&, const SupportNote&) = default;
};

struct SupportDetail {
    SupportTicket ticket;
    std::vector<SupportMessage> messages;  // the newest part of the conversation, as sent
    std::optional<std::vector<SupportNote>> notes;  // absent differs from empty
    std::optional<std::int64_t> olderMessagesBefore;  // the next older page's "beforeSequence"

    // The messages, highest sequence first; equal sequences keep their order. The detail
    // stays as it is: the list refers to its messages (copying a long conversation's texts
    // for every look at it would cost more than the sort), so it is used while the detail
    // lives unchanged, and a temporary detail has none.
    std::vector<std::reference_wrapper<const SupportMessage>> messagesNewestFirst() const&;
    std::vector<std::reference_wrapper<const SupportMessage>> messagesNewestFirst() const&& = delete;
    // The notes in the reverse of the order received; empty when there are none.
    std::vector<SupportNote> notesNewestFirst() const;

    friend bool operator==(const SupportDetail&, const SupportDetail&) = default;
};

struct SupportPage {
    std::vector<SupportTicket> rows;
    std::optional<std::string> next;  // the following page's cursor; absent on the last page

    friend bool operator==(const SupportPage&, const SupportPage&) = default;
};

struct SupportMessagePage {
    std::vector<SupportMessage> rows;
    std::optional<std::string> next;  // a decimal sequence number as text; absent when complete

    friend bool operator==(const SupportMessagePage&, const SupportMessagePage&) = default;
};

struct SupportCapabilities {
    bool enabled = false;
    std::int64_t maximumFileBytes = 0;
    std::int64_t maximumReplyBytes = 0;
    std::int64_t maximumFiles = 0;
    std::int64_t partSize = 0;

    // What the support desk assumes until the service's own have been loaded. Decoding
    // never falls back to it: an answer without all five members is refused.
    static const SupportCapabilities defaults;

    friend bool operator==(const SupportCapabilities&, const SupportCapabilities&) = default;
};

inline constexpr SupportCapabilities SupportCapabilities::defaults{true, 104'857'600, 262'144'000, 10, 8'388'608};

struct SupportUpload {
    SupportFile attachment;
    std::int64_t partSize = 0;
    std::int64_t partCount = 0;
    std::optional<std::vector<std::int64_t>> received;  // absent differs from empty

    friend bool operator==(const SupportUpload&, const SupportUpload&) = default;
};

namespace SupportTransfer {

// The time-out of a request that carries `bytes` of a file, in seconds: one second for
// every 32 KiB, and never less than three minutes. Not rounded.
double timeout(std::int64_t bytes);

}  // namespace SupportTransfer

void fromJson(const RavuzUzov::Json::Reader& reader, SupportStatus& out);
RavuzUzov::Json::Value toJson(const SupportStatus& value);
void fromJson(const RavuzUzov::Json::Reader& reader, SupportTicket& out);
RavuzUzov::Json::Value toJson(const SupportTicket& value);
void fromJson(const RavuzUzov::Json::Reader& reader, SupportFile& out);
RavuzUzov::Json::Value toJson(const SupportFile& value);
void fromJson(const RavuzUzov::Json::Reader& reader, SupportMessage& out);
RavuzUzov::Json::Value toJson(const SupportMessage& value);
void fromJson(const RavuzUzov::Json::Reader& reader, SupportNote& out);
RavuzUzov::Json::Value toJson(const SupportNote& value);
void fromJson(const RavuzUzov::Json::Reader& reader, SupportDetail& out);
RavuzUzov::Json::Value toJson(const SupportDetail& value);
void fromJson(const RavuzUzov::Json::Reader& reader, SupportPage& out);
RavuzUzov::Json::Value toJson(const SupportPage& value);
void fromJson(const RavuzUzov::Json::Reader& reader, SupportMessagePage& out);
RavuzUzov::Json::Value toJson(const SupportMessagePage& value);
void fromJson(const RavuzUzov::Json::Reader& reader, SupportCapabilities& out);
RavuzUzov::Json::Value toJson(const SupportCapabilities& value);
void fromJson(const RavuzUzov::Json::Reader& reader, SupportUpload& out);
RavuzUzov::Json::Value toJson(const SupportUpload& value);

// The wire records `decodeSupportText` reads.
template <class T>
inline constexpr bool isSupportWireRecord =
    std::is_same_v<T, SupportStatus> || std::is_same_v<T, SupportTicket> || std::is_same_v<T, SupportFile> ||
    std::is_same_v<T, SupportMessage> || std::is_same_v<T, SupportNote> || std::is_same_v<T, SupportDetail> ||
    std::is_same_v<T, SupportPage> || std::is_same_v<T, SupportMessagePage> ||
    std::is_same_v<T, SupportCapabilities> || std::is_same_v<T, SupportUpload>;

// A wire record read straight from an answer's text, without building the answer's JSON
// tree: the value `Json::decodeText<T>` gives, and for a text it refuses, the same
// `Json::DecodeError` (kind, path and text). A long conversation is read in well under
// half the time.
template <class T>
    requires isSupportWireRecord<T>
T decodeSupportText(std::string_view text);

}  // namespace OrreryCore

template <>
struct std::hash<OrreryCore::SupportStatus> {
    std::size_t operator()(OrreryCore::SupportStatus status) const noexcept {
        return std::hash<int>()(static_cast<int>(status.value));
    }
};
