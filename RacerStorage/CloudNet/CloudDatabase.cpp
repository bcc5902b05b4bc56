/*
 * Turns record, zone and change-feed operations into HTTP requests that all pass through
 * `Impl::send`, which adds the credentials, follows redirects, watches for stalls and size, and
 * returns a 2xx answer or throws. The operations above it build the path and query, check the
 * shape of the JSON reply and translate a few error codes into ordinary results. Callers share the
 * state in `Impl`: the authorisation header, the list of replies under way and the flag that the
 * account has ended. That flag is checked before each request, and no code here sets it back, so a
 * database whose account has ended stays unusable.
 */
#include "RacerStorage/CloudNet/CloudDatabase.h"

#include <QDateTime>
#include <QFile>
#include <QHostAddress>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <system_error>
#include <vector>

#include <qcoro/qcoronetworkreply.h>

#include "RacerStorage/Cloud/CloudDocument.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerStorage {
namespace {

namespace Json = RavuzUzov::Json;

// The longest silence allowed, not the longest transfer: `send` restarts this wait whenever bytes
// move in either direction, so a slow but moving download may take much longer.
constexpr int stallMilliseconds = 60'000;
constexpr int maximumRedirects = 5;

[[noreturn]] void fail(std::int64_t code) { throw CloudServiceError(code); }

bool isLoopback(const QUrl& url) {
    const QString host = url.host();
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Scheme, host and port must all agree. A missing port counts as the scheme's default, so https
// without a port equals https on 443, while a step from https to http is another origin.
bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QStringLiteral("https") ? 443 : 80) == b.port(b.scheme() == QStringLiteral("https") ? 443 : 80);
}

// The backend is loaded once, on the first call. When the platform offers none, the answer is
// false, and a failure is then reported as a general network failure rather than as being offline.
bool offline() {
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* information = loaded ? QNetworkInformation::instance() : nullptr;
    return information && information->reachability() == QNetworkInformation::Reachability::Disconnected;
}

// The feed's sequence may be a JSON string or another JSON value such as a number. A string is
// taken without its quotes and anything else as its JSON text, so it can go back to the server as
// `since`.
std::string sequenceText(const Json::Value& sequence) {
    return sequence.is_string() ? sequence.get<std::string>() : Json::dump(sequence);
}

// A 2xx body that is not JSON becomes internalError, so callers meet the same exception type as
// for a refused request.
Json::Value parseReply(const QByteArray& body) {
    try {
        return Json::parse(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
    } catch (const std::exception&) {
        fail(CloudServiceError::internalError);
    }
}

}  // namespace

