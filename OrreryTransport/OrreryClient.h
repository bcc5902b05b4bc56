#pragma once
// The single client of the maker's back end: a plain value (configuration, identity,
// transport, online test) that the account, support, diagnostics and catalogue code copy
// freely. Every operation is a coroutine awaited on the main thread; nothing blocks. Each
// takes a stop token, tested before sending and after a failed exchange and handed to the
// transport, which aborts the exchange when it is triggered.
//
// Errors: OrreryCore::OrreryError for everything the back end or the network did, and
// CancellationError, passed up unchanged, for a stopped operation. The support desk's calls
// (SupportClient.cpp, their request frame in SupportClient.h) throw
// OrreryCore::SupportServiceError for a refused answer instead of OrreryError::status.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include <QCoroTask>

#include "OrreryCore/AccountModels.h"
#include "OrreryCore/ClientIdentity.h"
#include "OrreryCore/OrreryConfiguration.h"
#include "OrreryCore/OrreryError.h"
#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/PromotedApp.h"
#include "OrreryCore/ServiceStatus.h"
#include "OrreryCore/SupportCredential.h"
#include "OrreryCore/SupportModels.h"
#include "OrreryCore/Url.h"
#include "OrreryTransport/AnswerModels.h"
#include "OrreryTransport/OrreryTransport.h"
#include "OrreryTransport/RequestBuilding.h"
#include "OrreryTransport/TransportErrors.h"
#include "RavuzUzov/Base/Json.h"

namespace OrreryTransport {

// The catalogue when it changed: its apps and the entity tag of this answer.
struct AppsPage {
    std::vector<OrreryCore::PromotedApp> apps;
    std::optional<std::string> entityTag;
    friend bool operator==(const AppsPage&, const AppsPage&) = default;
};

class OrreryClient {
public:
    using OnlineTest = std::function<bool()>;
    using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr double clickTimeoutSeconds = 8.0;

    // `clock` measures how long an exchange took; the steady clock when none is given.
    OrreryClient(OrreryCore::OrreryConfiguration configuration, OrreryCore::ClientIdentity identity,
                 std::shared_ptr<Transport> transport, OnlineTest isOnline, MonotonicClock clock = {});

    const OrreryCore::OrreryConfiguration& configuration() const { return configuration_; }
    const OrreryCore::ClientIdentity& identity() const { return identity_; }
    const std::shared_ptr<Transport>& transport() const { return transport_; }

    // The logger "transport", shared by every client.
    static const OrreryCore::OrreryLogger& logger();

    OrreryCore::Url endpointURL(std::string_view path, const std::vector<QueryItem>& query = {}) const;
    OrreryRequest makeRequest(const RequestParts& parts) const;

    // The one place a request leaves the process; any HTTP status is an answer.
    QCoro::Task<TransportResponse> answer(OrreryRequest request, std::optional<std::filesystem::path> upload,
                                          std::stop_token stop) const;
    // `answer`, then only 2xx is accepted, then the body is decoded as T.
    template <class T>
    QCoro::Task<T> perform(OrreryRequest request, std::optional<std::filesystem::path> upload, std::stop_token stop) const {
        return performWith<T>(*this, std::move(request), std::move(upload), std::move(stop));
    }
    // The body as T, or OrreryError::invalidResponse with one error line.
    template <class T>
    static T decode(const TransportResponse& response, const OrreryRequest& request) {
        auto value = decodeAnswerBody<T>(response.body);
        if (!value) {
            logUnreadable(request, response);
            throw OrreryCore::OrreryError::invalidResponse();
        }
        return std::move(*value);
    }

    template <class T>
    QCoro::Task<T> send(RequestParts parts, std::stop_token stop) const {
        return perform<T>(makeRequest(parts), std::nullopt, std::move(stop));
    }
    // The body is encoded first: a value that cannot be encoded throws before anything is sent.
    template <class T, class Body>
    QCoro::Task<T> send(RequestParts parts, const Body& body, std::stop_token stop) const {
        OrreryRequest request = makeRequest(parts);
        setJSONBody(request, RavuzUzov::Json::dump(RavuzUzov::Json::encode(body)));
        return perform<T>(std::move(request), std::nullopt, std::move(stop));
    }
    QCoro::Task<TransportResponse> sendRaw(RequestParts parts, std::stop_token stop) const;
    template <class Body>
    QCoro::Task<TransportResponse> sendRaw(RequestParts parts, const Body& body, std::stop_token stop) const {
        OrreryRequest request = makeRequest(parts);
        setJSONBody(request, RavuzUzov::Json::dump(RavuzUzov::Json::encode(body)));
        return answer(std::move(request), std::nullopt, std::move(stop));
    }
    QCoro::Task<> sendDiscardingAnswer(std::string path, std::vector<QueryItem> query, std::string method,
                                       std::optional<std::string> token, std::stop_token stop) const;

