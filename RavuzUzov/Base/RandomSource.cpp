/*
 * Builds 64-bit draws from eight filled bytes, the first one highest, and supplies a repeating
 * pattern whose position carries over between calls.
 */
#include "RavuzUzov/Base/RandomSource.h"

#include <array>

namespace RavuzUzov {

std::uint64_t RandomSource::nextUInt64() {
    std::array<std::uint8_t, 8> bytes{};
    fill(bytes);
    std::uint64_t value = 0;
    for (const auto b : bytes) value = (value << 8) | b;
    return value;
}

void SequenceRandomSource::fill(std::span<std::uint8_t> bytes) {
    for (auto& b : bytes) {
        b = pattern_.empty() ? 0 : pattern_[next_++ % pattern_.size()];
    }
}

}  // namespace RavuzUzov
