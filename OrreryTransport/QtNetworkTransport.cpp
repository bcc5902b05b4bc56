#include "OrreryTransport/QtNetworkTransport.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include <QBuffer>
#include <QCoreApplication>
#include <QCoroSignal>
#include <QFile>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "OrreryTransport/TransportErrors.h"

namespace OrreryTransport {

namespace {

// Takes every cookie offered and keeps none.
class KeepNoCookies final : public QNetworkCookieJar {
public:
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
};

// Serves a request body it owns, without copying it: a part upload is megabytes, and a
// copy here would be made on the window's thread.
class OwnedBody final : public QBuffer {
public:
    OwnedBody(std::string bytes, QObject* parent) : QBuffer(parent), bytes_(std::move(bytes)) {
        setData(QByteArray::fromRawData(bytes_.data(), static_cast<qsizetype>(bytes_.size())));
    }
    // Once the exchange is over nothing reads the body again: its memory goes at once,
    // not when the buffer is deleted later, so the caller's next part is not held beside it.
    void release() {
        close();
        setData(QByteArray());
        std::string().swap(bytes_);
    }

private:
    std::string bytes_;
};

std::string errorName(QNetworkReply::NetworkError error) {
    const char* key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return key != nullptr ? std::string(key) : "NetworkError(" + std::to_string(static_cast<int>(error)) + ")";
}

// Errors of the connection or of the protocol itself, as opposed to the ones Qt reports
// for an HTTP status it received (content and server errors), which are answers here.
bool isExchangeError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return (code > 0 && code < 200) || error == QNetworkReply::ProtocolUnknownError ||
           error == QNetworkReply::ProtocolFailure;
}

// Where finished managers are deleted. Deleting one ends its connections and stops the
// thread Qt Network runs its HTTP work on, waiting for that thread: milliseconds the
// window's thread would otherwise spend between two parts of an upload. The thread ends
// with the application (and deletes what is still waiting as it does).
class ManagerRetirement {
public:
    static void retire(QNetworkAccessManager* manager) {
        QThread* thread = instance().thread();
        if (thread == nullptr) {
            manager->deleteLater();  // no application to run the thread for: delete here
            return;
        }
        manager->moveToThread(thread);
        manager->deleteLater();
    }

private:
    static ManagerRetirement& instance() {
        static ManagerRetirement retirement;
        return retirement;
    }

    QThread* thread() {
        const std::lock_guard lock(mutex_);
        if (thread_ == nullptr && QCoreApplication::instance() != nullptr) {
            thread_ = new QThread;
            thread_->setObjectName(QStringLiteral("Retiring network managers"));
            thread_->start(QThread::LowPriority);
            qAddPostRoutine(&ManagerRetirement::stop);
        }
        return thread_;
    }

    // Runs as the application goes: the thread's pending deletions run before it ends.
    static void stop() {
        QThread* thread = nullptr;
        {
            const std::lock_guard lock(instance().mutex_);
            std::swap(thread, instance().thread_);
        }
        if (thread == nullptr) return;
        thread->quit();
        thread->wait();
        delete thread;
    }

