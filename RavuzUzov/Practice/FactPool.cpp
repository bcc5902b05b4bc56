#include "RavuzUzov/Practice/FactPool.h"

#include <algorithm>

namespace RavuzUzov {

FactPool::FactPool(std::vector<MathFact> facts) : facts_(std::move(facts)) {
    indices_.reserve(facts_.size());
    for (std::size_t i = 0; i < facts_.size(); ++i) indices_.emplace(facts_[i], i);
}

std::vector<std::size_t> FactPool::excludedPositions(std::span<const MathFact> of) const {
    std::vector<std::size_t> positions;
    positions.reserve(of.size());
    for (const auto& fact : of) {
        const auto it = indices_.find(fact);
        if (it != indices_.end()) positions.push_back(it->second);
    }
    std::sort(positions.begin(), positions.end());
    // The previous fact may also be a pending review's fact: count each position once, or
    // the free count and the shift would both be off by one.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

const std::array<FactPools, 12>& practicePools() {
    static const std::array<FactPools, 12> table = [] {
        std::array<FactPools, 12> pools;
        for (const auto& selection : PracticeSelection::allCases()) {
            std::vector<MathFact> regular;
            std::vector<MathFact> low;
            for (auto& fact : MathFact::allFacts(selection.operation, selection.level)) {
                (fact.isLowValue() ? low : regular).push_back(fact);
            }
            pools[selection.index()] = FactPools{FactPool(std::move(regular)), FactPool(std::move(low))};
        }
        return pools;
    }();
    return table;
}

}  // namespace RavuzUzov
