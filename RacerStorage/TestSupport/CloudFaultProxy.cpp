/*
 * Stands between a client and a server on the same machine and spoils the requests that match the
 * fault set. Each accepted socket goes to `serve`, which gathers bytes until a request is whole
 * and passes it to `handle`; a cut of the request body is the one fault `serve` carries out
 * itself, since it must act before the request is complete. `handle` either answers alone or opens
 * a new upstream socket and relays the reply. Both take the fault from the shared `fault_` and
 * count down its `times`. The work is driven by socket signals, so an event loop must be running.
 */
#include "RacerStorage/TestSupport/CloudFaultProxy.h"

#include <QPointer>
#include <QTcpSocket>

#include <stdexcept>

namespace RacerStorage::Testing {
namespace {

// The request's head (through the blank line) and the length its body says it has.
std::optional<std::pair<qsizetype, qint64>> requestShape(const QByteArray& bytes) {
    // Without the blank line the head is still incomplete, and the caller waits for more bytes. No
    // Content-Length header means a length of 0.
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    if (end < 0) return std::nullopt;
    qint64 length = 0;
    for (const QByteArray& line : bytes.left(end).split('\n')) {
        const QByteArray trimmed = line.trimmed();
        // The 15 is the length of "content-length:". "Content-Length: 12" leaves " 12", which
        // trims to 12.
        if (trimmed.toLower().startsWith("content-length:")) length = trimmed.mid(15).trimmed().toLongLong();
    }
    return std::pair{end + 4, length};
}

// The same request asking the server to close the connection after its reply.
QByteArray closingRequest(const QByteArray& request, qsizetype headLength) {
    // Drops the final "\r\n\r\n", so the last header line comes out of the split without its '\r'
    // and gets a full "\r\n" below, like the others.
    QByteArray head = request.left(headLength - 4);
    QByteArray out;
    for (const QByteArray& line : head.split('\n')) {
        if (line.trimmed().toLower().startsWith("connection:")) continue;
        out += line.endsWith('\r') ? line + "\n" : line + "\r\n";
    }
    // A reply that ends with the connection lets `handle` take the upstream socket's disconnect as
    // the end of the reply, without parsing lengths.
    out += "Connection: close\r\n\r\n";
    return out + request.mid(headLength);
}

}  // namespace

CloudFaultProxy::CloudFaultProxy(QUrl target) : target_(std::move(target)) {
    // Port 0 lets the system pick a free one, so `url_` can only be built after listening.
    if (!listener_.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("The fault proxy could not listen.");
    url_ = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(listener_.serverPort()));
    connect(&listener_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* client = listener_.nextPendingConnection()) serve(client);
    });
}

void CloudFaultProxy::release() {
    // Stays set: a held reply that is complete only after this call goes straight to its client.
    releaseHeld_ = true;
    if (heldClient_ && !heldReply_.isEmpty()) {
        heldClient_->write(heldReply_);
        heldClient_->disconnectFromHost();
        heldClient_.clear();
        heldReply_.clear();
    }
}

void CloudFaultProxy::serve(QTcpSocket* client) {
    // One request can arrive over several readyRead signals; the buffer is shared with the lambda
    // and lives as long as that connection.
    auto buffer = std::make_shared<QByteArray>();
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    connect(client, &QTcpSocket::readyRead, this, [this, client, buffer] {
        *buffer += client->readAll();
        const auto shape = requestShape(*buffer);
        if (!shape) return;
        // A fault that cuts the body acts as soon as that much has come.
        if (fault_ && fault_->kind == CloudFault::Kind::cutRequestAfter && fault_->skip == 0 &&
            (fault_->method.isEmpty() || buffer->startsWith(fault_->method + ' ')) &&
            (fault_->pathContains.isEmpty() || buffer->left(shape->first).contains(fault_->pathContains.toUtf8())) &&
            buffer->size() >= shape->first + fault_->bytes) {
            // `bytes` counts body bytes here: a head of 120 and `bytes` 10 keep 130. The forwarded
            // head still states the full Content-Length, so the server sees a body that ends
            // early.
            const qint64 keep = shape->first + fault_->bytes;
            if (--fault_->times <= 0) fault_.reset();
            ++requests_;
            auto* upstream = new QTcpSocket(this);
            const QByteArray partial = closingRequest(buffer->left(keep), shape->first);
            connect(upstream, &QTcpSocket::connected, upstream, [upstream, partial, client] {
                upstream->write(partial);
                upstream->flush();
                upstream->disconnectFromHost();
                client->abort();
            });
            connect(upstream, &QTcpSocket::disconnected, upstream, &QObject::deleteLater);
            upstream->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(target_.port()));
            buffer->clear();
            return;
        }
        // Nothing is forwarded until the whole body has come.
        if (buffer->size() < shape->first + shape->second) return;
        const QByteArray request = buffer->left(shape->first + shape->second);
        buffer->remove(0, request.size());
        handle(client, request);
    });
}

