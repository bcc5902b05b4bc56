// The trophy room's layouts over fake children: widths and heights from tables.
#include <limits>

#include <gtest/gtest.h>

#include "RacerUI/Collections/ShelfLayouts.h"

namespace {

using namespace RacerUI;

constexpr double inf = std::numeric_limits<double>::infinity();

// A child's height at a width from a table (the same at every width).
HeightAtWidth heights(std::vector<double> table) {
    return [table](std::size_t i, double) { return table.at(i); };
}

TEST(ShelfColumns, ColumnsAndSizes) {
    // Two columns of 292 hold a widest minimum of 290, not 293.
    EXPECT_EQ(shelfColumns(600, 16, 290), (LayoutColumns{2, 292}));
    EXPECT_EQ(shelfColumns(600, 16, 292), (LayoutColumns{2, 292}));
    EXPECT_EQ(shelfColumns(600, 16, 293), (LayoutColumns{1, 600}));
    EXPECT_EQ(shelfColumns(std::nan(""), 16, 0).count, 1);

    const auto none = [](std::size_t) { return 0.0; };
    // No children: the proposed width, else the spacing; no height.
    EXPECT_EQ(shelfColumnsSize(500, 16, 0, none, none, heights({})), QSizeF(500, 0));
    EXPECT_EQ(shelfColumnsSize(std::nullopt, 16, 0, none, none, heights({})), QSizeF(16, 0));
    EXPECT_EQ(shelfColumnsSize(inf, 16, 0, none, none, heights({})), QSizeF(16, 0));

    // Five children in two columns: three rows, the last holding one child as tall as it is.
    const auto minimum = [](std::size_t) { return 200.0; };
    const auto ideal = [](std::size_t) { return 250.0; };
    const auto tall = heights({100, 120, 90, 80, 70});
    EXPECT_EQ(shelfColumnsSize(600, 16, 5, minimum, ideal, tall), QSizeF(600, 120 + 90 + 70 + 2 * 16));
    const auto rows = layoutRows(5, 2, 292, tall);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], (LayoutRow{4, 5, 70}));
    const auto at = layoutPositions(rows, 292, 16);
    EXPECT_EQ(at[1], QPointF(308, 0));
    EXPECT_EQ(at[2], QPointF(0, 136));
    EXPECT_EQ(at[4], QPointF(0, 136 + 90 + 16));

    // Without a proposed width: twice the widest ideal width and the spacing, so two columns.
    EXPECT_EQ(shelfColumnsSize(std::nullopt, 16, 5, minimum, ideal, tall), QSizeF(516, 120 + 90 + 70 + 2 * 16));
    // …unless a minimum width passes the ideal one.
    const auto wide = [](std::size_t i) { return i == 3 ? 300.0 : 200.0; };
    EXPECT_EQ(shelfColumnsSize(std::nullopt, 16, 5, wide, ideal, tall).height(), 100 + 120 + 90 + 80 + 70 + 4 * 16);
}

TEST(AdaptiveGrid, ColumnsAndSizes) {
    EXPECT_EQ(adaptiveGridColumns(500, 112, 10), (LayoutColumns{4, 117.5}));
    EXPECT_EQ(adaptiveGridColumns(100, 112, 10), (LayoutColumns{1, 100}));
    EXPECT_EQ(adaptiveGridColumns(356, 112, 10), (LayoutColumns{3, 112}));
    // No proposed width and three tiles: all in one row at the minimum.
    EXPECT_EQ(adaptiveGridSize(std::nullopt, 112, 10, 3, heights({80, 90, 85})), QSizeF(356, 90));
    EXPECT_EQ(adaptiveGridSize(std::nullopt, 112, 10, 0, heights({})), QSizeF(112, 0));
    // A row of 120 and 150: both get 150, and the next row starts 160 lower.
    const auto rows = layoutRows(3, 2, 100, heights({120, 150, 60}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].height, 150);
    EXPECT_EQ(layoutPositions(rows, 100, 10)[2], QPointF(0, 160));
    EXPECT_EQ(adaptiveGridSize(210, 100, 10, 3, heights({120, 150, 60})), QSizeF(210, 220));
}

TEST(AdaptiveGrid, ColumnsStayCountableForAnyWidth) {
    // Not finite, or minimum and spacing adding up to nothing: one column.
    EXPECT_EQ(adaptiveGridColumns(inf, 112, 10).count, 1);
    EXPECT_EQ(adaptiveGridColumns(std::nan(""), 112, 10).count, 1);
    EXPECT_EQ(adaptiveGridColumns(500, 0, 0).count, 1);
    EXPECT_EQ(adaptiveGridColumns(500, -20, 10).count, 1);
    // A huge width is counted to a million columns at most.
    const auto huge = adaptiveGridColumns(1e300, 112, 10);
    EXPECT_EQ(huge.count, 1'000'000);
    EXPECT_GT(huge.width, 0);
    EXPECT_EQ(adaptiveGridColumns(5e7, 1e-300, 0).count, 1'000'000);
}

}  // namespace
