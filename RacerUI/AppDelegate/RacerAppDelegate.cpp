/*
 * Builds the notification handler from a factory at launch and forwards each push callback to it,
 * dropping the call while no handler is held.
 */
#include "RacerUI/AppDelegate/RacerAppDelegate.h"

#include "RacerUI/AppDelegate/RacerEdition.h"
#include "RacerUI/AppDelegate/SupportHookup.h"

namespace RacerUI {

RacerAppDelegate::RacerAppDelegate(HandlerFactory factory)
    : factory_(factory ? std::move(factory) : supportHookupFactory()) {}

void RacerAppDelegate::applicationWillFinishLaunching() {
    if (isRunningUnderTests() || !factory_) return;
    // The factory may itself return null, as the support one does while no edition is set, so the
    // callbacks test handler_ rather than assume launch filled it.
    handler_ = factory_();
}

void RacerAppDelegate::didRegisterForRemoteNotifications(const std::vector<std::uint8_t>& deviceToken) {
    if (handler_) handler_->didRegister(deviceToken);
}

void RacerAppDelegate::didFailToRegisterForRemoteNotifications(const std::string& error) {
    if (handler_) handler_->didFailToRegister(error);
}

void RacerAppDelegate::didReceiveRemoteNotification(const std::map<std::string, QVariant>& payload) {
    if (handler_) handler_->didReceiveRemoteNotification(payload);
}

}  // namespace RacerUI
