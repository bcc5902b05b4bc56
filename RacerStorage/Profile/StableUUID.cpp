/*
 * Hands digests and hex text to `OrreryToken` and uses the same SHA-256 to turn a list of strings
 * into a repeatable identifier, in which the order of the strings counts.
 */
#include "RacerStorage/Profile/StableUUID.h"

#include "OrreryCore/OrreryToken.h"

namespace RacerStorage {

std::string hexString(std::span<const std::uint8_t> bytes) { return OrreryCore::OrreryToken::hexString(bytes); }

std::string sha256Hex(std::span<const std::uint8_t> bytes) {
    return OrreryCore::OrreryToken::sha256Hex(bytes);
}

std::string sha256Hex(std::string_view text) {
    return OrreryCore::OrreryToken::sha256Hex(text);
}

RavuzUzov::Uuid stableUUID(const std::vector<std::string>& strings) {
    // One line feed goes between neighbours, so {"a", "bc"} needs 1 + 1 + 2 = 4 bytes; the empty
    // list is split off because `size() - 1` would wrap.
    std::size_t length = strings.empty() ? 0 : strings.size() - 1;
    for (const auto& text : strings) length += text.size();
    std::string joined;
    joined.reserve(length);
    for (std::size_t i = 0; i < strings.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += strings[i];
    }
    // The digest the store's checksums use, fetched once (`SHA256` fetches it every call).
    const auto digest = OrreryCore::OrreryToken::sha256(
        std::span(reinterpret_cast<const std::uint8_t*>(joined.data()), joined.size()));
    RavuzUzov::Uuid::Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = digest[i];
    // Keeps the low nibble: 0xAB becomes 0x5B.
    bytes[6] = static_cast<std::uint8_t>(0x50 | (bytes[6] & 0x0F));
    bytes[8] = static_cast<std::uint8_t>(0x80 | (bytes[8] & 0x3F));
    return RavuzUzov::Uuid(bytes);
}

}  // namespace RacerStorage
