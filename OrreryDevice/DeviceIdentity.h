#pragma once
// How the back end knows this computer: a stable identifier private to this application,
// and a short description of the machine. The identifier is derived from the computer's
// machine ID the way systemd derives an application-specific ID from it (so the raw
// machine ID never leaves this process), then hashed with the bundle identifier; on a
// computer without a usable machine ID it is a random identifier kept in the keyring.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "OrreryCore/AccountModels.h"
#include "OrreryDevice/KeychainItem.h"

namespace OrreryDevice::DeviceIdentity {

// Where the description's facts come from; tests put their own in.
struct Sources {
    std::function<std::optional<std::string>()> machineID;    // the text of /etc/machine-id, or none
    std::function<std::optional<std::string>()> productName;  // /sys/class/dmi/id/product_name, or none
    std::function<std::optional<std::string>()> osRelease;    // /etc/os-release (or /usr/lib/os-release), or none
    std::function<std::string()> kernelRelease;               // uname's release
    std::function<std::string()> localeName;                  // the system locale's name ("en_GB")
    std::function<KeychainCalls()> keychain;                  // the calls of the fallback item
    std::function<std::string()> randomUUID;                  // a new random UUID's text
};

// The application-specific platform UUID for a machine ID: none unless the text (after
// one trailing newline) is exactly 32 lower-case hexadecimal digits. Upper-case 8-4-4-4-12.
std::optional<std::string> platformUUID(std::string_view machineIDText);

// base64url of SHA-256 of bundle ID, ":" and the upper-cased UUID: 43 characters.
std::string hashedIdentifier(std::string_view uuid, std::string_view bundleID);

// The fallback item: service bundleID + ".device", account "identifier".
KeychainItem fallbackItem(std::string_view bundleID, KeychainCalls calls);

// The identifier kept in `item`, or a new one stored there; one for this launch only when
// the keyring cannot be read or written.
std::string storedIdentifier(const KeychainItem& item, std::string_view bundleID,
                             const std::function<std::string()>& randomUUID);

// The first line of the product name, trimmed; "Linux" when there is none.
std::string model(const std::optional<std::string>& productName);
// os-release's NAME, a blank and VERSION_ID; "Linux " and the kernel release without them.
std::string osVersion(const std::optional<std::string>& osRelease, const std::string& kernelRelease);
// At most the first 40 characters.
std::string locale(std::string_view name);

// The description of this computer; never fails.
OrreryCore::DeviceDescription current(std::string_view bundleID, const Sources& sources);

}  // namespace OrreryDevice::DeviceIdentity
