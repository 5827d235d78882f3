#include "StrongBound.h"

#include "Cells.h"

CStrongBound::CStrongBound(const CStrongBoard& board, std::vector<int> distances)
    : m_n(static_cast<int>(board.Goals().size())), m_dist(std::move(distances)),
      m_cost(m_n * m_n),
      m_assignment(m_n)
{
}

bool CStrongBound::FillRow(int box, int cell)
{
    bool bAny = false;
    for (int goal = 0; goal < m_n; ++goal)
    {
        const int d = m_dist[cell * m_n + goal];
        m_cost[box * m_n + goal] = d;
        bAny |= d != DIST_INFINITE;
    }
    return bAny;
}

int CStrongBound::Estimate(const uint16_t* boxes)
{
    m_base.assign(boxes, boxes + m_n);
    for (int box = 0; box < m_n; ++box)
        FillRow(box, boxes[box]);
    // A box that reaches no goal makes every assignment infinite.
    const int64_t total = m_assignment.KeepBase(m_cost.data());
    return total >= DIST_INFINITE ? -1 : static_cast<int>(total);
}

int CStrongBound::EstimateMoved(int box, int cell)
{
    int64_t total = DIST_INFINITE;
    if (FillRow(box, cell))
        total = m_assignment.LeastTotalWithRow(m_cost.data(), box);
    FillRow(box, m_base[box]);
    return total >= DIST_INFINITE ? -1 : static_cast<int>(total);
}
