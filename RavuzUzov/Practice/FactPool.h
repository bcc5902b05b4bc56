#pragma once
// The facts a selection draws from, split into regular and low-value facts. Built once per
// process and only read afterwards: a draw never copies or filters a pool, it shifts the
// drawn number past the excluded positions instead.

#include <array>
#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

#include "RavuzUzov/Practice/MathFact.h"
#include "RavuzUzov/Practice/PracticeSelection.h"

namespace RavuzUzov {

class FactPool {
public:
    FactPool() = default;
    explicit FactPool(std::vector<MathFact> facts);

    const std::vector<MathFact>& facts() const { return facts_; }
    const std::unordered_map<MathFact, std::size_t>& indices() const { return indices_; }
    std::size_t size() const { return facts_.size(); }

    // Positions of those of the given facts that this pool holds, ascending, each once.
    std::vector<std::size_t> excludedPositions(std::span<const MathFact> of) const;

private:
    std::vector<MathFact> facts_;
    std::unordered_map<MathFact, std::size_t> indices_;
};

struct FactPools {
    FactPool regular;
    FactPool low;
};

// The pools of all twelve selections, indexed by PracticeSelection::index(); built on
// first use under the language's thread-safe static initialisation.
const std::array<FactPools, 12>& practicePools();

}  // namespace RavuzUzov
