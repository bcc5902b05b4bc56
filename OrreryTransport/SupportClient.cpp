// The support desk's endpoints: capabilities, guests and claims, reply subscriptions, tickets
// and messages, and attachments sent in numbered raw parts.
#include "OrreryTransport/SupportClient.h"

#include <utility>

#include "OrreryCore/SupportServiceError.h"

namespace OrreryTransport {

using OrreryCore::SupportCapabilities;
using OrreryCore::SupportDetail;
using OrreryCore::SupportFile;
using OrreryCore::SupportMessagePage;
using OrreryCore::SupportPage;
using OrreryCore::SupportServiceError;
using OrreryCore::SupportUpload;
namespace Wire = SupportWire;

namespace {

constexpr std::string_view octetStreamMediaType = "application/octet-stream";

// The identifier is escaped but the suffix is not, since its "/" must go on separating segments:
// "a/b" with "/read" gives "support/tickets/a%2Fb/read". Pass only fixed text or numbers as a
// suffix.
std::string ticketPath(const std::string& ticketID, std::string_view suffix = {}) {
    return "support/tickets/" + encodedPathSegment(ticketID) + std::string(suffix);
}

std::string attachmentPath(const std::string& attachmentID, std::string_view suffix) {
    return "support/attachments/" + encodedPathSegment(attachmentID) + std::string(suffix);
}

// Answers whose value is not wanted are still read whole, so a malformed one fails.
template <class T>
QCoro::Task<> dropValue(QCoro::Task<T> task) {
    // The task is taken by value, so it lives in this coroutine's frame until it finishes. A
    // failure in it is rethrown here and reaches whoever awaits the outer task; only the value is
    // lost.
    co_await std::move(task);
}

QCoro::Task<std::int64_t> claimedCount(QCoro::Task<Wire::ClaimReceipt> task) {
    co_return (co_await std::move(task)).claimed;
}

// Unlike dropValue, this follows a raw exchange: the body of the answer is not decoded, so its
// content cannot cause a failure.
QCoro::Task<> dropResponse(QCoro::Task<TransportResponse> task) { co_await std::move(task); }

QCoro::Task<std::string> responseBody(QCoro::Task<TransportResponse> task) {
    co_return (co_await std::move(task)).body;
}

}  // namespace

// Merges the credential's headers and the caller's into one list of extra headers. With no
// credential, the request carries neither a bearer token nor credential headers.
OrreryRequest OrreryClient::makeSupportRequest(std::string path, std::vector<QueryItem> query, std::string method,
                                               const std::optional<SupportCredential>& credential,
                                               const SupportHeaders& extraHeaders) const {
    SupportHeaders headers = credential ? credential->headers() : SupportHeaders{};
    // Assigned after the credential's headers are in place, so on an equal name the caller's value
    // replaces the credential's.
    for (const auto& [name, value] : extraHeaders) headers[name] = value;
    RequestParts parts{.path = std::move(path), .query = std::move(query), .method = std::move(method),
                       .token = credential ? credential->bearer() : std::nullopt};
    parts.extraHeaders.assign(headers.begin(), headers.end());
    return makeRequest(parts);
}

// Turns a refused answer into an exception, so that code after the call can rely on a 2xx status.
// The request is needed only for its label in the log line.
void OrreryClient::requireSupportSuccess(const TransportResponse& response, const OrreryRequest& request,
                                         const std::optional<SupportCredential>& credential) {
    // Both ends are included. As the transport does not follow redirects, a 3xx also arrives here
    // and counts as a refusal.
    if (response.status >= 200 && response.status <= 299) return;
    // A missing credential counts as not being a guest; the flag is handed on with the status and
    // body when the error is built.
    const bool guest = credential && credential->isGuest();
    SupportServiceError error = SupportServiceError::fromRefusal(response.status, response.body, guest);
    // Logs the error's safeDescription rather than the server's answer, and does so before the
    // throw, since nothing after it runs.
    logger().warning(request.label() + " refused: " + error.safeDescription(), __FILE__,
                     "requireSupportSuccess", __LINE__);
    throw error;
}

// Takes the client, request, credential and stop token by value because its callers are plain
// functions that return the task at once. References to their locals would dangle while the
// exchange is still running; the copies live in the coroutine's frame.
QCoro::Task<TransportResponse> OrreryClient::supportAnswerWith(OrreryClient client, OrreryRequest request,
                                                               std::optional<SupportCredential> credential,
                                                               std::stop_token stop) {
    // The body goes with the request, never copied: a part is megabytes. What stays
    // behind names the request for a refusal's log line.
    std::optional<std::string> body = std::exchange(request.body, std::nullopt);
    // The order counts: this copy is made while the body is out of the request, so it duplicates
    // only the light fields. Taking the body out after this line would copy a whole part.
    OrreryRequest sending = request;
    sending.body = std::move(body);
    TransportResponse response = co_await client.answer(std::move(sending), std::nullopt, stop);
    // Checks the status before the answer is handed back, so a refusal's error text can never be
    // taken for the contents of a downloaded file.
    requireSupportSuccess(response, request, credential);
    co_return response;
}

// The counterpart of makeSupportRequest for raw bytes: the credential is mandatory, and the
// time-out is worked out from the payload's size instead of being left at the default. The size
// counts in either direction, a part's length when uploading and the file's size when downloading.
OrreryRequest OrreryClient::makeSupportTransfer(std::string path, std::string method,
                                                const SupportCredential& credential, std::int64_t bytes) const {
    const SupportHeaders headers = credential.headers();
    RequestParts parts{.path = std::move(path), .method = std::move(method), .token = credential.bearer(),
                       .timeoutSeconds = OrreryCore::SupportTransfer::timeout(bytes)};
    parts.extraHeaders.assign(headers.begin(), headers.end());
    return makeRequest(parts);
}

QCoro::Task<SupportCapabilities> OrreryClient::supportCapabilities(std::stop_token stop) const {
    // Calls without a body use this form of performSupportRequest: path, query, method,
    // credential. Calls with one use the other form: path, method, credential, extra headers,
    // body.
    return performSupportRequest<SupportCapabilities>("support/capabilities", {}, "GET", std::nullopt, std::move(stop));
}

// The guest token travels in the JSON body and no credential is given, so the request itself goes
// out without a bearer token.
QCoro::Task<> OrreryClient::registerSupportGuest(std::string guestToken, std::stop_token stop) const {
    return dropValue(performSupportRequest<Wire::IDReceipt>("support/guests", "POST", std::nullopt, {},
                                                            Wire::GuestBody{std::move(guestToken)}, std::move(stop)));
}

QCoro::Task<std::int64_t> OrreryClient::claimSupportTickets(std::string guestToken, std::string accountToken,
                                                            std::string operationID, std::stop_token stop) const {
    // The request names both sides of the move: the account is the credential, and the guest whose
    // tickets are claimed goes in this extra header. The operation identifier is the caller's, as
    // in the other methods that take one; nothing here makes one up, so repeating an operation
    // under the same identifier is the caller's task.
    SupportHeaders extra{{"X-Orrery-Support-Guest", std::move(guestToken)}};
    return claimedCount(performSupportRequest<Wire::ClaimReceipt>(
        "support/claims", "POST", SupportCredential::account(std::move(accountToken)), std::move(extra),
        Wire::ClaimBody{std::move(operationID)}, std::move(stop)));
}

QCoro::Task<> OrreryClient::subscribeToSupportReplies(std::string subscriptionID, std::string pushToken,
                                                      std::string environment, SupportCredential credential,
                                                      std::stop_token stop) const {
    // The fields are filled by position and are all strings, so swapping two arguments would still
    // compile and send them under the wrong keys. The order must follow the struct: id, token,
    // environment.
    const Wire::SubscriptionBody body{std::move(subscriptionID), std::move(pushToken), std::move(environment)};
    return dropValue(performSupportRequest<Wire::IDReceipt>("support/subscriptions", "POST", std::move(credential), {},
                                                            body, std::move(stop)));
}

QCoro::Task<> OrreryClient::deleteSupportSubscription(std::string subscriptionID, SupportCredential credential,
                                                      std::stop_token stop) const {
    return dropValue(performSupportRequest<Empty>("support/subscriptions/" + encodedPathSegment(subscriptionID), {},
                                                  "DELETE", std::move(credential), std::move(stop)));
}

QCoro::Task<SupportPage> OrreryClient::supportTickets(std::optional<std::string> status,
                                                      std::optional<std::string> cursor, SupportCredential credential,
                                                      std::stop_token stop) const {
    // An absent filter adds no item at all, whereas an empty string is still an item and is sent
    // as one. With status "open" and no cursor, the list holds the single item status=open.
    std::vector<QueryItem> query;
    if (status) query.push_back({"status", std::move(status)});
    if (cursor) query.push_back({"cursor", std::move(cursor)});
    return performSupportRequest<SupportPage>("support/tickets", std::move(query), "GET", std::move(credential),
                                              std::move(stop));
}

QCoro::Task<SupportDetail> OrreryClient::supportTicket(std::string ticketID, SupportCredential credential,
                                                       std::stop_token stop) const {
    return performSupportRequest<SupportDetail>(ticketPath(ticketID), {}, "GET", std::move(credential),
                                                std::move(stop));
}

QCoro::Task<SupportMessagePage> OrreryClient::supportEvents(std::string ticketID, std::int64_t beforeSequence,
                                                            SupportCredential credential, std::stop_token stop) const {
    // The bound is mandatory here, unlike the optional cursor of supportTickets, and is sent as
    // decimal text: 41 becomes "41".
    return performSupportRequest<SupportMessagePage>(ticketPath(ticketID, "/events"),
                                                     {{"beforeSequence", std::to_string(beforeSequence)}}, "GET",
                                                     std::move(credential), std::move(stop));
}

QCoro::Task<SupportDetail> OrreryClient::createSupportTicket(std::string subject, std::string body,
                                                             std::string operationID, std::string deviceID,
                                                             SupportCredential credential, std::stop_token stop) const {
    // Four strings filled by position; keep the order subject, body, operationID, deviceID, as the
    // compiler cannot notice a swap.
    const Wire::TicketBody ticket{std::move(subject), std::move(body), std::move(operationID), std::move(deviceID)};
    return performSupportRequest<SupportDetail>("support/tickets", "POST", std::move(credential), {}, ticket,
                                                std::move(stop));
}

QCoro::Task<SupportDetail> OrreryClient::replyToSupportTicket(std::string ticketID, std::string body,
                                                              std::vector<std::string> attachmentIDs,
                                                              std::string operationID, bool reopen,
                                                              SupportCredential credential,
                                                              std::stop_token stop) const {
    // An empty attachment list is allowed and is still sent, as []. The identifiers are those of
    // attachments, not file names.
    const Wire::ReplyBody reply{std::move(body), std::move(attachmentIDs), std::move(operationID), reopen};
    return performSupportRequest<SupportDetail>(ticketPath(ticketID, "/messages"), "POST", std::move(credential), {},
                                                reply, std::move(stop));
}

QCoro::Task<SupportDetail> OrreryClient::setSupportTicketClosed(std::string ticketID, bool closed, std::int64_t version,
                                                                std::string operationID, SupportCredential credential,
                                                                std::stop_token stop) const {
    // The flag picks only the end of the path: true posts to "/close", false to "/reopen". The
    // version and operation identifier are sent in both cases.
    return performSupportRequest<SupportDetail>(ticketPath(ticketID, closed ? "/close" : "/reopen"), "POST",
                                                std::move(credential), {},
                                                Wire::CloseBody{version, std::move(operationID)}, std::move(stop));
}

QCoro::Task<> OrreryClient::markSupportTicketRead(std::string ticketID, std::int64_t sequence,
                                                  SupportCredential credential, std::stop_token stop) const {
    // The server answers with a whole ticket, which must still decode as SupportDetail for the
    // call to succeed, though the caller receives nothing.
    return dropValue(performSupportRequest<SupportDetail>(ticketPath(ticketID, "/read"), "POST", std::move(credential),
                                                          {}, Wire::ReadBody{sequence}, std::move(stop)));
}

// First step of sending a file: it announces the name, size and type, but carries no contents.
// Those follow through uploadSupportPart under the attachment's identifier, and
// completeSupportUpload ends the sequence.
QCoro::Task<SupportUpload> OrreryClient::createSupportAttachment(std::string ticketID, std::string name,
                                                                 std::int64_t bytes, std::string contentType,
                                                                 std::string operationID, SupportCredential credential,
                                                                 std::stop_token stop) const {
    const Wire::AttachmentBody body{std::move(name), bytes, std::move(contentType), std::move(operationID)};
    return performSupportRequest<SupportUpload>(ticketPath(ticketID, "/attachments"), "POST", std::move(credential),
                                                {}, body, std::move(stop));
}

// Shares its "/upload" path with cancelSupportUpload; only the method, GET here and DELETE there,
// separates asking about an upload from abandoning it.
QCoro::Task<SupportUpload> OrreryClient::supportUploadStatus(std::string attachmentID, SupportCredential credential,
                                                             std::stop_token stop) const {
    return performSupportRequest<SupportUpload>(attachmentPath(attachmentID, "/upload"), {}, "GET",
                                                std::move(credential), std::move(stop));
}

QCoro::Task<> OrreryClient::uploadSupportPart(std::string attachmentID, std::int64_t part, std::string bytes,
                                              SupportCredential credential, std::stop_token stop) const {
    // Measured before the bytes are moved into the request, because a moved-from string no longer
    // has a dependable size. The count sets both the time-out and Content-Length.
    const auto count = static_cast<std::int64_t>(bytes.size());
    // The part number goes into the path as given, so part 3 ends in "/parts/3"; its range is not
    // checked here.
    OrreryRequest request =
        makeSupportTransfer(attachmentPath(attachmentID, "/parts/" + std::to_string(part)), "PUT", credential, count);
    // Assigned directly rather than through setJSONBody, which would label the raw bytes as JSON.
    request.body = std::move(bytes);
    request.setHeader("Content-Type", octetStreamMediaType);
    request.setHeader("Content-Length", std::to_string(count));
    return dropResponse(supportAnswerWith(*this, std::move(request), std::move(credential), std::move(stop)));
}

QCoro::Task<SupportFile> OrreryClient::completeSupportUpload(std::string attachmentID, SupportCredential credential,
                                                             std::stop_token stop) const {
    // Sends {} as the body, since this form of the call takes one and the endpoint has no fields
    // to fill.
    return performSupportRequest<SupportFile>(attachmentPath(attachmentID, "/complete"), "POST", std::move(credential),
                                              {}, Wire::NoFields{}, std::move(stop));
}

QCoro::Task<> OrreryClient::cancelSupportUpload(std::string attachmentID, SupportCredential credential,
                                                std::stop_token stop) const {
    return dropValue(performSupportRequest<Empty>(attachmentPath(attachmentID, "/upload"), {}, "DELETE",
                                                  std::move(credential), std::move(stop)));
}

// Fetches the whole file into memory as one string. file.bytes sets the time-out and also the
// answer limit, which in the Qt transport matters only above its 64 MiB maximum: a 100 MiB file
// raises the limit to 100 MiB, while a 1 MiB file leaves it at 64.
QCoro::Task<std::string> OrreryClient::downloadSupportAttachment(SupportFile file, SupportCredential credential,
                                                                 std::stop_token stop) const {
    OrreryRequest request = makeSupportTransfer(attachmentPath(file.id, "/download"), "GET", credential, file.bytes);
    // The desk takes files larger than an ordinary answer may be.
    request.answerBytesLimit = file.bytes;
    // The bytes come back undecoded, and their number is not compared with file.bytes here; a
    // caller that depends on the exact size has to compare it.
    return responseBody(supportAnswerWith(*this, std::move(request), std::move(credential), std::move(stop)));
}

}  // namespace OrreryTransport
