/*
 * Keeps the guest token in one keyring item and converts between the item's bytes and a string.
 * The shorter constructor only supplies the Secret Service calls to the longer one.
 */
#include "OrreryAccount/SupportModel/SupportGuestStore.h"

#include <utility>

#include "OrreryDevice/SecretServiceKeychain.h"
#include "RavuzUzov/Base/Utf8.h"

namespace OrreryAccount {

KeychainSupportGuestStore::KeychainSupportGuestStore(std::string service, OrreryDevice::KeychainCalls calls)
    : item_(std::move(service), account, label, std::move(calls)) {}

KeychainSupportGuestStore::KeychainSupportGuestStore(std::string service)
    : KeychainSupportGuestStore(std::move(service), OrreryDevice::secretServiceKeychainCalls()) {}

std::optional<std::string> KeychainSupportGuestStore::load() {
    std::optional<OrreryDevice::KeychainBytes> bytes = item_.read();
    // The test for a value has to come first, because the UTF-8 check reads through the optional.
    if (!bytes || !RavuzUzov::Utf8::isValid(*bytes)) return std::nullopt;
    return std::move(*bytes);
}

void KeychainSupportGuestStore::save(const std::optional<std::string>& token) { item_.store(token); }

}  // namespace OrreryAccount
