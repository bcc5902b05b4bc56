#pragma once
// Where the signed-in account is kept across launches. The game keeps it as JSON in the
// keyring item "<keychain service>.account" / "session"; a store in memory serves tests
// and previews.

#include <mutex>
#include <optional>
#include <string>

#include "OrreryCore/AccountModels.h"
#include "OrreryDevice/KeychainItem.h"

namespace OrreryAccount {

class AccountStore {
public:
    virtual ~AccountStore() = default;
    // The stored account, or none. May throw.
    virtual std::optional<OrreryCore::StoredAccount> load() = 0;
    // Replaces the stored account; none removes it. May throw.
    virtual void save(const std::optional<OrreryCore::StoredAccount>& account) = 0;
};

// Blocks while the keyring works: the account model calls it on the credentials queue.
class KeychainAccountStore final : public AccountStore {
public:
    // The item `service` / "session" / `label` over these calls.
    KeychainAccountStore(std::string service, std::string label, OrreryDevice::KeychainCalls calls);
    // The same over the Secret Service.
    KeychainAccountStore(std::string service, std::string label);

    const OrreryDevice::KeychainItem& item() const { return item_; }

    // An item that is not a stored account reads as none, with one warning, and stays.
    std::optional<OrreryCore::StoredAccount> load() override;
    void save(const std::optional<OrreryCore::StoredAccount>& account) override;

private:
    OrreryDevice::KeychainItem item_;
};

class InMemoryAccountStore final : public AccountStore {
public:
    explicit InMemoryAccountStore(std::optional<OrreryCore::StoredAccount> account = std::nullopt)
        : account_(std::move(account)) {}

    std::optional<OrreryCore::StoredAccount> load() override;
    void save(const std::optional<OrreryCore::StoredAccount>& account) override;

private:
    std::mutex mutex_;
    std::optional<OrreryCore::StoredAccount> account_;
};

}  // namespace OrreryAccount
