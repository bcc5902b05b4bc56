/*
 * Converts the support records to and from JSON and derives the labels, newest-first lists and
 * transfer time-out that go with them. Reading has two routes: fromJson takes a Reader, while
 * decodeSupportText pulls the record straight from text through the pullValue overloads and their
 * member tables. Writing has one route, toJson. A change to a record's members therefore has to be
 * made in its fromJson, its toJson and its table together, or the routes stop agreeing.
 */
#include "OrreryCore/SupportModels.h"

#include <algorithm>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/JsonPull.h"

namespace OrreryCore {

using RavuzUzov::Json::ObjectWriter;
using RavuzUzov::Json::Reader;
using RavuzUzov::Json::Value;

namespace {

// Pairs each case with its wire spelling, for reading and for writing. A new case needs a line
// here as well as one in both label switches below.
constexpr RavuzUzov::Json::EnumEntry<SupportStatus::Case> statusNames[] = {
    {SupportStatus::Case::open, "open"},
    {SupportStatus::Case::waitingCustomer, "waiting_customer"},
    {SupportStatus::Case::closed, "closed"},
    {SupportStatus::Case::unknown, "unknown"},
};

}  // namespace

// The unnamed parameter carries no information; its type alone selects this overload. The span
// refers to a static array, so it stays valid for the whole run.
std::span<const RavuzUzov::Json::EnumEntry<SupportStatus::Case>> rawValues(SupportStatus::Case) { return statusNames; }

std::optional<SupportStatus> SupportStatus::fromRaw(std::string_view raw) {
    // The text "unknown" is in the table, so it gives a status that holds unknown. Only a text
    // outside the table gives no value, and callers can tell the two apart.
    if (const auto known = RavuzUzov::Json::enumFromRaw<Case>(raw)) return SupportStatus(*known);
    return std::nullopt;
}

// The call must stay qualified: inside this member, the plain name would find the member itself,
// which takes no argument.
std::string_view SupportStatus::rawValue() const { return RavuzUzov::Json::rawValue(value); }

// Words the state from the customer's side. The same open ticket reads "Waiting for Support" here
// and "Needs Reply" in operatorLabel, so the two switches must not be merged.
std::string_view SupportStatus::customerLabel() const {
    switch (value) {
    case Case::open: return "Waiting for Support";
    case Case::waitingCustomer: return "Waiting for You";
    case Case::closed: return "Closed";
    case Case::unknown: return "Updated";
    }
    // Reached only if value holds a number that is no named case, for instance after a cast. The
    // switch has no default, which lets a compiler warn when a new case is left out.
    return "Updated";
}

std::string_view SupportStatus::operatorLabel() const {
    switch (value) {
    case Case::open: return "Needs Reply";
    case Case::waitingCustomer: return "Waiting for Customer";
    case Case::closed: return "Closed";
    case Case::unknown: return "Updated";
    }
    return "Updated";
}

// An empty name counts as deleted even when the state is "ready", so the label is never an empty
// text.
std::string SupportFile::label() const { return isDeleted() ? std::string("File deleted") : name; }

// The match is exact and case-sensitive: "Support" with a capital falls through to "Status
// Update".
std::string_view SupportMessage::authorLabel() const {
    if (author == "support") return "Tindle Support";
    if (author == "customer") return "You";
    return "Status Update";
}

std::vector<std::reference_wrapper<const SupportMessage>> SupportDetail::messagesNewestFirst() const& {
    std::vector<std::reference_wrapper<const SupportMessage>> ordered(messages.begin(), messages.end());
    // Only the references move; the messages keep their places. Sequences 3, 7, 5 come out as 7,
    // 5, 3. The comparison must stay strict, because with >= equal sequences would break the
    // ordering that the sort requires.
    std::stable_sort(ordered.begin(), ordered.end(), [](const SupportMessage& a, const SupportMessage& b) {
        return a.sequence > b.sequence;
    });
    return ordered;
}

// Relies on the order of arrival alone and does not look at createdAt. Unlike messagesNewestFirst
// it copies, so the result may outlive the detail.
std::vector<SupportNote> SupportDetail::notesNewestFirst() const {
    // Absent and empty notes look the same in the result; a caller that needs the difference must
    // look at the notes member.
    if (!notes) return {};
    return {notes->rbegin(), notes->rend()};
}

double SupportTransfer::timeout(std::int64_t bytes) {
    // 1/32,768 is a power of two, so the product is the exact quotient of the double.
    return std::max(static_cast<double>(bytes) * (1.0 / 32'768.0), 180.0);
}

void fromJson(const Reader& reader, SupportStatus& out) {
    // An unfamiliar status does not fail the ticket around it. Its original text is dropped here,
    // so writing the ticket back does not restore it.
    out = SupportStatus::fromRaw(reader.string()).value_or(SupportStatus::unknown);
}

Value toJson(const SupportStatus& value) { return Value(std::string(value.rawValue())); }

// Members are assigned one after another, so a read that fails part way leaves the earlier ones
// already changed in out. Use the record only after the read has succeeded.
void fromJson(const Reader& reader, SupportTicket& out) {
    out.id = reader.get<std::string>("id");
    out.reference = reader.get<std::string>("reference");
    out.projectID = reader.get<std::string>("projectID");
    out.appID = reader.get<std::string>("appID");
    out.subject = reader.get<std::string>("subject");
    out.status = reader.get<SupportStatus>("status");
    out.createdAt = reader.get<std::string>("createdAt");
    out.updatedAt = reader.get<std::string>("updatedAt");
    out.version = reader.get<std::int64_t>("version");
    out.lastSequence = reader.get<std::int64_t>("lastSequence");
    out.unread = reader.get<bool>("unread");
    out.accountID = reader.getOptional<std::string>("accountID");
    out.legacyReference = reader.getOptional<std::string>("legacyReference");
    // Required, although it follows two optional members; ticketMembers keeps it in the same last
    // place.
    out.assignee = reader.get<std::string>("assignee");
}

Value toJson(const SupportTicket& value) {
    return ObjectWriter()
        .put("id", value.id)
        .put("reference", value.reference)
        .put("projectID", value.projectID)
        .put("appID", value.appID)
        .put("subject", value.subject)
        .put("status", value.status)
        .put("createdAt", value.createdAt)
        .put("updatedAt", value.updatedAt)
        .put("version", value.version)
        .put("lastSequence", value.lastSequence)
        .put("unread", value.unread)
        .putOptional("accountID", value.accountID)
        .putOptional("legacyReference", value.legacyReference)
        .put("assignee", value.assignee)
        .take();
}

void fromJson(const Reader& reader, SupportFile& out) {
    out.id = reader.get<std::string>("id");
    out.name = reader.get<std::string>("name");
    out.bytes = reader.get<std::int64_t>("bytes");
    out.contentType = reader.get<std::string>("contentType");
    // Kept as plain text rather than turned into an enum, so a state with no meaning here survives
    // being read and written back, unlike a ticket's status.
    out.state = reader.get<std::string>("state");
    out.createdAt = reader.get<std::string>("createdAt");
    out.expiresAt = reader.getOptional<std::string>("expiresAt");
}

Value toJson(const SupportFile& value) {
    return ObjectWriter()
        .put("id", value.id)
        .put("name", value.name)
        .put("bytes", value.bytes)
        .put("contentType", value.contentType)
        .put("state", value.state)
        .put("createdAt", value.createdAt)
        .putOptional("expiresAt", value.expiresAt)
        .take();
}

void fromJson(const Reader& reader, SupportMessage& out) {
    out.id = reader.get<std::string>("id");
    out.sequence = reader.get<std::int64_t>("sequence");
    out.author = reader.get<std::string>("author");
    out.body = reader.get<std::string>("body");
    out.createdAt = reader.get<std::string>("createdAt");
    // A message without files must still carry an empty array, because a missing key fails the
    // read. For that reason toJson writes the key even when the list is empty.
    out.attachments = reader.get<std::vector<SupportFile>>("attachments");
}

Value toJson(const SupportMessage& value) {
    return ObjectWriter()
        .put("id", value.id)
        .put("sequence", value.sequence)
        .put("author", value.author)
        .put("body", value.body)
        .put("createdAt", value.createdAt)
        .put("attachments", value.attachments)
        .take();
}

void fromJson(const Reader& reader, SupportNote& out) {
    out.id = reader.get<std::string>("id");
    out.body = reader.get<std::string>("body");
    out.author = reader.get<std::string>("author");
    out.createdAt = reader.get<std::string>("createdAt");
}

Value toJson(const SupportNote& value) {
    return ObjectWriter()
        .put("id", value.id)
        .put("body", value.body)
        .put("author", value.author)
        .put("createdAt", value.createdAt)
        .take();
}

void fromJson(const Reader& reader, SupportDetail& out) {
    out.ticket = reader.get<SupportTicket>("ticket");
    out.messages = reader.get<std::vector<SupportMessage>>("messages");
    // A missing key leaves no value, while [] gives an empty list. toJson keeps the two apart by
    // omitting the first and writing the second.
    out.notes = reader.getOptional<std::vector<SupportNote>>("notes");
    out.olderMessagesBefore = reader.getOptional<std::int64_t>("olderMessagesBefore");
}

Value toJson(const SupportDetail& value) {
    return ObjectWriter()
        .put("ticket", value.ticket)
        .put("messages", value.messages)
        .putOptional("notes", value.notes)
        .putOptional("olderMessagesBefore", value.olderMessagesBefore)
        .take();
}

void fromJson(const Reader& reader, SupportPage& out) {
    out.rows = reader.get<std::vector<SupportTicket>>("rows");
    out.next = reader.getOptional<std::string>("next");
}

Value toJson(const SupportPage& value) {
    // On the last page the "next" key is left out altogether, which the reader takes back as
    // absent, so the page compares equal after a round trip.
    return ObjectWriter().put("rows", value.rows).putOptional("next", value.next).take();
}

void fromJson(const Reader& reader, SupportMessagePage& out) {
    out.rows = reader.get<std::vector<SupportMessage>>("rows");
    // Stays text here, although olderMessagesBefore in SupportDetail holds its sequence number as
    // an integer. A caller that follows both has to convert one of them.
    out.next = reader.getOptional<std::string>("next");
}

Value toJson(const SupportMessagePage& value) {
    return ObjectWriter().put("rows", value.rows).putOptional("next", value.next).take();
}

void fromJson(const Reader& reader, SupportCapabilities& out) {
    out.enabled = reader.get<bool>("enabled");
    out.maximumFileBytes = reader.get<std::int64_t>("maximumFileBytes");
    out.maximumReplyBytes = reader.get<std::int64_t>("maximumReplyBytes");
    out.maximumFiles = reader.get<std::int64_t>("maximumFiles");
    out.partSize = reader.get<std::int64_t>("partSize");
}

Value toJson(const SupportCapabilities& value) {
    // Zero and false are written like any other value, because the reader refuses an object that
    // lacks one of these keys.
    return ObjectWriter()
        .put("enabled", value.enabled)
        .put("maximumFileBytes", value.maximumFileBytes)
        .put("maximumReplyBytes", value.maximumReplyBytes)
        .put("maximumFiles", value.maximumFiles)
        .put("partSize", value.partSize)
        .take();
}

void fromJson(const Reader& reader, SupportUpload& out) {
    out.attachment = reader.get<SupportFile>("attachment");
    out.partSize = reader.get<std::int64_t>("partSize");
    // Taken as the service states it, not worked out from partSize and the attachment's bytes.
    out.partCount = reader.get<std::int64_t>("partCount");
    out.received = reader.getOptional<std::vector<std::int64_t>>("received");
}

Value toJson(const SupportUpload& value) {
    return ObjectWriter()
        .put("attachment", value.attachment)
        .put("partSize", value.partSize)
        .put("partCount", value.partCount)
        .putOptional("received", value.received)
        .take();
}

// Reading straight from the text. Each table lists the members in the order the record's
// fromJson above asks for them: that order decides which fault a broken answer reports.

using RavuzUzov::Json::Fault;
using RavuzUzov::Json::Member;
using RavuzUzov::Json::Place;
using RavuzUzov::Json::PullReader;

// Declared together ahead of the tables because records nest: a detail holds a ticket and
// messages, and a message holds files. They stay outside the unnamed namespace, in the namespace
// of the records, where argument-dependent lookup can find them.
void pullValue(PullReader& reader, const Place& at, SupportStatus& out, Fault& fault);
void pullValue(PullReader& reader, const Place& at, SupportTicket& out, Fault& fault);
void pullValue(PullReader& reader, const Place& at, SupportFile& out, Fault& fault);
void pullValue(PullReader& reader, const Place& at, SupportMessage& out, Fault& fault);
void pullValue(PullReader& reader, const Place& at, SupportNote& out, Fault& fault);
void pullValue(PullReader& reader, const Place& at, SupportDetail& out, Fault& fault);
void pullValue(PullReader& reader, const Place& at, SupportPage& out, Fault& fault);
void pullValue(PullReader& reader, const Place& at, SupportMessagePage& out, Fault& fault);
void pullValue(PullReader& reader, const Place& at, SupportCapabilities& out, Fault& fault);
void pullValue(PullReader& reader, const Place& at, SupportUpload& out, Fault& fault);

namespace {

// Deduces the record and field types from the member pointer, so a table line needs only the key
// and the pointer. Nothing ties the key to the pointer: two swapped string members would still
// compile.
template <class Record, class Field>
constexpr Member<Record, Field> member(std::string_view name, Field Record::*field) {
    return {name, field};
}

// A tuple and not an array, since entries for a string, an integer, a flag and a status all have
// different types.
const std::tuple ticketMembers{
    member("id", &SupportTicket::id),
    member("reference", &SupportTicket::reference),
    member("projectID", &SupportTicket::projectID),
    member("appID", &SupportTicket::appID),
    member("subject", &SupportTicket::subject),
    member("status", &SupportTicket::status),
    member("createdAt", &SupportTicket::createdAt),
    member("updatedAt", &SupportTicket::updatedAt),
    member("version", &SupportTicket::version),
    member("lastSequence", &SupportTicket::lastSequence),
    member("unread", &SupportTicket::unread),
    member("accountID", &SupportTicket::accountID),
    member("legacyReference", &SupportTicket::legacyReference),
    member("assignee", &SupportTicket::assignee),
};

const std::tuple fileMembers{
    member("id", &SupportFile::id),
    member("name", &SupportFile::name),
    member("bytes", &SupportFile::bytes),
    member("contentType", &SupportFile::contentType),
    member("state", &SupportFile::state),
    member("createdAt", &SupportFile::createdAt),
    member("expiresAt", &SupportFile::expiresAt),
};

const std::tuple messageMembers{
    member("id", &SupportMessage::id),
    member("sequence", &SupportMessage::sequence),
    member("author", &SupportMessage::author),
    member("body", &SupportMessage::body),
    member("createdAt", &SupportMessage::createdAt),
    member("attachments", &SupportMessage::attachments),
};

// The body comes before the author, the reverse of messageMembers, because the two fromJson
// functions differ in the same way.
const std::tuple noteMembers{
    member("id", &SupportNote::id),
    member("body", &SupportNote::body),
    member("author", &SupportNote::author),
    member("createdAt", &SupportNote::createdAt),
};

const std::tuple detailMembers{
    member("ticket", &SupportDetail::ticket),
    member("messages", &SupportDetail::messages),
    member("notes", &SupportDetail::notes),
    member("olderMessagesBefore", &SupportDetail::olderMessagesBefore),
};

const std::tuple pageMembers{
    member("rows", &SupportPage::rows),
    member("next", &SupportPage::next),
};

// Has the same keys as pageMembers but cannot share that table, since each member pointer belongs
// to one record type.
const std::tuple messagePageMembers{
    member("rows", &SupportMessagePage::rows),
    member("next", &SupportMessagePage::next),
};

const std::tuple capabilitiesMembers{
    member("enabled", &SupportCapabilities::enabled),
    member("maximumFileBytes", &SupportCapabilities::maximumFileBytes),
    member("maximumReplyBytes", &SupportCapabilities::maximumReplyBytes),
    member("maximumFiles", &SupportCapabilities::maximumFiles),
    member("partSize", &SupportCapabilities::partSize),
};

const std::tuple uploadMembers{
    member("attachment", &SupportUpload::attachment),
    member("partSize", &SupportUpload::partSize),
    member("partCount", &SupportUpload::partCount),
    member("received", &SupportUpload::received),
};

}  // namespace

// A status is a bare string and not an object, so this is the one overload here that works without
// a member table.
void pullValue(PullReader& reader, const Place& at, SupportStatus& out, Fault& fault) {
    const auto kind = reader.peek();
    // Checked before any text is taken. On a wrong kind the fault is filled in and out keeps its
    // former value.
    if (kind != PullReader::Kind::string) return RavuzUzov::Json::wrongKind(reader, at, fault, "a string", kind);
    // Uses the same fallback as fromJson, so both reading routes turn an unfamiliar text into the
    // same status.
    out = SupportStatus::fromRaw(reader.stringView()).value_or(SupportStatus::unknown);
}

void pullValue(PullReader& reader, const Place& at, SupportTicket& out, Fault& fault) {
    // The function has no using declaration above; the unqualified call finds it through the
    // namespace of its PullReader argument. The record overloads below differ from this one only
    // in the type and the table, and a wrong table does not compile, since its pointers belong to
    // another record.
    pullRecord(reader, at, out, fault, ticketMembers);
}

void pullValue(PullReader& reader, const Place& at, SupportFile& out, Fault& fault) {
    pullRecord(reader, at, out, fault, fileMembers);
}

void pullValue(PullReader& reader, const Place& at, SupportMessage& out, Fault& fault) {
    pullRecord(reader, at, out, fault, messageMembers);
}

void pullValue(PullReader& reader, const Place& at, SupportNote& out, Fault& fault) {
    pullRecord(reader, at, out, fault, noteMembers);
}

void pullValue(PullReader& reader, const Place& at, SupportDetail& out, Fault& fault) {
    pullRecord(reader, at, out, fault, detailMembers);
}

void pullValue(PullReader& reader, const Place& at, SupportPage& out, Fault& fault) {
    pullRecord(reader, at, out, fault, pageMembers);
}

void pullValue(PullReader& reader, const Place& at, SupportMessagePage& out, Fault& fault) {
    pullRecord(reader, at, out, fault, messagePageMembers);
}

void pullValue(PullReader& reader, const Place& at, SupportCapabilities& out, Fault& fault) {
    pullRecord(reader, at, out, fault, capabilitiesMembers);
}

void pullValue(PullReader& reader, const Place& at, SupportUpload& out, Fault& fault) {
    pullRecord(reader, at, out, fault, uploadMembers);
}

template <class T>
    requires isSupportWireRecord<T>
T decodeSupportText(std::string_view text) {
    return RavuzUzov::Json::pullText<T>(text);
}

// The template's body is not in the header, so other source files can link only against the ten
// instantiations listed here. A new record needs a line here and an entry in isSupportWireRecord:
// without the entry the call does not compile, and without the line it fails at link time.
template SupportStatus decodeSupportText<SupportStatus>(std::string_view);
template SupportTicket decodeSupportText<SupportTicket>(std::string_view);
template SupportFile decodeSupportText<SupportFile>(std::string_view);
template SupportMessage decodeSupportText<SupportMessage>(std::string_view);
template SupportNote decodeSupportText<SupportNote>(std::string_view);
template SupportDetail decodeSupportText<SupportDetail>(std::string_view);
template SupportPage decodeSupportText<SupportPage>(std::string_view);
template SupportMessagePage decodeSupportText<SupportMessagePage>(std::string_view);
template SupportCapabilities decodeSupportText<SupportCapabilities>(std::string_view);
template SupportUpload decodeSupportText<SupportUpload>(std::string_view);

}  // namespace OrreryCore
