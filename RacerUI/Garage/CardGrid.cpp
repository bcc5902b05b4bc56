/*
 * Chooses one or two columns from the width, then measures the cards row by row at the resulting
 * card width and adds up the height.
 */
#include "RacerUI/Garage/CardGrid.h"

#include <algorithm>

namespace RacerUI {

CardGridLayout cardGridLayout(std::optional<double> proposedWidth, double minimumCardWidth, double spacing,
                              std::size_t count, const std::function<double(std::size_t, double)>& heightOf) {
    CardGridLayout layout;
    const double twoCards = 2 * minimumCardWidth + spacing;
    layout.width = proposedWidth.value_or(twoCards);
    // With cards of 160 and a gap of 12, two columns start at 332, each (332 - 12) * 0.5 = 160
    // wide.
    layout.columns = layout.width >= twoCards ? 2 : 1;
    layout.cardWidth = layout.columns == 2 ? (layout.width - spacing) * 0.5 : layout.width;
    const auto columns = static_cast<std::size_t>(layout.columns);
    for (std::size_t first = 0; first < count; first += columns) {
        double row = 0;
        // The bound stops at count, so an odd last card makes a row alone.
        for (std::size_t i = first; i < std::min(first + columns, count); ++i) {
            row = std::max(row, heightOf(i, layout.cardWidth));
        }
        layout.rowHeights.push_back(row);
    }
    for (double row : layout.rowHeights) layout.height += row;
    if (!layout.rowHeights.empty()) layout.height += spacing * static_cast<double>(layout.rowHeights.size() - 1);
    return layout;
}

}  // namespace RacerUI
