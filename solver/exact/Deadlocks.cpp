#include "exact/Deadlocks.h"

CExactDeadlocks::CExactDeadlocks(const uint8_t* board, int rows, int cols, const CExactDeadlockTests& tests)
    : m_tests(tests), m_board(board, rows, cols), m_freeze(m_board), m_pairs(m_board),
      m_sealed(m_board, m_freeze), m_corral(m_board, m_freeze), m_boxAt(size_t(rows) * cols, 0)
{
}

void CExactDeadlocks::PlaceBoxes(const uint16_t* boxes, int count, uint8_t value)
{
    for (int i = 0; i < count; ++i)
        m_boxAt[boxes[i]] = value;
}

bool CExactDeadlocks::IsDead(int from, int to, const std::vector<uint16_t>& boxes, unsigned besideMan)
{
    if (!m_board.IsWellFormed())
        return false;
    m_boxAt[from] = 0;
    m_boxAt[to] = 1;
    // Only a box frozen by this push can shut goals off: a push can freeze others only by
    // freezing the box it moves.
    const bool bDead =
        (m_tests.m_bFreeze && m_freeze.IsDeadlock(to, m_boxAt)) ||
        (m_tests.m_bPairs && m_pairs.IsDeadlock(to, from, boxes)) ||
        (m_tests.m_bSealed && m_board.IsGoal(to) && m_freeze.IsFrozen(to, m_boxAt) &&
         m_sealed.IsDeadlock(m_boxAt, boxes)) ||
        (m_tests.m_bCorrals && m_corral.IsDeadlock(m_boxAt, besideMan, to, from));
    m_boxAt[to] = 0;
    m_boxAt[from] = 1;
    return bDead;
}
