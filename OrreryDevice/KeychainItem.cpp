/*
 * Turns the status codes of the injected store calls into a value, nothing, or a thrown
 * KeychainFailure. The operations that take a bool work on one location: they make the call, judge
 * its status and log the outcome. Those without it chain these, protected location first, and any
 * failure they don't expect stops the chain. No value is cached, so each operation asks the store
 * again.
 */
#include "OrreryDevice/KeychainItem.h"

namespace OrreryDevice {

namespace Code = KeychainStatusCode;

namespace {
std::string where(bool dataProtection) {
    return std::string(rawValue(dataProtection ? KeychainLocation::dataProtection : KeychainLocation::login));
}
}  // namespace

// The text is built once here because what() is noexcept and hands out a pointer into it.
// description() reads status, so status must stay initialised before text_. For -25300 the text
// ends in "keyring. (-25300)".
KeychainFailure::KeychainFailure(KeychainStatus status) : status(status), text_(description()) {}

std::string KeychainFailure::description() const {
    return "Keychain: " + keychainMessage(status).value_or("unknown error") + " (" + std::to_string(status) + ")";
}

std::string KeychainFailure::safeDescription() const { return "Keychain OSStatus=" + std::to_string(status); }

// missingEntitlement has no sentence, so its description reads "Keychain: unknown error (-34018)".
std::optional<std::string> keychainMessage(KeychainStatus status) {
    switch (status) {
        case Code::success: return "No error.";
        case Code::itemNotFound: return "The item could not be found in the keyring.";
        case Code::noKeyring: return "No keyring is available on this computer.";
        case Code::lockedOrRefused: return "The keyring is locked or refused access.";
        case Code::requestFailed: return "The keyring could not complete the request.";
        default: return std::nullopt;
    }
}

std::string_view rawValue(KeychainLocation location) {
    return location == KeychainLocation::dataProtection ? "data-protection" : "login";
}

std::optional<KeychainLocation> keychainLocationFromRaw(std::string_view raw) {
    if (raw == "data-protection") return KeychainLocation::dataProtection;
    if (raw == "login") return KeychainLocation::login;
    return std::nullopt;
}

KeychainItem::KeychainItem(std::string service, std::string account, std::string label, KeychainCalls calls)
    : service_(std::move(service)), account_(std::move(account)), label_(std::move(label)), calls_(std::move(calls)) {}

std::optional<KeychainBytes> KeychainItem::read(bool dataProtection) const {
    std::optional<KeychainBytes> result;
    const KeychainStatus status = calls_.copyMatching(query(dataProtection), result);
    // Success with an empty result also returns none, which callers cannot tell from a missing
    // item. An empty string is still a value.
    if (status == Code::success) {
        logger_.debug("Read " + account_ + " from the " + where(dataProtection) + " keychain");
        return result;
    }
    if (status == Code::itemNotFound || status == Code::missingEntitlement) {
        logger_.debug("No " + account_ + " in the " + where(dataProtection) + " keychain OSStatus=" + std::to_string(status));
        return std::nullopt;
    }
    const KeychainFailure failure(status);
    logger_.error("Reading " + account_ + " from the " + where(dataProtection) + " keychain failed", failure);
    throw failure;
}

void KeychainItem::write(const KeychainBytes& value, bool dataProtection) const {
    KeychainStatus status = calls_.update(query(dataProtection), value);
    // Updating first keeps an existing entry in place; only itemNotFound leads to add, the one
    // call that takes the label. The status of add then replaces that of update and decides the
    // outcome.
    if (status == Code::itemNotFound) status = calls_.add(query(dataProtection), value, label_);
    if (status == Code::success) {
        logger_.debug("Saved " + account_ + " in the " + where(dataProtection) + " keychain");
        return;
    }
    const KeychainFailure failure(status);
    // Not logged as an error, because save() expects this status and answers it with the other
    // location. It is still thrown, so a direct caller must handle it.
    if (status != Code::missingEntitlement) {
        logger_.error("Writing " + account_ + " to the " + where(dataProtection) + " keychain failed", failure);
    }
    throw failure;
}

void KeychainItem::remove(bool dataProtection) const {
    const KeychainStatus status = calls_.remove(query(dataProtection));
    if (status == Code::success) {
        logger_.debug("Removed " + account_ + " from the " + where(dataProtection) + " keychain");
        return;
    }
    // Nothing to delete counts as done, so removal can be repeated, and store() can clear both
    // locations without knowing which holds the item.
    if (status == Code::itemNotFound || status == Code::missingEntitlement) return;
    const KeychainFailure failure(status);
    logger_.error("Deleting " + account_ + " from the " + where(dataProtection) + " keychain failed", failure);
    throw failure;
}

void KeychainItem::save(const KeychainBytes& value) const {
    try {
        write(value, true);
    } catch (const KeychainFailure& failure) {
        // Only a closed location leads to the fallback. A locked keyring (-25308), for example, is
        // passed on, and nothing is written to the login location.
        if (failure.status != Code::missingEntitlement) throw;
        logger_.notice("Data-protection keychain unavailable to this build; using the login keychain for " + account_);
        write(value, false);
        return;
    }
    // The old copy goes only after the new one is stored, so a failed write loses nothing. A
    // failure here is swallowed because read() and locate() ask the protected location first and
    // find the new value there.
    try {
        remove(false);
    } catch (const KeychainFailure&) {
        logger_.warning("A stale login-keychain copy of " + account_ + " remains; the saved item is unaffected");
    }
}

void KeychainItem::store(const std::optional<KeychainBytes>& value) const {
    if (value) {
        save(*value);
        return;
    }
    // If this throws, the login copy is left untouched.
    remove(true);
    remove(false);
}

std::optional<KeychainBytes> KeychainItem::read() const {
    // A failure throws here instead of moving on, so an older login copy is never returned in
    // place of a protected one that could not be read.
    if (auto found = read(true)) return found;
    return read(false);
}

std::optional<std::pair<KeychainBytes, KeychainLocation>> KeychainItem::locate() const {
    if (auto found = read(true)) return std::pair{std::move(*found), KeychainLocation::dataProtection};
    if (auto found = read(false)) return std::pair{std::move(*found), KeychainLocation::login};
    return std::nullopt;
}

}  // namespace OrreryDevice
