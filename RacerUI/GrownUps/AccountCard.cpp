/*
 * Turns the account's facts, the failed-configuration flag and the visit's grant into everything
 * the card shows. Without an account it returns early with the header and perhaps the failure
 * sentence. Otherwise the signed-in and signed-out branches fill different fields, and a running
 * sign-in is then laid over either one.
 */
#include "RacerUI/GrownUps/AccountCard.h"

namespace RacerUI {

AccountCardView accountCardView(const std::optional<AccountCardFacts>& account, bool configurationFailed,
                                bool grantAuthorizes) {
    AccountCardView view;
    if (!account) {
        view.showsHeader = true;
        if (configurationFailed) view.unavailableText = QString::fromUtf8(accountServicesUnavailableText);
        return view;
    }
    using Activity = AccountCardFacts::Activity;
    const bool idle = account->activity == Activity::idle;
    view.notice = account->notice;
    view.showsHeader = account->isSignedIn;
    // Being signed in is not enough: without a stored account "Sign out" stays hidden, and so
    // disabled as well.
    view.showsSignOut = account->isSignedIn && account->hasStoredAccount;
    view.signOutEnabled = view.showsSignOut && idle && grantAuthorizes;
    if (account->isSignedIn) {
        // Offline is tested first and hides an unconfigured service. A status not yet known is not
        // equal to false, so it shows no line here.
        if (!account->isOnline) {
            view.availabilityText = QStringLiteral("Connect to the internet to sign in.");
            view.availabilityIdentifier = QStringLiteral("account.offline");
        } else if (account->accountConfigured == false) {
            view.availabilityText = QStringLiteral("Account services are temporarily unavailable. Try again later.");
        }
        switch (account->activity) {
            case Activity::idle: break;
            // Handled after both branches, since it shows signed in or not.
            case Activity::signingIn: break;
            case Activity::signingOut: view.busyText = QStringLiteral("Signing out…"); break;
            case Activity::deleting: view.busyText = QStringLiteral("Deleting the shared account…"); break;
        }
    } else {
        // Here an unknown status counts as not configured, so the button waits for the service's
        // answer.
        view.showsSignIn = true;
        // The first failing test disables it: online, idle, the grant, a status, configured.
        view.signInEnabled = account->isOnline && idle && grantAuthorizes && account->accountConfigured.value_or(false);
        view.signInKind = account->isDirectDistribution ? SignInKind::browser : SignInKind::native;
    }
    if (account->activity == Activity::signingIn) {
        view.busyText = QStringLiteral("Signing in…");
        view.showsCancelSignIn = true;
    }
    return view;
}

}  // namespace RacerUI
