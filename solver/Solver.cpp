#include "Solver.h"

#include "exact/Reconstruct.h"
#include "exact/Search.h"
#include "exact/Zones.h"
#include "strong/Search.h"

CSolver::CSolver(const uint8_t* board, int8_t rows, int8_t cols)
    : m_board(board, board + rows * cols), m_grid(board, rows, cols), m_paths(m_grid)
{
}

CSolveResult CSolver::Solve(ESolveMode mode, const CSearchLimits& limits, const CExactDeadlockTests& tests)
{
    if (mode == ESolveMode::Strong)
        return SolveStrong(m_board.data(), int8_t(m_grid.Rows()), int8_t(m_grid.Cols()), limits);
    CSolveResult result;
    CStopRule stop(limits);
    CZones zones(m_grid);
    CExactDeadlocks deadlocks(m_board.data(), int8_t(m_grid.Rows()), int8_t(m_grid.Cols()), tests);
    CSearch search(m_grid, zones, deadlocks, stop, mode);
    if (const NodeIndex goal = search.Run())
        result.m_steps = ReconstructSolution(m_grid, m_paths, search.LineTo(goal));
    result.m_eStopReason = stop.Reason();
    result.m_nExpanded = search.Expanded();
    result.m_nStored = search.Stored();
    result.m_nPeakBytes = search.Bytes();
    stop.Publish(result.m_nExpanded, result.m_nStored);
    return result;
}

int CSolver::WalkSearch(int startRow, int startCol, int goalRow, int goalCol)
{
    const std::vector<uint16_t>& boxes = m_grid.BoxStart();
    // The walk must see the boxes as obstacles, so they are flipped in for the search and the same
    // flip afterwards restores the grid.
    m_grid.FlipBoxes(boxes.data(), int(boxes.size()));
    const int distance = m_paths.WalkSearch(startRow, startCol, goalRow, goalCol);
    m_grid.FlipBoxes(boxes.data(), int(boxes.size()));
    return distance;
}
