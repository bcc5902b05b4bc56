/*
 * Sends one D-Bus query to the notification server and turns success or failure of the reply into
 * an authorization state, suspending the coroutine instead of blocking its thread.
 */
#include "OrreryAccount/SupportModel/SupportNotificationSettings.h"

#include <memory>

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>

#include <QCoroSignal>

namespace OrreryAccount {

DesktopNotificationSettings::DesktopNotificationSettings(std::optional<QDBusConnection> connection,
                                                         std::chrono::milliseconds patience)
    : connection_(std::move(connection)), patience_(patience) {}

QCoro::Task<SupportNotificationSettings::Authorization> DesktopNotificationSettings::authorization() {
    QDBusConnection connection = connection_ ? *connection_ : QDBusConnection::sessionBus();
    if (!connection.isConnected()) co_return Authorization::unknown;
    const QDBusMessage call =
        QDBusMessage::createMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                       "org.freedesktop.Notifications", "GetCapabilities");
    // The timeout is in milliseconds, so the default patience passes 2000; on expiry the call
    // finishes with an error, which also ends the wait below.
    const QDBusPendingCall pending = connection.asyncCall(call, static_cast<int>(patience_.count()));
    auto watcher = std::make_unique<QDBusPendingCallWatcher>(pending);
    // A reply that is already in skips the suspension.
    if (!watcher->isFinished()) {
        auto finished = qCoro(watcher.get(), &QDBusPendingCallWatcher::finished);
        co_await std::move(finished);
    }
    // The capability list is never read: even an empty one counts as authorized.
    co_return watcher->isError() ? Authorization::unknown : Authorization::authorized;
}

std::optional<std::string> SupportPushEnvironment::current() { return std::nullopt; }

}  // namespace OrreryAccount
