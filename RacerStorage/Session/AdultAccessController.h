#pragma once
// Grown-up rights without passing a password or a flag around: when a grown-up enters a
// grown-up part of the interface, the controller issues a grant, a random token it
// remembers with the scope it covers. Every grown-up-only operation takes the grant and
// asks the controller to authorize it for the scope it is about to touch before it does
// anything else. Grants live in memory only, as long as the controller or until they are
// revoked all at once; nothing is ever written.

#include <exception>
#include <optional>
#include <string>
#include <unordered_map>

#include "OrreryCore/SafeLoggable.h"
#include "RavuzUzov/Base/RandomSource.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage {

// What a grant covers: one racer, or the whole application (every racer and every
// application-wide action).
struct AdultScope {
    enum class Kind { profile, app };

    static AdultScope profile(const RavuzUzov::Uuid& id) { return AdultScope{Kind::profile, id}; }
    static AdultScope app() { return AdultScope{Kind::app, std::nullopt}; }

    Kind kind = Kind::app;
    std::optional<RavuzUzov::Uuid> profileID;  // set exactly for `profile`

    friend bool operator==(const AdultScope&, const AdultScope&) = default;
};

// The token the interface holds. It carries no scope: that exists only inside the
// controller that issued it.
struct AdultGrant {
    RavuzUzov::Uuid id;
    friend bool operator==(const AdultGrant&, const AdultGrant&) = default;
};

// The controller's only failure; it carries no message, callers pass it on unchanged.
struct AdultAccessError : std::exception, OrreryCore::SafeLoggable {
    enum class Kind { authorizationRequired };

    explicit AdultAccessError(Kind kind) : kind(kind) {}
    static AdultAccessError authorizationRequired() { return AdultAccessError(Kind::authorizationRequired); }

    std::string safeDescription() const override { return what(); }
    const char* what() const noexcept override { return "AdultAccessError.authorizationRequired"; }

    friend bool operator==(const AdultAccessError& a, const AdultAccessError& b) { return a.kind == b.kind; }

    Kind kind;
};

// One per application model, on the main thread only; it holds no lock.
class AdultAccessController {
public:
    // Grant ids come from the system's secure generator.
    AdultAccessController();
    // Grant ids come from `random`, which must outlive the controller.
    explicit AdultAccessController(RavuzUzov::RandomSource& random);
    AdultAccessController(const AdultAccessController&) = delete;
    AdultAccessController& operator=(const AdultAccessController&) = delete;

    // A new grant under a fresh random id; grants issued earlier stay valid.
    AdultGrant grant(const AdultScope& scope);
    // Returns when the grant covers `scope`: an app grant covers everything, a profile
    // grant only its own racer. Otherwise AdultAccessError::authorizationRequired. Changes
    // nothing, so a grant can be used any number of times.
    void authorize(const AdultGrant& grant, const AdultScope& scope) const;
    // The same question answered without throwing, for a screen that only shows whether a
    // grant still holds.
    bool holds(const AdultGrant& grant, const AdultScope& scope) const;
    // Every grant issued so far stops working; later grants work normally.
    void revokeAll();

private:
    RavuzUzov::RandomSource& random_;
    std::unordered_map<RavuzUzov::Uuid, AdultScope> grants_;
};

}  // namespace RacerStorage
