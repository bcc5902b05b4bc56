#pragma once
// The single client of the maker's back end: a plain value (configuration, identity,
// transport, online test) that the account, support, diagnostics and catalogue code copy
// freely. Every operation is a coroutine awaited on the main thread; nothing blocks. Each
// takes a stop token, tested before sending and after a failed exchange and handed to the
// transport, which aborts the exchange when it is triggered.
//
// Errors: OrreryCore::OrreryError for everything the back end or the network did, and
// CancellationError, passed up unchanged, for a stopped operation.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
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

private:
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