// Reads no clock and no network: the caller passes in the present time, which matters only when
// Retry-After is a date.
CloudServiceError cloudServiceError(int status, const QByteArray& body, const QByteArray& retryAfter, double nowUnixSeconds) {
    // A body that does not parse counts as "no such reason", so a 404 with an HTML page from a
    // proxy becomes unknownItem and not a parse error.
    const auto reasonIs = [&](const char* reason) {
        try {
            const Json::Value reply = Json::parse(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
            return reply.is_object() && reply.value("reason", std::string()) == reason;
        } catch (const std::exception&) {
            return false;
        }
    };
    // An empty or unreadable Retry-After leaves the error's wait as the constructor set it. "120"
    // gives 120 seconds; "-5" is no valid wait, goes on to the date branch, fails there too and
    // sets nothing.
    const auto withWait = [&](std::int64_t code) {
        CloudServiceError error(code);
        const QByteArray text = retryAfter.trimmed();
        if (text.isEmpty()) return error;
        bool number = false;
        const qlonglong seconds = text.toLongLong(&number);
        if (number && seconds >= 0) {
            error.retryAfterSeconds = static_cast<double>(seconds);
        } else {
            // An HTTP date: "Fri, 11 Dec 2026 14:40:30 GMT".
            QDateTime date = QLocale::c().toDateTime(QString::fromLatin1(text), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"));
            if (date.isValid()) {
                // The quoted GMT in the format is only matched as text, so the parsed date counts
                // as local time. This relabels it as UTC without moving the clock; otherwise the
                // wait would be off by the computer's time zone.
                date.setTimeSpec(Qt::UTC);
                // A date 30 seconds ahead of `nowUnixSeconds` gives 30.0, and one already past
                // gives 0 rather than a negative wait.
                error.retryAfterSeconds = std::max(0.0, static_cast<double>(date.toSecsSinceEpoch()) - nowUnixSeconds);
            }
        }
        return error;
    };
    switch (status) {
    case 409: return CloudServiceError(CloudServiceError::serverRecordChanged);
    // The two kinds of 404 must stay apart: `fetchZone` reads unknownItem as "no zone yet", while
    // a missing database has to reach its caller as an error.
    case 404: return CloudServiceError(reasonIs("no_db_file") ? CloudServiceError::zoneNotFound : CloudServiceError::unknownItem);
    case 401:
    case 403: return CloudServiceError(CloudServiceError::notAuthenticated);
    case 413: return CloudServiceError(CloudServiceError::limitExceeded);
    case 507: return CloudServiceError(CloudServiceError::quotaExceeded);
    case 429: return withWait(CloudServiceError::requestRateLimited);
    case 502:
    case 503:
    case 504: return withWait(CloudServiceError::serviceUnavailable);
    default: return CloudServiceError(CloudServiceError::internalError);
    }
}

struct CloudDatabase::Impl {
    CloudServerAccount account;
    QNetworkAccessManager network;
    QByteArray authorization;
    QString databasePath;
    // Replies `send` is waiting for. `send` adds and removes them and `cancelAll` walks them; a
    // QPointer turns null when its reply is deleted, so an entry never dangles.
    std::vector<QPointer<QNetworkReply>> inFlight;
    std::int64_t requests = 0;
    bool accountEnded = false;
    // Keyed by a rising number, so walking the map visits listeners in the order they registered.
    std::map<int, std::function<void(const CloudAccountChange&)>> accountListeners;
    int nextListener = 0;

    // `send` returns status 0 only for a request given up after `abandonAfter`; otherwise the
    // status is a 2xx.
    struct Answer {
        int status = 0;
        QByteArray body;
    };

    // `path` is empty for the database itself or starts with "/", because `databasePath` has no
    // slash at its end. `serverAddress` wants the opposite, a path without a leading slash.
    QUrl address(const QString& path, const QUrlQuery& query) const { return serverAddress(databasePath + path, query); }

    // A path under the server's root rather than under the database.
    QUrl serverAddress(const QString& path, const QUrlQuery& query) const {
        QUrl url = account.server;
        QString base = url.path();
        if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
        // The path is already percent-encoded. The default mode would take "%" literally and send
        // "%2F" as "%252F", naming another document.
        url.setPath(base + path, QUrl::StrictMode);
        url.setQuery(query);
        return url;
    }

    // One request, with its redirects within the origin. A 2xx answer is returned; any
    // other answer or failure is thrown as its CloudServiceError. `sink` receives the body
    // instead of memory when given.
    QCoro::Task<Answer> send(QByteArray method, QString path, QUrlQuery query, QByteArray body, qint64 limit,
                             QFile* sink = nullptr, int abandonAfter = 0, bool serverLevel = false) {
        // The arguments are taken by value so that the coroutine owns them while it is suspended;
        // the caller's temporaries may be gone by then. `method` and `body` are also used again
        // after a redirect.
        QUrl url = serverLevel ? serverAddress(path, query) : address(path, query);
        for (int redirect = 0;; ++redirect) {
            // The account is no longer this computer's: nothing more goes out for it.
            if (accountEnded) fail(CloudServiceError::notAuthenticated);
            QNetworkRequest request(url);
            // Redirects are handled by hand so that the origin is checked before the Authorization
            // header goes out again.
            request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
            request.setRawHeader("Authorization", authorization);
            request.setRawHeader("Accept", "application/json");
            if (!body.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            QNetworkReply* reply = network.sendCustomRequest(request, method, body);
            // Each redirect hop counts as a request of its own.
            ++requests;
            inFlight.emplace_back(reply);

            Answer answer;
            bool tooLarge = false, stalled = false, abandoned = false, writeFailed = false;
            qint64 received = 0;
            QTimer stall;
            stall.setSingleShot(true);
            // The flag is set before the abort because the abort ends the wait below, and the code
            // after it needs the flag to tell this case from an ordinary network error.
            QObject::connect(&stall, &QTimer::timeout, reply, [&] {
                stalled = true;
                reply->abort();
            });
            stall.start(stallMilliseconds);
            QTimer giveUp;
            giveUp.setSingleShot(true);
            QObject::connect(&giveUp, &QTimer::timeout, reply, [&] {
                abandoned = true;
                reply->abort();
            });
            // With 0 there is no such limit. On a silent connection a limit above
            // `stallMilliseconds` never comes into play: the stall timer fires first, and the
            // request ends as networkFailure instead of an empty answer.
            if (abandonAfter > 0) giveUp.start(abandonAfter);
            QObject::connect(reply, &QNetworkReply::uploadProgress, &stall, [&] { stall.start(stallMilliseconds); });
            // `stall` is the context object so that the connection ends with this pass of the
            // loop. The reply lives on until its deferred deletion, and the lambda refers to
            // locals that are gone by then.
            QObject::connect(reply, &QNetworkReply::readyRead, &stall, [&] {
                stall.start(stallMilliseconds);
                const QByteArray chunk = reply->readAll();
                received += chunk.size();
                // Counts every byte, whether kept in memory or written to the sink. A body of
                // exactly `limit` bytes is accepted.
                if (received > limit) {
                    tooLarge = true;
                    reply->abort();
                    return;
                }
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                // Only a 2xx body goes to the file. An error body stays in memory, where
                // `cloudServiceError` looks for its reason.
                if (sink && status >= 200 && status < 300) {
                    if (sink->write(chunk) != chunk.size()) {
                        writeFailed = true;
                        reply->abort();
                    }
                } else {
                    answer.body += chunk;
                }
            });
            co_await qCoro(reply).waitForFinished();
            stall.stop();
            giveUp.stop();
            std::erase_if(inFlight, [&](const QPointer<QNetworkReply>& p) { return p.isNull() || p.data() == reply; });
            const bool cancelled = reply->property("racerCancelled").toBool();
            answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QNetworkReply::NetworkError error = reply->error();
            const QByteArray retryAfter = reply->rawHeader("Retry-After");
            const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
            answer.body += reply->readAll();
            // Deletion is deferred because this code may be running inside the reply's own
            // finished signal. Everything needed from the reply has been copied out above.
            reply->deleteLater();

            // These flags come before the general check because an aborted reply also carries a
            // network error and would otherwise end as networkFailure. Cancelling comes first, so
            // a cancelled long poll throws rather than looking like a quiet one.
            if (cancelled) fail(CloudServiceError::operationCancelled);
            if (abandoned) co_return Answer{};
            if (tooLarge || writeFailed) fail(CloudServiceError::internalError);
            if (stalled) fail(CloudServiceError::networkFailure);
            // No answer at all: refused, reset, unknown host, a TLS failure.
            // Or the connection failed part way (the network errors are the codes below 100).
            if (answer.status == 0 || (error > QNetworkReply::NoError && error < 100)) {
                if (error == QNetworkReply::SslHandshakeFailedError) {
                    CloudServiceError untrusted(CloudServiceError::networkFailure);
                    untrusted.untrustedCertificate = true;
                    throw untrusted;
                }
                fail(offline() ? CloudServiceError::networkUnavailable : CloudServiceError::networkFailure);
            }
            if (answer.status >= 300 && answer.status < 400) {
                const QUrl target = url.resolved(location);
                // `redirect` is 0 on the first request, so five redirects are followed and a sixth
                // fails: at most six requests per call. The target is resolved first because
                // Location may be relative.
                if (location.isEmpty() || redirect >= maximumRedirects || !sameOrigin(target, url)) {
                    fail(CloudServiceError::internalError);
                }
                url = target;
                continue;
            }
            if (answer.status >= 200 && answer.status < 300) co_return answer;
            throw cloudServiceError(answer.status, answer.body, retryAfter,
                                    static_cast<double>(QDateTime::currentSecsSinceEpoch()));
        }
    }

    QCoro::Task<Json::Value> getDocument(const std::string& id) {
        const Answer answer = co_await send("GET", encodedID(id), {}, {}, CloudDocument::maximumDocumentBytes);
        co_return parseReply(answer.body);
    }

    // Encodes the slash too: the ID "a/b" becomes "/a%2Fb". Left as it is, the slash would split
    // the ID into a document and an attachment name.
    static QString encodedID(const std::string& id) {
        return QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(id)));
    }
};

CloudDatabase::CloudDatabase(CloudServerAccount account) : impl_(std::make_unique<Impl>()) {
    const QUrl& server = account.server;
    const bool secure = server.scheme() == QStringLiteral("https");
    const bool localTest = server.scheme() == QStringLiteral("http") && isLoopback(server);
    // User info in the address is refused because `databaseURL_` is built from this address and
    // serves as the owner in zone IDs; credentials in it would spread with them.
    if (!server.isValid() || server.host().isEmpty() || (!secure && !localTest) || !server.userInfo().isEmpty()) {
        fail(CloudServiceError::internalError);
    }
    // The header and the database name are taken from `account` before it is moved into `impl_`,
    // and `databaseURL_` comes last because `address` reads both the stored account and
    // `databasePath`.
    impl_->authorization = "Basic " + (account.user + QLatin1Char(':') + account.password).toUtf8().toBase64();
    impl_->databasePath = QString::fromStdString(databaseName(account.user));
    impl_->account = std::move(account);
    impl_->network.setStrictTransportSecurityEnabled(true);
    databaseURL_ = impl_->address({}, {}).toString(QUrl::FullyEncoded).toStdString();
}

void CloudDatabase::setPassword(const QString& password) {
    impl_->account.password = password;
    impl_->authorization = "Basic " + (impl_->account.user + QLatin1Char(':') + password).toUtf8().toBase64();
}

CloudDatabase::~CloudDatabase() {
    cancelAll();
}

// The user name "ab" gives "userdb-6162". Hex digits keep any user name within the characters a
// database name and a URL path allow.
std::string CloudDatabase::databaseName(const QString& user) {
    return "userdb-" + user.toUtf8().toHex().toStdString();
}

std::int64_t CloudDatabase::requestCount() const { return impl_->requests; }

std::string CloudDatabase::userRecordName(const QString& user) const {
    return normalizedAddress(impl_->account.server) + "|" + user.toStdString();
}

// Scheme and host lose their case but the path keeps it. This text is part of the account key from
// `userRecordName`, so changing the format would make existing accounts look like new ones.
std::string CloudDatabase::normalizedAddress(const QUrl& server) {
    const QString scheme = server.scheme().toLower();
    QString path = server.path(QUrl::FullyEncoded);
    while (path.endsWith(QLatin1Char('/'))) path.chop(1);
    const int port = server.port(scheme == QStringLiteral("https") ? 443 : 80);
    QString host = server.host(QUrl::FullyEncoded).toLower();
    // `QUrl::host` gives an IPv6 address without brackets; without them its colons would run into
    // the port.
    if (host.contains(QLatin1Char(':'))) host = QLatin1Char('[') + host + QLatin1Char(']');
    return (scheme + QStringLiteral("://") + host + QLatin1Char(':') + QString::number(port) + path).toStdString();
}

// Asks for the database itself and ignores the body: any 2xx is enough.
QCoro::Task<bool> CloudDatabase::databaseReadable() {
    try {
        co_await impl_->send("GET", QString(), {}, {}, CloudDocument::maximumDocumentBytes);
    } catch (const CloudServiceError& error) {
        switch (error.code) {
        case CloudServiceError::notAuthenticated:
        case CloudServiceError::unknownItem:
        case CloudServiceError::zoneNotFound: co_return false;
        default: throw;
        }
    }
    co_return true;
}

QCoro::Task<std::optional<QString>> CloudDatabase::signedInUser() {
    const QString path = QStringLiteral("_session");
    const QUrlQuery query;
    const QByteArray method = "GET";
    const QByteArray body;
    Impl::Answer answer;
    try {
        answer = co_await impl_->send(method, path, query, body, CloudDocument::maximumDocumentBytes, nullptr, 0, true);
    } catch (const CloudServiceError& error) {
        if (error.code != CloudServiceError::notAuthenticated) throw;
        // Marks the refusal. No give-up time is passed to `send`, so 0 cannot come from there.
        answer.status = 0;
    }
    if (answer.status == 0) co_return std::nullopt;
    const Json::Value reply = parseReply(answer.body);
    if (!reply.is_object() || !reply.contains("userCtx") || !reply["userCtx"].is_object()) fail(CloudServiceError::internalError);
    const Json::Value& context = reply["userCtx"];
    // A session without a user has no name string, although the request itself succeeded; that
    // also means the credentials name nobody.
    if (!context.contains("name") || !context["name"].is_string()) co_return std::nullopt;
    co_return QString::fromStdString(context["name"].get<std::string>());
}

void CloudDatabase::cancelAll() {
    // Works on a copy because an abort can resume the waiting `send`, which erases from `inFlight`
    // while this loop is running.
    const auto replies = impl_->inFlight;
    for (const QPointer<QNetworkReply>& reply : replies) {
        if (!reply) continue;
        // Must be set before the abort: `send` reads this property as soon as it resumes, to tell
        // a cancelled request from a failed connection.
        reply->setProperty("racerCancelled", true);
        reply->abort();
    }
}

int CloudDatabase::watchAccount(std::function<void(const CloudAccountChange&)> listener) {
    // Numbers start at 1 and are not reused, so an old number cannot remove a later listener.
    const int id = ++impl_->nextListener;
    impl_->accountListeners.emplace(id, std::move(listener));
    return id;
}

void CloudDatabase::unwatchAccount(int listener) { impl_->accountListeners.erase(listener); }

void CloudDatabase::accountChanged(const CloudAccountChange& change) {
    // A listener may stop its engine, and so take itself (or another) back, while it hears.
    std::vector<int> ids;
    for (const auto& [id, listener] : impl_->accountListeners) ids.push_back(id);
    for (const int id : ids) {
        const auto found = impl_->accountListeners.find(id);
        if (found == impl_->accountListeners.end()) continue;
        // Called through a copy, because a listener that unregisters itself would otherwise
        // destroy the function while it runs. A listener added during the round is not in `ids`
        // and does not hear this change.
        const auto listener = found->second;
        listener(change);
    }
    if (change.kind == CloudAccountChange::Kind::signIn) return;
    // Set before the abort so that an operation resumed by it cannot send a further request.
    // Listeners above still see `accountEnded()` as false.
    impl_->accountEnded = true;
    cancelAll();
}

bool CloudDatabase::accountEnded() const { return impl_->accountEnded; }

QCoro::Task<std::filesystem::path> CloudDatabase::downloadPayload(std::string documentID, std::filesystem::path downloadFolder) {
    // Named at random: the document's name is the server's, and as a file name it could leave
    // the folder ("../", an absolute path) or be one no file system takes.
    const std::filesystem::path file =
        downloadFolder / (QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + ".payload");
    QFile sink(QString::fromStdString(file.string()));
    // NewOnly makes the open fail if the name is already taken, so no existing file is
    // overwritten. Access is narrowed to the owner before the first byte arrives.
    if (!sink.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::NewOnly)) fail(CloudServiceError::internalError);
    sink.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        co_await impl_->send("GET", Impl::encodedID(documentID) + QStringLiteral("/payload"), {}, {},
                             static_cast<qint64>(CloudDocument::maximumAttachmentBytes), &sink);
    } catch (...) {
        // No partial file stays behind, whatever ended the download. After success the file
        // belongs to the caller.
        sink.close();
        sink.remove();
        throw;
    }
    sink.close();
    co_return file;
}

