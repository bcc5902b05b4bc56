#pragma once
// One-time values and digests of the service layer: URL-safe Base64 without padding,
// secure random tokens, SHA-256 texts and the validity test of a token text.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "RavuzUzov/Base/RandomSource.h"

namespace OrreryCore::OrreryToken {

using Bytes = std::vector<std::uint8_t>;

// RFC 4648 base64url with the trailing "=" left off.
std::string base64URL(std::span<const std::uint8_t> bytes);
// Strict: any character outside the alphabet, misplaced padding or a length that leaves
// a remainder of 1 gives no value.
std::optional<Bytes> decodeBase64URL(std::string_view text);

// Exactly `count` bytes from the operating system's secure generator. A negative count
// or a failing generator ends the process: a token is never made from anything weaker.
Bytes randomBytes(std::int64_t count);
// base64URL of 32 secure random bytes: always 43 characters.
std::string random();

// Two lower-case hex digits per byte, high nibble first; empty bytes give empty text. Every
// hex digest and byte text of the system is written by this one routine.
std::string hexString(std::span<const std::uint8_t> bytes);

// The SHA-256 digest of the bytes.
std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> bytes);
std::string sha256Base64URL(std::string_view text);
std::string sha256Hex(std::string_view text);
std::string sha256Hex(std::span<const std::uint8_t> bytes);

// 32 to 128 bytes, each an ASCII letter, digit, "_" or "-".
bool isValid(std::string_view text);

}  // namespace OrreryCore::OrreryToken

namespace OrreryCore {

// The secure generator behind the RandomSource interface, for code that takes one.
class SecureRandomSource final : public RavuzUzov::RandomSource {
public:
    void fill(std::span<std::uint8_t> bytes) override;
    static SecureRandomSource& shared();
};

}  // namespace OrreryCore
