#include "StrongBound.h"

#include "Cells.h"

CStrongBound::CStrongBound(const CStrongBoard& board)
    : m_board(board), m_n(static_cast<int>(board.Goals().size())), m_cost(m_n * m_n),
      m_assignment(m_n)
{
}

int CStrongBound::Estimate(const uint16_t* boxes)
{
    const int n = m_n;
    for (int box = 0; box < n; ++box)
    {
        bool bAny = false;
        for (int goal = 0; goal < n; ++goal)
        {
            const int d = m_board.PushDistance(goal, boxes[box]);
            m_cost[box * n + goal] = d;
            bAny |= d != DIST_INFINITE;
        }
        if (!bAny)
            return -1;
    }
    const int64_t total = m_assignment.LeastTotal(m_cost.data());
    return total >= DIST_INFINITE ? -1 : static_cast<int>(total);
}
