#pragma once
// The grown-up's account model behind the shell's account seam: the shell's and the account
// card's reads come from the model, every change of the model's account, operation, network,
// notice or service status is one `changed`, and the card's actions start the model's
// operations without waiting for them. The account wiring of the game puts this in front of
// the model it builds.

#include <memory>

#include "OrreryAccount/AccountModel.h"
#include "RacerUI/AppServices/RacerAccountWiring.h"

namespace RacerUI {

class AccountModelControlSeam final : public AccountModelControl {
    Q_OBJECT

public:
    explicit AccountModelControlSeam(std::shared_ptr<OrreryAccount::AccountModel> model);

    void start() override { model_->start(); }
    void stop() override { model_->stop(); }
    AccountActivity activity() const override;
    bool isProductionRelease() const override { return model_->isProductionRelease(); }
    bool hasStoredAccount() const override { return model_->account().has_value(); }
    bool isSignedIn() const override { return model_->isSignedIn(); }
    bool isOnline() const override { return model_->isOnline(); }
    std::optional<AccountNotice> notice() const override;
    std::optional<OrreryCore::ServiceStatus> serviceStatus() const override { return model_->serviceStatus(); }
    OrreryCore::DistributionChannel distributionChannel() const override {
        return model_->client().identity().channel;
    }

private:
    std::shared_ptr<OrreryAccount::AccountModel> model_;
};

class AccountModelSeam final : public RacerAccount {
public:
    explicit AccountModelSeam(std::shared_ptr<OrreryAccount::AccountModel> model);

    const std::shared_ptr<OrreryAccount::AccountModel>& accountModel() const { return model_; }

    AccountModelControl& model() override { return control_; }
    // One check-in with no minimum interval, and the check of the stored account's credential.
    void scheduleCheckIn() override;
    void signInInBrowser(QWindow* window) override;
    void cancelSignIn() override;
    void signOut() override;
    void dismissNotice() override { model_->dismissNotice(); }

private:
    std::shared_ptr<OrreryAccount::AccountModel> model_;
    AccountModelControlSeam control_;
};

}  // namespace RacerUI
