/*
 * Runs a local HTTP service on its own thread, so a client can be exercised against scripted and
 * random failures. Bytes first pass the listening socket, which may cut a connection whose request
 * announces a body; the HTTP server then records each parsed request and either holds it, gives it
 * a canned answer, or routes it and sends the result or a fault. Both the server thread and
 * callers of the public methods work on one shared state behind one mutex. Socket work stays on
 * the server thread, so public calls that touch sockets are posted there and waited for.
 */
#include "OrreryStandIn.h"

#include "SupportDesk.h"

#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <variant>

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "OrreryCore/AppleWebSignIn.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/Url.h"
#include "RavuzUzov/Base/Json.h"

namespace OrreryStandIn {

using Json = RavuzUzov::Json::Value;

namespace {

// Changes only A to Z, whatever the locale, which is enough to compare header names. Other bytes,
// including non-ASCII ones, pass through unchanged.
std::string lowercased(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

const char* reasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 404: return "Not Found";
        case 409: return "Conflict";
        case 413: return "Content Too Large";
        case 405: return "Method Not Allowed";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "Status";
    }
}

// HTTP gives 1xx, 204 and 304 answers no body. head and writeAndClose both ask here, so the
// announced length and the bytes sent stay in agreement.
bool statusHasNoBody(int status) { return (status >= 100 && status < 200) || status == 204 || status == 304; }

// Builds everything up to and including the blank line. bodySize is the full length even when the
// body is sent later in pieces, so a client can tell a slow body from a finished one. Connection:
// close matches the senders, which end the connection after each answer.
std::string head(int status, const HeaderList& headers, std::size_t bodySize) {
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
    for (const auto& [name, value] : headers) text += name + ": " + value + "\r\n";
    if (!statusHasNoBody(status)) text += "Content-Length: " + std::to_string(bodySize) + "\r\n";
    text += "Connection: close\r\n\r\n";
    return text;
}

QByteArray bytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

struct Answer {
    int status = 200;
    HeaderList headers;
    std::string body;
};

// Adds the content type after the caller's headers, so callers pass only extras such as an ETag.
Answer json(int status, const Json& value, HeaderList headers = {}) {
    headers.emplace_back("Content-Type", "application/json");
    return {status, std::move(headers), RavuzUzov::Json::dump(value)};
}

Answer errorAnswer(int status, std::string_view code) { return json(status, Json{{"error", std::string(code)}}); }

std::string methodName(QHttpServerRequest::Method method) {
    switch (method) {
        case QHttpServerRequest::Method::Get: return "GET";
        case QHttpServerRequest::Method::Put: return "PUT";
        case QHttpServerRequest::Method::Delete: return "DELETE";
        case QHttpServerRequest::Method::Post: return "POST";
        case QHttpServerRequest::Method::Head: return "HEAD";
        case QHttpServerRequest::Method::Options: return "OPTIONS";
        case QHttpServerRequest::Method::Patch: return "PATCH";
        case QHttpServerRequest::Method::Connect: return "CONNECT";
        case QHttpServerRequest::Method::Trace: return "TRACE";
        default: return "UNKNOWN";
    }
}

// Gate for the routes that read text members with get<std::string>(): each named member must exist
// and be a string. An empty string passes, so routes that need a value check that themselves. A
// body that is no object, such as an empty or unparsable one, fails here and becomes a 400.
bool hasTextFields(const Json& body, std::initializer_list<const char*> keys) {
    if (!body.is_object()) return false;
    for (const char* key : keys) {
        const auto found = body.find(key);
        if (found == body.end() || !found->is_string()) return false;
    }
    return true;
}

}  // namespace

// Names are matched without regard to case, and the first match wins when a header is repeated.
// The name lookup gives nullopt for a missing header, which differs from one with an empty value.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    const std::string wanted = lowercased(name);
    for (const auto& [field, value] : headers) {
        if (lowercased(field) == wanted) return value;
    }
    return std::nullopt;
}

