#pragma once
// The trophy room's two layouts: shelf columns (one or two equal columns of shelf cards) and
// the adaptive grid (as many equal columns of season-cup tiles as fit a minimum width). Both
// fill rows left to right in their children's order, give every child of a row the column
// width, make each row as tall as its tallest child and stack the rows from the top with the
// spacing between rows and columns. Children are measured through callbacks, so the rules
// run on fake sizes in tests and on Qt items in the game.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <QPointF>
#include <QSizeF>

namespace RacerUI {

// The height a child takes at a width.
using HeightAtWidth = std::function<double(std::size_t child, double width)>;
// A child's width when offered no width (its minimum) or any width it likes (its ideal).
using ChildWidth = std::function<double(std::size_t child)>;

struct LayoutColumns {
    int count = 1;
    double width = 0;
    friend bool operator==(const LayoutColumns&, const LayoutColumns&) = default;
};

struct LayoutRow {
    std::size_t begin = 0, end = 0;  // the children [begin, end)
    double height = 0;
    friend bool operator==(const LayoutRow&, const LayoutRow&) = default;
};

// Rows of `columns` children each, as tall as their tallest child at `columnWidth`.
std::vector<LayoutRow> layoutRows(std::size_t children, int columns, double columnWidth, const HeightAtWidth& heightAt);
// Each child's top-left corner from (0, 0): position j of a row at j × (width + spacing), the
// rows stacked with `spacing` between them.
std::vector<QPointF> layoutPositions(const std::vector<LayoutRow>& rows, double columnWidth, double spacing);
// The rows' total height with spacing between them; 0 without rows.
double layoutHeight(const std::vector<LayoutRow>& rows, double spacing);

// Shelf columns: two columns when (available − spacing) ÷ 2 holds the widest minimum width,
// else one of the whole width (also for a width that is not a number).
LayoutColumns shelfColumns(double available, double spacing, double widestMinimum);
// The size shelf columns want: the proposed width when finite, else twice the widest ideal
// width plus the spacing; the height of its rows.
QSizeF shelfColumnsSize(std::optional<double> proposed, double spacing, std::size_t children,
                        const ChildWidth& minimumWidth, const ChildWidth& idealWidth, const HeightAtWidth& heightAt);

// The adaptive grid: ⌊(available + spacing) ÷ (minimum + spacing)⌋ columns, at least one, each
// (available − spacing × (count − 1)) ÷ count wide. A width that is not finite, or a minimum
// and spacing that add up to nothing or less, give one column; so many columns are never
// counted past a million.
LayoutColumns adaptiveGridColumns(double available, double minimum, double spacing);
// The size the grid wants: the proposed width when finite, else every child in one row at the
// minimum width; the height of its rows.
QSizeF adaptiveGridSize(std::optional<double> proposed, double minimum, double spacing, std::size_t children,
                        const HeightAtWidth& heightAt);

}  // namespace RacerUI