QCoro::Task<CloudRecord> CloudDatabase::fetchRecord(CloudRecordID id, std::filesystem::path downloadFolder) {
    const Json::Value document = co_await impl_->getDocument(id.recordName);
    std::optional<std::filesystem::path> file;
    // Stands outside the try below, so a failed download keeps its own error code instead of
    // becoming internalError.
    if (CloudDocument::hasPayload(document)) file = co_await downloadPayload(id.recordName, downloadFolder);
    try {
        co_return CloudDocument::record(document, databaseURL_, file);
    } catch (const std::exception&) {
        // Nobody takes the payload of a refused document: it goes here, or every retry leaves another.
        if (file) {
            std::error_code ignored;
            std::filesystem::remove(*file, ignored);
        }
        fail(CloudServiceError::internalError);
    }
}

// Sends the document, and on a conflict reads the server's copy in a second request. The caller
// gets either the record with its new tag or an error that carries that copy.
QCoro::Task<CloudRecord> CloudDatabase::saveRecord(CloudRecord record) {
    const std::string text = CloudDocument::documentText(record);
    try {
        const Impl::Answer answer = co_await impl_->send("PUT", Impl::encodedID(record.recordID.recordName), {},
                                                         QByteArray::fromStdString(text), CloudDocument::maximumDocumentBytes);
        const Json::Value reply = parseReply(answer.body);
        if (!reply.is_object() || !reply.contains("rev") || !reply["rev"].is_string()) fail(CloudServiceError::internalError);
        record.changeTag = reply["rev"].get<std::string>();
        co_return record;
    } catch (const CloudServiceError& error) {
        // A coroutine cannot co_await inside a catch block, so a conflict falls out of the handler
        // and the re-read happens below.
        if (error.code != CloudServiceError::serverRecordChanged) throw;
    }
    // A conflict: the server's copy, without its payload.
    CloudServiceError conflict(CloudServiceError::serverRecordChanged);
    try {
        const Json::Value document = co_await impl_->getDocument(record.recordID.recordName);
        conflict.serverRecord = CloudDocument::record(document, databaseURL_, std::nullopt);
    } catch (const CloudServiceError& error) {
        // The document was deleted in the meantime, so there is no server copy to attach and the
        // caller gets unknownItem instead of a conflict.
        if (error.code == CloudServiceError::unknownItem) fail(CloudServiceError::unknownItem);
        throw;
    } catch (const std::exception&) {
        fail(CloudServiceError::internalError);
    }
    throw conflict;
}

