#pragma once
// The pips of one strength: a row of small circles, one per level, the bought ones filled,
// the Turbo levels after the ordinary ones in gold, with an optional "Turbo" tag before the
// first Turbo level. Which pip looks how, and what moves, is decided here from plain values.

#include <cstdint>
#include <optional>
#include <vector>

namespace RacerUI {

struct UpgradePip {
    enum class Fill {
        bought,       // filled and outlined in the pip's colour
        open,         // clear, outlined: gold at 80 % for Turbo, steel otherwise
        lockedTurbo,  // clear, a dashed gold outline at 70 %
    };

    Fill fill = Fill::open;
    bool turbo = false;      // gold instead of the tint
    bool tagBefore = false;  // the "Turbo" tag stands before this pip
    double scale = 1;        // an open pip waits a little smaller, unless motion is reduced

    friend bool operator==(const UpgradePip&, const UpgradePip&) = default;
};

struct UpgradePipRow {
    std::vector<UpgradePip> pips;
    double spacing = 0;
    bool tagLocked = false;  // the tag shows a lock while the Turbo levels are closed
    double tagSymbolSize = 8;
    double tagTextSize = 9;
    bool springs = true;  // a change of level springs the pips, unless motion is reduced

    friend bool operator==(const UpgradePipRow&, const UpgradePipRow&) = default;
};

// `level` levels bought of `count` (a negative count draws nothing), Turbo from the level
// `turboFrom` (from 1) when there is one, pips `size` points wide. `reducedMotion` is the
// desktop's setting or the racer's: either one stills the row.
UpgradePipRow upgradePipRow(std::int64_t level, std::int64_t count, std::optional<std::int64_t> turboFrom,
                            bool turboLocked, bool labelled, bool reducedMotion, double size);

}  // namespace RacerUI
