/*
 * Checks resizing, bounds and searching of a small 2D grid, and how a row converts from and to a
 * vector. The grid tests start from one numbered 5 by 3 grid whose values encode their own
 * position. A misplaced or lost cell therefore shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include "game/core/TwoDimensionalArraylike.h"

namespace {
using gumbrawl::GenericRow;
using gumbrawl::TwoDimensionalArraylike;

TwoDimensionalArraylike<int> Numbered() {
    TwoDimensionalArraylike<int> g(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) g(x, y) = 1 + x + 10 * y;
    return g;
}

TEST(TwoDimensionalArraylike, ShrinkKeepsWhatFitsAndGrowingBackGivesDefaults) {
    auto g = Numbered();
    g.SetSize(2, 1);
    EXPECT_EQ(g.Size(), glm::ivec2(2, 1));
    EXPECT_EQ(g(0, 0), 1);
    EXPECT_EQ(g(1, 0), 2);
    EXPECT_THROW(g(0, 1), std::out_of_range);
    g.SetSize(glm::ivec2(5, 3));
    EXPECT_EQ(g(1, 0), 2);
    // This cell held 3 before the shrink; it was dropped, so growing back yields int's default 0.
    EXPECT_EQ(g(2, 0), 0);
    EXPECT_EQ(g(0, 2), 0);
}

TEST(TwoDimensionalArraylike, NegativeSizeThrowsAndLeavesGridUnchanged) {
    auto g = Numbered();
    EXPECT_THROW(g.SetSize(-1, 3), std::logic_error);
    EXPECT_THROW(g.SetSize(5, -1), std::logic_error);
    EXPECT_EQ(g.Size(), glm::ivec2(5, 3));
    EXPECT_EQ(g(4, 2), 25);
}

TEST(TwoDimensionalArraylike, FindScansRowZeroFirst) {
    auto g = Numbered();
    // (4, 0) holds 5, (0, 1) holds 11: both match; row 0 comes first.
    EXPECT_EQ(g.Find([](int v) { return v == 5 || v == 11; }), 5);
    EXPECT_EQ(g.FindAll([](int v) { return v % 10 == 1; }), (std::vector<int>{1, 11, 21}));
    // No match gives int's default 0, which the numbered grid never holds: its values run from 1
    // to 25.
    EXPECT_EQ(g.Find([](int v) { return v > 100; }), 0);
    EXPECT_TRUE(g.FindAll([](int v) { return v > 100; }).empty());
}

TEST(GenericRow, ArrayConversionsCopyInAndShareOut) {
    std::vector<int> source{1, 2, 3};
    GenericRow<int> row = source;
    source[0] = 9;
    EXPECT_EQ(row[0], 1) << "a row built from an array holds a copy";
    std::vector<int>& own = row;
    own[1] = 7;
    EXPECT_EQ(row[1], 7) << "the row's array is its own storage";
    EXPECT_EQ(GenericRow<int>(4).Length(), 4);
}

}  // namespace
