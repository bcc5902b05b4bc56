#pragma once
// The game's side of the maker's account services: one account model with the game's
// keyring, user-defaults and application names, and beside it either the support desk or,
// for a wiring made without support options, a stand-alone send-diagnostics model. The
// account actions the game's screens need are plain forwards to the account model. Made once
// by the shell while it loads and kept for the life of the process; main thread only.
//
// A children's game sends nothing until a grown-up chose so: check-ins stay off until a
// grown-up opens the Grown-ups area's account or support page past its question
// (`allowServices`), which is remembered under "Racer." + environment + ".servicesAllowed";
// deleting the account forgets it again (when that cannot be saved, the deletion's notice says
// so). Every other request starts from those pages.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "OrreryAccount/AccountModel.h"
#include "OrreryAccount/DiagnosticSupportModel/AccountDiagnosticsContext.h"
#include "OrreryAccount/DiagnosticSupportModel/DiagnosticSupportModel.h"
#include "OrreryAccount/SupportModel/SupportModel.h"
#include "OrreryCore/ApplicationBundle.h"
#include "OrreryCore/DiagnosticLogStore.h"
#include "OrreryCore/UserDefaults.h"
#include "RacerServices/RacerServiceConfiguration.h"
#include "SumvaleSupport/SupportSetup.h"

class QWindow;

namespace RacerServices {

class RacerAccount {
public:
    using SupportOptions = SumvaleSupport::SupportSetup::Options;

    // The variable through which tests point the game at a local stand-in of the back end.
    static constexpr const char* baseURLVariable = "RACER_SERVICE_BASE_URL";

    // The production wiring of a bundle: its configuration checked first (a failure is thrown
    // before anything is built or the keyring is touched), then the account model restoring
    // the stored account in the background, and the support desk with the default options.
    static std::shared_ptr<RacerAccount> make(const OrreryCore::ApplicationBundle& bundle);

    RacerAccount(std::shared_ptr<OrreryAccount::AccountModel> model, std::shared_ptr<OrreryCore::DiagnosticLogStore> store,
                 std::shared_ptr<OrreryCore::UserDefaults> defaults, std::optional<SupportOptions> supportOptions,
                 std::string storagePrefix);
    ~RacerAccount();
    RacerAccount(const RacerAccount&) = delete;
    RacerAccount& operator=(const RacerAccount&) = delete;

    const std::shared_ptr<OrreryAccount::AccountModel>& model() const { return model_; }
    const std::shared_ptr<OrreryAccount::SupportModel>& support() const { return support_; }
    const std::shared_ptr<OrreryAccount::DiagnosticSupportModel>& supportDraft() const { return supportDraft_; }

    // The base address of a wiring's back end: the configuration's, or the loopback address
    // the variable names (http or https on 127.0.0.1, ::1 or localhost); any other value is
    // ignored with one warning.
    static OrreryCore::Url serviceBaseURL(const RacerServiceConfiguration& configuration);
    // "Racer." + the environment's raw value: the start of the wiring's user-defaults keys.
    static std::string storagePrefix(RacerServiceConfiguration::Environment environment);
    const std::string& storagePrefix() const { return storagePrefix_; }
    // Where the Our Apps catalogue keeps its cache.
    std::string ourAppsCacheKey() const { return storagePrefix_ + ".ourApps"; }

    // A grown-up opened the account or support page: check-ins may run from now on.
    void allowServices();
    bool servicesAllowed() const;

    // Forwards to the account model.
    void start() { model_->start(); }
    void stop() { model_->stop(); }
    // One check-in with no minimum interval, and a new check of the stored account's Apple
    // credential that is not awaited: two activations start two checks.
    void scheduleCheckIn();
    void prepare(OrreryAccount::AppleIDRequest& request) { model_->prepare(request); }
    QCoro::Task<> completeSignIn(OrreryAccount::AuthorizationSheet::Outcome outcome);
    QCoro::Task<> signInWithAppleInBrowser(QWindow* window);
    QCoro::Task<> signOut();
    QCoro::Task<> deleteAccount();

private:
    std::shared_ptr<OrreryAccount::AccountModel> model_;
    std::shared_ptr<OrreryAccount::SupportModel> support_;
    std::shared_ptr<OrreryAccount::DiagnosticSupportModel> supportDraft_;
    std::shared_ptr<OrreryCore::UserDefaults> defaults_;
    std::string storagePrefix_;
    std::string servicesAllowedKey_;
};

}  // namespace RacerServices
