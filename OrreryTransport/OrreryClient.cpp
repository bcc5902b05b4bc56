/*
 * Sends the client's requests through the Transport and gives back typed answers as coroutine
 * tasks. A public method builds a request from the configuration and identity, adds a JSON body
 * where there is one, and passes it on; answerWith then does the offline test, the timing, the
 * logging and the translation of transport failures into OrreryError or CancellationError.
 * Statuses are judged after that, since a refusal is still an answer at the transport level.
 * Coroutines that need the client work on their own copy of it, and the copies share one
 * Transport. Sending diagnostics is the one flow of several requests: announce, upload, and at
 * most one repeat of the upload.
 */
#include "OrreryTransport/OrreryClient.h"

#include <utility>

#include "OrreryCore/AppleWebSignIn.h"
#include "diagnostics/DiagnosticDescription.h"
#include "diagnostics/DiagnosticRedaction.h"

namespace OrreryTransport {

using OrreryCore::OrreryError;

// An empty isOnline is kept, and answerWith then skips the offline test. An empty clock is
// replaced by steady_clock, because answerWith calls the clock without testing it.
OrreryClient::OrreryClient(OrreryCore::OrreryConfiguration configuration, OrreryCore::ClientIdentity identity,
                           std::shared_ptr<Transport> transport, OnlineTest isOnline, MonotonicClock clock)
    : configuration_(std::move(configuration)),
      identity_(std::move(identity)),
      transport_(std::move(transport)),
      isOnline_(std::move(isOnline)),
      clock_(clock ? std::move(clock) : MonotonicClock([] { return std::chrono::steady_clock::now(); })) {}

const OrreryCore::OrreryLogger& OrreryClient::logger() {
    // One logger shared by all clients, built on first use. Being reachable without an object, it
    // also serves the static coroutines.
    static const OrreryCore::OrreryLogger shared("transport");
    return shared;
}

OrreryCore::Url OrreryClient::endpointURL(std::string_view path, const std::vector<QueryItem>& query) const {
    // The namespace must be written out: the plain name would find this member and not the free
    // function.
    return OrreryTransport::endpointURL(configuration_, path, query);
}

OrreryRequest OrreryClient::makeRequest(const RequestParts& parts) const {
    return OrreryTransport::makeRequest(configuration_, identity_, parts);
}

QCoro::Task<TransportResponse> OrreryClient::answer(OrreryRequest request, std::optional<std::filesystem::path> upload,
                                                    std::stop_token stop) const {
    // A member coroutine would keep only the this pointer across its suspensions. Passing a copy
    // of the client lets the task finish even if the original is destroyed while the answer is
    // awaited.
    return answerWith(*this, std::move(request), std::move(upload), std::move(stop));
}

QCoro::Task<TransportResponse> OrreryClient::answerWith(OrreryClient client, OrreryRequest request,
                                                        std::optional<std::filesystem::path> upload,
                                                        std::stop_token stop) {
    // Taken now because the request is moved into send, and the log lines after that still need
    // its label.
    const std::string label = request.label();
    // Comes before the offline test, so a call stopped beforehand ends as cancelled even when
    // offline, with nothing sent or logged.
    if (stop.stop_requested()) throw CancellationError();
    if (client.isOnline_ && !client.isOnline_()) {
        logger().notice(label + " not sent: offline", __FILE__, "answer", __LINE__);
        // Uses the same transport error as a lost connection, so callers that sort by error kind
        // treat both alike.
        throw OrreryError::transport("offline");
    }
    // Read after the early exits, so the elapsed time covers only the transport's work.
    const auto start = client.clock_();
    logger().debug(label + " started", __FILE__, "answer", __LINE__);

    std::optional<TransportResponse> response;
    // Keeps what send threw, so the time is measured in one place for both outcomes. After the try
    // block exactly one of response and failure is set.
    std::exception_ptr failure;
    try {
        // Moved: a part's body is megabytes, and nothing below needs more than the label.
        response = co_await client.transport_->send(std::move(request), upload, stop);
    } catch (...) {
        failure = std::current_exception();
    }
    const auto elapsed = client.clock_() - start;
    // Any HTTP status counts as an answer here, 404 and 500 included. An answer that did arrive is
    // returned even if a stop was requested in the meantime.
    if (response) {
        logger().info(label + " answered: HTTP " + std::to_string(response->status) + ", " +
                          std::to_string(response->body.size()) + " bytes, " + OrreryCore::secondsText(elapsed),
                      __FILE__, "answer", __LINE__);
        // The explicit move spares a copy of the body, since an element taken out of an optional
        // is not moved by itself.
        co_return std::move(*response);
    }

    bool cancelled = false;
    bool timedOut = false;
    std::string description;
    try {
        // Thrown again only to sort it by type. No response means send threw, so failure is not
        // null here. Handlers are tried in order, which is why the two specific types stand before
        // std::exception.
        std::rethrow_exception(failure);
    } catch (const TransportFailure& error) {
        // A transport can report a cancellation as a failure kind of its own; it is treated like a
        // CancellationError.
        cancelled = error.kind == TransportFailure::Kind::cancelled;
        timedOut = error.kind == TransportFailure::Kind::timedOut;
        description = OrreryCore::loggableDescription(error);
    } catch (const CancellationError& error) {
        cancelled = true;
        description = OrreryCore::loggableDescription(error);
    } catch (const std::exception& error) {
        description = OrreryCore::loggableDescription(error);
    } catch (...) {
        // Something thrown that is not a std::exception has no text to read.
        description = "unknown failure";
    }
    logger().warning(label + " got no answer after " + OrreryCore::secondsText(elapsed) + "; " + description, __FILE__,
                     "answer", __LINE__);
    // The stop token is asked again because a stop during the send may surface as any failure. If
    // the transport reports timedOut after a stop was requested, the caller still gets
    // CancellationError.
    if (stop.stop_requested() || cancelled) throw CancellationError();
    // Only uploads tell a timeout apart from other failures; for the rest a timeout also reads as
    // "unavailable".
    if (!upload) throw OrreryError::transport("unavailable");
    if (timedOut) throw OrreryError::transport("upload timed out");
    throw OrreryError::transport("unavailable");
}

// Accepts 200 to 299, both ends included. A 304 is a refusal by this rule, so apps uses judgeApps,
// which handles that status itself.
void OrreryClient::requireSuccess(const OrreryRequest& request, const TransportResponse& response) {
    if (response.status >= 200 && response.status <= 299) return;
    logger().warning(request.label() + " refused: HTTP " + std::to_string(response.status), __FILE__, "perform",
                     __LINE__);
    throw OrreryError::status(response.status);
}

// Logs the status and the size but not the body, so an answer's contents stay out of the log.
void OrreryClient::logUnreadable(const OrreryRequest& request, const TransportResponse& response) {
    logger().error(request.label() + " answered HTTP " + std::to_string(response.status) + " with " +
                       std::to_string(response.body.size()) + " bytes this version cannot read",
                   __FILE__, "decode", __LINE__);
}

QCoro::Task<TransportResponse> OrreryClient::sendRaw(RequestParts parts, std::stop_token stop) const {
    // No status check follows, so the caller receives refusals such as 404 as ordinary responses
    // and has to judge them.
    return answer(makeRequest(parts), std::nullopt, std::move(stop));
}

namespace {

// Drops only the value: awaiting the task rethrows its failure, so errors still reach the caller.
QCoro::Task<> discardAnswer(QCoro::Task<Empty> task) { co_await std::move(task); }

QCoro::Task<std::string> checkedAuthorizationURL(QCoro::Task<AppleStartResponse> task, std::string state,
                                                 std::string nonceHash) {
    const AppleStartResponse answer = co_await std::move(task);
    OrreryCore::AppleWebSignIn::isValidAuthorizationURL(answer.authorizationURL, state, nonceHash);
    co_return answer.authorizationURL;
}

QCoro::Task<std::optional<AppsPage>> judgeApps(QCoro::Task<TransportResponse> task, OrreryRequest request) {
    const TransportResponse response = co_await std::move(task);
    // Must come before the range test, which would turn 304 into an error. The empty result tells
    // the caller that the catalogue it holds under its entity tag is still current.
    if (response.status == 304) co_return std::nullopt;
    if (response.status < 200 || response.status > 299) throw OrreryError::status(response.status);
    AppsBody body = OrreryClient::decode<AppsBody>(response, request);
    // The ETag travels with the apps so that the caller can pass it as entityTag next time.
    co_return AppsPage{std::move(body.apps), response.header("ETag")};
}

// Judges by status alone and never reads the body, so a 2xx with unreadable content still counts
// as recorded.
QCoro::Task<> judgeClick(QCoro::Task<TransportResponse> task) {
    const TransportResponse response = co_await std::move(task);
    if (response.status < 200 || response.status > 299) throw OrreryError::status(response.status);
}

}  // namespace

QCoro::Task<> OrreryClient::sendDiscardingAnswer(std::string path, std::vector<QueryItem> query, std::string method,
                                                 std::optional<std::string> token, std::stop_token stop) const {
    RequestParts parts{.path = std::move(path), .query = std::move(query), .method = std::move(method),
                       .token = std::move(token)};
    // Reading as Empty accepts both a bodiless answer and any JSON value, which suits calls where
    // only the confirmation counts.
    return discardAnswer(perform<Empty>(makeRequest(parts), std::nullopt, std::move(stop)));
}

QCoro::Task<OrreryCore::ServiceStatus> OrreryClient::health(std::stop_token stop) const {
    return send<OrreryCore::ServiceStatus>({.path = "health"}, std::move(stop));
}

QCoro::Task<OrreryCore::CheckInResponse> OrreryClient::checkIn(OrreryCore::DeviceDescription device,
                                                               std::optional<std::string> token,
                                                               std::stop_token stop) const {
    // Filled by position from four strings, so the order must follow CheckInBody's fields; a
    // swapped pair would still compile.
    const CheckInBody body{device.id, device.model, device.osVersion, device.locale};
    return send<OrreryCore::CheckInResponse>(
        {.path = std::string(checkInPath), .method = "POST", .token = std::move(token)}, body, std::move(stop));
}

QCoro::Task<OrreryCore::AccountSummary> OrreryClient::signIn(std::string identityToken, std::string nonce,
                                                             std::string sessionToken, std::string deviceID,
                                                             std::string name,
                                                             std::optional<std::string> authorizationCode,
                                                             std::stop_token stop) const {
    // The tokens travel in the body and no request token is set, since this call is what opens the
    // session.
    const SignInBody body{std::move(identityToken), std::move(nonce),          std::move(sessionToken),
                          std::move(deviceID),      std::move(name),           std::move(authorizationCode)};
    return send<OrreryCore::AccountSummary>({.path = "account/sign-in", .method = "POST"}, body, std::move(stop));
}

QCoro::Task<std::string> OrreryClient::startAppleWebSignIn(std::string state, std::string nonceHash,
                                                           std::string verifierHash, std::string deviceID,
                                                           std::stop_token stop) const {
    // state and nonceHash are copied because they are needed again below, while the other two are
    // moved.
    const AppleStartBody body{state, nonceHash, std::move(verifierHash), std::move(deviceID)};
    return checkedAuthorizationURL(
        send<AppleStartResponse>({.path = "auth/apple/start", .method = "POST"}, body, std::move(stop)),
        std::move(state), std::move(nonceHash));
}

QCoro::Task<OrreryCore::AppleWebSignInResult> OrreryClient::completeAppleWebSignIn(std::string state,
                                                                                  std::string ticket,
                                                                                  std::string verifier,
                                                                                  std::string sessionToken,
                                                                                  std::stop_token stop) const {
    const AppleCompleteBody body{std::move(state), std::move(ticket), std::move(verifier), std::move(sessionToken)};
    return send<OrreryCore::AppleWebSignInResult>({.path = "auth/apple/complete", .method = "POST"}, body,
                                                  std::move(stop));
}

QCoro::Task<OrreryCore::AccountSummary> OrreryClient::accountSummary(std::string token, std::stop_token stop) const {
    return send<OrreryCore::AccountSummary>({.path = "account", .token = std::move(token)}, std::move(stop));
}

QCoro::Task<> OrreryClient::signOut(std::string token, std::stop_token stop) const {
    // Differs from deleteAccount only in the path: DELETE on "account/session" ends the session,
    // DELETE on "account" removes the account.
    return sendDiscardingAnswer("account/session", {}, "DELETE", std::move(token), std::move(stop));
}

QCoro::Task<> OrreryClient::deleteAccount(std::string token, std::stop_token stop) const {
    return sendDiscardingAnswer("account", {}, "DELETE", std::move(token), std::move(stop));
}

QCoro::Task<OrreryCore::DiagnosticReceipt> OrreryClient::submitDiagnostics(
    std::filesystem::path archive, std::string description, std::string email, OrreryCore::DeviceDescription device,
    std::optional<std::string> token, std::optional<std::string> category, std::stop_token stop) const {
    // Works on a copy for the same reason as answer, and here the task may span three requests.
    return submitDiagnosticsWith(*this, std::move(archive), std::move(description), std::move(email),
                                 std::move(device), std::move(token), std::move(category), std::move(stop));
}

namespace {

// Decides whether a second upload is worthwhile. Transport errors qualify, timeouts and being
// offline among them, and so do the gateway statuses: 503 gives true, while 500 or 413 gives false
// and goes to the caller.
bool retriesUpload(const OrreryCore::OrreryError& error) {
    using Kind = OrreryCore::OrreryError::Kind;
    if (error.kind == Kind::transport) return true;
    return error.kind == Kind::status &&
           (error.statusCode == 502 || error.statusCode == 503 || error.statusCode == 504);
}

}  // namespace

QCoro::Task<OrreryCore::DiagnosticReceipt> OrreryClient::submitDiagnosticsWith(
    OrreryClient client, std::filesystem::path archive, std::string description, std::string email,
    OrreryCore::DeviceDescription device, std::optional<std::string> token, std::optional<std::string> category,
    std::stop_token stop) {
    namespace Description = OrreryDiagnostics::DiagnosticDescription;
    // Measured on the text as given, before redaction. This and the size checks come before the
    // first request, so refused input causes no traffic.
    if (Description::count(description) > Description::limit) throw OrreryCore::DiagnosticsInputError::descriptionTooLong();
    std::error_code sizeError;
    // The overload with an error code does not throw; a missing or unreadable file is reported
    // below as an empty archive.
    const auto size = std::filesystem::file_size(archive, sizeError);
    // The error has to be tested first: on failure file_size returns the largest possible value,
    // which would otherwise be reported as too large. An archive of exactly smallestArchiveBytes
    // passes, as does one of exactly largestArchiveBytes.
    if (sizeError || size < static_cast<std::uintmax_t>(smallestArchiveBytes)) {
        throw OrreryCore::DiagnosticsInputError::emptyArchive();
    }
    if (size > static_cast<std::uintmax_t>(largestArchiveBytes)) throw OrreryCore::DiagnosticsInputError::archiveTooLarge();

    // Redaction runs before truncation. Cutting first could split a passage so that it is no
    // longer recognised, and replacements can lengthen the text past the limit again.
    const DiagnosticBody body{device.id,
                              device.model,
                              device.osVersion,
                              Description::truncate(OrreryDiagnostics::DiagnosticRedaction::redact(description)),
                              std::move(email),
                              static_cast<std::uint64_t>(size),
                              std::move(category)};
    OrreryRequest announcement = client.makeRequest({.path = "diagnostics", .method = "POST", .token = std::move(token)});
    setJSONBody(announcement, RavuzUzov::Json::dump(RavuzUzov::Json::encode(body)));
    // The stop token is copied into each call, so one stop request reaches the announcement and
    // both upload attempts.
    auto announcing = client.perform<DiagnosticTicket>(std::move(announcement), std::nullopt, stop);
    const DiagnosticTicket ticket = co_await std::move(announcing);

    // Carries the ticket's uploadToken instead of the account token, which went with the
    // announcement, and sets its own time limit for the archive.
    OrreryRequest upload = client.makeRequest({.path = "diagnostics/" + ticket.id + "/archive",
                                               .method = "PUT",
                                               .token = ticket.uploadToken,
                                               .timeoutSeconds = archiveUploadTimeoutSeconds});
    // The size measured at the start, also announced in the body. The archive must therefore stay
    // unchanged until the last attempt has ended.
    upload.setHeader("Content-Length", std::to_string(size));
    upload.setHeader("Content-Type", "application/zip");
    try {
        // The request and the path are copied here because the second attempt needs them again.
        // The await must stay inside the try block, or a failure would escape the handler.
        auto uploading = client.perform<OrreryCore::DiagnosticReceipt>(upload, archive, stop);
        co_return co_await std::move(uploading);
    } catch (const OrreryCore::OrreryError& error) {
        if (!retriesUpload(error)) throw;
    }
    // The second attempt stands after the handler because co_await is not allowed inside a catch
    // block. It follows at once and reuses the same ticket, so the report is not announced twice;
    // a second failure goes to the caller.
    logger().warning("Diagnostic archive " + ticket.reference + " upload failed; trying once more");
    auto retrying = client.perform<OrreryCore::DiagnosticReceipt>(std::move(upload), std::move(archive), stop);
    co_return co_await std::move(retrying);
}

QCoro::Task<std::optional<AppsPage>> OrreryClient::apps(std::optional<std::string> entityTag,
                                                        std::stop_token stop) const {
    OrreryRequest request = makeRequest({.path = "apps"});
    // Makes the request conditional: the service may answer 304 without a body if the tag still
    // matches. Without a tag the whole catalogue is asked for.
    if (entityTag) request.setHeader("If-None-Match", *entityTag);
    // Kept as a statement of its own: the request is copied here and moved on the next line. In a
    // single call the order of the two would not be fixed, and the copy could be taken from an
    // emptied request.
    auto task = answer(request, std::nullopt, std::move(stop));
    return judgeApps(std::move(task), std::move(request));
}

QCoro::Task<> OrreryClient::recordClick(std::string appID, OrreryCore::OurAppDestination destination,
                                        std::stop_token stop) const {
    // The id is encoded because a slash in it would otherwise add a path segment: "a/b" would ask
    // for "apps/a/b/clicks".
    OrreryRequest request = makeRequest({.path = "apps/" + encodedPathSegment(appID) + "/clicks", .method = "POST",
                                         .timeoutSeconds = clickTimeoutSeconds});
    setJSONBody(request, RavuzUzov::Json::dump(RavuzUzov::Json::encode(TapBody{destination})));
    return judgeClick(answer(std::move(request), std::nullopt, std::move(stop)));
}

}  // namespace OrreryTransport
