#pragma once
// Freeze deadlock test: a pushed box that can move along neither axis, with some box of the
// frozen group off its goal, can never be solved.

#include <cstdint>

#include "exact/Grid.h"
#include "exact/Zones.h"

class CFreezeTest
{
public:
    CFreezeTest(const CGrid& grid, const CZones& zones) : m_grid(grid), m_zones(zones) {}

    // Whether the box just pushed onto cell, with every box of the position carrying the box
    // bit on cells, leaves a frozen group with a box off its goal. slack holds the zones'
    // slack in the position before the push. The cells are restored before it returns.
    bool IsFrozenPush(uint8_t* cells, int cell, const int8_t* slack) const;

    // Whether the box on cell can move along neither direction of the axis (0 horizontal,
    // 1 vertical). Raises frozenOffGoal when it finds a box off its goal blocked: this one,
    // or a neighbour examined on the way.
    bool IsBlockedOnAxis(uint8_t* cells, int cell, int axis, const int8_t* slack,
                         bool& frozenOffGoal) const;

private:
    // IsBlockedOnAxis without raising the flag for the box on cell itself.
    bool IsBlockedAlong(uint8_t* cells, int cell, int axis, const int8_t* slack,
                       bool& frozenOffGoal) const;

    const CGrid& m_grid;
    const CZones& m_zones;
};
