/*
 * Talks to the desktop portal in asynchronous D-Bus calls, so answers arrive through the event
 * loop. A compose call opens the file, hands its descriptor to the portal and leaves the wait to a
 * request object, which subscribes to the Response signal before the call goes out. That signal,
 * or an error reply to the call, ends the request, which then drops its subscriptions, schedules
 * its own deletion and reports the outcome.
 */
#include "RacerUI/Files/EmailPortal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QList>

#include "OrreryCore/OrreryToken.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

namespace {

constexpr const char* requestInterface = "org.freedesktop.portal.Request";

// The path the portal gives a request made with `token`, so the answer is heard even when it
// comes before the call's own reply.
QString foreseenRequestPath(const QDBusConnection& connection, const QString& token) {
    // A unique bus name such as ":1.42" becomes "1_42", since an object path element may hold only
    // letters, digits and underscores.
    QString sender = connection.baseService();
    if (sender.startsWith(u':')) sender.remove(0, 1);
    sender.replace(u'.', u'_');
    return QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + u'/' + token;
}

}  // namespace

EmailPortal::EmailPortal(QDBusConnection connection, QObject* parent)
    : QObject(parent), connection_(std::move(connection)) {}

void EmailPortal::checkAvailable() {
    // The flag is set before the answer is known, so a second call while the first is pending
    // sends nothing.
    if (asked_) return;
    asked_ = true;
    if (!connection_.isConnected()) {
        // Without a bus the signal is emitted before this function returns, not later from the
        // event loop.
        available_ = false;
        emit availableChanged();
        return;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(QString::fromUtf8(service), QString::fromUtf8(path),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QString::fromUtf8(interface) << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<QDBusVariant> reply = *call;
        call->deleteLater();
        // An error reply gives false before the value is read; otherwise version 1 or higher
        // counts as present.
        available_ = !reply.isError() && reply.value().variant().toUInt() >= 1;
        emit availableChanged();
    });
}

void EmailPortal::compose(const std::filesystem::path& file, const QString& subject, std::function<void(Outcome)> done) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 || !connection_.isConnected()) {
        // Either condition may have brought us here, so the descriptor is closed only if the open
        // succeeded. The callback then runs before compose returns.
        if (fd >= 0) ::close(fd);
        done(Outcome::failed);
        return;
    }
    // The message carries its own duplicate of the descriptor.
    const QDBusUnixFileDescriptor descriptor(fd);
    ::close(fd);
    // QtDBus can marshal the descriptor list inside the options' variant only once its type is
    // registered; registering again on later calls is harmless.
    qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();

    // The UUID keeps each request's path distinct, and its hyphens go because the token becomes an
    // object path element.
    const QString token = QStringLiteral("kerbdash_") +
                          QString::fromStdString(RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared()).text())
                              .remove(u'-');
    auto* request = new EmailPortalRequest(connection_, std::move(done), this);
    request->listen(foreseenRequestPath(connection_, token));

    const QVariantMap options{
        {QStringLiteral("handle_token"), token},
        {QStringLiteral("subject"), subject},
        {QStringLiteral("attachment_fds"), QVariant::fromValue(QList<QDBusUnixFileDescriptor>{descriptor})},
    };
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromUtf8(service), QString::fromUtf8(path),
                                                       QString::fromUtf8(interface), QStringLiteral("ComposeEmail"));
    call << QString() << options;
    // The watcher is a child of the request, so a request that finished first takes the pending
    // reply's handler with it when deleted.
    auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(call), request);
    connect(watcher, &QDBusPendingCallWatcher::finished, request, [request](QDBusPendingCallWatcher* pending) {
        const QDBusPendingReply<QDBusObjectPath> reply = *pending;
        pending->deleteLater();
        if (reply.isError()) {
            request->finish(Outcome::failed);
            return;
        }
        // An older portal names a request path of its own.
        request->listen(reply.value().path());
    });
}

EmailPortalRequest::EmailPortalRequest(QDBusConnection connection, std::function<void(EmailPortal::Outcome)> done,
                                       QObject* parent)
    : QObject(parent), connection_(std::move(connection)), done_(std::move(done)) {}

bool EmailPortalRequest::listen(const QString& requestPath) {
    // A finished request takes no new subscription, and a path already listened on is not
    // connected twice, as when the portal returns the foreseen one.
    if (!done_ || paths_.contains(requestPath)) return true;
    paths_ << requestPath;
    return connection_.connect(QString(), requestPath, QString::fromUtf8(requestInterface), QStringLiteral("Response"),
                               this, SLOT(response(uint, QVariantMap)));
}

void EmailPortalRequest::response(uint code, const QVariantMap&) {
    finish(code == 0   ? EmailPortal::Outcome::sent
           : code == 1 ? EmailPortal::Outcome::cancelled
                       : EmailPortal::Outcome::failed);
}

void EmailPortalRequest::finish(EmailPortal::Outcome outcome) {
    if (!done_) return;
    // Emptying the member first makes any later finish a no-op, so the callback runs at most once.
    // It is cleared explicitly because a moved-from std::function has an unspecified state.
    auto done = std::move(done_);
    done_ = nullptr;
    for (const QString& each : paths_) {
        connection_.disconnect(QString(), each, QString::fromUtf8(requestInterface), QStringLiteral("Response"), this,
                               SLOT(response(uint, QVariantMap)));
    }
    // Deletion waits for the event loop, so the object outlives the signal or reply handler that
    // called this.
    deleteLater();
    done(outcome);
}

}  // namespace RacerUI
