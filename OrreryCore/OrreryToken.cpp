/*
 * Makes and checks URL-safe token texts on top of OpenSSL. Random bytes or a digest go through one
 * of two encoders, Base64 or hex, to become text; decoding runs the Base64 step backwards. There
 * are two failure styles: bad text input gives an empty optional or false, while a failing
 * generator or digest, or a negative count, ends the process, so callers get no error to handle.
 * The random source class at the end shares the same fill routine.
 */
#include "OrreryCore/OrreryToken.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace OrreryCore::OrreryToken {

namespace {

// A character's index is its six-bit value, and sextet() is the inverse; the two must agree. The
// URL-safe form differs in the last two places, which the encoder and the decoder swap separately.
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

[[noreturn]] void fatal(const char* message) {
    std::fprintf(stderr, "Fatal error: %s\n", message);
    std::abort();
}

// RAND_bytes takes its length as an int, so a larger span is filled in pieces of at most INT_MAX
// bytes. An empty span makes no call.
void fillSecurely(std::span<std::uint8_t> out) {
    std::size_t done = 0;
    while (done < out.size()) {
        const std::size_t chunk = std::min<std::size_t>(out.size() - done, INT_MAX);
        if (RAND_bytes(out.data() + done, static_cast<int>(chunk)) != 1) {
            fatal("the secure random generator failed");
        }
        done += chunk;
    }
}

// Fetched once: the implicit fetch behind EVP_sha256() costs as much as hashing a short
// text, and a store's opening hashes thousands of rows and ledger commands.
const EVP_MD* sha256Digest() {
    static EVP_MD* const digest = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    if (!digest) fatal("SHA-256 is not available");
    return digest;
}

std::span<const std::uint8_t> utf8Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string hexString(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const auto b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0xF]);
    }
    return out;
}

// Three bytes become four characters; a remainder of one or two bytes becomes two or three. The
// single byte 0xFF gives n = 0xFF0000, whose top sextets are 63 and 48, so "/w" and after the swap
// "_w".
std::string base64URL(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out.push_back(alphabet[(n >> 18) & 63]);
        out.push_back(alphabet[(n >> 12) & 63]);
        out.push_back(alphabet[(n >> 6) & 63]);
        out.push_back(alphabet[n & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) n |= std::uint32_t{bytes[i + 1]} << 8;
        out.push_back(alphabet[(n >> 18) & 63]);
        out.push_back(alphabet[(n >> 12) & 63]);
        if (rest == 2) out.push_back(alphabet[(n >> 6) & 63]);
    }
    for (auto& c : out) {
        if (c == '+') c = '-';
        else if (c == '/') c = '_';
    }
    return out;
}

std::optional<Bytes> decodeBase64URL(std::string_view text) {
    std::string standard(text);
    for (auto& c : standard) {
        if (c == '-') c = '+';
        else if (c == '_') c = '/';
    }
    while (standard.size() % 4 != 0) standard.push_back('=');

    // Strict standard Base64: padding only as the last one or two characters of the
    // last quantum.
    Bytes out;
    out.reserve(standard.size() / 4 * 3);
    // In the other direction, "_w" has been padded to "/w==" by now, so padding is 2, n is again
    // 0xFF0000 and only the byte 0xFF is written.
    for (std::size_t q = 0; q < standard.size(); q += 4) {
        const bool last = q + 4 == standard.size();
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = standard[q + k];
            if (c == '=') {
                // A byte needs at least two characters, so "=" cannot stand in the first two
                // places. This also rejects a length with remainder 1: five characters are padded
                // with three "=", the first of them in second place.
                if (!last || k < 2) return std::nullopt;
                ++padding;
                values[k] = 0;
            } else {
                if (padding > 0) return std::nullopt;
                values[k] = sextet(c);
                if (values[k] < 0) return std::nullopt;
            }
        }
        const std::uint32_t n = (std::uint32_t(values[0]) << 18) | (std::uint32_t(values[1]) << 12) |
                                (std::uint32_t(values[2]) << 6) | std::uint32_t(values[3]);
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

Bytes randomBytes(std::int64_t count) {
    // Tested before the cast, which would turn a negative count into a huge size.
    if (count < 0) fatal("a negative count of random bytes was asked for");
    Bytes out(static_cast<std::size_t>(count), 0);
    fillSecurely(out);
    return out;
}

// 32 bytes are ten full groups and two bytes over, 40 + 3 characters, which falls within the range
// isValid accepts.
std::string random() { return base64URL(randomBytes(32)); }

std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, 32> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, sha256Digest(), nullptr) != 1 ||
        length != digest.size()) {
        fatal("SHA-256 failed");
    }
    return digest;
}

std::string sha256Base64URL(std::string_view text) { return base64URL(sha256(utf8Bytes(text))); }

std::string sha256Hex(std::string_view text) { return hexString(sha256(utf8Bytes(text))); }

std::string sha256Hex(std::span<const std::uint8_t> bytes) { return hexString(sha256(bytes)); }

// Tests the form only, not where the text came from; lengths 32 and 128 both pass.
bool isValid(std::string_view text) {
    if (text.size() < 32 || text.size() > 128) return false;
    for (const char c : text) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == '-';
        if (!allowed) return false;
    }
    return true;
}

}  // namespace OrreryCore::OrreryToken

namespace OrreryCore {

void SecureRandomSource::fill(std::span<std::uint8_t> bytes) { OrreryToken::fillSecurely(bytes); }

SecureRandomSource& SecureRandomSource::shared() {
    static SecureRandomSource source;
    return source;
}

}  // namespace OrreryCore
