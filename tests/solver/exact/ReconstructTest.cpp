// Turning a line of positions into the man's steps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "exact/PathSearch.h"
#include "exact/Reconstruct.h"
#include "Referee.h"
#include "TestBoard.h"

namespace
{
class Reconstruct : public ::testing::Test
{
protected:
    void Build(const std::vector<std::string>& lines)
    {
        m_board = BoardFromText(lines);
        m_pGrid = std::make_unique<CGrid>(m_board.Data(), m_board.m_nRows, m_board.m_nCols);
        m_pPaths = std::make_unique<CPathSearch>(*m_pGrid);
    }

    // A line whose positions hold the given box cells, one list per position.
    CPushLine Line(std::vector<std::vector<std::pair<int, int>>> positions, std::pair<int, int> startMan,
                   std::pair<int, int> goalMan) const
    {
        CPushLine line;
        line.m_nBoxes = int(positions[0].size());
        for (const auto& boxes : positions)
            for (auto [r, c] : boxes)
                line.m_boxes.push_back(uint16_t(m_board.Offset(r, c)));
        line.m_nStartMan = m_board.Offset(startMan.first, startMan.second);
        line.m_nGoalMan = m_board.Offset(goalMan.first, goalMan.second);
        return line;
    }

    CStepChain Steps(const CPushLine& line) { return ReconstructSolution(*m_pGrid, *m_pPaths, line); }

    // The chain as text: lower case a walk, upper case a push (u r d l).
    static std::string Text(const CStepChain& chain)
    {
        std::string text;
        for (const CStep* step = chain.First(); step != nullptr; step = step->m_pNext)
        {
            const char ch = step->m_dy < 0 ? 'u' : step->m_dy > 0 ? 'd' : step->m_dx > 0 ? 'r' : 'l';
            text += step->m_push == 1 ? char(ch - 'a' + 'A') : ch;
        }
        return text;
    }

    CTestBoard m_board;
    std::unique_ptr<CGrid> m_pGrid;
    std::unique_ptr<CPathSearch> m_pPaths;
};
} // namespace

TEST_F(Reconstruct, PushesOfOneBoxInARowHaveNoWalkBetween)
{
    Build({"#######", "#     #", "#@$  .#", "#     #", "#######"});
    EXPECT_EQ(Text(Steps(Line({{{2, 2}}, {{2, 3}}, {{2, 4}}, {{2, 5}}}, {2, 1}, {2, 4}))), "RRR");
    EXPECT_FALSE(Steps(Line({{{2, 2}}}, {2, 1}, {2, 1}))) << "the start alone: nothing to do";
}

TEST_F(Reconstruct, WalksJoinThePushesAndTheGridIsLeftBoxFree)
{
    // Man at (1,1): down one to get behind the box, push it right, walk round to push it up.
    Build({"#######", "#@   .#", "# $   #", "#     #", "#######"});
    EXPECT_EQ(Text(Steps(Line({{{2, 2}}, {{2, 3}}, {{1, 3}}}, {1, 1}, {2, 3}))), "dRdrU");
    for (int i = 0; i < m_pGrid->CellCount(); ++i)
        EXPECT_EQ(m_pGrid->Cells()[i] & CELL_BOX, 0);
}

TEST_F(Reconstruct, ManCellAfterAPushComesFromTheBoxThatMoved)
{
    // The walk to the second push starts where the first push left the man, (2,2), behind
    // the box that moved, whatever else the line says.
    Build({"#######", "#     #", "#@$ $ #", "#  .. #", "#######"});
    const CStepChain steps = Steps(Line({{{2, 2}, {2, 4}}, {{2, 3}, {2, 4}}, {{2, 3}, {1, 4}}}, {2, 1}, {2, 4}));
    const CReplay replay = ReplaySteps(m_board, steps.First());
    EXPECT_TRUE(replay.m_bLegal);
    EXPECT_EQ(replay.m_nPushes, 2);
    EXPECT_EQ(Text(steps), "RdrrU");
}

TEST_F(Reconstruct, AWalkWithoutPathGivesNoSteps)
{
    // A made-up line whose push needs the man on the far side of the box.
    Build({"#######", "# @$ .#", "#######"});
    EXPECT_FALSE(Steps(Line({{{1, 3}}, {{1, 2}}}, {1, 2}, {1, 3})));
    for (int i = 0; i < m_pGrid->CellCount(); ++i)
        EXPECT_EQ(m_pGrid->Cells()[i] & CELL_BOX, 0);
}
