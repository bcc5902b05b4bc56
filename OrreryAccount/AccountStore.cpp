/*
 * Turns the account into JSON text for the keyring and back, with a mutex-guarded copy in memory
 * as the alternative; in both stores an empty optional stands for no account.
 */
#include "OrreryAccount/AccountStore.h"

#include "OrreryCore/OrreryLogger.h"
#include "OrreryDevice/SecretServiceKeychain.h"
#include "RavuzUzov/Base/Json.h"

namespace OrreryAccount {

KeychainAccountStore::KeychainAccountStore(std::string service, std::string label, OrreryDevice::KeychainCalls calls)
    : item_(std::move(service), "session", std::move(label), std::move(calls)) {}

KeychainAccountStore::KeychainAccountStore(std::string service, std::string label)
    : KeychainAccountStore(std::move(service), std::move(label), OrreryDevice::secretServiceKeychainCalls()) {}

std::optional<OrreryCore::StoredAccount> KeychainAccountStore::load() {
    const auto bytes = item_.read();
    if (!bytes) return std::nullopt;
    // Only a decode error becomes none. The read stands before the try, so an error it throws
    // reaches the caller and is not taken for an empty keyring item.
    try {
        return RavuzUzov::Json::decodeText<OrreryCore::StoredAccount>(*bytes);
    } catch (const RavuzUzov::Json::DecodeError&) {
        static const OrreryCore::OrreryLogger logger("account");
        logger.warning("The stored account could not be decoded and is ignored");
        return std::nullopt;
    }
}

void KeychainAccountStore::save(const std::optional<OrreryCore::StoredAccount>& account) {
    if (!account) {
        item_.store(std::nullopt);
        return;
    }
    item_.store(RavuzUzov::Json::encodeText(*account));
}

std::optional<OrreryCore::StoredAccount> InMemoryAccountStore::load() {
    // The returned copy is made before the lock is released, so a save on another thread cannot
    // change it midway.
    const std::lock_guard lock(mutex_);
    return account_;
}

void InMemoryAccountStore::save(const std::optional<OrreryCore::StoredAccount>& account) {
    const std::lock_guard lock(mutex_);
    account_ = account;
}

}  // namespace OrreryAccount
