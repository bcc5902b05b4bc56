#pragma once
// "Equal shares, unless one holds more": a row of tiles shares its width equally while every
// tile's content fits its share; a tile that needs more than its share keeps what it needs
// and the others share what is left, equally again. When the row is narrower than the tiles
// need together, each narrows from its need toward its floor (the narrowest its content can
// shrink to) by the same part of the difference, and no further than its floor.

#include <span>
#include <vector>

namespace RacerUI {

// One width per need, in order; `floors` gives each tile's floor (a tile without one has its
// need as its floor). The widths add up to `offeredWidth` whenever the floors fit it. A width
// offered that is not a number, or infinite, gives the needs.
std::vector<double> rowShares(double offeredWidth, std::span<const double> needs, std::span<const double> floors);

}  // namespace RacerUI
