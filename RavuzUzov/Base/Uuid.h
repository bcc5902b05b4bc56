#pragma once
// A 128-bit UUID. Text form: upper-case, hyphenated 8-4-4-4-12 hexadecimal digits; the
// parser takes exactly that shape (either letter case) and nothing else.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {

class RandomSource;

class Uuid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr Uuid() = default;  // the nil UUID
    constexpr explicit Uuid(const Bytes& bytes) : bytes_(bytes) {}

    static std::optional<Uuid> parse(std::string_view text);
    // A version-4 UUID from 16 bytes of the given source (version and variant bits set).
    static Uuid v4(RandomSource& random);
    // Sets the version-4 and RFC 4122 variant bits on arbitrary bytes.
    static Uuid v4FromBytes(Bytes bytes);

    const Bytes& bytes() const { return bytes_; }
    std::string text() const;

    friend bool operator==(const Uuid&, const Uuid&) = default;
    // The order of the bytes, which is also the order of the texts. Compared as two
    // big-endian halves: the store's history walks compare ids millions of times, and a
    // call to memcmp for 16 bytes cost most of their time.
    friend constexpr std::strong_ordering operator<=>(const Uuid& a, const Uuid& b) {
        if (const auto order = a.half(0) <=> b.half(0); order != 0) return order;
        return a.half(8) <=> b.half(8);
    }

private:
    constexpr std::uint64_t half(std::size_t offset) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < 8; ++i) value = (value << 8) | bytes_[offset + i];
        return value;
    }

    Bytes bytes_{};
};

// Coded as its text form.
void fromJson(const Json::Reader& reader, Uuid& out);
Json::Value toJson(const Uuid& value);

}  // namespace RavuzUzov

template <>
struct std::hash<RavuzUzov::Uuid> {
    std::size_t operator()(const RavuzUzov::Uuid& id) const noexcept;
};
