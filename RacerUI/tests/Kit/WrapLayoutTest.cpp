#include <limits>

#include <gtest/gtest.h>

#include "RacerUI/Kit/RacerWrapLayout.h"

namespace {

using namespace RacerUI;

TEST(RacerWrapLayout, RowsBreakWhenTheNextChildDoesNotFit) {
    const std::vector<QSizeF> sizes{{40, 10}, {50, 20}, {30, 15}, {200, 5}};
    // 40 + 8 + 50 = 98; adding 8 + 30 needs 136: exactly the room, so it stays.
    auto rows = wrapRows(sizes, 8, 136);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (WrapRow{{0, 1, 2}, 136, 20}));
    EXPECT_EQ(rows[1], (WrapRow{{3}, 200, 5}));  // wider than the room: a row of its own

    rows = wrapRows(sizes, 8, 135.9);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (WrapRow{{2}, 30, 15}));

    EXPECT_EQ(wrapSize(sizes, 8, 136), QSizeF(136, 20 + 8 + 5));
    const auto positions = wrapPositions(sizes, 8, 136);
    EXPECT_EQ(positions, (std::vector<QPointF>{{0, 0}, {48, 0}, {106, 0}, {0, 28}}));
}

TEST(RacerWrapLayout, NoProposedWidthAndNoChildren) {
    const std::vector<QSizeF> sizes{{40, 10}, {50, 20}, {30, 15}};
    EXPECT_EQ(wrapSize(sizes, 8), QSizeF(136, 20));  // one row, its own width
    EXPECT_EQ(wrapSize({}, 8), QSizeF(0, 0));
    EXPECT_EQ(wrapSize({}, 8, 300), QSizeF(300, 0));
    EXPECT_TRUE(wrapRows({}, 8, 300).empty());
}

}  // namespace
