#pragma once
// The game's account wiring behind the shell's account seam: the account model's reads and
// the card's actions through the model's seam, activations through the wiring (a check-in and
// a credential check), the support desk's or the stand-alone diagnostics model's presence,
// and the grown-up's permission for the services.
//
// `servicesHook` is the game's account hook: it builds the wiring from a bundle (throwing its
// configuration's error) and the Our Apps catalogue right after the account.

#include <memory>

#include "OrreryCore/ApplicationBundle.h"
#include "RacerServices/RacerAccount.h"
#include "RacerUI/AppServices/AccountModelSeam.h"

namespace RacerUI {

class ServicesAccount final : public RacerAccount {
public:
    explicit ServicesAccount(std::shared_ptr<RacerServices::RacerAccount> services);

    const std::shared_ptr<RacerServices::RacerAccount>& services() const { return services_; }

    AccountModelControl& model() override { return seam_.model(); }
    void scheduleCheckIn() override { services_->scheduleCheckIn(); }
    bool hasSupportModel() const override { return services_->support() != nullptr; }
    bool hasDiagnosticsModel() const override { return services_->supportDraft() != nullptr; }
    QObject* supportModel() const override { return services_->support().get(); }
    QObject* diagnosticsModel() const override { return services_->supportDraft().get(); }
    void signInInBrowser(QWindow* window) override { seam_.signInInBrowser(window); }
    void cancelSignIn() override { seam_.cancelSignIn(); }
    void signOut() override { seam_.signOut(); }
    void dismissNotice() override { seam_.dismissNotice(); }
    void allowServices() override { services_->allowServices(); }

private:
    std::shared_ptr<RacerServices::RacerAccount> services_;
    AccountModelSeam seam_;
};

// The game's account hook: over the application's bundle with the family's service file
// applied (a refused file throws, so the services stay off with one log line).
ConfigureAccountHook servicesHook();
// The same over a given bundle, as it stands.
ConfigureAccountHook servicesHook(const OrreryCore::ApplicationBundle& bundle);

}  // namespace RacerUI
