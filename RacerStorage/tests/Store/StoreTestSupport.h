#pragma once
// Helpers shared by the store's tests: fixture files, byte strings, the profile most of them
// work on, and reading the kind of storage error a call throws.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage::StoreTests {

using ByteVector = std::vector<std::uint8_t>;

inline std::filesystem::path testdata(const std::string& relative) {
    return std::filesystem::path(RACER_TEST_SOURCE_DIR) / ".." / "testdata" / relative;
}

inline ByteVector readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + path.string());
    return ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes `text` to `path`, creating the folders on the way.
inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline ByteVector bytes(std::string_view text) { return ByteVector(text.begin(), text.end()); }

inline ByteVector concat(std::initializer_list<ByteVector> parts) {
    ByteVector out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

inline ByteVector le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

inline std::string sha256Hex(const ByteVector& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(digits[digest[i] >> 4]);
        hex.push_back(digits[digest[i] & 15]);
    }
    return hex;
}

// Deterministic pseudo-random bytes.
inline ByteVector randomBytes(std::size_t n, std::uint64_t seed) {
    ByteVector out(n);
    std::uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
    for (auto& b : out) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    return out;
}

// The profile most store tests work on: the one ProfileTests::freshState() makes.
inline const RavuzUzov::Uuid kProfile = *RavuzUzov::Uuid::parse("00000000-0000-4000-8000-000000000001");

// The kind of the storage error `body` throws; a test failure when it throws none.
inline StorageError::Kind errorKindOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const StorageError& error) {
        return error.kind;
    }
    ADD_FAILURE() << "no StorageError";
    return StorageError::Kind::invalid;
}

// How many file descriptors this process holds open.
inline std::size_t openDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

}  // namespace RacerStorage::StoreTests
