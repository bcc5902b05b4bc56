#pragma once
// The account wiring the shell model holds: the account service (sign-in, check-ins,
// support and diagnostics) and the Our Apps catalogue, built once per process by the
// account configuration hook. Stands in until the account, support and Our Apps subsystems
// exist: the default hook builds nothing, so the game runs without those features and
// nothing is logged.

#include <functional>
#include <memory>
#include <optional>

namespace RacerUI {

// What the shell model asks of the account service.
class RacerAccountService {
public:
    virtual ~RacerAccountService() = default;
    // Starts connectivity monitoring and the check-in loop unless the loop already runs.
    virtual void start() = 0;
    // Ends the check-in loop, a running check-in, pending sign-out work and the monitor.
    virtual void stop() = 0;
    virtual void scheduleCheckIn() = 0;
    // A sign-in is in progress (its browser window may make the game inactive).
    virtual bool isSigningIn() const = 0;
};

// The Our Apps catalogue model; nothing of it is used by the shell itself.
class RacerOurAppsModel {
public:
    virtual ~RacerOurAppsModel() = default;
};

struct RacerAccountWiring {
    std::shared_ptr<RacerAccountService> account;
    std::shared_ptr<RacerOurAppsModel> ourApps;
};

// Builds the wiring from the application's information dictionary, or throws when its
// configuration is invalid.
using ConfigureAccountHook = std::function<RacerAccountWiring()>;

// The default hook: builds nothing.
inline RacerAccountWiring buildNoAccountWiring() { return {}; }

}  // namespace RacerUI
