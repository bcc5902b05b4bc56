#pragma once
// "The first arrangement that fits": a view offers several arrangements of the same children
// (one row, else two rows, else a column…), each with the width it needs at its ideal size,
// worked out from the children's implicit widths. The view shows the first that fits the
// width offered; when none does, the last, its narrowest, which then has to make do.

#include <cstddef>
#include <span>

namespace RacerUI {

// The index of the first width that is at most `offeredWidth`; the last index when none is,
// 0 for an empty list. A width offered that is not a number, or infinite, fits everything.
std::size_t firstThatFits(double offeredWidth, std::span<const double> idealWidths);

}  // namespace RacerUI
