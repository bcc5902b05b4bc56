/*
 * Wires one account model to a stored permission that decides whether check-ins may run. The
 * constructor builds the support side, adds its own step to the model's ending hook and then
 * applies the stored permission, in that order. Granting writes the flag and switches the model
 * on; deleting the account clears the flag through the hook. The account actions are coroutines
 * that hold their own reference to the model while they wait.
 */
#include "RacerServices/RacerAccount.h"

#include <cstdlib>

#include "OrreryCore/OrreryLogger.h"
#include "RavuzUzov/Base/Timestamp.h"

namespace RacerServices {

using OrreryAccount::AccountModel;

namespace {

// The account's end: whatever the desk hooked in first, then a deleted account forgets that a
// grown-up allowed the services. A coroutine of its own, so nothing it needs lives in the hook.
QCoro::Task<> accountWillEnd(AccountModel::AccountWillEnd earlier, std::shared_ptr<OrreryCore::UserDefaults> defaults,
                             std::string key, std::weak_ptr<AccountModel> weak, AccountModel::Ending ending) {
    // Runs for both endings. If the earlier hook throws, nothing below happens and the permission
    // stays as it was.
    if (earlier) co_await earlier(ending);
    if (ending != AccountModel::Ending::deletion) co_return;
    // This run stops checking in either way; a permission still on disk is told to the
    // grown-up, since the next launch will read it.
    const std::optional<OrreryCore::FileError> unsaved = defaults->commit({{key, std::nullopt}});
    // Locked only after the wait, so a model that has gone by then is not kept alive; the stored
    // key is cleared even without it.
    const auto model = weak.lock();
    if (model) model->setCheckInsAllowed(false);
    // Thrown last, so check-ins are already off for this run when the failure is reported.
    if (unsaved && model) {
        throw AccountModel::LeftOnDevice("The permission to use online services could not be removed from this device. " +
                                         model->appName() + " will use them again at the next launch.");
    }
}

}  // namespace

std::string RacerAccount::storagePrefix(RacerServiceConfiguration::Environment environment) {
    return "Racer." + std::string(RacerServiceConfiguration::rawValue(environment));
}

OrreryCore::Url RacerAccount::serviceBaseURL(const RacerServiceConfiguration& configuration) {
    const char* variable = std::getenv(baseURLVariable);
    // Unset and empty count the same: the configured address, with no warning.
    if (!variable || !*variable) return configuration.serviceBaseURL();
    const auto url = OrreryCore::Url::parse(variable);
    // The port and path are not tested, so localhost with a port passes; the same address with a
    // query, fragment or user name falls back. The IPv6 host is accepted with or without brackets.
    const bool loopback = url && (url->scheme() == "http" || url->scheme() == "https") && url->host() &&
                          (*url->host() == "127.0.0.1" || *url->host() == "[::1]" || *url->host() == "::1" ||
                           *url->host() == "localhost") &&
                          !url->user() && !url->query() && !url->fragment();
    if (!loopback) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            OrreryCore::OrreryLogger("account").warning(std::string(baseURLVariable) +
                                                        " is ignored: only a loopback http(s) address may replace the back end.");
        }
        return configuration.serviceBaseURL();
    }
    return *url;
}

std::shared_ptr<RacerAccount> RacerAccount::make(const OrreryCore::ApplicationBundle& bundle) {
    const RacerServiceConfiguration configuration(bundle);
    OrreryCore::OrreryConfiguration backEnd{configuration.projectID, serviceBaseURL(configuration),
                                            configuration.authCallbackScheme};
    const std::string prefix = storagePrefix(configuration.environment);
    auto model = AccountModel::productionRestoringLater(std::move(backEnd), configuration.clientIdentity(bundle),
                                                       AccountModel::KeychainServices(configuration.keychainService),
                                                       AccountModel::Storage(prefix), "Sumvale");
    // The empty options still count as given, so the constructor takes the support desk branch.
    return std::make_shared<RacerAccount>(std::move(model), OrreryCore::DiagnosticLogStore::shared(),
                                          OrreryCore::UserDefaults::standard(), SupportOptions{}, prefix);
}

// The key is built from the member `storagePrefix_`, declared before it, because the parameter has
// been moved from by then. `defaults` is copied since the body still needs it.
RacerAccount::RacerAccount(std::shared_ptr<AccountModel> model, std::shared_ptr<OrreryCore::DiagnosticLogStore> store,
                           std::shared_ptr<OrreryCore::UserDefaults> defaults, std::optional<SupportOptions> supportOptions,
                           std::string storagePrefix)
    : model_(std::move(model)),
      defaults_(defaults),
      storagePrefix_(std::move(storagePrefix)),
      servicesAllowedKey_(storagePrefix_ + ".servicesAllowed") {
    if (supportOptions) {
        support_ = SumvaleSupport::SupportSetup::makeSupportModel(model_, defaults, std::move(*supportOptions));
    } else {
        supportDraft_ = OrreryAccount::DiagnosticSupportModel::create(
            std::make_shared<OrreryAccount::AccountDiagnosticsContext>(model_), std::move(store), defaults, std::nullopt,
            [] { return RavuzUzov::SystemClock::shared().now(); });
    }
    // Setting the hook replaces the old one, so that is read first and handed on. The model owns
    // this lambda: a strong pointer in it would form a cycle. It does not capture `this`, so it
    // can outlive this object.
    model_->setAccountWillEnd([earlier = model_->accountWillEnd(), defaults = defaults_, key = servicesAllowedKey_,
                               weak = std::weak_ptr<AccountModel>(model_)](AccountModel::Ending ending) {
        return accountWillEnd(earlier, defaults, key, weak, ending);
    });
    model_->setCheckInsAllowed(servicesAllowed());
}

RacerAccount::~RacerAccount() = default;

bool RacerAccount::servicesAllowed() const { return defaults_->boolValue(servicesAllowedKey_).value_or(false); }

void RacerAccount::allowServices() {
    // The model is switched on even when the permission is already stored, so its own state always
    // follows the call.
    if (!servicesAllowed()) defaults_->setBool(servicesAllowedKey_, true);
    model_->setCheckInsAllowed(true);
}

void RacerAccount::scheduleCheckIn() {
    model_->scheduleCheckIn();
    // The model is a parameter, not a capture: the lambda object dies with this statement, while
    // parameters live in the coroutine's frame until the check ends.
    [](std::shared_ptr<AccountModel> model) -> QCoro::Task<> {
        auto checking = model->checkAppleCredential();
        co_await std::move(checking);
    }(model_);
}

// The local copy keeps the model alive across the wait, even if this object is destroyed
// meanwhile. The three actions below do the same.
QCoro::Task<> RacerAccount::completeSignIn(OrreryAccount::AuthorizationSheet::Outcome outcome) {
    auto model = model_;
    co_await model->completeSignIn(std::move(outcome));
}

QCoro::Task<> RacerAccount::signInWithAppleInBrowser(QWindow* window) {
    auto model = model_;
    co_await model->signInWithAppleInBrowser(window);
}

QCoro::Task<> RacerAccount::signOut() {
    auto model = model_;
    co_await model->signOut();
}

// The permission is not cleared here; that is left to the hook set in the constructor.
QCoro::Task<> RacerAccount::deleteAccount() {
    auto model = model_;
    co_await model->deleteAccount();
}

}  // namespace RacerServices
