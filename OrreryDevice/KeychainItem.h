#pragma once
// One secret item of the keyring: the signed-in account, the fallback device identifier,
// the support desk's guest identity. KeychainItem is the only way to read, write and
// delete one. It knows two locations: the protected store every write goes to first, and
// an older store it falls back to when the protected one refuses this build, reads from
// when the protected one has nothing, and clears of stale copies after a write.
//
// KeychainCalls is the seam to the store itself: four functions answering with status
// codes, where 0 is success, itemNotFound means no such item and missingEntitlement means
// the protected location is closed to this build. Nothing here ever logs an item's value.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/SafeLoggable.h"

namespace OrreryDevice {

using KeychainStatus = std::int32_t;
using KeychainBytes = std::string;  // an item's value, bytes as its owner handed them over

namespace KeychainStatusCode {
inline constexpr KeychainStatus success = 0;
inline constexpr KeychainStatus itemNotFound = -25300;
inline constexpr KeychainStatus missingEntitlement = -34018;
// The keyring's own failures, each with a sentence of our own.
inline constexpr KeychainStatus noKeyring = -25291;        // no keyring service to talk to
inline constexpr KeychainStatus lockedOrRefused = -25308;  // locked, or access refused
inline constexpr KeychainStatus requestFailed = -26276;    // anything else went wrong
}  // namespace KeychainStatusCode

struct KeychainFailure : std::exception, OrreryCore::SafeLoggable {
    explicit KeychainFailure(KeychainStatus status);

    KeychainStatus status;

    // "Keychain: " + the sentence for the status ("unknown error" without one) + " (" + status + ")".
    std::string description() const;
    // "Keychain OSStatus=" + status: never the sentence, never a value.
    std::string safeDescription() const override;
    const char* what() const noexcept override { return text_.c_str(); }

    friend bool operator==(const KeychainFailure& a, const KeychainFailure& b) { return a.status == b.status; }

private:
    std::string text_;
};

// The sentence for a status, or none.
std::optional<std::string> keychainMessage(KeychainStatus status);

// Where one copy of an item lives; log lines name it by its raw value.
enum class KeychainLocation { dataProtection, login };
std::string_view rawValue(KeychainLocation location);
std::optional<KeychainLocation> keychainLocationFromRaw(std::string_view raw);

// One item in one location.
struct KeychainQuery {
    std::string service;
    std::string account;
    bool dataProtection = true;
    friend bool operator==(const KeychainQuery&, const KeychainQuery&) = default;
};

struct KeychainCalls {
    // Status 0 with `result` set to the bytes, or left empty when the store answered with
    // something that is not bytes.
    std::function<KeychainStatus(const KeychainQuery&, std::optional<KeychainBytes>& result)> copyMatching;
    // A new item with this value and label.
    std::function<KeychainStatus(const KeychainQuery&, const KeychainBytes& value, const std::string& label)> add;
    // An existing item's value; itemNotFound when there is none.
    std::function<KeychainStatus(const KeychainQuery&, const KeychainBytes& value)> update;
    std::function<KeychainStatus(const KeychainQuery&)> remove;
};

class KeychainItem {
public:
    KeychainItem(std::string service, std::string account, std::string label, KeychainCalls calls);

    const std::string& service() const { return service_; }
    const std::string& account() const { return account_; }
    const std::string& label() const { return label_; }

    // Every operation may block while the store works, and throws only KeychainFailure.
    std::optional<KeychainBytes> read() const;
    std::optional<std::pair<KeychainBytes, KeychainLocation>> locate() const;
    // Bytes are saved; none deletes the item from both locations.
    void store(const std::optional<KeychainBytes>& value) const;
    void save(const KeychainBytes& value) const;

    std::optional<KeychainBytes> read(bool dataProtection) const;
    void write(const KeychainBytes& value, bool dataProtection) const;
    void remove(bool dataProtection) const;

private:
    KeychainQuery query(bool dataProtection) const { return {service_, account_, dataProtection}; }

    std::string service_;
    std::string account_;
    std::string label_;
    KeychainCalls calls_;
    OrreryCore::OrreryLogger logger_{"keychain"};
};

}  // namespace OrreryDevice