void CloudFaultProxy::handle(QTcpSocket* client, QByteArray request) {
    ++requests_;
    // `serve` hands over complete requests, so the shape is present.
    const auto shape = requestShape(request);
    std::optional<CloudFault> fault;
    if (fault_ && (fault_->method.isEmpty() || request.startsWith(fault_->method + ' ')) &&
        (fault_->pathContains.isEmpty() || request.left(shape->first).contains(fault_->pathContains.toUtf8()))) {
        if (fault_->skip > 0) {
            --fault_->skip;
        } else {
            // A copy, because `fault_` may be reset on the next line while the lambdas below still
            // need it. With `skip` 1 and `times` 2, request 1 passes and requests 2 and 3 meet the
            // fault.
            fault = fault_;
            if (--fault_->times <= 0) fault_.reset();
        }
    }
    if (fault && fault->kind == CloudFault::Kind::refuse) {
        client->abort();
        return;
    }
    if (fault && fault->kind == CloudFault::Kind::answer) {
        const QByteArray body = R"({"error":"fault","reason":"on purpose"})";
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(fault->status) + " Fault\r\nContent-Type: application/json\r\n";
        if (!fault->retryAfter.isEmpty()) reply += "Retry-After: " + fault->retryAfter + "\r\n";
        reply += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        client->write(reply);
        client->disconnectFromHost();
        return;
    }
    // The client can disconnect and be deleted while the server is still answering; the pointer
    // then reads null.
    QPointer<QTcpSocket> guardedClient(client);
    auto* upstream = new QTcpSocket(this);
    auto reply = std::make_shared<QByteArray>();
    const QByteArray forwarded = closingRequest(request, shape->first);
    connect(upstream, &QTcpSocket::connected, upstream, [upstream, forwarded] { upstream->write(forwarded); });
    connect(upstream, &QTcpSocket::readyRead, upstream, [upstream, reply, fault, guardedClient] {
        const QByteArray chunk = upstream->readAll();
        *reply += chunk;
        if (!guardedClient) return;
        if (!fault) {
            guardedClient->write(chunk);
        } else if (fault->kind == CloudFault::Kind::cutReplyAfter && reply->size() - chunk.size() < fault->bytes) {
            const qint64 before = reply->size() - chunk.size();
            guardedClient->write(chunk.left(fault->bytes - before));
            if (reply->size() >= fault->bytes) {
                // `abort` throws away unsent data, so the kept bytes are pushed out first.
                guardedClient->flush();
                guardedClient->abort();
            }
        }
    });
    connect(upstream, &QTcpSocket::disconnected, this, [this, upstream, reply, fault, guardedClient] {
        upstream->deleteLater();
        if (!guardedClient) return;
        if (!fault) {
            guardedClient->disconnectFromHost();
        } else if (fault->kind == CloudFault::Kind::hold) {
            if (releaseHeld_) {
                guardedClient->write(*reply);
                guardedClient->disconnectFromHost();
            } else {
                heldClient_ = guardedClient;
                heldReply_ = *reply;
            }
        } else {
            // The request reached the server; its reply never reaches the game.
            guardedClient->abort();
        }
    });
    upstream->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(target_.port()));
}

}  // namespace RacerStorage::Testing