// Turns a comma-separated list of group names into the faults they stand for. "drop,slow" gives
// drop, trickle and stall. Empty words are skipped, so "" gives an empty list and "drop," gives
// just drop, while one unknown word refuses the whole list with nullopt.
std::optional<std::vector<Fault>> faultGroups(std::string_view list) {
    std::vector<Fault> faults;
    std::size_t start = 0;
    // The bound includes list.size() because a trailing comma leaves start exactly there: for
    // "drop," start becomes 5, substr(5) is empty, and the missing comma ends the loop.
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::string_view word = list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (word == "drop") {
            faults.push_back(Fault::drop);
        } else if (word == "5xx") {
            faults.insert(faults.end(), {Fault::internalError, Fault::badGateway, Fault::unavailable, Fault::gatewayTimeout});
        } else if (word == "garbage") {
            faults.insert(faults.end(), {Fault::garbage, Fault::malformedJSON, Fault::emptySuccess});
        } else if (word == "slow") {
            faults.insert(faults.end(), {Fault::trickle, Fault::stall});
        } else if (!word.empty()) {
            return std::nullopt;
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return faults;
}

// Everything the stand-in knows, shared by the server thread and the test's thread.
class StandInState {
public:
    // The parameter has the member's name and has been moved from by the time the body runs, so
    // the code reads this->options. The callback given to the desk captures this, so the state
    // must stay at one address; it lives in a shared_ptr and is not copied. The callback takes no
    // lock and relies on its caller holding the mutex.
    explicit StandInState(Options options)
        : options(std::move(options)),
          supportDesk(this->options, [this](const std::string& token) -> std::optional<std::string> {
              const auto session = sessions.find(token);
              if (session == sessions.end() || session->second.state != "valid") return std::nullopt;
              return session->second.accountID;
          }) {
        // With the same seed and the same order of requests the same faults are drawn, which makes
        // a failing run repeatable.
        if (this->options.randomFaults) random.seed(this->options.randomFaults->seed);
        serviceStatus = Json{{"service", "orrery"},       {"project", this->options.projectID},
                             {"productionVersion", "1.0.0"}, {"minimumVersion", "1.0.0"},
                             {"accountConfigured", true},  {"diagnosticsEnabled", true}};
        setApps(Json::array());
    }

    // The list and its tag must change together, or a client could get a 304 for a list it has
    // never seen. The tag is the first 16 hex digits of the hash of the dumped list, in quotes, so
    // setting an equal list again keeps the tag and cached copies stay valid.
    void setApps(const Json& value) {
        apps = value;
        entityTag = "\"" + OrreryCore::OrreryToken::sha256Hex(RavuzUzov::Json::dump(apps)).substr(0, 16) + "\"";
    }

    using Scripted = std::variant<Fault, CannedAnswer>;

    // The scripted or random fault for the next request, if any.
    std::optional<Scripted> nextFault() {
        // Scripted entries come first, in the order they were added, one per request. They draw
        // nothing from the generator, so they don't shift the random sequence by themselves.
        if (!scripted.empty()) {
            Scripted next = std::move(scripted.front());
            scripted.pop_front();
            return next;
        }
        const auto& plan = options.randomFaults;
        if (!plan || plan->kinds.empty() || plan->rate <= 0.0) return std::nullopt;
        // The draw lies in [0, 1): with a rate of 0.25 a draw of 0.24 goes on to pick a fault and
        // 0.25 does not, and a rate of 1 faults every request that reaches this line.
        if (std::uniform_real_distribution<double>(0.0, 1.0)(random) >= plan->rate) return std::nullopt;
        const auto index = std::uniform_int_distribution<std::size_t>(0, plan->kinds.size() - 1)(random);
        return Scripted(plan->kinds[index]);
    }

    // The account must exist, since at() throws otherwise. Callers get the id from openAccount or
    // from a session, and deleting an account removes its sessions too, so no session is left
    // pointing at a missing account.
    Json summary(const std::string& accountID) const {
        const auto& account = accounts.at(accountID);
        return Json{{"accountID", accountID}, {"email", account.email}, {"name", account.name}};
    }

    // The scheme is matched exactly, with its capital B and one space; 7 is the length of "Bearer
    // ". The token's validity is not checked here, because upload tokens arrive the same way as
    // session tokens.
    std::optional<std::string> bearer(const RecordedRequest& request) const {
        const auto value = request.header("Authorization");
        if (!value || value->rfind("Bearer ", 0) != 0) return std::nullopt;
        return value->substr(7);
    }

    // The account of a valid session named by the request's bearer token.
    std::optional<std::string> validAccount(const RecordedRequest& request) const {
        const auto token = bearer(request);
        if (!token) return std::nullopt;
        const auto session = sessions.find(*token);
        if (session == sessions.end() || session->second.state != "valid") return std::nullopt;
        return session->second.accountID;
    }

    // Signing in again with a known identity returns the same account and leaves its stored name
    // as it was. After a deletion the identity still maps to the old id, so the contains check
    // makes a new account with the next number instead of reviving that id.
    std::string openAccount(const std::string& identity, const std::string& name) {
        const auto known = accountByIdentity.find(identity);
        if (known != accountByIdentity.end() && accounts.contains(known->second)) return known->second;
        const std::string accountID = "acct-" + std::to_string(++accountCount);
        accounts[accountID] = Account{"grown-up-" + std::to_string(accountCount) + "@example.com", name};
        accountByIdentity[identity] = accountID;
        return accountID;
    }

    // Answers one request and applies its effects to the state. The caller must hold the mutex;
    // nothing in here locks it. In most routes the method is checked before the body and the
    // token, so a wrong method gives 405 even when the request is bad in other ways too.
    Answer route(const RecordedRequest& request) {
        const std::string prefix = "/" + options.projectID + "/v1/";
        if (request.path.rfind(prefix, 0) != 0) return errorAnswer(404, "not_found");
        std::vector<std::string> segments;
        const std::string rest = request.path.substr(prefix.size());
        std::size_t start = 0;
        // The path is split while still percent-encoded and each piece is decoded afterwards, so
        // an encoded slash stays inside its segment: "apps/a%2Fb/clicks" gives "apps", "a/b" and
        // "clicks". A trailing slash adds an empty last segment, so "health/" does not match the
        // health route.
        while (true) {
            const std::size_t slash = rest.find('/', start);
            const std::string piece = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            segments.push_back(QUrl::fromPercentEncoding(bytes(piece)).toStdString());
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        // The desk gets the segments after "support" and answers the whole subtree, its unknown
        // paths included, so none of the routes below sees such a request.
        if (!segments.empty() && segments[0] == "support") {
            const CannedAnswer answer = supportDesk.route(request, {segments.begin() + 1, segments.end()});
            return {answer.status, answer.headers, answer.body};
        }
        const std::string& method = request.method;
        // Parsed before the route is known, so bodiless requests pass through here too. Routes
        // that need a body test its shape before reading members.
        const Json body = Json::parse(request.body, nullptr, false);
        // Matches the whole path, length included, so "account" does not also catch
        // "account/session".
        const auto is = [&](std::initializer_list<const char*> path) {
            if (segments.size() != path.size()) return false;
            std::size_t i = 0;
            for (const char* piece : path) {
                if (segments[i++] != piece) return false;
            }
            return true;
        };
        const auto only = [&](const char* wanted) { return method == wanted; };

        if (is({"health"})) {
            if (!only("GET")) return errorAnswer(405, "method_not_allowed");
            return json(200, serviceStatus);
        }
        if (is({"devices", "check-in"})) {
            if (!only("POST")) return errorAnswer(405, "method_not_allowed");
            if (!hasTextFields(body, {"deviceID", "model", "osVersion", "locale"})) return errorAnswer(400, "bad_request");
            // Works on a copy, so the session and account members of one device's answer don't
            // leak into the shared status that the health route returns.
            Json answer = serviceStatus;
            answer["session"] = "none";
            if (const auto token = bearer(request)) {
                const auto session = sessions.find(*token);
                // No token reports "none"; a token that is not in the table reports "revoked",
                // which is also what a signed-out session or one of a deleted account gives.
                // Otherwise the stored state is reported, and the account is added just for a
                // valid session.
                answer["session"] = session == sessions.end() ? std::string("revoked") : session->second.state;
                if (session != sessions.end() && session->second.state == "valid") {
                    answer["account"] = summary(session->second.accountID);
                }
            }
            return json(200, answer);
        }
        if (is({"account", "sign-in"})) {
            if (!only("POST")) return errorAnswer(405, "method_not_allowed");
            if (!hasTextFields(body, {"identityToken", "nonce", "sessionToken", "deviceID", "name"})) {
                return errorAnswer(400, "bad_request");
            }
            // A missing identity token was already refused with 400; an empty one is well formed
            // but proves nobody, so it gets 401.
            if (body["identityToken"].get<std::string>().empty()) return errorAnswer(401, "invalid_identity_token");
            // The "native:" prefix keeps these identities apart from the "web:" ones in the shared
            // map, so equal text from the two sign-in ways cannot land on one account.
            const std::string accountID =
                openAccount("native:" + body["identityToken"].get<std::string>(), body["name"].get<std::string>());
            // The client picks the session token. Reusing one overwrites its entry, so a token
            // that had expired becomes valid again, possibly for another account.
            sessions[body["sessionToken"].get<std::string>()] = Session{accountID, "valid"};
            return json(200, summary(accountID));
        }
        if (is({"auth", "apple", "start"})) {
            if (!only("POST")) return errorAnswer(405, "method_not_allowed");
            if (!hasTextFields(body, {"state", "nonceHash", "verifierHash", "deviceID"})) return errorAnswer(400, "bad_request");
            const std::string state = body["state"].get<std::string>();
            // The flow counter goes into the ticket, so starting again with the same state
            // replaces the flow and gives a different ticket; the earlier ticket then no longer
            // completes it.
            WebFlow flow{body["nonceHash"].get<std::string>(), body["verifierHash"].get<std::string>(),
                         OrreryCore::OrreryToken::sha256Base64URL("ticket:" + state + ":" + std::to_string(++flowCount))};
            webFlows[state] = flow;
            const std::string address = "https://" + OrreryCore::AppleWebSignIn::authorizationHost() +
                                        "/auth/authorize?response_type=code&response_mode=form_post&state=" +
                                        OrreryCore::percentEncodeQueryItem(state) +
                                        "&nonce=" + OrreryCore::percentEncodeQueryItem(flow.nonceHash);
            return json(200, Json{{"authorizationURL", address}});
        }
        if (is({"auth", "apple", "complete"})) {
            if (!only("POST")) return errorAnswer(405, "method_not_allowed");
            if (!hasTextFields(body, {"state", "ticket", "verifier", "sessionToken"})) return errorAnswer(400, "bad_request");
            const auto flow = webFlows.find(body["state"].get<std::string>());
            // The verifier is compared by its hash, as only the hash was given at the start.
            // Unknown state, wrong ticket and wrong verifier share one answer, and a failed try
            // leaves the flow in place, so a correct one can still follow.
            if (flow == webFlows.end() || flow->second.ticket != body["ticket"].get<std::string>() ||
                OrreryCore::OrreryToken::sha256Base64URL(body["verifier"].get<std::string>()) != flow->second.verifierHash) {
                return errorAnswer(401, "invalid_grant");
            }
            // Must be taken before the erase, which invalidates flow. Erasing makes a ticket good
            // for one completion. As the user id comes from the ticket, a newly started flow signs
            // in as a new identity and opens a new account.
            const std::string appleUserID = "apple." + flow->second.ticket.substr(0, 12);
            webFlows.erase(flow);
            const std::string accountID = openAccount("web:" + appleUserID, "");
            sessions[body["sessionToken"].get<std::string>()] = Session{accountID, "valid"};
            return json(200, Json{{"account", summary(accountID)}, {"appleUserID", appleUserID}});
        }
        if (is({"account"})) {
            const auto accountID = validAccount(request);
            if (only("GET")) return accountID ? json(200, summary(*accountID)) : errorAnswer(401, "unauthorized");
            if (!only("DELETE")) return errorAnswer(405, "method_not_allowed");
            if (!accountID) return errorAnswer(401, "unauthorized");
            // accountID is a copy, so it stays usable while the account and then its sessions are
            // erased. Every session of the account goes, not just the one that asked, which ends
            // sign-ins on other devices as well.
            accounts.erase(*accountID);
            std::erase_if(sessions, [&](const auto& entry) { return entry.second.accountID == *accountID; });
            return {204, {}, {}};
        }
        if (is({"account", "session"})) {
            if (!only("DELETE")) return errorAnswer(405, "method_not_allowed");
            const auto token = bearer(request);
            // Signing out needs just a known token, not a valid one: an expired or revoked session
            // can still be removed. A second sign-out with the same token finds nothing and gets
            // 401.
            if (!token || sessions.erase(*token) == 0) return errorAnswer(401, "unauthorized");
            return {204, {}, {}};
        }
        if (is({"diagnostics"})) {
            if (!only("POST")) return errorAnswer(405, "method_not_allowed");
            // The announced size must be an unsigned integer, which refuses negative numbers,
            // fractions and numbers in quotes; the upload is later held to it exactly.
            if (!hasTextFields(body, {"deviceID", "model", "osVersion", "description", "email"}) ||
                !body.contains("bytes") || !body["bytes"].is_number_unsigned()) {
                return errorAnswer(400, "bad_request");
            }
            const std::string id = "report-" + std::to_string(++reportCount);
            // The id names the report in the upload path and the reference is what
            // diagnosticArchive looks up: the first report is "report-1" with "R-1001". The
            // archive stays empty until the upload arrives.
            Report report{"R-" + std::to_string(1000 + reportCount),
                          OrreryCore::OrreryToken::sha256Base64URL("upload:" + id), body["bytes"].get<std::uint64_t>(),
                          std::nullopt};
            reports[id] = report;
            return json(200, Json{{"id", id}, {"reference", report.reference}, {"uploadToken", report.uploadToken}});
        }
        if (segments.size() == 3 && segments[0] == "diagnostics" && segments[2] == "archive") {
            if (!only("PUT")) return errorAnswer(405, "method_not_allowed");
            const auto report = reports.find(segments[1]);
            if (report == reports.end()) return errorAnswer(404, "not_found");
            // Compares an optional with a string, so a request without a bearer token is unequal
            // and refused. The upload token belongs to this one report; a session token does not
            // open it.
            if (bearer(request) != report->second.uploadToken) return errorAnswer(401, "unauthorized");
            // Both the declared length and the bytes received must equal the size announced when
            // the report was made. A missing header compares unequal, so an upload without a
            // declared length is refused as well.
            if (request.header("Content-Length") != std::to_string(report->second.bytes) ||
                request.body.size() != report->second.bytes) {
                return errorAnswer(400, "bad_request");
            }
            report->second.archive = request.body;
            return json(200, Json{{"id", report->first},
                                  {"reference", report->second.reference},
                                  {"receivedAt", "2026-01-01T00:00:00Z"}});
        }
        if (is({"apps"})) {
            if (!only("GET")) return errorAnswer(405, "method_not_allowed");
            // The header must equal the tag as a whole, quotes included. The 304 repeats the tag
            // and carries no body, so the client goes on using its copy.
            if (request.header("If-None-Match") == entityTag) return {304, {{"ETag", entityTag}}, {}};
            return json(200, Json{{"apps", apps}}, {{"ETag", entityTag}});
        }
        if (segments.size() == 3 && segments[0] == "apps" && segments[2] == "clicks") {
            if (!only("POST")) return errorAnswer(405, "method_not_allowed");
            static const std::set<std::string> destinations{"appstore", "testflight", "website"};
            // The destination is checked before the app id, so a bad destination on an unknown app
            // gives 400 rather than 404. The type tests come first because get<std::string>()
            // needs a string.
            if (!body.is_object() || !body.contains("destination") || !body["destination"].is_string() ||
                !destinations.contains(body["destination"].get<std::string>())) {
                return errorAnswer(400, "bad_request");
            }
            for (const auto& app : apps) {
                if (app.is_object() && app.value("id", std::string()) == segments[1]) return {204, {}, {}};
            }
            return errorAnswer(404, "not_found");
        }
        return errorAnswer(404, "not_found");
    }

    struct Account {
        std::string email;
        std::string name;
    };
    struct Session {
        std::string accountID;
        std::string state;  // "valid", "expired" or "revoked"
    };
    struct WebFlow {
        std::string nonceHash;
        std::string verifierHash;
        std::string ticket;
    };
    struct Report {
        std::string reference;
        std::string uploadToken;
        std::uint64_t bytes = 0;
        std::optional<std::string> archive;
    };

    // Whether the connection of a request with this head is cut while its body arrives: the
    // next request with a body once a cut is scripted, and every resend of that same request
    // (Qt Network sends a request again when its connection closes while the body is written).
    bool cutsRequest(const std::string& head, bool hasBody) {
        // A resend carries the same head text, so it is cut without using up another cut. With one
        // cut scripted, upload A is cut at every try until a different request B with a body
        // arrives: that clears cutHead, B passes, and so does A afterwards.
        if (!cutHead.empty() && head == cutHead) return true;
        // Leaves before the clearing below, so a bodiless request between two tries of an upload
        // does not end that upload's cut.
        if (!hasBody) return false;
        cutHead.clear();
        if (pendingCuts == 0) return false;
        --pendingCuts;
        cutHead = head;
        return true;
    }

    // Picks requests to keep waiting by exact method and end of path. remaining falls by one for
    // each request held; at 0 later requests are served as usual while those already held still
    // wait. The default amounts to no limit.
    struct Hold {
        std::string method;
        std::string pathSuffix;
        std::size_t remaining = SIZE_MAX;
    };
    bool holds(const RecordedRequest& request) const {
        // The size test comes before the subtraction, which would wrap around for a path shorter
        // than the suffix. The path holds no query, so a suffix such as "/check-in" matches
        // whatever the query is.
        return hold && hold->remaining > 0 && request.method == hold->method && request.path.size() >= hold->pathSuffix.size() &&
               request.path.compare(request.path.size() - hold->pathSuffix.size(), hold->pathSuffix.size(),
                                    hold->pathSuffix) == 0;
    }

    // Guards the fields below. This class's own methods never lock it, so whoever calls them takes
    // it first, and must not take it twice, as it is not recursive.
    mutable std::mutex mutex;
    std::optional<Hold> hold;
    // QPointer turns null when its socket is destroyed, so a client that gave up waiting leaves an
    // entry that can still be examined without touching a dead socket.
    std::vector<std::pair<RecordedRequest, QPointer<QTcpSocket>>> held;  // sockets of the server thread
    Options options;
    std::vector<RecordedRequest> recorded;
    std::deque<Scripted> scripted;
    std::mt19937_64 random;
    Json serviceStatus;
    Json apps;
    std::string entityTag;
    std::map<std::string, Account> accounts;
    // Entries outlive their accounts; openAccount tells a stale one by looking the id up in
    // accounts.
    std::map<std::string, std::string> accountByIdentity;
    std::map<std::string, Session> sessions;
    std::map<std::string, WebFlow> webFlows;
    std::map<std::string, Report> reports;
    std::uint64_t reportCount = 0;
    std::uint64_t accountCount = 0;
    std::uint64_t flowCount = 0;
    std::size_t pendingCuts = 0;
    std::string cutHead;  // the head of the request last cut
    SupportDesk supportDesk;  // after the sessions it reads
};

// Lives on the stand-in's thread; Qt HTTP Server hands it each parsed request with its socket.
class StandInServer final : public QAbstractHttpServer {
public:
    explicit StandInServer(std::shared_ptr<StandInState> state) : state_(std::move(state)) {}

protected:
    // Records, decides and routes under one lock, then writes after letting it go. Returning true
    // tells Qt the request is taken care of, so missingHandler is not called for it.
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        RecordedRequest recorded;
        recorded.method = methodName(request.method());
        const QUrl url = request.url();
        recorded.path = url.path(QUrl::FullyEncoded).toStdString();
        if (url.hasQuery()) recorded.query = url.query(QUrl::FullyEncoded).toStdString();
        for (const auto& [name, value] : request.headers()) recorded.headers.emplace_back(name.toStdString(), value.toStdString());
        recorded.body = request.body().toStdString();

        std::optional<StandInState::Scripted> fault;
        Answer answer;
        std::chrono::milliseconds interval{};
        std::size_t pieces = 1;
        {
            const std::lock_guard lock(state_->mutex);
            state_->recorded.push_back(recorded);
            // A held request is recorded at once but not routed, and it uses up no scripted fault.
            // Nothing is written, so the client waits on an open connection until releaseHeld.
            if (state_->holds(recorded)) {
                --state_->hold->remaining;
                state_->held.emplace_back(recorded, QPointer<QTcpSocket>(socket));
                return true;
            }
            fault = state_->nextFault();
            // A request that meets a fault is still routed, so its effects stand although the
            // client sees a failure: a dropped sign-in has opened its session. This lets a
            // client's retry meet work already done. A canned answer skips routing and changes
            // nothing.
            if (!fault || std::holds_alternative<Fault>(*fault)) answer = state_->route(recorded);
            interval = state_->options.trickleInterval;
            // At least 1, because failOnPurpose divides by it.
            pieces = std::max<std::size_t>(1, state_->options.tricklePieces);
        }
        if (!fault) {
            writeAndClose(socket, answer);
        } else if (const auto* canned = std::get_if<CannedAnswer>(&*fault)) {
            writeAndClose(socket, Answer{canned->status, canned->headers, canned->body});
        } else {
            failOnPurpose(socket, std::get<Fault>(*fault), answer, interval, pieces);
        }
        return true;
    }

public:
    // On the server's thread.
    void releaseHeld() {
        // Held requests are moved out and the hold is lifted in one locked step, so a request that
        // arrives later is handled normally. Each one is then routed against the state as it is
        // now, not as it was on arrival, and is routed even when its client is gone; just the
        // write is skipped.
        std::vector<std::pair<RecordedRequest, QPointer<QTcpSocket>>> held;
        {
            const std::lock_guard lock(state_->mutex);
            held.swap(state_->held);
            state_->hold.reset();
        }
        for (auto& [request, socket] : held) {
            Answer answer;
            {
                const std::lock_guard lock(state_->mutex);
                answer = state_->route(request);
            }
            if (socket) writeAndClose(socket, answer);
        }
    }

protected:
    void missingHandler(const QHttpServerRequest&, QTcpSocket* socket) override {
        writeAndClose(socket, errorAnswer(404, "not_found"));
    }

private:
    static void writeAndClose(QTcpSocket* socket, const Answer& answer) {
        socket->write(bytes(head(answer.status, answer.headers, answer.body.size())));
        if (!statusHasNoBody(answer.status)) socket->write(bytes(answer.body));
        // disconnectFromHost first lets pending bytes go out, so the answer is sent whole; abort
        // here would lose it.
        socket->disconnectFromHost();
    }

    // Sends the client a failure in place of the routed answer; just trickle uses that answer. The
    // cases differ in what the client sees: a proper error status, a close with no bytes, bytes
    // that are not HTTP, or a success whose body cannot be read.
    static void failOnPurpose(QTcpSocket* socket, Fault fault, const Answer& answer, std::chrono::milliseconds interval,
                              std::size_t pieces) {
        switch (fault) {
            case Fault::internalError: return writeAndClose(socket, errorAnswer(500, "internal"));
            case Fault::badGateway: return writeAndClose(socket, errorAnswer(502, "bad_gateway"));
            case Fault::unavailable: return writeAndClose(socket, errorAnswer(503, "unavailable"));
            case Fault::gatewayTimeout: return writeAndClose(socket, errorAnswer(504, "gateway_timeout"));
            case Fault::drop: socket->disconnectFromHost(); return;
            case Fault::garbage:
                // Left open a moment, so the client reads the bytes rather than only a close.
                socket->write(QByteArray("\x16\x03\x01 not an answer at all\r\n\r\n", 28));
                QTimer::singleShot(interval, socket, [socket] { socket->disconnectFromHost(); });
                return;
            // The HTTP part is correct, its length included, so the failure shows up in the
            // client's JSON parsing and not in its transport.
            case Fault::malformedJSON:
                return writeAndClose(socket, Answer{200, {{"Content-Type", "application/json"}}, "{\"apps\": [1, 2,"});
            case Fault::emptySuccess: return writeAndClose(socket, Answer{200, {{"Content-Type", "application/json"}}, ""});
            // Writes nothing and leaves the socket open, so the client's own timeout has to end
            // the wait.
            case Fault::stall: return;
            // Scripted cuts happen while the body arrives (CuttingTcpServer); drawn at random
            // once the request is whole, the connection closes without an answer.
            case Fault::cutBody: socket->disconnectFromHost(); return;
            case Fault::trickle: {
                socket->write(bytes(head(answer.status, answer.headers, answer.body.size())));
                // The pieces go out after this call has returned and answer is gone, so the timers
                // share a copy of the body.
                auto body = std::make_shared<std::string>(answer.body);
                // Rounds up, so at most pieces writes are needed: 10 bytes in 4 pieces gives (10 +
                // 3) / 4 = 3, sent as 3, 3, 3 and 1. An empty body would give 0, and the minimum
                // of 1 keeps the step positive.
                const std::size_t size = std::max<std::size_t>(1, (body->size() + pieces - 1) / pieces);
                trickle(QPointer<QTcpSocket>(socket), body, 0, size, interval);
                return;
            }
        }
    }

    // Each call arms one timer, which sends one piece and calls again with the next offset;
    // waiting this way leaves the thread free for other connections. The call that finds the
    // offset at or past the end closes the socket, one interval after the last piece. That test
    // must come before substr, which throws for an offset beyond the end.
    static void trickle(QPointer<QTcpSocket> socket, std::shared_ptr<std::string> body, std::size_t offset,
                        std::size_t size, std::chrono::milliseconds interval) {
        // The socket is the timer's context, so the callback is dropped if the socket is destroyed
        // first.
        QTimer::singleShot(interval, socket, [socket, body, offset, size, interval] {
            if (!socket) return;
            if (offset >= body->size()) {
                socket->disconnectFromHost();
                return;
            }
            socket->write(bytes(body->substr(offset, size)));
            trickle(socket, body, offset + size, size, interval);
        });
    }

    std::shared_ptr<StandInState> state_;
};

// The listening socket under the HTTP server. Each connection's first look at its bytes comes
// before the server reads them: while a cut is scripted, a request that announces a body is
// aborted as soon as part of that body has arrived, so the client sees its upload cut.
class CuttingTcpServer final : public QTcpServer {
public:
    explicit CuttingTcpServer(std::shared_ptr<StandInState> state) : state_(std::move(state)) {}

protected:
    // Replaces Qt's own handling so that the slot below is connected before the HTTP server gets
    // the socket. Qt runs slots in the order they were connected, so the cut is decided before the
    // server can read.
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Both flags belong to one connection and must outlast this function, since readyRead
        // fires again for later bytes; the slot shares them.
        auto decided = std::make_shared<bool>(false);
        auto cutting = std::make_shared<bool>(false);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [state = state_, socket, decided, cutting] {
            if (!*decided) {
                // Only a connection's first bytes decide: they hold the request head.
                const QByteArray bytes = socket->peek(socket->bytesAvailable());
                // Nothing to judge yet, so the decision is left to the next readyRead. The bytes
                // are peeked, not read, so an uncut request reaches the server complete.
                if (bytes.isEmpty()) return;
                *decided = true;
                const qsizetype end = bytes.indexOf("\r\n\r\n");
                const std::string head = bytes.left(end < 0 ? bytes.size() : end).toStdString();
                const QByteArray lower = bytes.left(end < 0 ? bytes.size() : end).toLower();
                // The search runs on the lowercased copy, as header names ignore case, while the
                // cut compares the head as it was sent. 15 is the length of "content-length:", so
                // "content-length: 42" leaves " 42", which trims to 42. If this is the last line
                // of the head, the rest of the text is taken; text that is no number reads as 0,
                // meaning no body.
                const qsizetype length = lower.indexOf("content-length:");
                const qsizetype lineEnd = length < 0 ? -1 : lower.indexOf("\r\n", length);
                const bool hasBody =
                    length >= 0 && lower.mid(length + 15, lineEnd < 0 ? -1 : lineEnd - length - 15).trimmed().toLongLong() > 0;
                const std::lock_guard lock(state->mutex);
                *cutting = state->cutsRequest(head, hasBody);
            }
            // abort closes at once and discards what is buffered, unlike disconnectFromHost, so
            // the client sees its upload broken off without an answer.
            if (*cutting) socket->abort();
        });
        // An override of incomingConnection must queue the socket itself, or the server would
        // never be offered it.
        addPendingConnection(socket);
    }

