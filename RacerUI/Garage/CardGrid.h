#pragma once
// The garage's card grid: one or two columns of cards, each row as tall as its tallest card.
// Two columns when the width holds two of the narrowest cards and the gap between them.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace RacerUI {

struct CardGridLayout {
    int columns = 1;
    double cardWidth = 0;
    std::vector<double> rowHeights;  // none without cards
    double width = 0;
    double height = 0;  // the rows and the gaps between them; 0 without cards

    friend bool operator==(const CardGridLayout&, const CardGridLayout&) = default;
};

// `count` cards; `heightOf(index, width)` is the height the card asks for at that width.
// Without a proposed width the grid asks for two of the narrowest cards and the gap.
CardGridLayout cardGridLayout(std::optional<double> proposedWidth, double minimumCardWidth, double spacing,
                              std::size_t count, const std::function<double(std::size_t, double)>& heightOf);

}  // namespace RacerUI
