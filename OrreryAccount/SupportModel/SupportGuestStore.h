#pragma once
// Where this installation's support guest token is kept. The game keeps it in the keyring
// only, in the item <bundle identifier>.support / "support-guest" / "Support Tickets", never
// in a plain file. Every call may block while the keyring works: the support model makes
// them on the credentials thread (CredentialWork), never on the main thread, where an
// unlock prompt would freeze the window.

#include <optional>
#include <string>

#include "OrreryDevice/KeychainItem.h"

namespace OrreryAccount {

class SupportGuestStore {
public:
    virtual ~SupportGuestStore() = default;
    // The stored token, or none. May throw.
    virtual std::optional<std::string> load() = 0;
    // Stores the token; none deletes it. May throw.
    virtual void save(const std::optional<std::string>& token) = 0;
};

class KeychainSupportGuestStore final : public SupportGuestStore {
public:
    static constexpr const char* account = "support-guest";
    static constexpr const char* label = "Support Tickets";

    // The item `service` / "support-guest" / "Support Tickets" over these calls.
    KeychainSupportGuestStore(std::string service, OrreryDevice::KeychainCalls calls);
    // The same in the Secret Service.
    explicit KeychainSupportGuestStore(std::string service);

    const OrreryDevice::KeychainItem& item() const { return item_; }

    // Bytes that are not UTF-8 read as none. Keyring failures pass unchanged.
    std::optional<std::string> load() override;
    void save(const std::optional<std::string>& token) override;

private:
    OrreryDevice::KeychainItem item_;
};

}  // namespace OrreryAccount
