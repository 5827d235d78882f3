// The search driver in its three modes, end to end, and the stop rule.

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "Solver.h"
#include "TestBoard.h"

namespace
{
enum class EMode { Any, FewestPushes, FewestMoves };

CStep* Solve(CSolver& solver, EMode mode)
{
    switch (mode)
    {
    case EMode::Any: return solver.SolveAny();
    case EMode::FewestPushes: return solver.SolveFewestPushes();
    case EMode::FewestMoves: return solver.SolveFewestMoves();
    }
    return nullptr;
}

std::string LevelPath(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "/microban01_%04d.sok", number);
    return std::string(QUOVIX_MAPS_DIR) + name;
}
} // namespace

// Microban I level 3 needs a box to leave a zone it entered: zone counters that follow the
// path instead of the position would report it unsolvable in the push-region modes.
TEST(Search, MicrobanLevel3InEveryMode)
{
    const CTestBoard board = LoadLevel(LevelPath(3));
    ASSERT_GT(board.m_nRows, 2);
    for (EMode mode : {EMode::Any, EMode::FewestPushes, EMode::FewestMoves})
    {
        CSolver solver(board.Data(), board.m_nRows, board.m_nCols);
        CStep* steps = Solve(solver, mode);
        ASSERT_NE(steps, nullptr) << int(mode);
        const CReplay replay = ReplaySteps(board, steps);
        EXPECT_TRUE(replay.m_bLegal) << int(mode);
        EXPECT_TRUE(replay.m_bSolved) << int(mode);
        if (mode != EMode::Any)
        {
            EXPECT_EQ(replay.m_nPushes, 13) << "fewest pushes of the level";
            EXPECT_EQ(replay.m_nMoves, 41) << "as long as the published solution";
        }
        EXPECT_EQ(solver.GetStopReason(), EStopReason::None);
        FreeSteps(steps);
    }
}
