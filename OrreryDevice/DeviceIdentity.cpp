/*
 * Builds the description of this computer that a check-in sends: identifier, model, system version
 * and locale. The identifier comes from the machine ID through an HMAC and then a hash with the
 * bundle ID, so it stays the same without being stored. When no usable machine ID exists, a random
 * one is hashed the same way and kept in the keychain. The remaining texts are cut or trimmed
 * first and then made valid UTF-8. All input arrives through the caller's sources, and current
 * ties the steps together.
 */
#include "OrreryDevice/DeviceIdentity.h"

#include <array>
#include <cstdint>
#include <vector>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/OrreryToken.h"
#include "RavuzUzov/Base/Utf8.h"
#include "RavuzUzov/Base/Uuid.h"

namespace OrreryDevice::DeviceIdentity {

namespace {

// The system's own texts have no promised encoding (firmware names, a cut read), and the
// check-in sends them as JSON text: each byte that starts no well-formed sequence becomes
// U+FFFD.
std::string wellFormed(std::string_view text) {
    if (RavuzUzov::Utf8::isValid(text)) return std::string(text);
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        char32_t scalar = 0;
        // A length of 0 means no valid sequence starts here. Stepping one byte then keeps the loop
        // moving and picks up the next good character: "A\xffB" becomes "A", U+FFFD, "B".
        const std::size_t length = RavuzUzov::Utf8::decode(text, at, scalar);
        if (length == 0) {
            RavuzUzov::Utf8::append(out, U'\uFFFD');
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

// This application's ID, the message of the machine-keyed HMAC: chosen once, never changed,
// or every computer would become a new device to the back end.
constexpr std::array<std::uint8_t, 16> applicationID{0x5b, 0x0e, 0x3c, 0x1a, 0x9f, 0x6d, 0x4e, 0x28,
                                                     0xb7, 0xa1, 0xc4, 0xd2, 0xe9, 0xf3, 0x0a, 0x17};

const OrreryCore::OrreryLogger& logger() {
    static const OrreryCore::OrreryLogger shared("device");
    return shared;
}

// Only lower-case digits count; an upper-case one gives -1, which makes platformUUID refuse the
// whole machine ID.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string trimmed(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// The value of `key=` in os-release text, unquoted.
std::optional<std::string> osReleaseValue(std::string_view text, std::string_view key) {
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may lack a newline: find then gives npos, and the minimum turns that into
        // the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        // The length test comes first so that line[key.size()] exists. Requiring "=" right after
        // the key keeps "VERSION_ID=" from answering for "VERSION".
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=') {
            std::string value = trimmed(line.substr(key.size() + 1));
            // Two characters are required, so a lone quote is not taken for both the opening and
            // the closing one.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

// Takes exactly 32 hex digits with at most one newline after them; anything else gives nullopt,
// and the caller falls back to a stored identifier. The same machine ID gives the same UUID each
// time.
std::optional<std::string> platformUUID(std::string_view machineIDText) {
    if (!machineIDText.empty() && machineIDText.back() == '\n') machineIDText.remove_suffix(1);
    if (machineIDText.size() != 32) return std::nullopt;
    std::array<std::uint8_t, 16> machine{};
    for (std::size_t i = 0; i < 16; ++i) {
        const int high = hexValue(machineIDText[2 * i]);
        const int low = hexValue(machineIDText[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // Two digits make one byte: "a7" is 10 * 16 + 7 = 167.
        machine[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // The machine ID is the key and the application ID the message. Swapping them would change
    // every identifier already derived.
    if (HMAC(EVP_sha256(), machine.data(), static_cast<int>(machine.size()), applicationID.data(), applicationID.size(),
             digest.data(), &length) == nullptr ||
        length < 16) {
        return std::nullopt;
    }
    RavuzUzov::Uuid::Bytes bytes{};
    // SHA-256 yields 32 bytes, of which the first 16 fill the UUID.
    std::copy_n(digest.begin(), bytes.size(), bytes.begin());
    return RavuzUzov::Uuid::v4FromBytes(bytes).text();
}

// The UUID is put in upper case before hashing, so its letter case does not affect the result; the
// bundle ID is hashed as given. Two bundle IDs on one computer get different identifiers. The
// format must stay fixed, or known devices would appear as new ones.
std::string hashedIdentifier(std::string_view uuid, std::string_view bundleID) {
    std::string text = std::string(bundleID) + ":";
    for (const char c : uuid) text += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return OrreryCore::OrreryToken::sha256Base64URL(text);
}

KeychainItem fallbackItem(std::string_view bundleID, KeychainCalls calls) {
    return KeychainItem(std::string(bundleID) + ".device", "identifier", "Device identifier", std::move(calls));
}

// Returns the stored identifier if there is a well-formed one, else a new one that it tries to
// save. Keychain failures are logged and do not reach the caller.
std::string storedIdentifier(const KeychainItem& item, std::string_view bundleID,
                             const std::function<std::string()>& randomUUID) {
    const std::string candidate = hashedIdentifier(randomUUID(), bundleID);
    std::optional<KeychainBytes> stored;
    try {
        stored = item.read(true);
        // The second read runs only when the first finds nothing; a first read that throws skips
        // it.
        if (!stored) stored = item.read(false);
    } catch (const KeychainFailure& failure) {
        logger().error("Could not read the device identifier; this launch uses one it will not keep", failure);
        // Returns without saving: an identifier may exist that merely could not be read now, and a
        // save could replace it.
        return candidate;
    }
    // Kept as it is when it is 43 bytes of UTF-8; anything else is damaged and replaced.
    if (stored && stored->size() == 43 && RavuzUzov::Utf8::isValid(*stored)) return *stored;
    try {
        item.save(candidate);
    } catch (const KeychainFailure& failure) {
        logger().error("Could not store the device identifier; this launch's identifier will not be reused", failure);
    }
    return candidate;
}

std::string model(const std::optional<std::string>& productName) {
    if (!productName) return "Linux";
    // Only the first line counts. Without a newline, find gives npos and substr takes the whole
    // text.
    const std::string line = trimmed(std::string_view(*productName).substr(0, productName->find('\n')));
    return line.empty() ? "Linux" : wellFormed(line);
}

// The name and version are used only as a pair; if either is missing or empty, the kernel release
// stands in for both.
std::string osVersion(const std::optional<std::string>& osRelease, const std::string& kernelRelease) {
    if (osRelease) {
        const auto name = osReleaseValue(*osRelease, "NAME");
        const auto version = osReleaseValue(*osRelease, "VERSION_ID");
        if (name && version && !name->empty() && !version->empty()) return wellFormed(*name + " " + *version);
    }
    return wellFormed("Linux " + kernelRelease);
}

// The cut counts bytes and may split a character, so it comes before the repair. Each stray byte
// then becomes a three-byte U+FFFD, and the result can exceed 40 bytes.
std::string locale(std::string_view name) { return wellFormed(name.substr(0, 40)); }

OrreryCore::DeviceDescription current(std::string_view bundleID, const Sources& sources) {
    OrreryCore::DeviceDescription description;
    const auto machine = sources.machineID ? sources.machineID() : std::nullopt;
    // A missing machine ID and a malformed one both leave uuid empty and take the stored path.
    const auto uuid = machine ? platformUUID(*machine) : std::nullopt;
    if (uuid) {
        description.id = hashedIdentifier(*uuid, bundleID);
    } else {
        logger().warning("No machine ID; using a stored random device identifier");
        // The keychain and random sources are called without a check, so they must be set whenever
        // the machine ID may be unusable. The other sources may be left empty.
        description.id = storedIdentifier(fallbackItem(bundleID, sources.keychain()), bundleID, sources.randomUUID);
    }
    description.model = model(sources.productName ? sources.productName() : std::nullopt);
    description.osVersion =
        osVersion(sources.osRelease ? sources.osRelease() : std::nullopt, sources.kernelRelease ? sources.kernelRelease() : "");
    description.locale = locale(sources.localeName ? sources.localeName() : std::string());
    return description;
}

}  // namespace OrreryDevice::DeviceIdentity
