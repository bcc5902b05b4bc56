#pragma once
// Randomness reaches logic through this interface so tests control it.

#include <cstdint>
#include <span>
#include <vector>

namespace RavuzUzov {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void fill(std::span<std::uint8_t> bytes) = 0;
    std::uint64_t nextUInt64();
};

// A fixed byte sequence, repeated; for tests.
class SequenceRandomSource final : public RandomSource {
public:
    explicit SequenceRandomSource(std::span<const std::uint8_t> pattern) : pattern_(pattern.begin(), pattern.end()) {}
    void fill(std::span<std::uint8_t> bytes) override;

private:
    std::vector<std::uint8_t> pattern_;
    std::size_t next_ = 0;
};

}  // namespace RavuzUzov
