#pragma once
// The account wiring the shell model holds: the account (sign-in, check-ins, support and
// diagnostics, reached through its account model) and the Our Apps catalogue, built once per
// process by the account configuration hook. Stands in until the account, support and Our
// Apps subsystems exist: the default hook builds nothing, so `account` and `ourApps` stay
// none, the game runs without those features and nothing is logged.

#include <functional>
#include <memory>
#include <optional>

namespace RacerUI {

// What the shell asks of the account model.
class AccountModelControl {
public:
    virtual ~AccountModelControl() = default;
    // Starts connectivity monitoring and the check-in loop unless the loop already runs.
    virtual void start() = 0;
    // Ends the check-in loop, a running check-in, pending sign-out work and the monitor.
    virtual void stop() = 0;
    // A sign-in is running (its browser window may take the focus from the game).
    virtual bool isSigningIn() const = 0;
    // The service said this version is a production release; false until it answers.
    virtual bool isProductionRelease() const { return false; }
};

class RacerAccount {
public:
    virtual ~RacerAccount() = default;
    virtual AccountModelControl& model() = 0;
    virtual void scheduleCheckIn() = 0;
    // The support screens' model and the send-diagnostics screen's model exist.
    virtual bool hasSupportModel() const { return false; }
    virtual bool hasDiagnosticsModel() const { return false; }
};

// The Our Apps catalogue model; the shell only holds it.
class PromoModel {
public:
    virtual ~PromoModel() = default;
};

struct RacerAccountWiring {
    std::shared_ptr<RacerAccount> account;
    std::shared_ptr<PromoModel> ourApps;
};

// Builds the wiring from the application's information dictionary, or throws when its
// configuration is invalid.
using ConfigureAccountHook = std::function<RacerAccountWiring()>;

// The default hook: builds nothing.
inline RacerAccountWiring buildNoAccountWiring() { return {}; }

}  // namespace RacerUI
