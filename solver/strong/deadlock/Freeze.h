#pragma once
// Freeze deadlocks: a box that can move along neither axis, because of walls, cells it must
// not enter, or other boxes that are stuck themselves, stays where it is forever. Such a
// cluster with a box off its goal can never be solved.

#include <cstdint>
#include <vector>

#include "strong/Board.h"

class CStrongFreeze
{
public:
    explicit CStrongFreeze(const CStrongBoard& board);

    // boxAt marks the cells that hold boxes; cell holds the box just pushed.
    bool IsDeadlock(int cell, const std::vector<uint8_t>& boxAt);
    // Whether the box on cell can never move again.
    bool IsFrozen(int cell, const std::vector<uint8_t>& boxAt);

private:
    // Whether the box on cell is frozen; offGoal collects a frozen box off its goal among
    // those that make it so.
    bool IsFrozen(int cell, bool& offGoal);
    bool IsBlocked(int cell, int dir, bool& offGoal);

    const CStrongBoard& m_board;
    const std::vector<uint8_t>* m_pBoxAt = nullptr;
    // Boxes under test count as walls for the boxes they lean on, which ends the recursion.
    std::vector<uint8_t> m_inTest;
};