// The server deletes only a named revision, so the current one is read first. If the document
// changes between the two requests, the delete fails with serverRecordChanged and the newer
// version stays.
QCoro::Task<> CloudDatabase::deleteRecord(CloudRecordID id) {
    const Json::Value document = co_await impl_->getDocument(id.recordName);
    if (!document.is_object() || !document.contains("_rev") || !document["_rev"].is_string()) fail(CloudServiceError::internalError);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("rev"), QString::fromStdString(document["_rev"].get<std::string>()));
    co_await impl_->send("DELETE", Impl::encodedID(id.recordName), query, {}, CloudDocument::maximumDocumentBytes);
}

QCoro::Task<std::optional<std::string>> CloudDatabase::fetchZone(std::string zoneName) {
    Json::Value document;
    try {
        document = co_await impl_->getDocument("zone-" + zoneName);
    } catch (const CloudServiceError& error) {
        if (error.code == CloudServiceError::unknownItem) co_return std::nullopt;
        throw;
    }
    if (!document.is_object() || !document.contains("zoneID") || !document["zoneID"].is_string()) {
        fail(CloudServiceError::internalError);
    }
    co_return document["zoneID"].get<std::string>();
}

// The document is sent without a revision, so the server accepts it only if no such zone exists.
// When two computers race, the loser drops the ID it made and returns the winner's, so both use
// the same one.
QCoro::Task<std::string> CloudDatabase::saveZone(std::string zoneName) {
    const std::string made = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
    Json::Value document = Json::Value::object();
    document["zoneID"] = made;
    document["type"] = "zone";
    try {
        co_await impl_->send("PUT", Impl::encodedID("zone-" + zoneName), {}, QByteArray::fromStdString(Json::dump(document)),
                             CloudDocument::maximumDocumentBytes);
        co_return made;
    } catch (const CloudServiceError& error) {
        if (error.code != CloudServiceError::serverRecordChanged) throw;
    }
    const std::optional<std::string> found = co_await fetchZone(zoneName);
    // The zone was there for the conflict but gone for the read; the caller gets an error and not
    // an ID that was never stored.
    if (!found) fail(CloudServiceError::unknownItem);
    co_return *found;
}

