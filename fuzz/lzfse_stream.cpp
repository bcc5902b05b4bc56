// Arbitrary bytes as an LZFSE stream, decoded into a small bound: an error or bytes, never
// a crash, a hang or a read outside the input. Whatever decodes, and the input itself,
// must come back unchanged through the encoder.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "RacerStorage/Store/Lzfse.h"

using namespace RacerStorage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    if (Lzfse::decode(Lzfse::encode(input), size) != std::vector<std::uint8_t>(data, data + size)) __builtin_trap();
    std::vector<std::uint8_t> decoded;
    try {
        decoded = Lzfse::decode(input, 1 << 16);
    } catch (const LzfseError&) {
        return 0;
    }
    if (Lzfse::decode(Lzfse::encode(decoded), decoded.size()) != decoded) __builtin_trap();
    return 0;
}
