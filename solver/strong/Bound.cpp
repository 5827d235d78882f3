#include "strong/Bound.h"

#include "Cells.h"

namespace
{
// The estimate of a least total: -1 where a box reaches no goal, which makes it infinite.
int EstimateOf(int64_t total)
{
    return total >= DIST_INFINITE ? -1 : static_cast<int>(total);
}
} // namespace

CStrongBound::CStrongBound(const CStrongBoard& board, std::vector<int> distances)
    : m_n(static_cast<int>(board.Goals().size())), m_dist(std::move(distances)),
      m_cost(m_n * m_n), m_rowCell(m_n), m_rowAt(board.Cells(), -1), m_rowOf(m_n), m_kept(m_n),
      m_goalOfRow(m_n), m_assignment(m_n)
{
}

bool CStrongBound::FillRow(int row, int cell)
{
    bool bAny = false;
    for (int goal = 0; goal < m_n; ++goal)
    {
        const int d = m_dist[cell * m_n + goal];
        m_cost[row * m_n + goal] = d;
        bAny |= d != DIST_INFINITE;
    }
    return bAny;
}

void CStrongBound::PlaceRows(const uint16_t* boxes)
{
    // Boxes that stand where the base has a box keep its row; the others take the rows of the
    // base's boxes that are gone. Before the first base no row holds a box.
    std::fill(m_kept.begin(), m_kept.end(), 0);
    for (int box = 0; box < m_n; ++box)
    {
        m_rowOf[box] = m_rowAt[boxes[box]];
        if (m_rowOf[box] >= 0)
            m_kept[m_rowOf[box]] = 1;
    }
    m_moved.clear();
    for (int row = 0; row < m_n; ++row)
        if (!m_kept[row])
        {
            m_rowAt[m_rowCell[row]] = -1;
            m_moved.push_back(row);
        }
    auto freed = m_moved.begin();
    for (int box = 0; box < m_n; ++box)
        if (m_rowOf[box] < 0)
        {
            const int row = *freed++;
            m_rowOf[box] = row;
            m_rowCell[row] = boxes[box];
            m_rowAt[boxes[box]] = row;
            FillRow(row, boxes[box]);
        }
}

int CStrongBound::Estimate(const uint16_t* boxes)
{
    PlaceRows(boxes);
    return EstimateOf(m_assignment.RebaseRows(m_cost.data(), m_moved));
}

int CStrongBound::EstimateAt(uint32_t index, const uint16_t* boxes, uint32_t from, const uint16_t* fromBoxes)
{
    // Only a search by pushes keeps bases: the search backwards never asks for them.
    if (m_recentIndex.empty())
    {
        m_recentIndex.assign(RECENT_BASES, NO_INDEX);
        m_recentPrices.resize(RECENT_BASES * (m_n + 1));
        m_recentGoals.resize(RECENT_BASES * m_n);
    }
    PlaceRows(boxes);
    const size_t fromSlot = RecentSlot(from);
    int64_t total;
    if (m_recentIndex[fromSlot] != from || from == index)
        total = m_assignment.RebaseRows(m_cost.data(), m_moved);
    else
    {
        // A row keeps the goal it had in that base where its box stood there too; the box
        // gone leaves its goal free for the row new to it.
        const uint16_t* goalOfBox = &m_recentGoals[fromSlot * m_n];
        std::fill(m_goalOfRow.begin(), m_goalOfRow.end(), -1);
        for (int box = 0; box < m_n; ++box)
            if (const int row = m_rowAt[fromBoxes[box]]; row >= 0)
                m_goalOfRow[row] = goalOfBox[box];
        total = m_assignment.RebaseFromPrices(m_cost.data(), &m_recentPrices[fromSlot * (m_n + 1)],
                                              m_goalOfRow.data());
    }
    const size_t slot = RecentSlot(index);
    m_recentIndex[slot] = index;
    const std::vector<int64_t>& prices = m_assignment.BaseGoalPrices();
    std::copy(prices.begin(), prices.end(), &m_recentPrices[slot * (m_n + 1)]);
    const std::vector<int>& goalOfRow = m_assignment.BaseGoals();
    for (int box = 0; box < m_n; ++box)
        m_recentGoals[slot * m_n + box] = static_cast<uint16_t>(goalOfRow[m_rowOf[box]]);
    return EstimateOf(total);
}

int CStrongBound::EstimateMoved(int box, int cell)
{
    const int row = m_rowOf[box];
    int64_t total = DIST_INFINITE;
    if (FillRow(row, cell))
        total = m_assignment.LeastTotalWithRow(m_cost.data(), row);
    FillRow(row, m_rowCell[row]);
    return EstimateOf(total);
}
