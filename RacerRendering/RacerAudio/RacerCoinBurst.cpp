/*
 * Maps a reward's size to a number of hits, from which the delays and gains are computed; both
 * lists have one entry per hit, in the same order.
 */
#include "RacerRendering/RacerAudio/RacerCoinBurst.h"

#include <algorithm>
#include <cmath>

namespace RacerRendering {

RacerCoinBurst RacerCoinBurst::withHits(int hits) { return RacerCoinBurst{std::clamp(hits, 1, maximumHits)}; }

RacerCoinBurst RacerCoinBurst::forCoins(double coins) {
    if (coins < 3) return withHits(1);
    if (coins < 10) return withHits(2);
    if (coins < 30) return withHits(3);
    return withHits(4);
}

std::vector<double> RacerCoinBurst::offsets() const {
    std::vector<double> out;
    for (int i = 0; i < hits; ++i) out.push_back(static_cast<double>(i) * spacing);
    return out;
}

std::vector<float> RacerCoinBurst::gains() const {
    std::vector<float> out;
    // Decibels to linear amplitude: four hits give about 1, 0.79, 0.63 and 0.50.
    for (int i = 0; i < hits; ++i) out.push_back(std::pow(10.0f, (static_cast<float>(i) * stepDecibels) / 20.0f));
    return out;
}

}  // namespace RacerRendering