    // Account and device.
    QCoro::Task<OrreryCore::ServiceStatus> health(std::stop_token stop) const;
    QCoro::Task<OrreryCore::CheckInResponse> checkIn(OrreryCore::DeviceDescription device,
                                                     std::optional<std::string> token, std::stop_token stop) const;
    QCoro::Task<OrreryCore::AccountSummary> signIn(std::string identityToken, std::string nonce, std::string sessionToken,
                                                   std::string deviceID, std::string name,
                                                   std::optional<std::string> authorizationCode,
                                                   std::stop_token stop) const;
    // The authorization address, returned only once it passed the sign-in address check.
    QCoro::Task<std::string> startAppleWebSignIn(std::string state, std::string nonceHash, std::string verifierHash,
                                                 std::string deviceID, std::stop_token stop) const;
    QCoro::Task<OrreryCore::AppleWebSignInResult> completeAppleWebSignIn(std::string state, std::string ticket,
                                                                        std::string verifier, std::string sessionToken,
                                                                        std::stop_token stop) const;
    QCoro::Task<OrreryCore::AccountSummary> accountSummary(std::string token, std::stop_token stop) const;
    QCoro::Task<> signOut(std::string token, std::stop_token stop) const;
    QCoro::Task<> deleteAccount(std::string token, std::stop_token stop) const;

    // Diagnostics: the description is checked (at most 4,000 UTF-16 units as given), then
    // the archive's size (22 bytes to 50 MiB) from one look at the file, before anything is
    // sent; the description goes redacted, then cut to the limit. The report is announced
    // once (the token, when given, as its bearer) and the archive streamed from disk under
    // the ticket's upload token; an upload that failed without an answer, or with 502, 503
    // or 504, is tried once more at once. Throws DiagnosticsInputError, OrreryError or
    // CancellationError.
    static constexpr std::int64_t smallestArchiveBytes = 22;
    static constexpr std::int64_t largestArchiveBytes = 52'428'800;
    static constexpr double archiveUploadTimeoutSeconds = 8.0;
    QCoro::Task<OrreryCore::DiagnosticReceipt> submitDiagnostics(std::filesystem::path archive, std::string description,
                                                                 std::string email, OrreryCore::DeviceDescription device,
                                                                 std::optional<std::string> token,
                                                                 std::optional<std::string> category,
                                                                 std::stop_token stop) const;

    // The app catalogue: none when it is not modified (any 304).
    QCoro::Task<std::optional<AppsPage>> apps(std::optional<std::string> entityTag, std::stop_token stop) const;
    QCoro::Task<> recordClick(std::string appID, OrreryCore::OurAppDestination destination, std::stop_token stop) const;

    // The support desk (SupportClient.cpp). A credential-less call sends neither
    // "Authorization" nor "X-Orrery-Support-Guest"; every identifier in a path goes through
    // encodedPathSegment. Nothing here retries: the support model decides what follows a failure.
    using SupportCredential = OrreryCore::SupportCredential;
    using SupportHeaders = std::map<std::string, std::string>;

    // The one frame of every support call: credential headers, the caller's extras over them
    // (an extra of the very same name wins), the common preparation, the JSON body and then
    // its Content-Type, `answer`, requireSupportSuccess and `decode`. Defined in SupportClient.h.
    template <class T>
    QCoro::Task<T> performSupportRequest(std::string path, std::vector<QueryItem> query, std::string method,
                                         std::optional<SupportCredential> credential, std::stop_token stop) const;
    template <class T, class Body>
    QCoro::Task<T> performSupportRequest(std::string path, std::string method,
                                         std::optional<SupportCredential> credential, SupportHeaders extraHeaders,
                                         const Body& body, std::stop_token stop) const;
    // The request of a support call before its body: the credential's headers merged with the
    // extras, the bearer token of an account, the common preparation.
    OrreryRequest makeSupportRequest(std::string path, std::vector<QueryItem> query, std::string method,
                                     const std::optional<SupportCredential>& credential,
                                     const SupportHeaders& extraHeaders) const;
    // Returns for 200-299; otherwise logs one warning (method, path, " refused: ", the error's
    // log text) and throws the SupportServiceError of the answer. A refusal is never decoded.
    static void requireSupportSuccess(const TransportResponse& response, const OrreryRequest& request,
                                      const std::optional<SupportCredential>& credential);

