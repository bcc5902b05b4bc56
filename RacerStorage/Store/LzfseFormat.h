#pragma once
// The fixed numbers of the LZFSE stream format, shared by the decoder and the encoder.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace RacerStorage::LzfseFormat {

// Block magics, read as little-endian 32-bit words: "bvx$", "bvx-", "bvxn", "bvx1", "bvx2".
inline constexpr std::uint32_t endOfStreamMagic = 0x24787662;
inline constexpr std::uint32_t uncompressedMagic = 0x2d787662;
inline constexpr std::uint32_t lzvnMagic = 0x6e787662;
inline constexpr std::uint32_t fseV1Magic = 0x31787662;
inline constexpr std::uint32_t fseV2Magic = 0x32787662;

// Header sizes: magic and raw size; magic, raw size and payload size; the unpacked FSE
// header (its fields end at byte 770 and the layout pads it to a multiple of four); the
// fixed part of the packed header before its coded frequency tables.
inline constexpr std::size_t uncompressedHeaderSize = 8;
inline constexpr std::size_t lzvnHeaderSize = 12;
inline constexpr std::size_t fseV1HeaderSize = 772;
inline constexpr std::size_t fseV2FixedSize = 32;

// Symbol and state counts of the four FSE alphabets: literal lengths (L), match lengths
// (M), match distances (D) and literal bytes.
inline constexpr int lSymbols = 20;
inline constexpr int mSymbols = 20;
inline constexpr int dSymbols = 64;
inline constexpr int literalSymbols = 256;
inline constexpr int lStates = 64;
inline constexpr int mStates = 64;
inline constexpr int dStates = 256;
inline constexpr int literalStates = 1024;
inline constexpr int frequencyCount = lSymbols + mSymbols + dSymbols + literalSymbols;

// The most literals and matches one FSE block may carry.
inline constexpr std::uint32_t maxBlockLiterals = 40000;
inline constexpr std::uint32_t maxBlockMatches = 10000;

// Extra bits of each L, M and D symbol; a symbol's base value is the sum of the ranges of
// the symbols before it (each range is 2^extra bits wide).
inline constexpr std::array<std::uint8_t, lSymbols> lExtraBits{0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                               0, 0, 0, 0, 0, 0, 2, 3, 5, 8};
inline constexpr std::array<std::uint8_t, mSymbols> mExtraBits{0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                               0, 0, 0, 0, 0, 0, 3, 5, 8, 11};
inline constexpr std::array<std::uint8_t, dSymbols> dExtraBits = [] {
    std::array<std::uint8_t, dSymbols> bits{};
    for (int i = 0; i < dSymbols; ++i) bits[i] = static_cast<std::uint8_t>(i / 4);
    return bits;
}();

template <std::size_t N>
constexpr std::array<std::int32_t, N> baseValues(const std::array<std::uint8_t, N>& extraBits) {
    std::array<std::int32_t, N> base{};
    std::int32_t next = 0;
    for (std::size_t i = 0; i < N; ++i) {
        base[i] = next;
        next += std::int32_t{1} << extraBits[i];
    }
    return base;
}
inline constexpr auto lBaseValues = baseValues(lExtraBits);
inline constexpr auto mBaseValues = baseValues(mExtraBits);
inline constexpr auto dBaseValues = baseValues(dExtraBits);

inline std::uint32_t loadLE32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    return v;
}

inline std::uint64_t loadLE64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

}  // namespace RacerStorage::LzfseFormat
