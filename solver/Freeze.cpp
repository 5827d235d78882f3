// Freeze deadlock test: a pushed box that can move along neither axis, with some box of the
// frozen group off its goal, can never be solved.

#include "Solver.h"

uint8_t CSolver::IsFrozenPush(uint8_t* cell)
{
    m_bFrozenOffGoal = 0;
    if (!IsBlockedOnAxis(cell, 0))
        return 0;
    if (!IsBlockedOnAxis(cell, 1))
        return 0;
    return m_bFrozenOffGoal;
}

// The order decides the sticky flag: horizontal before vertical, side A before side B,
// walls before zones before neighbouring boxes. A box under examination carries the wall
// bit, so the boxes examined from it see it as a wall.
uint8_t CSolver::IsBlockedOnAxis(uint8_t* d, int axis)
{
    if (!(*d & CELL_GOAL))
        m_bFrozenOffGoal = 1;
    const int a = m_axisDir[axis];
    const int off = m_dirOffset[a];
    uint8_t* pA = d - off;
    uint8_t* pB = d + off;
    if ((*pA & CELL_WALL) || (*pB & CELL_WALL))
        return 1;

    const int8_t* pZoneSlack = m_pCurrent->m_pZoneSlack;
    const int zone = m_pZoneOf[d - m_pCells];
    auto refuses = [&](const uint8_t* side) {
        const int z = m_pZoneOf[side - m_pCells];
        return z != zone && pZoneSlack[z] == 0 && m_pZoneGoals[z] <= m_pZoneGoals[zone];
    };
    if (refuses(pA) && refuses(pB))
        return 1;

    *d |= CELL_WALL;
    if ((*pA & CELL_BOX) && IsBlockedOnAxis(pA, a))
    {
        *d &= ~CELL_WALL;
        return 1;
    }
    const uint8_t result = (*pB & CELL_BOX) && IsBlockedOnAxis(pB, a);
    *d &= ~CELL_WALL;
    return result;
}
