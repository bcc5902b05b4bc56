#pragma once
// What the support desk asks of the account layer, always on the main thread: the service
// client, the session token of a signed-in account, the identifier of a remembered account
// (also when its session is gone), this device's identifier, and, when the account offers
// it, the context of diagnostics reports. AccountModel gives the answers the game uses.

#include <memory>
#include <optional>
#include <string>

#include "OrreryTransport/OrreryClient.h"

namespace OrreryAccount {

class DiagnosticSupportContext;

class SupportContext {
public:
    virtual ~SupportContext() = default;

    virtual OrreryTransport::OrreryClient supportClient() const = 0;
    // The stored account's session token when one is stored and not empty.
    virtual std::optional<std::string> supportSessionToken() const = 0;
    // The stored account's identifier whenever an account is stored.
    virtual std::optional<std::string> supportAccountID() const = 0;
    virtual std::string supportDeviceID() const = 0;
    // None: no diagnostics reports through this context.
    virtual std::shared_ptr<DiagnosticSupportContext> supportDiagnostics() { return nullptr; }
};

}  // namespace OrreryAccount