namespace {

CloudChangesPage changesPage(const QByteArray& body) {
    const Json::Value reply = parseReply(body);
    if (!reply.is_object() || !reply.contains("results") || !reply["results"].is_array() || !reply.contains("last_seq")) {
        fail(CloudServiceError::internalError);
    }
    CloudChangesPage page;
    page.lastSequence = sequenceText(reply["last_seq"]);
    for (const Json::Value& result : reply["results"]) {
        // One malformed entry refuses the whole page. Skipping it would let the caller move on to
        // `lastSequence` and miss that change for good.
        if (!result.is_object() || !result.contains("id") || !result["id"].is_string()) fail(CloudServiceError::internalError);
        CloudChange change;
        change.id = result["id"].get<std::string>();
        change.deleted = result.value("deleted", false);
        // Stays empty for a deletion and also when the server sends no object as the document, so
        // a change that is not deleted may still lack one.
        if (!change.deleted && result.contains("doc") && result["doc"].is_object()) change.document = result["doc"];
        page.changes.push_back(std::move(change));
    }
    return page;
}

}  // namespace

QCoro::Task<CloudChangesPage> CloudDatabase::changes(std::string since, int limit) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("since"), QString::fromStdString(since));
    query.addQueryItem(QStringLiteral("include_docs"), QStringLiteral("true"));
    query.addQueryItem(QStringLiteral("limit"), QString::number(limit));
    // `limit` counts changes while this bound counts bytes: a page whose documents together exceed
    // four times the document limit fails as internalError, and a smaller `limit` is the way to
    // shrink it.
    const Impl::Answer answer = co_await impl_->send("GET", QStringLiteral("/_changes"), query, {}, CloudDocument::maximumDocumentBytes * 4);
    co_return changesPage(answer.body);
}

// Works as a signal rather than a source of data: it asks for one change without its document, so
// the caller still needs `changes` from the same `since` to read what is new.
QCoro::Task<CloudChangesPage> CloudDatabase::waitForChanges(std::string since, int serverTimeoutMilliseconds,
                                                            int abandonAfterMilliseconds) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("feed"), QStringLiteral("longpoll"));
    query.addQueryItem(QStringLiteral("since"), QString::fromStdString(since));
    query.addQueryItem(QStringLiteral("timeout"), QString::number(serverTimeoutMilliseconds));
    query.addQueryItem(QStringLiteral("limit"), QStringLiteral("1"));
    const Impl::Answer answer = co_await impl_->send("GET", QStringLiteral("/_changes"), query, {},
                                                     CloudDocument::maximumDocumentBytes, nullptr, abandonAfterMilliseconds);
    // Returning `since` unchanged lets the caller wait again from the same place without losing a
    // change.
    if (answer.status == 0) co_return CloudChangesPage{{}, since};  // given up: nothing new
    co_return changesPage(answer.body);
}

}  // namespace RacerStorage
