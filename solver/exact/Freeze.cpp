#include "exact/Freeze.h"

namespace
{
// The direction probed on each axis, which is also the number of the other axis: a
// neighbour met along the horizontal is probed along the vertical, and the other way round.
constexpr int AXIS_DIR[2] = {1, 0};
} // namespace

bool CFreezeTest::IsFrozenPush(uint8_t* cells, int cell, const int8_t* slack) const
{
    bool frozenOffGoal = false;
    if (!IsBlockedOnAxis(cells, cell, 0, slack, frozenOffGoal))
        return false;
    if (!IsBlockedOnAxis(cells, cell, 1, slack, frozenOffGoal))
        return false;
    return frozenOffGoal;
}

// Horizontal before vertical, side A before side B, walls before zones before neighbouring
// boxes. A box under examination carries the wall bit, so the boxes examined from it see it
// as a wall. Only a box found blocked raises the flag: a neighbour off its goal that turns
// out free freezes nothing, and a push that leaves only boxes on goals frozen is no deadlock.
bool CFreezeTest::IsBlockedOnAxis(uint8_t* cells, int d, int axis, const int8_t* slack,
                                  bool& frozenOffGoal) const
{
    const bool blocked = IsBlockedAlong(cells, d, axis, slack, frozenOffGoal);
    if (blocked && !(cells[d] & CELL_GOAL))
        frozenOffGoal = true;
    return blocked;
}

bool CFreezeTest::IsBlockedAlong(uint8_t* cells, int d, int axis, const int8_t* slack,
                                 bool& frozenOffGoal) const
{
    const int a = AXIS_DIR[axis];
    const int off = m_grid.DirOffset(a);
    const int nA = d - off;
    const int nB = d + off;
    if ((cells[nA] & CELL_WALL) || (cells[nB] & CELL_WALL))
        return true;

    const int zone = m_zones.ZoneOf(d);
    auto refuses = [&](int side) {
        const int z = m_zones.ZoneOf(side);
        return z != zone && slack[z] == 0 && m_zones.ZoneGoals(z) <= m_zones.ZoneGoals(zone);
    };
    if (refuses(nA) && refuses(nB))
        return true;

    cells[d] |= CELL_WALL;
    bool blocked = (cells[nA] & CELL_BOX) && IsBlockedOnAxis(cells, nA, a, slack, frozenOffGoal);
    if (!blocked)
        blocked = (cells[nB] & CELL_BOX) && IsBlockedOnAxis(cells, nB, a, slack, frozenOffGoal);
    cells[d] &= ~CELL_WALL;
    return blocked;
}
