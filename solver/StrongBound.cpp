#include "StrongBound.h"

#include <algorithm>
#include <climits>

namespace
{
// Dearer than any real total, cheap enough to add up without overflow.
constexpr int UNREACHABLE = 1 << 20;
}

CStrongBound::CStrongBound(const CStrongBoard& board)
    : m_board(board), m_n(static_cast<int>(board.Goals().size())),
      m_cost(m_n * m_n), m_u(m_n + 1), m_v(m_n + 1), m_goalOf(m_n + 1), m_way(m_n + 1),
      m_minSlack(m_n + 1), m_used(m_n + 1)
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
            const uint16_t d = m_board.PushDistance(goal, boxes[box]);
            m_cost[box * n + goal] = d == STRONG_FAR ? UNREACHABLE : d;
            bAny |= d != STRONG_FAR;
        }
        if (!bAny)
            return -1;
    }
    // Rows are boxes, columns goals; m_goalOf[j] is the row matched to column j.
    std::fill(m_u.begin(), m_u.end(), 0);
    std::fill(m_v.begin(), m_v.end(), 0);
    std::fill(m_goalOf.begin(), m_goalOf.end(), 0);
    for (int row = 1; row <= n; ++row)
    {
        m_goalOf[0] = row;
        int col0 = 0;
        std::fill(m_minSlack.begin(), m_minSlack.end(), INT_MAX);
        std::fill(m_used.begin(), m_used.end(), 0);
        do
        {
            m_used[col0] = 1;
            const int row0 = m_goalOf[col0];
            int delta = INT_MAX, col1 = 0;
            const int* costRow = &m_cost[(row0 - 1) * n];
            for (int col = 1; col <= n; ++col)
                if (!m_used[col])
                {
                    const int slack = costRow[col - 1] - m_u[row0] - m_v[col];
                    if (slack < m_minSlack[col])
                    {
                        m_minSlack[col] = slack;
                        m_way[col] = col0;
                    }
                    if (m_minSlack[col] < delta)
                    {
                        delta = m_minSlack[col];
                        col1 = col;
                    }
                }
            for (int col = 0; col <= n; ++col)
                if (m_used[col])
                {
                    m_u[m_goalOf[col]] += delta;
                    m_v[col] -= delta;
                }
                else
                    m_minSlack[col] -= delta;
            col0 = col1;
        } while (m_goalOf[col0] != 0);
        do
        {
            const int col1 = m_way[col0];
            m_goalOf[col0] = m_goalOf[col1];
            col0 = col1;
        } while (col0);
    }
    int total = 0;
    for (int col = 1; col <= n; ++col)
    {
        const int cost = m_cost[(m_goalOf[col] - 1) * n + col - 1];
        if (cost >= UNREACHABLE)
            return -1;
        total += cost;
    }
    return total;
}
