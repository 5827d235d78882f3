// The man's walk search and the lone-box push search.

#include <gtest/gtest.h>

#include <vector>

#include "exact/Grid.h"
#include "exact/PathSearch.h"
#include "Solver.h"
#include "TestBoard.h"

namespace
{
// Cells of the last walk, from its start to its end.
std::vector<std::pair<int, int>> WalkCells(const CPathSearch& paths)
{
    std::vector<std::pair<int, int>> cells;
    for (const CPathNode* n = paths.WalkGoal(); n != nullptr; n = n->m_pParent)
        cells.insert(cells.begin(), {n->m_row, n->m_col});
    return cells;
}
} // namespace

TEST(WalkSearch, StartOnTargetIsZeroWithAParentlessGoal)
{
    const CTestBoard board = BoardFromText({"#####", "#@  #", "#####"});
    CGrid grid(board.Data(), board.m_nRows, board.m_nCols);
    CPathSearch paths(grid);
    EXPECT_EQ(paths.WalkSearch(1, 2, 1, 2), 0);
    ASSERT_NE(paths.WalkGoal(), nullptr);
    EXPECT_EQ(paths.WalkGoal()->m_pParent, nullptr);
}

TEST(WalkSearch, OpenFloorFollowsTheChoiceRuleAndDirectionOrder)
{
    const CTestBoard board = BoardFromText({
        "#####",
        "#@  #",
        "#   #",
        "#   #",
        "#####",
    });
    CGrid grid(board.Data(), board.m_nRows, board.m_nCols);
    CPathSearch paths(grid);
    ASSERT_EQ(paths.WalkSearch(1, 1, 3, 3), 4);
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}};
    EXPECT_EQ(WalkCells(paths), expected);

    // Back again: left is tried after up, so among equal estimates it is the newest entry.
    ASSERT_EQ(paths.WalkSearch(3, 3, 1, 1), 4);
    const std::vector<std::pair<int, int>> back = {{3, 3}, {3, 2}, {3, 1}, {2, 1}, {1, 1}};
    EXPECT_EQ(WalkCells(paths), back);
}

TEST(WalkSearch, GoesRoundBoxesAndWalls)
{
    const CTestBoard board = BoardFromText({
        "######",
        "#@ # #",
        "#### #",
        "#    #",
        "######",
    });
    CGrid grid(board.Data(), board.m_nRows, board.m_nCols);
    EXPECT_EQ(CPathSearch(grid).WalkSearch(1, 1, 1, 4), DIST_INFINITE) << "no way past the inner wall";

    // Cells with the box bit block as walls do.
    const CTestBoard open = BoardFromText({
        "######",
        "#@   #",
        "#    #",
        "######",
    });
    CGrid openGrid(open.Data(), open.m_nRows, open.m_nCols);
    CPathSearch boxed(openGrid);
    openGrid.Cells()[open.Offset(1, 2)] |= CELL_BOX;
    EXPECT_EQ(boxed.WalkSearch(1, 1, 1, 3), 4);
    const CPathNode* pGoal = boxed.WalkGoal();
    EXPECT_EQ(boxed.WalkSearch(1, 1, 1, 2), DIST_INFINITE) << "the target holds a box";
    EXPECT_EQ(boxed.WalkGoal(), pGoal) << "a failed walk leaves the last goal";
}

struct CPushCase
{
    const char* m_pName;
    std::vector<std::string> m_lines;
    int m_man[2];
    int m_box[2];
    int m_goal[2];
    int m_nExpected;
};

void PrintTo(const CPushCase& c, std::ostream* os)
{
    *os << c.m_pName;
}

class PushSearchTable : public ::testing::TestWithParam<CPushCase>
{
};

TEST_P(PushSearchTable, CountsPushesOnly)
{
    const CPushCase& c = GetParam();
    const CTestBoard board = BoardFromText(c.m_lines);
    CGrid grid(board.Data(), board.m_nRows, board.m_nCols);
    EXPECT_EQ(CPathSearch(grid).PushSearch(c.m_man[0], c.m_man[1], c.m_box[0], c.m_box[1], c.m_goal[0], c.m_goal[1]),
              c.m_nExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PushSearchTable,
    ::testing::Values(
        CPushCase{"BoxOnGoal", {"#####", "#   #", "#   #", "#####"}, {2, 3}, {1, 1}, {1, 1}, 0},
        CPushCase{"CornerIsNotTheGoal", {"#####", "#   #", "#   #", "#####"}, {2, 2}, {1, 1}, {2, 3}, DIST_INFINITE},
        // One push, however far the man walks round to get behind the box.
        CPushCase{"LongWalkOnePush", {"########", "#      #", "# #### #", "#      #", "########"},
                  {1, 2}, {2, 1}, {1, 1}, 1},
        // In a one-wide corridor the side of the man decides.
        CPushCase{"CorridorManOnFarSide", {"#######", "#     #", "#######"}, {1, 4}, {1, 3}, {1, 1}, 2},
        CPushCase{"CorridorManOnNearSide", {"#######", "#     #", "#######"}, {1, 2}, {1, 3}, {1, 1}, DIST_INFINITE},
        CPushCase{"IntoACorner", {"######", "#    #", "#    #", "#    #", "######"}, {1, 1}, {2, 2}, {3, 4}, 3},
        CPushCase{"NoWayBehindTheBox", {"#####", "#   #", "#####"}, {1, 3}, {1, 2}, {1, 3}, DIST_INFINITE},
        CPushCase{"OpenRoom", {"#######", "#     #", "#     #", "#     #", "#     #", "#######"},
                  {1, 1}, {2, 2}, {3, 4}, 3}),
    [](const ::testing::TestParamInfo<CPushCase>& info) { return std::string(info.param.m_pName); });

TEST(WalkSearch, TheSolversWalkIsBlockedByTheBoardsBoxes)
{
    const CTestBoard board = BoardFromText({"#######", "#@ $  #", "#######"});
    CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
    EXPECT_EQ(solver.WalkSearch(1, 1, 1, 5), DIST_INFINITE);
    EXPECT_EQ(solver.WalkSearch(1, 1, 1, 2), 1);
    EXPECT_EQ(solver.WalkGoal()->m_col, 2);
}
