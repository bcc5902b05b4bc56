/*
 * Pins boundary results of the checked and saturating integer helpers, the SplitMix64 sequence,
 * and the conversions and test clock of Timestamp.
 */
#include <limits>

#include <gtest/gtest.h>

#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Base/SplitMix64.h"
#include "RavuzUzov/Base/Timestamp.h"

namespace RavuzUzov {
namespace {

constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
constexpr auto kMin = std::numeric_limits<std::int64_t>::min();

TEST(Checked, FailsInsteadOfWrapping) {
    EXPECT_EQ(checkedAdd(kMax - 1, std::int64_t{1}), kMax);
    EXPECT_FALSE(checkedAdd(kMax, std::int64_t{1}));
    EXPECT_FALSE(checkedSub(kMin, std::int64_t{1}));
    // The product is 2^63 - 16, which still fits; a factor of 17 passes the maximum.
    EXPECT_EQ(checkedMul(std::int64_t{(1ll << 59) - 1}, std::int64_t{16}), ((1ll << 59) - 1) * 16);
    EXPECT_FALSE(checkedMul(std::int64_t{(1ll << 59) - 1}, std::int64_t{17}));
    // The true result is 2^63, one above the maximum.
    EXPECT_FALSE(checkedMul(kMin, std::int64_t{-1}));
    EXPECT_FALSE(checkedAdd(std::numeric_limits<std::uint64_t>::max(), std::uint64_t{1}));
    EXPECT_EQ(saturatingAdd(kMax, 5), kMax);
    EXPECT_EQ(saturatingAdd(kMin, -5), kMin);
    // Saturation follows the sign of the true product, so a large negative result stops at the
    // minimum.
    EXPECT_EQ(saturatingMul(kMax, -2), kMin);
}

TEST(SplitMix64, MatchesTheReferenceSequence) {
    // Reference outputs of SplitMix64 seeded with 0, and the state after two steps.
    std::uint64_t state = 0;
    // The state is passed by reference and moves on with each call, so the order of these two
    // calls matters.
    EXPECT_EQ(splitMix64Next(state), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(splitMix64Next(state), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(state, 0x3C6EF372FE94F82Aull);
}

TEST(Timestamp, ReferenceDateAndTestClock) {
    // Unix second 978307200 is zero on this scale, so one second and 500000 microseconds later
    // reads 1.5.
    EXPECT_EQ(Timestamp::fromUnixSeconds(978307200.0).secondsSinceReference, 0.0);
    const auto t = Timestamp::fromSystem(std::chrono::system_clock::time_point(std::chrono::seconds(978307201)) +
                                         std::chrono::microseconds(500000));
    EXPECT_DOUBLE_EQ(t.secondsSinceReference, 1.5);
    TestClock clock(Timestamp{10});
    clock.advance(2.5);
    EXPECT_EQ(clock.now(), Timestamp{12.5});
}

}  // namespace
}  // namespace RavuzUzov
