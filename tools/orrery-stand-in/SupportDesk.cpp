/*
 * Answers the support endpoints from maps held in memory, turning each request into a status and
 * JSON body. Control enters through route, which matches the path, works out whose credential the
 * request carries and passes ticket and file paths on with that owner; what belongs to another
 * owner is answered as if it did not exist. One growing counter supplies the numbers in IDs and
 * the order of the ticket list. Changes that carry an operation ID are remembered, so a request
 * sent twice takes effect once. Nothing here takes a lock, so calls must not overlap.
 */
#include "SupportDesk.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>

#include <QCryptographicHash>

#include "RavuzUzov/Base/Json.h"

namespace OrreryStandIn {

using Json = RavuzUzov::Json::Value;

namespace {

CannedAnswer json(int status, const Json& value) {
    return {status, {{"Content-Type", "application/json"}}, RavuzUzov::Json::dump(value)};
}

CannedAnswer refusal(int status, std::string_view reason) { return json(status, Json{{"reason", std::string(reason)}}); }

// The current time in UTC, to the second. The text is 20 characters long, so it fits the buffer
// with its end mark. Two changes within one second get the same text, which is why tickets are
// ordered by their changed number and not by updatedAt.
std::string now() {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// Reads the text as one whole number or gives none: empty text, "12a", " 12" and a number too
// large for 64 bits are all refused. A minus sign is accepted, so callers that need a range check
// it themselves.
std::optional<std::int64_t> decimal(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The value of the query item `name` of a percent-encoded query, decoded.
std::optional<std::string> queryValue(const RecordedRequest& request, std::string_view name) {
    // The first item of that name wins, and names are decoded before they are compared. An item
    // without "=" yields an empty string, which callers can tell from none, the answer for an
    // absent item.
    if (!request.query) return std::nullopt;
    // As a web server reads a query: "%XX" is a byte and "+" a blank.
    const auto decode = [](std::string_view text) {
        const auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Both digits must be there and be hexadecimal; otherwise the "%" is kept as an
            // ordinary character. "a%2Bb+c" becomes "a+b c", because the decoded "+" goes straight
            // to the output and is not read again as a blank, while "100%" stays as it is.
            if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
                out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
                i += 2;
            } else {
                out += text[i] == '+' ? ' ' : text[i];
            }
        }
        return out;
    };
    std::string_view rest = *request.query;
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const std::string_view item = rest.substr(0, amp);
        const auto equals = item.find('=');
        if (decode(item.substr(0, equals)) == name) {
            return equals == std::string_view::npos ? std::string() : decode(item.substr(equals + 1));
        }
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

// The contains test has to come first, since a const JSON value may not be indexed with a key it
// lacks. It is also false for anything that is not an object, so a body that failed to parse is
// refused by the same check as one with a missing field.
bool isText(const Json& body, const char* key) { return body.contains(key) && body[key].is_string(); }
bool isInteger(const Json& body, const char* key) { return body.contains(key) && body[key].is_number_integer(); }

}  // namespace

// Sizes below one are raised to one. The part size is a divisor when parts are counted, and a page
// of zero rows would name itself as the next page, so a client following it would never reach the
// end.
SupportDesk::SupportDesk(const Options& options, AccountOfToken accountOf)
    : projectID_(options.projectID),
      partSize_(std::max<std::int64_t>(1, options.supportPartSize)),
      pageSize_(std::max<std::size_t>(1, options.supportPageSize)),
      messagePageSize_(std::max<std::size_t>(1, options.supportMessagePageSize)),
      accountOf_(std::move(accountOf)) {}

// Finds who is asking, or fills `refused` with the 401 to send. An Authorization header decides
// alone: when its token is not accepted, a valid guest header beside it is not tried. An owner's
// key is the account ID for an account and the token itself for a guest, not the "guest-" ID
// handed out for it.
std::optional<SupportDesk::Owner> SupportDesk::ownerOf(const RecordedRequest& request, CannedAnswer& refused) const {
    if (const auto authorization = request.header("Authorization")) {
        const auto account =
            authorization->rfind("Bearer ", 0) == 0 ? accountOf_(authorization->substr(7)) : std::nullopt;
        if (!account) {
            refused = refusal(401, "unauthorized");
            return std::nullopt;
        }
        return Owner{false, *account};
    }
    if (const auto guest = request.header("X-Orrery-Support-Guest")) {
        if (!guests_.contains(*guest)) {
            refused = refusal(401, "guest_unknown");
            return std::nullopt;
        }
        return Owner{true, *guest};
    }
    refused = refusal(401, "credential_required");
    return std::nullopt;
}

// Null both for an unknown ID and for another owner's ticket, so callers answer 404 in either case
// and do not reveal that the ticket exists.
SupportDesk::Ticket* SupportDesk::ownedTicket(const std::string& id, const Owner& owner) {
    const auto found = tickets_.find(id);
    return found != tickets_.end() && found->second.owner == owner ? &found->second : nullptr;
}

SupportDesk::Attachment* SupportDesk::ownedAttachment(const std::string& id, const Owner& owner) {
    const auto found = attachments_.find(id);
    return found != attachments_.end() && found->second.owner == owner ? &found->second : nullptr;
}

// Every change to an existing ticket's status or messages must end here. The version lets close
// and reopen detect a stale view, and the changed number moves the ticket to the top of the list.
// Marking a ticket as read does not come here, so it alters neither.
void SupportDesk::touch(Ticket& ticket) {
    ticket.version += 1;
    ticket.updatedAt = now();
    ticket.changed = ++counter_;
}

Json SupportDesk::ticketJson(const Ticket& ticket) const {
    Json out{{"id", ticket.id},
             {"reference", ticket.reference},
             {"projectID", projectID_},
             {"appID", ticket.appID},
             {"subject", ticket.subject},
             {"status", ticket.status},
             {"createdAt", ticket.createdAt},
             {"updatedAt", ticket.updatedAt},
             {"version", ticket.version},
             {"lastSequence", ticket.messages.empty() ? 0 : ticket.messages.back().sequence},
             {"unread", ticket.unread},
             {"assignee", ""}};
    // Only accounts are named. For a guest the key is the token that serves as its credential.
    if (!ticket.owner.guest) out["accountID"] = ticket.owner.key;
    return out;
}

Json SupportDesk::fileJson(const Attachment& attachment) const {
    return Json{{"id", attachment.id},
                {"name", attachment.name},
                {"bytes", attachment.bytes},
                {"contentType", attachment.contentType},
                {"state", attachment.state},
                {"createdAt", attachment.createdAt}};
}

Json SupportDesk::messageJson(const Message& message) const {
    Json files = Json::array();
    // The lookup throws for an ID that is gone, so a file named by a message must stay in the map.
    // The attached flag ensures this: a file that carries it cannot be removed through the upload
    // endpoint.
    for (const auto& id : message.attachmentIDs) files.push_back(fileJson(attachments_.at(id)));
    return Json{{"id", message.id},         {"sequence", message.sequence}, {"author", message.author},
                {"body", message.body},     {"createdAt", message.createdAt}, {"attachments", files}};
}

Json SupportDesk::detailJson(const Ticket& ticket) const {
    // Only the newest messages are sent. With 45 messages and a page size of 20, first is 25, so
    // sequences 26 to 45 go out and olderMessagesBefore is 26, the value the client passes to the
    // events endpoint to fetch the ones before.
    const std::size_t first = ticket.messages.size() > messagePageSize_ ? ticket.messages.size() - messagePageSize_ : 0;
    Json messages = Json::array();
    for (std::size_t i = first; i < ticket.messages.size(); ++i) messages.push_back(messageJson(ticket.messages[i]));
    Json out{{"ticket", ticketJson(ticket)}, {"messages", messages}, {"notes", Json::array()}};
    if (first > 0) out["olderMessagesBefore"] = ticket.messages[first].sequence;
    return out;
}

Json SupportDesk::uploadJson(const Attachment& attachment) const {
    Json received = Json::array();
    // Lists part numbers only, so a client that was interrupted can see which parts it still has
    // to send.
    for (const auto& [number, bytes] : attachment.parts) received.push_back(number);
    return Json{{"attachment", fileJson(attachment)},
                {"partSize", attachment.partSize},
                {"partCount", attachment.partCount},
                {"received", received}};
}

CannedAnswer SupportDesk::route(const RecordedRequest& request, const std::vector<std::string>& segments) {
    const std::string& method = request.method;
    // Compares the lengths as well as the segments, so a longer path such as "guests/x" does not
    // match {"guests"}.
    const auto is = [&](std::initializer_list<const char*> path) {
        return std::equal(segments.begin(), segments.end(), path.begin(), path.end(),
                          [](const std::string& a, const char* b) { return a == b; });
    };
    if (is({"capabilities"})) {
        if (method != "GET") return refusal(405, "method_not_allowed");
        return json(200, Json{{"enabled", true},
                              {"maximumFileBytes", 104'857'600},
                              {"maximumReplyBytes", 262'144'000},
                              {"maximumFiles", 10},
                              {"partSize", partSize_}});
    }
    if (is({"guests"})) {
        if (method != "POST") return refusal(405, "method_not_allowed");
        // Parsing with exceptions turned off: a body that is not JSON gives a value that fails the
        // field check below and is answered with 400.
        const Json body = Json::parse(request.body, nullptr, false);
        if (!isText(body, "token") || body["token"].get<std::string>().empty()) return refusal(400, "bad_request");
        const auto token = body["token"].get<std::string>();
        auto found = guests_.find(token);
        // Registering a token again returns the ID it got the first time, so a client may repeat
        // this request freely.
        if (found == guests_.end()) found = guests_.emplace(token, "guest-" + std::to_string(++counter_)).first;
        return json(200, Json{{"id", found->second}});
    }
    if (is({"claims"})) {
        if (method != "POST") return refusal(405, "method_not_allowed");
        return claim(request);
    }

    CannedAnswer refused;
    // The endpoints above come before this check because they need no owner: capabilities and
    // guests take no credential, and claim reads both the account's and the guest's itself.
    // Everything below requires exactly one owner.
    const auto owner = ownerOf(request, refused);
    if (!owner) return refused;

    if (!segments.empty() && segments[0] == "subscriptions") {
        if (segments.size() == 1) {
            if (method != "POST") return refusal(405, "method_not_allowed");
            const Json body = Json::parse(request.body, nullptr, false);
            if (!isText(body, "id") || !isText(body, "token") || !isText(body, "environment")) {
                return refusal(400, "bad_request");
            }
            // Registering an ID again replaces its entry, and the subscription then belongs to the
            // latest caller.
            subscriptions_[body["id"].get<std::string>()] = *owner;
            return json(200, Json{{"id", body["id"]}});
        }
        if (segments.size() == 2) {
            if (method != "DELETE") return refusal(405, "method_not_allowed");
            const auto found = subscriptions_.find(segments[1]);
            if (found == subscriptions_.end() || found->second != *owner) return refusal(404, "not_found");
            subscriptions_.erase(found);
            return json(200, Json::object());
        }
    }
    if (!segments.empty() && segments[0] == "tickets") return tickets(request, segments, *owner);
    if (!segments.empty() && segments[0] == "attachments") return attachments(request, segments, *owner);
    return refusal(404, "not_found");
}

// Adds a message from the support side together with its files. The files are stored complete,
// already marked as attached and owned by the ticket's owner, so the customer can download the
// ready ones but cannot delete them or attach them to another message.
bool SupportDesk::addReply(const std::string& ticketID, const std::string& body,
                           const std::vector<SupportReplyFile>& files, const std::string& author) {
    const auto found = tickets_.find(ticketID);
    if (found == tickets_.end()) return false;
    Ticket& ticket = found->second;
    std::vector<std::string> ids;
    for (const SupportReplyFile& file : files) {
        Attachment attachment;
        attachment.id = "file-" + std::to_string(++counter_);
        attachment.ticketID = ticket.id;
        attachment.name = file.name;
        attachment.bytes = static_cast<std::int64_t>(file.content.size());
        attachment.contentType = file.contentType;
        attachment.state = file.state;
        attachment.createdAt = now();
        attachment.content = file.content;
        attachment.attached = true;
        attachment.owner = ticket.owner;
        ids.push_back(attachment.id);
        attachments_.emplace(attachment.id, std::move(attachment));
    }
    const std::int64_t sequence = ticket.messages.empty() ? 1 : ticket.messages.back().sequence + 1;
    ticket.messages.push_back({"message-" + std::to_string(++counter_), sequence, author, body, now(), ids});
    // Set whatever the status was before, so a reply to a closed ticket makes it active again.
    ticket.status = "waiting_customer";
    ticket.unread = true;
    touch(ticket);
    return true;
}

std::optional<SupportTicketState> SupportDesk::ticketState(const std::string& ticketID) const {
    const auto found = tickets_.find(ticketID);
    if (found == tickets_.end()) return std::nullopt;
    SupportTicketState state{found->second.status, found->second.unread, {}};
    for (const Message& message : found->second.messages) state.bodies.push_back(message.body);
    return state;
}

SupportCounts SupportDesk::counts() const {
    SupportCounts counts;
    counts.tickets = tickets_.size();
    for (const auto& [id, ticket] : tickets_) counts.messages += ticket.messages.size();
    for (const auto& [id, attachment] : attachments_) {
        // Every state other than "ready" is counted as "uploading", a "deleted" file included.
        if (attachment.state != "ready") {
            counts.attachmentHashes.insert("uploading");
            continue;
        }
        const QByteArray digest =
            QCryptographicHash::hash(QByteArray::fromStdString(attachment.content), QCryptographicHash::Sha256);
        counts.attachmentHashes.insert(digest.toHex().toStdString());
    }
    return counts;
}

// Moves all that a guest's tickets hold to an account. It needs both credentials in one request:
// the account's bearer token and the guest's header.
CannedAnswer SupportDesk::claim(const RecordedRequest& request) {
    const auto authorization = request.header("Authorization");
    const auto account = authorization && authorization->rfind("Bearer ", 0) == 0 ? accountOf_(authorization->substr(7))
                                                                                  : std::nullopt;
    if (!account) return refusal(401, "unauthorized");
    const auto guest = request.header("X-Orrery-Support-Guest");
    if (!guest) return refusal(401, "guest_unknown");
    const Json body = Json::parse(request.body, nullptr, false);
    if (!isText(body, "operationID")) return refusal(400, "bad_request");
    const auto operationID = body["operationID"].get<std::string>();
    // A repeated claim gets its first answer; another claim of a claimed guest is refused.
    if (const auto done = claims_.find(operationID); done != claims_.end()) return json(200, Json{{"claimed", done->second}});
    // This has to follow the lookup of the operation ID. The first success marks the guest as
    // claimed, so a client repeating that request after a lost answer would otherwise get 409 in
    // place of its count.
    if (claimedGuests_.contains(*guest)) return refusal(409, "guest_claimed");
    if (!guests_.contains(*guest)) return refusal(404, "guest_unknown");
    const Owner from{true, *guest};
    const Owner to{false, *account};
    std::int64_t claimed = 0;
    for (auto& [id, ticket] : tickets_) {
        if (ticket.owner != from) continue;
        ticket.owner = to;
        ++claimed;
    }
    for (auto& [id, attachment] : attachments_) {
        // Files carry an owner of their own and must move with the tickets, or the account would
        // see them listed in its messages and get 404 on download. They are not part of the
        // claimed count, which covers tickets only.
        if (attachment.owner == from) attachment.owner = to;
    }
    claims_[operationID] = claimed;
    claimedGuests_.insert(*guest);
    return json(200, Json{{"claimed", claimed}});
}

CannedAnswer SupportDesk::tickets(const RecordedRequest& request, const std::vector<std::string>& segments,
                                  const Owner& owner) {
    const std::string& method = request.method;
    const Json body = method == "POST" ? Json::parse(request.body, nullptr, false) : Json();
    if (segments.size() == 1) {
        if (method == "GET") {
            const auto status = queryValue(request, "status");
            if (status && *status != "active" && *status != "closed") return refusal(400, "bad_status");
            std::size_t offset = 0;
            if (const auto cursor = queryValue(request, "cursor")) {
                const auto value = decimal(*cursor);
                if (!value || *value < 0) return refusal(400, "bad_cursor");
                offset = static_cast<std::size_t>(*value);
            }
            std::vector<const Ticket*> listed;
            for (const auto& [id, ticket] : tickets_) {
                if (ticket.owner != owner) continue;
                // Without a status all tickets are listed. "closed" keeps the closed ones and
                // "active" keeps all others, so both "open" and "waiting_customer" count as
                // active.
                if (status && (*status == "closed") != (ticket.status == "closed")) continue;
                listed.push_back(&ticket);
            }
            // Latest change first. Changed numbers come from the shared counter and never repeat,
            // so the order has no ties.
            std::sort(listed.begin(), listed.end(), [](const Ticket* a, const Ticket* b) { return a->changed > b->changed; });
            Json rows = Json::array();
            for (std::size_t i = offset; i < listed.size() && i < offset + pageSize_; ++i) rows.push_back(ticketJson(*listed[i]));
            Json page{{"rows", rows}};
            // The cursor is the offset of the next row. With 45 tickets and pages of 20, the
            // answers carry "20", then "40", then no next. An offset past the end gives an empty
            // page, not an error.
            if (offset + pageSize_ < listed.size()) page["next"] = std::to_string(offset + pageSize_);
            return json(200, page);
        }
        if (method != "POST") return refusal(405, "method_not_allowed");
        if (!isText(body, "subject") || !isText(body, "body") || !isText(body, "operationID") || !isText(body, "deviceID")) {
            return refusal(400, "bad_request");
        }
        const auto operation = std::make_pair(owner, body["operationID"].get<std::string>());
        // A repeat is answered before the text is checked, with the ticket as it is now and not as
        // it was when first made.
        if (const auto done = operations_.find(operation); done != operations_.end()) {
            return json(200, detailJson(tickets_.at(done->second)));
        }
        if (body["subject"].get<std::string>().empty() || body["body"].get<std::string>().empty()) {
            return refusal(400, "empty_message");
        }
        const std::uint64_t number = ++counter_;
        Ticket ticket;
        // A UUID, as the service's ticket IDs are: the number in its last group.
        const std::string digits = std::to_string(number);
        // Pads the number to the 12 digits of the last group: number 7 gives an ID ending in
        // "000000000007" and the reference "SV-1007". The counter is shared with guests, messages
        // and files, so ticket numbers have gaps.
        ticket.id = "5a1e0000-0000-4000-8000-" + std::string(12 - std::min<std::size_t>(12, digits.size()), '0') + digits;
        ticket.reference = "SV-" + std::to_string(1000 + number);
        ticket.appID = request.header("X-Orrery-Bundle-ID").value_or("");
        ticket.subject = body["subject"].get<std::string>();
        ticket.status = "open";
        ticket.createdAt = ticket.updatedAt = now();
        ticket.changed = number;
        ticket.owner = owner;
        // A ticket starts with its first message at sequence 1. Later code reads the last message
        // without testing for an empty list and depends on this.
        ticket.messages.push_back(
            {"message-" + std::to_string(++counter_), 1, "customer", body["body"].get<std::string>(), ticket.createdAt, {}});
        // Recorded before the ticket is moved into the map on the next line, which leaves the
        // local one without its contents.
        operations_[operation] = ticket.id;
        const auto& made = tickets_.emplace(ticket.id, std::move(ticket)).first->second;
        return json(200, detailJson(made));
    }

    Ticket* ticket = ownedTicket(segments[1], owner);
    if (!ticket) return refusal(404, "not_found");
    if (segments.size() == 2) {
        if (method != "GET") return refusal(405, "method_not_allowed");
        return json(200, detailJson(*ticket));
    }
    if (segments.size() != 3) return refusal(404, "not_found");
    const std::string& action = segments[2];
    if (action == "events") {
        if (method != "GET") return refusal(405, "method_not_allowed");
        const auto before = queryValue(request, "beforeSequence");
        const auto sequence = before ? decimal(*before) : std::nullopt;
        if (!sequence) return refusal(400, "bad_request");
        std::vector<const Message*> older;
        for (const auto& message : ticket->messages) {
            if (message.sequence < *sequence) older.push_back(&message);
        }
        // Takes the newest of the older messages, still oldest first. For 45 messages and a
        // beforeSequence of 26, 25 remain and first is 5, so sequences 6 to 25 are sent with next
        // "6"; asking before 6 returns the last five and no next.
        const std::size_t first = older.size() > messagePageSize_ ? older.size() - messagePageSize_ : 0;
        Json rows = Json::array();
        for (std::size_t i = first; i < older.size(); ++i) rows.push_back(messageJson(*older[i]));
        Json page{{"rows", rows}};
        if (first > 0) page["next"] = std::to_string(older[first]->sequence);
        return json(200, page);
    }
    if (method != "POST") return refusal(405, "method_not_allowed");
    if (action == "messages") {
        if (!isText(body, "body") || !body.contains("attachmentIDs") || !body["attachmentIDs"].is_array() ||
            !isText(body, "operationID") || !body.contains("reopen") || !body["reopen"].is_boolean()) {
            return refusal(400, "bad_request");
        }
        const auto operation = std::make_pair(owner, body["operationID"].get<std::string>());
        if (operations_.contains(operation)) return json(200, detailJson(*ticket));
        std::vector<std::string> files;
        for (const auto& id : body["attachmentIDs"]) {
            if (!id.is_string()) return refusal(400, "bad_request");
            const Attachment* attachment = ownedAttachment(id.get<std::string>(), owner);
            // A file can be sent once, on the ticket it was uploaded for, after its upload is
            // complete. The search through the files gathered so far refuses an ID listed twice in
            // the same message.
            if (!attachment || attachment->ticketID != ticket->id || attachment->state != "ready" || attachment->attached ||
                std::find(files.begin(), files.end(), attachment->id) != files.end()) {
                return refusal(409, "attachment_unavailable");
            }
            files.push_back(attachment->id);
        }
        if (body["body"].get<std::string>().empty() && files.empty()) return refusal(400, "empty_message");
        if (ticket->status == "closed" && !body["reopen"].get<bool>()) return refusal(409, "ticket_closed");
        // Files are marked only after every check has passed, so a refused message leaves them
        // free for another try.
        for (const auto& id : files) attachments_.at(id).attached = true;
        const std::int64_t sequence = ticket->messages.back().sequence + 1;
        ticket->messages.push_back(
            {"message-" + std::to_string(++counter_), sequence, "customer", body["body"].get<std::string>(), now(), files});
        ticket->status = "open";
        touch(*ticket);
        operations_[operation] = ticket->id;
        return json(200, detailJson(*ticket));
    }
    if (action == "close" || action == "reopen") {
        if (!isInteger(body, "version") || !isText(body, "operationID")) return refusal(400, "bad_request");
        const auto operation = std::make_pair(owner, body["operationID"].get<std::string>());
        // Comes before the version check because the first success raised the version: a repeat
        // still carries the old number and would be refused as a conflict.
        if (operations_.contains(operation)) return json(200, detailJson(*ticket));
        // The client must have seen the latest state. If it read version 3 and a reply has since
        // made it 4, closing with 3 is refused, so the customer cannot close over an unseen reply.
        if (body["version"].get<std::int64_t>() != ticket->version) return refusal(409, "version_conflict");
        ticket->status = action == "close" ? "closed" : "open";
        touch(*ticket);
        operations_[operation] = ticket->id;
        return json(200, detailJson(*ticket));
    }
    if (action == "read") {
        if (!isInteger(body, "sequence")) return refusal(400, "bad_request");
        // Clears the mark only when the client has read to the end. If it reports sequence 4 while
        // message 5 has just arrived, the ticket stays unread.
        if (body["sequence"].get<std::int64_t>() >= ticket->messages.back().sequence) ticket->unread = false;
        return json(200, detailJson(*ticket));
    }
    if (action == "attachments") {
        if (!isText(body, "name") || !isInteger(body, "bytes") || !isText(body, "contentType") ||
            !isText(body, "operationID")) {
            return refusal(400, "bad_request");
        }
        const auto operation = std::make_pair(owner, body["operationID"].get<std::string>());
        if (const auto done = operations_.find(operation); done != operations_.end()) {
            const auto found = attachments_.find(done->second);
            // When the file made by this operation has been deleted since, the repeat falls
            // through and starts a new upload.
            if (found != attachments_.end()) return json(200, uploadJson(found->second));
        }
        const std::int64_t bytes = body["bytes"].get<std::int64_t>();
        if (bytes < 0) return refusal(400, "bad_request");
        // The same limit that the capabilities answer announces as maximumFileBytes; change the
        // two together.
        if (bytes > 104'857'600) return refusal(413, "file_too_large");
        if (ticket->status == "closed") return refusal(409, "ticket_closed");
        Attachment attachment;
        attachment.id = "file-" + std::to_string(++counter_);
        attachment.ticketID = ticket->id;
        attachment.name = body["name"].get<std::string>();
        attachment.bytes = bytes;
        attachment.contentType = body["contentType"].get<std::string>();
        attachment.state = "uploading";
        attachment.createdAt = now();
        attachment.partSize = partSize_;
        // Rounds up: 20,000,000 bytes in parts of 8,388,608 make 3 parts. An empty file still has
        // one part, of zero bytes, so it goes through the same steps as any other.
        attachment.partCount = std::max<std::int64_t>(1, (bytes + partSize_ - 1) / partSize_);
        attachment.owner = owner;
        operations_[operation] = attachment.id;
        const auto& made = attachments_.emplace(attachment.id, std::move(attachment)).first->second;
        return json(200, uploadJson(made));
    }
    return refusal(404, "not_found");
}

CannedAnswer SupportDesk::attachments(const RecordedRequest& request, const std::vector<std::string>& segments,
                                      const Owner& owner) {
    const std::string& method = request.method;
    if (segments.size() < 3) return refusal(404, "not_found");
    Attachment* attachment = ownedAttachment(segments[1], owner);
    if (!attachment) return refusal(404, "not_found");
    const std::string& action = segments[2];
    if (action == "upload" && segments.size() == 3) {
        if (method == "GET") return json(200, uploadJson(*attachment));
        if (method != "DELETE") return refusal(405, "method_not_allowed");
        // A file that a message refers to must stay, since building that message's JSON looks it
        // up by ID.
        if (attachment->attached) return refusal(409, "attachment_changed");
        attachments_.erase(attachment->id);
        return json(200, Json::object());
    }
    if (action == "parts" && segments.size() == 4) {
        if (method != "PUT") return refusal(405, "method_not_allowed");
        const auto number = decimal(segments[3]);
        if (!number || *number < 1 || *number > attachment->partCount) return refusal(400, "bad_part");
        if (attachment->state != "uploading") return refusal(409, "attachment_changed");
        // Every part but the last has the full size, and the last has the remainder: 3,222,784
        // bytes for a file of 20,000,000 in parts of 8,388,608. A part sent again simply replaces
        // the earlier one.
        const std::int64_t expected = *number < attachment->partCount
                                          ? attachment->partSize
                                          : attachment->bytes - (attachment->partCount - 1) * attachment->partSize;
        if (static_cast<std::int64_t>(request.body.size()) != expected) return refusal(409, "part_conflict");
        attachment->parts[*number] = request.body;
        return {204, {}, {}};
    }
    if (action == "complete" && segments.size() == 3) {
        if (method != "POST") return refusal(405, "method_not_allowed");
        if (!Json::parse(request.body, nullptr, false).is_object()) return refusal(400, "bad_request");
        if (attachment->state != "ready") {
            // Comparing counts is enough, since only numbers from 1 to partCount are accepted and
            // each is stored once.
            if (static_cast<std::int64_t>(attachment->parts.size()) != attachment->partCount) {
                return refusal(409, "upload_incomplete");
            }
            // Joins the parts in the order the container yields them, so it must be kept sorted by
            // part number.
            for (auto& [part, bytes] : attachment->parts) attachment->content += bytes;
            attachment->parts.clear();
            // Puts back empty entries so that the upload status still lists every part as
            // received, while the bytes are held only once, in content. Completing a finished
            // upload again skips all this and returns the same file.
            for (std::int64_t part = 1; part <= attachment->partCount; ++part) attachment->parts[part] = {};
            attachment->state = "ready";
        }
        return json(200, fileJson(*attachment));
    }
    if (action == "download" && segments.size() == 3) {
        if (method != "GET") return refusal(405, "method_not_allowed");
        if (attachment->state != "ready") return refusal(404, "not_found");
        return {200, {{"Content-Type", attachment->contentType}}, attachment->content};
    }
    return refusal(404, "not_found");
}

}  // namespace OrreryStandIn
