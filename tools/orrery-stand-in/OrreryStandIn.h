#pragma once
// A local stand-in of the maker's back end, for tests, benchmarks and trying the game
// against a service on this computer. It serves the account, device, diagnostics, catalogue
// and support endpoints under "/<project>/v1/" with the statuses, headers and JSON bodies
// the client expects, keeps accounts, sessions and the support desk's tickets and files in
// memory, records every request as received, and fails on purpose: scripted for the next
// requests, or at random from a seed.
//
// It listens on 127.0.0.1 on a port the system chooses, on a thread of its own, so a test
// on the main thread can await the client while the stand-in answers.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"

class QObject;
class QThread;

namespace OrreryStandIn {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string method;
    std::string path;                  // percent-encoded, as received
    std::optional<std::string> query;  // percent-encoded, as received
    HeaderList headers;                // names as sent
    std::string body;

    // The value of the first field of this name, in any letter case.
    std::optional<std::string> header(std::string_view name) const;
    // Request path and query: "/sumvale/v1/apps?x=1".
    std::string target() const { return path + (query ? "?" + *query : std::string()); }
};

// The ways the stand-in fails on purpose.
enum class Fault {
    internalError,   // 500 with a JSON error body
    badGateway,      // 502
    unavailable,     // 503
    gatewayTimeout,  // 504
    drop,            // closes the connection without an answer
    garbage,         // bytes that are not HTTP
    malformedJSON,   // 200 with a body that is not JSON
    emptySuccess,    // 200 with an empty body
    trickle,         // the right answer, its body a few bytes at a time
    stall,           // never answers and never closes
    cutBody,         // closes the connection while the request's body is arriving; scripted
                     // only, for the next request that carries a body and its resends
};

// An answer written byte for byte as given (header names in their given case).
struct CannedAnswer {
    int status = 200;
    HeaderList headers;
    std::string body;
};

// What the support desk holds: its tickets, the messages of all of them (each ticket's
// first included), and for every attachment the SHA-256 of its content in lower-case hex
// once completed ("uploading" before).
struct SupportCounts {
    std::size_t tickets = 0;
    std::size_t messages = 0;
    std::multiset<std::string> attachmentHashes;
};

// A file support attaches to a reply, for tests: its name, bytes and state ("ready" is
// downloadable; "deleted" and any other state are listed as they are).
struct SupportReplyFile {
    std::string name;
    std::string content;
    std::string state = "ready";
    std::string contentType = "application/octet-stream";
};

// A ticket as the desk holds it, for tests.
struct SupportTicketState {
    std::string status;  // "open", "waiting_customer" or "closed"
    bool unread = false;
    std::vector<std::string> bodies;  // its messages' bodies, oldest first
};

struct RandomFaults {
    std::vector<Fault> kinds;  // drawn from evenly
    double rate = 0.0;         // share of requests that fail
    std::uint64_t seed = 0;
};

// "drop,5xx,garbage,slow" as the command line names the groups; none for an unknown word.
std::optional<std::vector<Fault>> faultGroups(std::string_view list);

struct Options {
    std::string projectID = "sumvale";
    std::optional<RandomFaults> randomFaults;
    std::chrono::milliseconds trickleInterval{40};  // between two pieces of a trickled body
    std::size_t tricklePieces = 8;
    std::int64_t supportPartSize = 8'388'608;  // the support desk's attachment part size
    std::size_t supportPageSize = 20;          // tickets per page of the list
    std::size_t supportMessagePageSize = 20;   // messages per detail and per page of older ones
};

class StandInState;
class StandInServer;
class CuttingTcpServer;

class OrreryStandIn {
public:
    explicit OrreryStandIn(Options options = {});
    ~OrreryStandIn();
    OrreryStandIn(const OrreryStandIn&) = delete;
    OrreryStandIn& operator=(const OrreryStandIn&) = delete;

    // "http://127.0.0.1:<port>", no trailing slash.
    std::string baseAddress() const;
    std::uint16_t port() const;

    std::vector<RecordedRequest> requests() const;
    void clearRequests();

    // The next requests, one each in order, fail this way or get this answer instead of
    // their endpoint's.
    void scriptFault(Fault fault);
    void scriptAnswer(CannedAnswer answer);
    // Forgets what was scripted and not yet used: a client that sends a request again after
    // a dropped connection may or may not have used every fault scripted for it.
    void clearScripted();

    // Requests of this method whose path ends with `pathSuffix` ("/support/guests") are held
    // unanswered from now on, until releaseHeld; with a `count`, only that many of them. A
    // held request is recorded when it arrives and answered by its endpoint only when
    // released, so its answer sees what changed meanwhile.
    void holdRequests(std::string method, std::string pathSuffix, std::size_t count = SIZE_MAX);
    std::size_t heldCount() const;
    // Answers every held request in the order they arrived, and holds no more.
    void releaseHeld();

    // The service status every health and check-in answer carries (a ServiceStatus object).
    void setServiceStatus(const RavuzUzov::Json::Value& status);
    // The catalogue (an array of app objects); its entity tag changes with its content.
    void setApps(const RavuzUzov::Json::Value& apps);
    std::string appsEntityTag() const;

    // What the browser hands back after a web sign-in started with this state.
    std::optional<std::string> ticketFor(const std::string& state) const;
    // A session the service now answers as expired or revoked.
    void expireSession(const std::string& token);
    void revokeSession(const std::string& token);
    bool hasAccount(const std::string& accountID) const;
    SupportCounts supportCounts() const;
    // For tests: a reply on the support side, from `author` ("support", or another name for a
    // status update) with these files; the ticket then waits for the customer and is unread.
    // False when there is no such ticket.
    bool addSupportReply(const std::string& ticketID, const std::string& body,
                         const std::vector<SupportReplyFile>& files = {}, const std::string& author = "support");
    std::optional<SupportTicketState> supportTicket(const std::string& ticketID) const;
    // The archive uploaded for the diagnostics report of this reference, as received.
    std::optional<std::string> diagnosticArchive(const std::string& reference) const;

private:
    std::shared_ptr<StandInState> state_;
    QThread* thread_ = nullptr;
    QObject* anchor_ = nullptr;  // lives on the thread: the context of calls into it
    StandInServer* server_ = nullptr;
    CuttingTcpServer* listener_ = nullptr;
    std::uint16_t port_ = 0;
};

}  // namespace OrreryStandIn