private:
    std::shared_ptr<StandInState> state_;
};

// Returns once the service is listening or has failed to listen, so the address can be used
// straight away.
OrreryStandIn::OrreryStandIn(Options options) : state_(std::make_shared<StandInState>(std::move(options))) {
    thread_ = new QThread;
    thread_->setObjectName("orrery-stand-in");
    thread_->start();
    // A plain object living on the server thread, there so that calls can be posted to that thread
    // before the server exists and after it is deleted.
    anchor_ = new QObject;
    anchor_->moveToThread(thread_);
    // The server and listener must be created on the thread that runs their events. The blocking
    // call also means server_ and port_ are set before the constructor returns. Calls like this
    // one must not come from the server thread itself, which would wait for itself forever.
    QMetaObject::invokeMethod(
        anchor_,
        [this] {
            server_ = new StandInServer(state_);
            listener_ = new CuttingTcpServer(state_);
            // Loopback only, on port 0, which lets the system choose a free port; several
            // instances can then run side by side. port_ is read back from the listener for that
            // reason.
            if (!listener_->listen(QHostAddress::LocalHost, 0)) {
                delete listener_;
                listener_ = nullptr;
                return;
            }
            server_->bind(listener_);
            listener_->setParent(server_);  // deleted with the server
            port_ = listener_->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

// The order matters: the server, with its listener as child, is deleted on its own thread while
// the event loop still runs, then the loop is stopped, and the thread object goes last, since a
// QThread must not be destroyed while running.
OrreryStandIn::~OrreryStandIn() {
    QMetaObject::invokeMethod(
        anchor_,
        [this] {
            delete server_;
            server_ = nullptr;
            listener_ = nullptr;
        },
        Qt::BlockingQueuedConnection);
    anchor_->deleteLater();
    thread_->quit();
    thread_->wait();
    delete thread_;
}

std::string OrreryStandIn::baseAddress() const { return "http://127.0.0.1:" + std::to_string(port_); }
std::uint16_t OrreryStandIn::port() const { return port_; }

// Gives a copy, so the caller can look through it while new requests are being recorded.
std::vector<RecordedRequest> OrreryStandIn::requests() const {
    const std::lock_guard lock(state_->mutex);
    return state_->recorded;
}

void OrreryStandIn::clearRequests() {
    const std::lock_guard lock(state_->mutex);
    state_->recorded.clear();
}

void OrreryStandIn::scriptFault(Fault fault) {
    const std::lock_guard lock(state_->mutex);
    // A body cut has to act before the request is parsed, where the scripted queue is not
    // consulted, so it is counted separately. It therefore waits for the next request with a body
    // and keeps no order relative to queued faults and answers.
    if (fault == Fault::cutBody) {
        ++state_->pendingCuts;
        return;
    }
    state_->scripted.emplace_back(fault);
}

void OrreryStandIn::scriptAnswer(CannedAnswer answer) {
    const std::lock_guard lock(state_->mutex);
    state_->scripted.emplace_back(std::move(answer));
}

SupportCounts OrreryStandIn::supportCounts() const {
    const std::lock_guard lock(state_->mutex);
    return state_->supportDesk.counts();
}

bool OrreryStandIn::addSupportReply(const std::string& ticketID, const std::string& body,
                                    const std::vector<SupportReplyFile>& files, const std::string& author) {
    const std::lock_guard lock(state_->mutex);
    return state_->supportDesk.addReply(ticketID, body, files, author);
}

std::optional<SupportTicketState> OrreryStandIn::supportTicket(const std::string& ticketID) const {
    const std::lock_guard lock(state_->mutex);
    return state_->supportDesk.ticketState(ticketID);
}

// Drops what is still waiting in the queue and the cuts not yet made. Random faults and any hold
// go on as before.
void OrreryStandIn::clearScripted() {
    const std::lock_guard lock(state_->mutex);
    state_->scripted.clear();
    state_->pendingCuts = 0;
}

// Replaces an earlier hold; requests it already caught stay held until releaseHeld. With a count
// of 1 the first match waits and the next one is answered normally.
void OrreryStandIn::holdRequests(std::string method, std::string pathSuffix, std::size_t count) {
    const std::lock_guard lock(state_->mutex);
    state_->hold = StandInState::Hold{std::move(method), std::move(pathSuffix), count};
}

std::size_t OrreryStandIn::heldCount() const {
    const std::lock_guard lock(state_->mutex);
    return state_->held.size();
}

// Runs on the server thread because the sockets live there, and returns after the answers have
// been handed to them. The mutex must not be held here: the server's releaseHeld takes it, and the
// blocking wait would never end.
void OrreryStandIn::releaseHeld() {
    QMetaObject::invokeMethod(
        anchor_,
        [this] {
            if (server_) server_->releaseHeld();
        },
        Qt::BlockingQueuedConnection);
}

void OrreryStandIn::setServiceStatus(const Json& status) {
    const std::lock_guard lock(state_->mutex);
    state_->serviceStatus = status;
}

void OrreryStandIn::setApps(const Json& apps) {
    const std::lock_guard lock(state_->mutex);
    state_->setApps(apps);
}

std::string OrreryStandIn::appsEntityTag() const {
    const std::lock_guard lock(state_->mutex);
    return state_->entityTag;
}

// Gives a test the ticket it needs to complete a web sign-in. It is nullopt for an unknown state
// and again once the flow has been completed.
std::optional<std::string> OrreryStandIn::ticketFor(const std::string& state) const {
    const std::lock_guard lock(state_->mutex);
    const auto flow = state_->webFlows.find(state);
    if (flow == state_->webFlows.end()) return std::nullopt;
    return flow->second.ticket;
}

// The entry is kept and only its state changes, so a check-in can report "expired" while routes
// that need a valid session answer 401. An unknown token is ignored.
void OrreryStandIn::expireSession(const std::string& token) {
    const std::lock_guard lock(state_->mutex);
    if (auto session = state_->sessions.find(token); session != state_->sessions.end()) session->second.state = "expired";
}

void OrreryStandIn::revokeSession(const std::string& token) {
    const std::lock_guard lock(state_->mutex);
    if (auto session = state_->sessions.find(token); session != state_->sessions.end()) session->second.state = "revoked";
}

// Reports are keyed by id, so the reference is found by a scan. nullopt means either an unknown
// reference or a report whose archive has not arrived.
std::optional<std::string> OrreryStandIn::diagnosticArchive(const std::string& reference) const {
    const std::lock_guard lock(state_->mutex);
    for (const auto& [id, report] : state_->reports) {
        if (report.reference == reference) return report.archive;
    }
    return std::nullopt;
}

bool OrreryStandIn::hasAccount(const std::string& accountID) const {
    const std::lock_guard lock(state_->mutex);
    return state_->accounts.contains(accountID);
}

}  // namespace OrreryStandIn
