/*
 * Connects the support notifications to one edition's shell model and keeps them following
 * whichever account that model holds. The constructor builds the notifications, subscribes to
 * account changes and then runs the follow step once itself for the account already present. Each
 * later account change runs it again, moving the check-in connection to the new account model.
 */
#include "RacerUI/AppDelegate/SupportHookup.h"

#include "OrreryCore/ApplicationBundle.h"
#include "RacerServices/RacerServiceConfiguration.h"
#include "RacerUI/AppDelegate/RacerEdition.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/Shell/ServicesAccount.h"

namespace RacerUI {

namespace {

// Gives null both when the shell has no account and when its account is another type, since
// dynamic_cast passes a null pointer through.
std::shared_ptr<OrreryAccount::SupportModel> supportOf(const RacerShellModel& shell) {
    const auto* wiring = dynamic_cast<const ServicesAccount*>(shell.account().get());
    return wiring ? wiring->services()->support() : nullptr;
}

}  // namespace

SupportHookup::SupportHookup(RavuzUzov::RacerTheme edition) : shell_(RacerShellModel::forTheme(edition)) {
    RacerShellModel* shell = &shell_;
    SumvaleSupport::SupportNotifications::Desktop desktop;
    desktop.applicationName = QString::fromUtf8(applicationName);
    desktop.desktopEntry =
        QString::fromStdString(OrreryCore::ApplicationBundle::main().identifier().value_or("com.tindle.Sumvale.Kerbdash"));
    notifications_ = std::make_unique<SumvaleSupport::SupportNotifications>(
        std::string(RacerServices::RacerServiceConfiguration::projectIdentifier), [shell] { return supportOf(*shell); }, [shell] { return &shell->supportRequests(); }, std::move(desktop));
    accountChanged_ = QObject::connect(shell, &RacerShellModel::accountChanged, notifications_.get(), [this] { followAccount(); });
    followAccount();
}

SupportHookup::~SupportHookup() {
    // The slot captures this, so it is cut before any member is destroyed.
    QObject::disconnect(accountChanged_);
    QObject::disconnect(checkIns_);
}

void SupportHookup::followAccount() {
    // Dropping the old connection first keeps a check-in from arriving twice when the same account
    // is announced again, and leaves none when the new account is not a ServicesAccount.
    QObject::disconnect(checkIns_);
    const auto* wiring = dynamic_cast<const ServicesAccount*>(shell_.account().get());
    if (!wiring) return;
    checkIns_ = QObject::connect(wiring->services()->model().get(), &OrreryAccount::AccountModel::checkInApplied,
                                 notifications_.get(), &SumvaleSupport::SupportNotifications::checkInApplied);
}

RacerAppDelegate::HandlerFactory supportHookupFactory() {
    return []() -> std::unique_ptr<SupportNotificationHandler> {
        // Read when the factory is called, not when it is made, so the delegate may be constructed
        // before the edition is set.
        const auto edition = editionSelector();
        if (!edition) return nullptr;
        return std::make_unique<SupportHookup>(*edition);
    };
}

}  // namespace RacerUI
