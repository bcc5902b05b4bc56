#pragma once
// Builds the support desk's model for the game's account wiring and ties it to the end of
// the account, and supplies the desk's default notification permission and remote
// registration on this desktop. Main thread only.
//
// The account's will-end hook holds the support model weakly and hands it the ending: the
// model ends the account's reply subscription while its credential still works and, for a
// deletion, erases the owner's drafts and copies itself, so nothing here erases them again.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <cstdint>

#include "OrreryAccount/AccountModel.h"
#include "OrreryAccount/SupportModel/SupportModel.h"

namespace SumvaleSupport::SupportSetup {

// True when a notification server answers on the session bus; false otherwise. Never throws.
QCoro::Task<bool> requestNotificationPermission();

// Remote push does not exist on this desktop: the application's handler hears of the failure
// on the next turn of the event loop, and nothing waits for a token.
void registerForRemoteNotifications();
// Who hears of a failed registration (the application's delegate); none: nobody.
void setRegistrationFailureHandler(std::function<void(const std::string& error)> handler);
inline constexpr const char* noRemotePush = "Remote push does not exist on this desktop.";

struct Options {
    std::shared_ptr<OrreryAccount::SupportGuestStore> guestStore;  // none: the desk's keyring store
    std::optional<std::filesystem::path> filesRoot;                // none: the desk's drafts folder
    OrreryAccount::SupportModel::RequestPermission requestNotificationPermission;  // none: ours
    OrreryAccount::SupportModel::RegisterForRemoteNotifications registerForRemoteNotifications =
        &SupportSetup::registerForRemoteNotifications;
};

// Hands a device token to the desk, which keeps it and subscribes the owner when reply
// notifications are on. Without a push environment signed into the build (always, here) one
// notice line says so and nothing is registered.
QCoro::Task<> registerSupportToken(std::vector<std::uint8_t> token, std::optional<std::string> environment,
                                   std::shared_ptr<OrreryAccount::SupportModel> support);
inline constexpr const char* noPushEnvironment =
    "No APNs environment is signed into this build; the device token is not registered for Support";

// The desk's model over the account, its will-end hook replacing any earlier one.
std::shared_ptr<OrreryAccount::SupportModel> makeSupportModel(std::shared_ptr<OrreryAccount::AccountModel> account,
                                                              std::shared_ptr<OrreryCore::UserDefaults> defaults,
                                                              Options options);


}  // namespace SumvaleSupport::SupportSetup
