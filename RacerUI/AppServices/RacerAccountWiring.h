#pragma once
// The account wiring the shell model holds: the account (sign-in, check-ins, support and
// diagnostics, reached through its account model) and the Our Apps catalogue model, built
// once per process by the account configuration hook (the game's is `servicesHook` of the
// shell). The default hook builds nothing, so `account` and `ourApps` stay none, the game
// runs without those features and nothing is logged.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "OrreryCore/ClientIdentity.h"
#include "OrreryCore/ServiceStatus.h"
#include "RacerUI/AppServices/AccountActivity.h"

// Qt after the service headers (Qt's keyword macros).
#include <QObject>

class QWindow;

namespace OrreryPromo {
class PromoModel;
}

namespace RacerUI {

// What an account operation left for the grown-up to read, shown until dismissed.
struct AccountNotice {
    std::string title;
    std::string text;
    friend bool operator==(const AccountNotice&, const AccountNotice&) = default;
};

// What the shell and the account card ask of the account model. The reads of the stand-in
// describe no stored account, signed out, idle and online, with no notice and no service
// status yet; `changed` is emitted whenever any read changes.
class AccountModelControl : public QObject {
    Q_OBJECT

public:
    // Starts connectivity monitoring and the check-in loop unless the loop already runs.
    virtual void start() = 0;
    // Ends the check-in loop, a running check-in, pending sign-out work and the monitor.
    virtual void stop() = 0;
    virtual AccountActivity activity() const { return AccountActivity::idle; }
    // A sign-in is running (its browser window may take the focus from the game).
    bool isSigningIn() const { return activity() == AccountActivity::signingIn; }
    // The service said this version is a production release; false until it answers.
    virtual bool isProductionRelease() const { return false; }
    // An account is stored (signed in, or its session expired).
    virtual bool hasStoredAccount() const { return false; }
    virtual bool isSignedIn() const { return false; }
    virtual bool isOnline() const { return true; }
    virtual std::optional<AccountNotice> notice() const { return std::nullopt; }
    // What the service said at the last check-in; none before its first answer.
    virtual std::optional<OrreryCore::ServiceStatus> serviceStatus() const { return std::nullopt; }
    // The channel of the client identity the account model's requests carry.
    virtual OrreryCore::DistributionChannel distributionChannel() const { return OrreryCore::DistributionChannel::direct(); }

signals:
    void changed();
};

class RacerAccount {
public:
    virtual ~RacerAccount() = default;
    virtual AccountModelControl& model() = 0;
    virtual void scheduleCheckIn() = 0;
    // The support screens' model and the send-diagnostics screen's model exist.
    virtual bool hasSupportModel() const { return false; }
    virtual bool hasDiagnosticsModel() const { return false; }
    // The models themselves, for the Support page's screens.
    virtual QObject* supportModel() const { return nullptr; }
    virtual QObject* diagnosticsModel() const { return nullptr; }
    // Starts the sign-in in the browser over `window` (none allowed) and returns at once; the
    // account model's activity and notice tell how it goes.
    virtual void signInInBrowser(QWindow* window) = 0;
    // Ends a sign-in whose browser step still waits, as if the browser had been closed.
    virtual void cancelSignIn() {}
    // A grown-up opened the account or support page past the question: the account's
    // services may reach the back end from now on (remembered on this computer).
    virtual void allowServices() {}
    // Starts signing out on this computer and returns at once.
    virtual void signOut() = 0;
    virtual void dismissNotice() = 0;
};

struct RacerAccountWiring {
    std::shared_ptr<RacerAccount> account;
    std::shared_ptr<OrreryPromo::PromoModel> ourApps;
};

// Builds the wiring from the application's information dictionary, or throws when its
// configuration is invalid.
using ConfigureAccountHook = std::function<RacerAccountWiring()>;

// The default hook: builds nothing.
inline RacerAccountWiring buildNoAccountWiring() { return {}; }

}  // namespace RacerUI