    std::mutex mutex_;
    QThread* thread_ = nullptr;
};

int milliseconds(double seconds) {
    const double ms = seconds * 1000.0;
    if (!(ms > 0.0)) return 0;
    return static_cast<int>(std::min(ms, 2'000'000'000.0));
}

// What the exchange owns. Signals reach it through `context`; the Qt objects are released
// with deleteLater, never inside one of their own signals.
struct Exchange {
    QObject context;
    QNetworkAccessManager* manager = nullptr;
    QPointer<QNetworkReply> reply;
    QTimer idle;
    QTimer whole;
    QByteArray body;
    std::optional<TransportFailure> stopReason;
    bool finished = false;

    // Stops the exchange for `reason` from the event loop, so that no slot of the reply
    // is still running when its owner resumes.
    void stop(TransportFailure reason) {
        if (finished || stopReason) return;
        stopReason = std::move(reason);
        QTimer::singleShot(0, &context, [this] {
            if (reply && !reply->isFinished()) reply->abort();
        });
    }
};

}  // namespace

double QtNetworkTransport::uploadTimeoutSeconds(std::optional<std::uintmax_t> size) {
    const double seconds = static_cast<double>(size.value_or(0)) / 32768.0;
    return std::max(seconds, 60.0);
}

QCoro::Task<TransportResponse> QtNetworkTransport::send(OrreryRequest request,
                                                        std::optional<std::filesystem::path> upload,
                                                        std::stop_token stop) {
    const QUrl url(QString::fromStdString(request.url.value_or(std::string())), QUrl::StrictMode);
    if (!request.url || !url.isValid() || url.isRelative()) {
        throw TransportFailure(TransportFailure::Kind::other, "InvalidURL");
    }

    auto exchange = std::make_shared<Exchange>();
    auto* manager = new QNetworkAccessManager;
    exchange->manager = manager;
    manager->setCookieJar(new KeepNoCookies);
    manager->setCache(nullptr);
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    manager->setAutoDeleteReplies(false);

    QNetworkRequest networkRequest(url);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    networkRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    networkRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    networkRequest.setTransferTimeout(0);
    for (const auto& [name, value] : request.headers) {
        networkRequest.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    }

    double wholeSeconds = request.timeoutSeconds;
    QIODevice* bodyDevice = nullptr;
    QPointer<OwnedBody> ownedBody;
    if (upload) {
        std::error_code error;
        const auto size = std::filesystem::file_size(*upload, error);
        wholeSeconds = uploadTimeoutSeconds(error ? std::nullopt : std::optional<std::uintmax_t>(size));
        auto* file = new QFile(QString::fromStdString(upload->string()), manager);
        if (error || !file->open(QIODevice::ReadOnly)) {
            manager->deleteLater();
            throw TransportFailure(TransportFailure::Kind::other, "FileOpenError");
        }
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, QVariant::fromValue<qint64>(file->size()));
        bodyDevice = file;
    } else if (request.body) {
        ownedBody = new OwnedBody(std::move(*request.body), manager);
        request.body.reset();
        ownedBody->open(QIODevice::ReadOnly);
        bodyDevice = ownedBody;
    }

    const QByteArray method = QByteArray::fromStdString(request.method.empty() ? std::string("GET") : request.method);
    QNetworkReply* reply = bodyDevice != nullptr ? manager->sendCustomRequest(networkRequest, method, bodyDevice)
                                                 : manager->sendCustomRequest(networkRequest, method);
    exchange->reply = reply;

    Exchange* state = exchange.get();
    const std::int64_t bodyLimit = std::max(maximumBodyBytes, request.answerBytesLimit.value_or(0));
    auto moved = [state] {
        if (!state->finished) state->idle.start();
    };
    QObject::connect(reply, &QNetworkReply::uploadProgress, &state->context, moved);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &state->context, moved);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &state->context, moved);
    QObject::connect(reply, &QNetworkReply::readyRead, &state->context, [state, bodyLimit] {
        if (state->finished || !state->reply) return;
        state->idle.start();
        state->body += state->reply->readAll();
        if (static_cast<std::int64_t>(state->body.size()) > bodyLimit) {
            state->stop(TransportFailure(TransportFailure::Kind::other, "ResponseBodyTooLarge"));
        }
    });
    state->idle.setSingleShot(true);
    state->whole.setSingleShot(true);
    state->idle.setInterval(milliseconds(request.timeoutSeconds));
    QObject::connect(&state->idle, &QTimer::timeout, &state->context,
                     [state] { state->stop(TransportFailure(TransportFailure::Kind::timedOut, "IdleTimeout")); });
    QObject::connect(&state->whole, &QTimer::timeout, &state->context,
                     [state] { state->stop(TransportFailure(TransportFailure::Kind::timedOut, "ExchangeTimeout")); });
    state->idle.start();
    state->whole.start(milliseconds(wholeSeconds));

    // A stop may be asked from any thread: the abort is queued to this one.
    std::stop_callback onStop(stop, [exchange] {
        QMetaObject::invokeMethod(
            &exchange->context,
            [exchange] { exchange->stop(TransportFailure(TransportFailure::Kind::cancelled, "OperationCanceledError")); },
            Qt::QueuedConnection);
    });

    if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);

    state->finished = true;
    if (ownedBody) ownedBody->release();
    state->idle.stop();
    state->whole.stop();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    std::optional<TransportFailure> failure = state->stopReason;
    if (!failure && static_cast<std::int64_t>(state->body.size()) + reply->bytesAvailable() > bodyLimit) {
        failure = TransportFailure(TransportFailure::Kind::other, "ResponseBodyTooLarge");
    }
    if (!failure && error == QNetworkReply::OperationCanceledError) {
        failure = TransportFailure(TransportFailure::Kind::cancelled, errorName(error));
    }
    if (!failure && error == QNetworkReply::TimeoutError) {
        failure = TransportFailure(TransportFailure::Kind::timedOut, errorName(error));
    }
    if (!failure && !statusAttribute.isValid()) {
        const bool notHTTP = error == QNetworkReply::ProtocolFailure || error == QNetworkReply::ProtocolUnknownError ||
                             error == QNetworkReply::NoError;
        failure = TransportFailure(notHTTP ? TransportFailure::Kind::badServerResponse : TransportFailure::Kind::other,
                                   errorName(error));
    }
    if (!failure && isExchangeError(error)) failure = TransportFailure(TransportFailure::Kind::other, errorName(error));

    TransportResponse response;
    if (!failure) {
        state->body += reply->readAll();
        std::vector<std::pair<std::string, std::string>> fields;
        for (const auto& [name, value] : reply->rawHeaderPairs()) fields.emplace_back(name.toStdString(), value.toStdString());
        response = TransportResponse::make(statusAttribute.toInt(), fields,
                                           std::string(state->body.constData(), static_cast<std::size_t>(state->body.size())));
    }
    QObject::disconnect(reply, nullptr, &state->context, nullptr);
    // This may run inside one of the exchange's own slots (an abort resumes it): the
    // exchange lives on until the reply is gone.
    // The manager goes once the reply has, from a later turn of the event loop (so never
    // inside one of its own signals), and is deleted on another thread.
    QObject::connect(reply, &QObject::destroyed, [exchange, manager] {
        QTimer::singleShot(0, [manager] { ManagerRetirement::retire(manager); });
    });
    reply->deleteLater();
    if (failure) throw *failure;
    co_return response;
}

}  // namespace OrreryTransport
