#pragma once
// How many coin sounds one reward plays, and when and how loud each one sounds.

#include <cstdint>
#include <vector>

namespace RacerRendering {

struct RacerCoinBurst {
    static constexpr int maximumHits = 4;
    static constexpr double spacing = 0.07;
    static constexpr float stepDecibels = -2.0f;

    int hits = 1;

    // `hits` clamped to 1...4.
    static RacerCoinBurst withHits(int hits);
    // 1 hit below 3 coins, 2 below 10, 3 below 30, else 4 (also for an amount that is not a number).
    static RacerCoinBurst forCoins(double coins);

    // Start delay of each hit in seconds: i x 0.07.
    std::vector<double> offsets() const;
    // Gain of each hit: 2 dB quieter for each later hit.
    std::vector<float> gains() const;

    bool operator==(const RacerCoinBurst&) const = default;
};

}  // namespace RacerRendering
