/*
 * Wires the support model to the account and supplies the default permission and registration
 * functions. makeSupportModel fills the parameters, creates the model and then hooks it into the
 * account's ending. A failed registration travels from a zero timer to one process-wide handler,
 * which can be set or replaced at any time before the timer fires.
 */
#include "SumvaleSupport/SupportSetup.h"

#include <QCoreApplication>
#include <QTimer>

#include "OrreryAccount/SupportModel/SupportNotificationSettings.h"
#include "OrreryCore/OrreryLogger.h"

namespace SumvaleSupport::SupportSetup {

namespace {

std::function<void(const std::string&)>& failureHandler() {
    // Built at first use, so no caller depends on static initialisation order; it starts empty,
    // which the caller must test.
    static std::function<void(const std::string&)> handler;
    return handler;
}

// The account's will-end hook, as a coroutine of its own so nothing it needs lives in the
// hook's closure, which a later hook may replace while this one waits.
QCoro::Task<> accountWillEnd(std::weak_ptr<OrreryAccount::SupportModel> weak, OrreryAccount::AccountModel::Ending ending) {
    // The locked pointer stays in the coroutine's frame and keeps the model alive until the
    // awaited ending has finished.
    const auto model = weak.lock();
    if (!model) co_return;
    co_await model->accountWillEnd(ending);
}

}  // namespace

std::shared_ptr<OrreryAccount::SupportModel> makeSupportModel(std::shared_ptr<OrreryAccount::AccountModel> account,
                                                              std::shared_ptr<OrreryCore::UserDefaults> defaults,
                                                              Options options) {
    OrreryAccount::SupportModel::Parameters parameters;
    // Copied rather than moved, because account is used again below to install the hook.
    parameters.context = account;
    parameters.defaults = std::move(defaults);
    parameters.guestStore = std::move(options.guestStore);
    parameters.filesRoot = std::move(options.filesRoot);
    parameters.requestNotificationPermission = options.requestNotificationPermission
                                                   ? std::move(options.requestNotificationPermission)
                                                   : OrreryAccount::SupportModel::RequestPermission(&requestNotificationPermission);
    parameters.registerForRemoteNotifications = std::move(options.registerForRemoteNotifications);
    auto support = OrreryAccount::SupportModel::create(std::move(parameters));
    // The model received the account as its context, so a strong capture here could keep the two
    // alive through each other.
    account->setAccountWillEnd([weak = std::weak_ptr<OrreryAccount::SupportModel>(support)](
                                   OrreryAccount::AccountModel::Ending ending) { return accountWillEnd(weak, ending); });
    return support;
}

QCoro::Task<bool> requestNotificationPermission() {
    try {
        OrreryAccount::DesktopNotificationSettings settings;
        co_return co_await settings.authorization() == OrreryAccount::SupportNotificationSettings::Authorization::authorized;
    } catch (...) {
        co_return false;
    }
}

void registerForRemoteNotifications() {
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        // The handler is looked up when the timer fires, so one set after the call but before that
        // turn still hears of the failure.
        if (const auto& handler = failureHandler()) handler(noRemotePush);
    });
}

QCoro::Task<> registerSupportToken(std::vector<std::uint8_t> token, std::optional<std::string> environment,
                                   std::shared_ptr<OrreryAccount::SupportModel> support) {
    if (!environment) {
        static const OrreryCore::OrreryLogger logger("support");
        logger.notice(noPushEnvironment);
        co_return;
    }
    // The token's bytes are copied one for one into the string, with no hexadecimal encoding, and
    // may include zeros.
    co_await support->didReceiveNotificationToken(std::string(token.begin(), token.end()), std::move(*environment));
}

void setRegistrationFailureHandler(std::function<void(const std::string& error)> handler) {
    failureHandler() = std::move(handler);
}

}  // namespace SumvaleSupport::SupportSetup
