#pragma once
// The support notification handler the delegate installs for the running edition: the desk's
// reply notifications over that edition's shell model. The support model is the one of the
// game's account wiring, looked up at every use; the support requests are the shell model's.
// Each check-in the wiring's account model applies reaches the handler, which polls the
// ticket list while reply notifications are on (remote push does not exist here).

#include <memory>

#include <QMetaObject>

#include "RacerUI/AppDelegate/RacerAppDelegate.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "SumvaleSupport/SupportNotifications.h"

namespace RacerUI {

class RacerShellModel;

class SupportHookup final : public SupportNotificationHandler {
public:
    // As the desktop entry names the game.
    static constexpr const char* applicationName = "Sumvale: Kerb Dash";

    explicit SupportHookup(RavuzUzov::RacerTheme edition);
    ~SupportHookup() override;
    SupportHookup(const SupportHookup&) = delete;
    SupportHookup& operator=(const SupportHookup&) = delete;

    void didRegister(const std::vector<std::uint8_t>& deviceToken) override { notifications_->didRegister(deviceToken); }
    void didFailToRegister(const std::string& error) override { notifications_->didFailToRegister(error); }
    bool didReceiveRemoteNotification(const std::map<std::string, QVariant>& payload) override {
        return notifications_->didReceiveRemoteNotification(payload);
    }

    SumvaleSupport::SupportNotifications& notifications() { return *notifications_; }

private:
    void followAccount();

    RacerShellModel& shell_;
    std::unique_ptr<SumvaleSupport::SupportNotifications> notifications_;
    QMetaObject::Connection accountChanged_;
    QMetaObject::Connection checkIns_;
};

// The delegate's factory: the hookup of the edition main chose; none before it chose one.
RacerAppDelegate::HandlerFactory supportHookupFactory();

}  // namespace RacerUI
