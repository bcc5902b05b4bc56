/*
 * Computes row, column and size geometry for the shelf columns and the adaptive grid. Each size
 * function settles a width, picks columns for it, then has layoutRows measure the children at that
 * column width and layoutHeight add up the rows. layoutPositions turns the same rows into corners,
 * so it needs the column width and spacing they were built with.
 */
#include "RacerUI/Collections/ShelfLayouts.h"

#include <algorithm>
#include <cmath>

namespace RacerUI {

std::vector<LayoutRow> layoutRows(std::size_t children, int columns, double columnWidth, const HeightAtWidth& heightAt) {
    std::vector<LayoutRow> rows;
    // At least one child per row; a step of zero would never end the loop.
    const auto step = static_cast<std::size_t>(std::max(columns, 1));
    for (std::size_t start = 0; start < children; start += step) {
        // The last row may be short: 7 children in 3 columns give [0, 3), [3, 6) and [6, 7).
        LayoutRow row{start, std::min(start + step, children), 0};
        for (std::size_t i = row.begin; i < row.end; ++i) row.height = std::max(row.height, heightAt(i, columnWidth));
        rows.push_back(row);
    }
    return rows;
}

std::vector<QPointF> layoutPositions(const std::vector<LayoutRow>& rows, double columnWidth, double spacing) {
    std::vector<QPointF> positions;
    double top = 0;
    for (const auto& row : rows) {
        for (std::size_t i = row.begin; i < row.end; ++i) {
            positions.emplace_back(double(i - row.begin) * (columnWidth + spacing), top);
        }
        top += row.height + spacing;
    }
    return positions;
}

double layoutHeight(const std::vector<LayoutRow>& rows, double spacing) {
    if (rows.empty()) return 0;
    // The early return matters here: size() is unsigned, so subtracting 1 from an empty list would
    // wrap to a huge number.
    double height = spacing * double(rows.size() - 1);
    for (const auto& row : rows) height += row.height;
    return height;
}

LayoutColumns shelfColumns(double available, double spacing, double widestMinimum) {
    const double half = (available - spacing) * 0.5;
    // A NaN compares false: one column.
    if (half >= widestMinimum) return {2, half};
    return {1, available};
}

QSizeF shelfColumnsSize(std::optional<double> proposed, double spacing, std::size_t children,
                        const ChildWidth& minimumWidth, const ChildWidth& idealWidth, const HeightAtWidth& heightAt) {
    double width;
    if (proposed && std::isfinite(*proposed)) {
        width = *proposed;
    } else {
        double widest = 0;
        for (std::size_t i = 0; i < children; ++i) widest = std::max(widest, idealWidth(i));
        // Two columns of the widest ideal width and the gap between them. Without children only
        // the gap is left.
        width = children == 0 ? spacing : 2 * widest + spacing;
    }
    double widestMinimum = 0;
    for (std::size_t i = 0; i < children; ++i) widestMinimum = std::max(widestMinimum, minimumWidth(i));
    const auto columns = shelfColumns(width, spacing, widestMinimum);
    return {width, layoutHeight(layoutRows(children, columns.count, columns.width, heightAt), spacing)};
}

LayoutColumns adaptiveGridColumns(double available, double minimum, double spacing) {
    if (!std::isfinite(available) || !(minimum + spacing > 0)) return {1, available};
    const double fit = (available + spacing) / (minimum + spacing);
    // Clamped before truncating: a huge or infinite quotient has no integer part in range.
    const int count = static_cast<int>(std::clamp(std::isnan(fit) ? 1.0 : fit, 1.0, 1'000'000.0));
    // A width of 500 with minimum 100 and spacing 10 fits 510 / 110 = 4.6, so 4 columns. Three
    // gaps leave 470, or 117.5 for each column.
    return {count, (available - spacing * double(count - 1)) / double(count)};
}

QSizeF adaptiveGridSize(std::optional<double> proposed, double minimum, double spacing, std::size_t children,
                        const HeightAtWidth& heightAt) {
    const double n = double(children);
    // Without children the width is still one minimum column, and the spacing term is held at 0
    // instead of going negative.
    const double width = proposed && std::isfinite(*proposed)
                             ? *proposed
                             : minimum * std::max(n, 1.0) + spacing * std::max(n - 1, 0.0);
    const auto columns = adaptiveGridColumns(width, minimum, spacing);
    return {width, layoutHeight(layoutRows(children, columns.count, columns.width, heightAt), spacing)};
}

}  // namespace RacerUI