    QCoro::Task<OrreryCore::SupportCapabilities> supportCapabilities(std::stop_token stop) const;
    QCoro::Task<> registerSupportGuest(std::string guestToken, std::stop_token stop) const;
    // The number of the guest's tickets that moved to the account.
    QCoro::Task<std::int64_t> claimSupportTickets(std::string guestToken, std::string accountToken,
                                                  std::string operationID, std::stop_token stop) const;
    QCoro::Task<> subscribeToSupportReplies(std::string subscriptionID, std::string pushToken, std::string environment,
                                            SupportCredential credential, std::stop_token stop) const;
    QCoro::Task<> deleteSupportSubscription(std::string subscriptionID, SupportCredential credential,
                                            std::stop_token stop) const;
    // `status` is "active" or "closed"; none lists every ticket.
    QCoro::Task<OrreryCore::SupportPage> supportTickets(std::optional<std::string> status,
                                                        std::optional<std::string> cursor,
                                                        SupportCredential credential, std::stop_token stop) const;
    QCoro::Task<OrreryCore::SupportDetail> supportTicket(std::string ticketID, SupportCredential credential,
                                                         std::stop_token stop) const;
    QCoro::Task<OrreryCore::SupportMessagePage> supportEvents(std::string ticketID, std::int64_t beforeSequence,
                                                              SupportCredential credential, std::stop_token stop) const;
    QCoro::Task<OrreryCore::SupportDetail> createSupportTicket(std::string subject, std::string body,
                                                               std::string operationID, std::string deviceID,
                                                               SupportCredential credential, std::stop_token stop) const;
    QCoro::Task<OrreryCore::SupportDetail> replyToSupportTicket(std::string ticketID, std::string body,
                                                                std::vector<std::string> attachmentIDs,
                                                                std::string operationID, bool reopen,
                                                                SupportCredential credential, std::stop_token stop) const;
    // Closes the ticket when `closed`, reopens it otherwise; a stale `version` is refused.
    QCoro::Task<OrreryCore::SupportDetail> setSupportTicketClosed(std::string ticketID, bool closed,
                                                                  std::int64_t version, std::string operationID,
                                                                  SupportCredential credential,
                                                                  std::stop_token stop) const;
    QCoro::Task<> markSupportTicketRead(std::string ticketID, std::int64_t sequence, SupportCredential credential,
                                        std::stop_token stop) const;

    // Attachments: announced, sent in numbered raw parts, completed; or cancelled.
    QCoro::Task<OrreryCore::SupportUpload> createSupportAttachment(std::string ticketID, std::string name,
                                                                   std::int64_t bytes, std::string contentType,
                                                                   std::string operationID,
                                                                   SupportCredential credential,
                                                                   std::stop_token stop) const;
    QCoro::Task<OrreryCore::SupportUpload> supportUploadStatus(std::string attachmentID, SupportCredential credential,
                                                               std::stop_token stop) const;
    // The bytes go as given, with the transfer time-out of their count; any 2xx succeeds.
    QCoro::Task<> uploadSupportPart(std::string attachmentID, std::int64_t part, std::string bytes,
                                    SupportCredential credential, std::stop_token stop) const;
    QCoro::Task<OrreryCore::SupportFile> completeSupportUpload(std::string attachmentID, SupportCredential credential,
                                                               std::stop_token stop) const;
    QCoro::Task<> cancelSupportUpload(std::string attachmentID, SupportCredential credential,
                                      std::stop_token stop) const;
    // The answer's bytes as received, with the transfer time-out of the file's declared size.
    QCoro::Task<std::string> downloadSupportAttachment(OrreryCore::SupportFile file, SupportCredential credential,
                                                       std::stop_token stop) const;

private:
    template <class T>
    static QCoro::Task<T> supportDecodedWith(OrreryClient client, OrreryRequest request,
                                             std::optional<SupportCredential> credential, std::stop_token stop);
    static QCoro::Task<TransportResponse> supportAnswerWith(OrreryClient client, OrreryRequest request,
                                                            std::optional<SupportCredential> credential,
                                                            std::stop_token stop);
    // A part upload or a download: built by hand, with the time-out of `bytes` moved.
    OrreryRequest makeSupportTransfer(std::string path, std::string method, const SupportCredential& credential,
                                      std::int64_t bytes) const;

    template <class T>
    static QCoro::Task<T> performWith(OrreryClient client, OrreryRequest request,
                                      std::optional<std::filesystem::path> upload, std::stop_token stop) {
        const TransportResponse response = co_await client.answer(request, std::move(upload), stop);
        requireSuccess(request, response);
        co_return decode<T>(response, request);
    }
    static QCoro::Task<OrreryCore::DiagnosticReceipt> submitDiagnosticsWith(
        OrreryClient client, std::filesystem::path archive, std::string description, std::string email,
        OrreryCore::DeviceDescription device, std::optional<std::string> token, std::optional<std::string> category,
        std::stop_token stop);
    static QCoro::Task<TransportResponse> answerWith(OrreryClient client, OrreryRequest request,
                                                     std::optional<std::filesystem::path> upload, std::stop_token stop);
    // Logs and throws OrreryError::status for a status outside 200-299.
    static void requireSuccess(const OrreryRequest& request, const TransportResponse& response);
    static void logUnreadable(const OrreryRequest& request, const TransportResponse& response);

    OrreryCore::OrreryConfiguration configuration_;
    OrreryCore::ClientIdentity identity_;
    std::shared_ptr<Transport> transport_;
    OnlineTest isOnline_;
    MonotonicClock clock_;
};

}  // namespace OrreryTransport
