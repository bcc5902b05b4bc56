#pragma once
// What the desktop hands the application outside any window: the launch hook and the three
// remote-notification callbacks. Remote push does not exist on this desktop, so the callbacks
// only reach the support notification handler once one is installed; until then (and always
// under the test harness, which installs none) they drop what they get. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QVariant>

namespace RacerUI {

// The handler the support hookup installs for support pushes.
class SupportNotificationHandler {
public:
    virtual ~SupportNotificationHandler() = default;
    virtual void didRegister(const std::vector<std::uint8_t>& deviceToken) = 0;
    virtual void didFailToRegister(const std::string& error) = 0;
    // True when the payload was a support reply of this project.
    virtual bool didReceiveRemoteNotification(const std::map<std::string, QVariant>& payload) = 0;
};

class RacerAppDelegate {
public:
    // Makes the support notification handler (none under tests).
    using HandlerFactory = std::function<std::unique_ptr<SupportNotificationHandler>()>;

    // None: the game's support hookup for the edition main chose (SupportHookup).
    explicit RacerAppDelegate(HandlerFactory factory = {});

    // Installs the handler, except under the test harness.
    void applicationWillFinishLaunching();
    void didRegisterForRemoteNotifications(const std::vector<std::uint8_t>& deviceToken);
    void didFailToRegisterForRemoteNotifications(const std::string& error);
    void didReceiveRemoteNotification(const std::map<std::string, QVariant>& payload);

    bool hasHandler() const { return handler_ != nullptr; }
    SupportNotificationHandler* handler() const { return handler_.get(); }

private:
    HandlerFactory factory_;
    std::unique_ptr<SupportNotificationHandler> handler_;
};

}  // namespace RacerUI
