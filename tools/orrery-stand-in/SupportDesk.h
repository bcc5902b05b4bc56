#pragma once
// The stand-in's support desk: capabilities, guest identities and their claims by an
// account, reply subscriptions, tickets with their messages, versions and read marks, paged
// by cursor and by sequence, and attachments sent in numbered parts, completed, cancelled
// and downloaded. Everything lives in memory for the run. Not thread-safe on its own: the
// stand-in calls it under its lock.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "OrreryStandIn.h"

namespace OrreryStandIn {

class SupportDesk {
public:
    // The account of a valid session token, if any.
    using AccountOfToken = std::function<std::optional<std::string>(const std::string& token)>;

    SupportDesk(const Options& options, AccountOfToken accountOf);

    // `segments` are the decoded path segments after "support".
    CannedAnswer route(const RecordedRequest& request, const std::vector<std::string>& segments);
    SupportCounts counts() const;
    bool addReply(const std::string& ticketID, const std::string& body, const std::vector<SupportReplyFile>& files,
                  const std::string& author);
    std::optional<SupportTicketState> ticketState(const std::string& ticketID) const;

private:
    struct Owner {
        bool guest = false;
        std::string key;  // the account ID, or the guest token
        friend bool operator==(const Owner&, const Owner&) = default;
        friend auto operator<=>(const Owner&, const Owner&) = default;
    };
    struct Message {
        std::string id;
        std::int64_t sequence = 0;
        std::string author;
        std::string body;
        std::string createdAt;
        std::vector<std::string> attachmentIDs;
    };
    struct Ticket {
        std::string id;
        std::string reference;
        std::string appID;
        std::string subject;
        std::string status;  // "open", "waiting_customer" or "closed"
        std::string createdAt;
        std::string updatedAt;
        std::int64_t version = 1;
        std::uint64_t changed = 0;  // orders the list, newest change first
        bool unread = false;
        Owner owner;
        std::vector<Message> messages;
    };
    struct Attachment {
        std::string id;
        std::string ticketID;
        std::string name;
        std::int64_t bytes = 0;
        std::string contentType;
        std::string state;  // "uploading" or "ready"
        std::string createdAt;
        std::int64_t partSize = 0;
        std::int64_t partCount = 0;
        std::map<std::int64_t, std::string> parts;
        std::string content;  // once ready
        bool attached = false;
        Owner owner;
    };

    std::optional<Owner> ownerOf(const RecordedRequest& request, CannedAnswer& refusal) const;
    Ticket* ownedTicket(const std::string& id, const Owner& owner);
    Attachment* ownedAttachment(const std::string& id, const Owner& owner);

    CannedAnswer tickets(const RecordedRequest& request, const std::vector<std::string>& segments, const Owner& owner);
    CannedAnswer attachments(const RecordedRequest& request, const std::vector<std::string>& segments,
                             const Owner& owner);
    CannedAnswer claim(const RecordedRequest& request);

    RavuzUzov::Json::Value ticketJson(const Ticket& ticket) const;
    RavuzUzov::Json::Value fileJson(const Attachment& attachment) const;
    RavuzUzov::Json::Value messageJson(const Message& message) const;
    RavuzUzov::Json::Value detailJson(const Ticket& ticket) const;
    RavuzUzov::Json::Value uploadJson(const Attachment& attachment) const;
    void touch(Ticket& ticket);

    std::string projectID_;
    std::int64_t partSize_;
    std::size_t pageSize_;
    std::size_t messagePageSize_;
    AccountOfToken accountOf_;

    std::map<std::string, std::string> guests_;  // token → guest ID
    std::map<std::string, Owner> subscriptions_;
    std::map<std::string, Ticket> tickets_;
    std::map<std::string, Attachment> attachments_;
    std::map<std::pair<Owner, std::string>, std::string> operations_;  // (owner, operation ID) → what it made
    std::map<std::string, std::int64_t> claims_;                       // operation ID → tickets moved
    std::set<std::string> claimedGuests_;                              // guest tokens already claimed
    std::uint64_t counter_ = 0;
};

}  // namespace OrreryStandIn
