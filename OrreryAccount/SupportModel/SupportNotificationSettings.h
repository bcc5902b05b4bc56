#pragma once
// Reply notifications as this desktop allows them, and the push environment of this build.
//
// The desktop shows notifications through a notification server on the session bus
// (org.freedesktop.Notifications). A server that answers `GetCapabilities` counts as
// allowing them; no answer is a state the support desk does not know. There is no
// per-application refusal to read here, so "denied" never comes from the desktop.
//
// Remote push does not exist on this desktop: there is no code signature to carry a push
// entitlement and no push service, so `SupportPushEnvironment::current()` is always none
// and no device token ever arrives. The desk keeps its token path all the same.

#include <chrono>
#include <optional>
#include <string>

#include <QDBusConnection>

#include <QCoroTask>

namespace OrreryAccount {

class SupportNotificationSettings {
public:
    // The system's authorization of this application's notifications.
    enum class Authorization { notDetermined, denied, authorized, provisional, ephemeral, unknown };

    virtual ~SupportNotificationSettings() = default;
    virtual QCoro::Task<Authorization> authorization() = 0;
};

class DesktopNotificationSettings final : public SupportNotificationSettings {
public:
    // The session bus, unless another is given; `patience` bounds the wait for the answer.
    explicit DesktopNotificationSettings(std::optional<QDBusConnection> connection = std::nullopt,
                                         std::chrono::milliseconds patience = std::chrono::seconds(2));

    // `authorized` when a notification server answers, `unknown` otherwise.
    QCoro::Task<Authorization> authorization() override;

private:
    std::optional<QDBusConnection> connection_;
    std::chrono::milliseconds patience_;
};

namespace SupportPushEnvironment {

// "development" or "production" for a build whose signature names its push service; none here.
std::optional<std::string> current();

}  // namespace SupportPushEnvironment

}  // namespace OrreryAccount
