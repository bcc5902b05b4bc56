#include "RacerUI/Kit/RowShares.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace RacerUI {

std::vector<double> rowShares(double offeredWidth, std::span<const double> needs, std::span<const double> floors) {
    std::vector<double> widths(needs.begin(), needs.end());
    if (!std::isfinite(offeredWidth)) return widths;
    const double needed = std::accumulate(needs.begin(), needs.end(), 0.0);
    if (needed > offeredWidth) {
        // Short of room: every tile gives up the same part of what it could give up.
        std::vector<double> least(needs.size());
        for (std::size_t i = 0; i < needs.size(); ++i) {
            least[i] = i < floors.size() ? std::min(floors[i], needs[i]) : needs[i];
        }
        const double lowest = std::accumulate(least.begin(), least.end(), 0.0);
        const double kept = needed > lowest ? std::clamp((offeredWidth - lowest) / (needed - lowest), 0.0, 1.0) : 1.0;
        for (std::size_t i = 0; i < needs.size(); ++i) widths[i] = least[i] + (needs[i] - least[i]) * kept;
        return widths;
    }
    std::vector<bool> keepsNeed(needs.size(), false);
    double left = offeredWidth;
    std::size_t sharing = needs.size();
    // Each round gives its need to every tile that needs more than an equal share of what is
    // left. Giving one its need only lowers the share, so a round that gives none is the last.
    for (bool gave = true; gave && sharing > 0;) {
        gave = false;
        const double share = left / static_cast<double>(sharing);
        for (std::size_t i = 0; i < needs.size(); ++i) {
            if (keepsNeed[i] || needs[i] <= share) continue;
            keepsNeed[i] = gave = true;
            left -= needs[i];
            --sharing;
        }
    }
    for (std::size_t i = 0; i < needs.size(); ++i) {
        if (!keepsNeed[i]) widths[i] = left / static_cast<double>(sharing);
    }
    return widths;
}

}  // namespace RacerUI
