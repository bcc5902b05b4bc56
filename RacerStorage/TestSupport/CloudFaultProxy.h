#pragma once
// A loopback proxy in front of the sync test server that fails one chosen request on
// purpose: refuse it, cut its body or its reply after some bytes, answer a status of its
// own, carry the request to the server and lose the reply, or hold the reply until let go.
// Every other request passes through unchanged.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <optional>

class QTcpSocket;

namespace RacerStorage::Testing {

struct CloudFault {
    enum class Kind { refuse, cutRequestAfter, cutReplyAfter, answer, dropReply, hold };
    Kind kind = Kind::refuse;
    QByteArray method;          // the request's method, any when empty
    QString pathContains;       // a part of its path, any when empty
    int skip = 0;               // matching requests let through first
    int times = 1;              // matching requests that meet it (Qt sends a request again itself
                                // when a connection closes before its reply)
    qint64 bytes = 0;           // for the cuts
    int status = 503;           // for `answer`
    QByteArray retryAfter;      // for `answer`, left out when empty
};

class CloudFaultProxy : public QObject {
    Q_OBJECT
public:
    explicit CloudFaultProxy(QUrl target);

    QUrl url() const { return url_; }
    // The next `times` matching requests (after `skip` of them) meet the fault; then all pass again.
    void failNext(CloudFault fault) { fault_ = std::move(fault); }
    bool faultUsed() const { return !fault_.has_value(); }
    // Drops the fault still waiting: every request passes again.
    void passAll() { fault_.reset(); }
    // Lets a held reply go on to the game.
    void release();
    int requests() const { return requests_; }

private:
    void serve(QTcpSocket* client);
    void handle(QTcpSocket* client, QByteArray request);

    QTcpServer listener_;
    QUrl target_;
    QUrl url_;
    std::optional<CloudFault> fault_;
    // The game may give up on a held reply: its socket is gone then.
    QPointer<QTcpSocket> heldClient_;
    QByteArray heldReply_;
    bool releaseHeld_ = false;
    int requests_ = 0;
};

}  // namespace RacerStorage::Testing
