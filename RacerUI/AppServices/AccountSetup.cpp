/*
 * Runs the account hook at most once per object and turns an exception into a log entry and an
 * empty wiring.
 */
#include "RacerUI/AppServices/AccountSetup.h"

#include "OrreryCore/OrreryLogger.h"

namespace RacerUI {

AccountSetup::AccountSetup(ConfigureAccountHook hook) : hook_(hook ? std::move(hook) : buildNoAccountWiring) {}

std::optional<RacerAccountWiring> AccountSetup::configureOnce() {
    if (ran_) return std::nullopt;
    // Set before the hook is called, so a hook that throws still counts as run.
    ran_ = true;
    try {
        return hook_();
    } catch (const std::exception& error) {
        OrreryCore::OrreryLogger("account").error("The account configuration is invalid.", error);
    } catch (...) {
        OrreryCore::OrreryLogger("account").error("The account configuration is invalid.");
    }
    failed_ = true;
    return RacerAccountWiring{};
}

}  // namespace RacerUI
