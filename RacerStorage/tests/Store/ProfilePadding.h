#pragma once
// A racer's state grown to an exact encoded size, for the payload limit's boundary.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/StorageCodec.h"

namespace RacerStorage::StoreTests {

// Pads the folded race history with empty course tallies (valid, and counted nowhere) until
// the state encodes to exactly `size` bytes. Course names of up to 80 characters, most of
// them four UTF-8 bytes long, keep the entries few; the cost of an entry is measured on
// the small state.
inline ProfileState paddedTo(ProfileState state, std::size_t size) {
    const auto character = [](std::uint32_t offset) {
        const std::uint32_t c = 0x20000 + offset;  // CJK, four bytes each
        return std::string{static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                           static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    };
    constexpr std::size_t longest = 320;  // 80 characters
    std::size_t next = 0;
    // A name of `bytes` bytes: two characters tell the entries apart, then four-byte
    // characters and at most three ASCII ones.
    const auto add = [&](std::size_t bytes) {
        std::string course = character(static_cast<std::uint32_t>(next >> 12)) + character(next & 0xFFF);
        ++next;
        while (course.size() + 4 <= bytes) course += character(0x3000);
        course.resize(bytes, 'x');
        state.history.foldedRaces.emplace(course, RaceTally{});
    };
    add(longest);
    const std::size_t first = StorageCodec::encodeValue(state).size();
    add(longest);
    const std::size_t full = StorageCodec::encodeValue(state).size() - first;
    const std::size_t overhead = full - longest;
    EXPECT_GT(size, first + 2 * full);
    std::size_t remaining = size - first - full;
    for (; 2 * remaining > 3 * full; remaining -= full) add(longest);
    // The last two entries share what is left: each between a quarter and three quarters of
    // a full one.
    for (const std::size_t cost : {remaining / 2, remaining - remaining / 2}) add(cost - overhead);
    return state;
}

}  // namespace RacerStorage::StoreTests
