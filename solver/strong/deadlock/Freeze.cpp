#include "strong/deadlock/Freeze.h"

CStrongFreeze::CStrongFreeze(const CStrongBoard& board)
    : m_board(board), m_inTest(board.Cells(), 0)
{
}

bool CStrongFreeze::IsDeadlock(int cell, const std::vector<uint8_t>& boxAt)
{
    m_pBoxAt = &boxAt;
    bool offGoal = false;
    return IsFrozen(cell, offGoal) && offGoal;
}

bool CStrongFreeze::IsFrozen(int cell, const std::vector<uint8_t>& boxAt)
{
    m_pBoxAt = &boxAt;
    bool offGoal = false;
    return IsFrozen(cell, offGoal);
}

bool CStrongFreeze::IsFrozen(int cell, bool& offGoal)
{
    m_inTest[cell] = 1;
    bool offGoalAcross = false, offGoalAlong = false;
    const bool frozen = IsBlocked(cell, 1, offGoalAcross) && IsBlocked(cell, 0, offGoalAlong);
    m_inTest[cell] = 0;
    if (frozen)
        offGoal = !m_board.IsGoal(cell) || offGoalAcross || offGoalAlong;
    return frozen;
}

// dir 1 tests the left-right axis, dir 0 the up-down axis.
bool CStrongFreeze::IsBlocked(int cell, int dir, bool& offGoal)
{
    const int one = cell + m_board.Offset(dir), other = cell - m_board.Offset(dir);
    if (m_board.IsWall(one) || m_board.IsWall(other) || m_inTest[one] || m_inTest[other])
        return true;
    if (m_board.IsDead(one) && m_board.IsDead(other))
        return true;
    for (int side : {one, other})
        if ((*m_pBoxAt)[side] && IsFrozen(side, offGoal))
            return true;
    return false;
}
