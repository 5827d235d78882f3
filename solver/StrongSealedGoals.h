#pragma once
// Goals sealed off: boxes frozen on their goals never move again, so they stand as walls for
// the rest of the way. A goal left empty that no box can be pushed to past them, or a box
// that can reach no goal left empty, means the position can never be solved. Goal rooms
// filled in the wrong order end so: the deep goals shut in behind the ones filled first.

#include <cstdint>
#include <vector>

#include "StrongBoard.h"
#include "StrongFreeze.h"

class CStrongSealedGoals
{
public:
    CStrongSealedGoals(const CStrongBoard& board, CStrongFreeze& freeze);

    // boxAt marks the cells that hold boxes, boxes lists them.
    bool IsDeadlock(const std::vector<uint8_t>& boxAt, const std::vector<uint16_t>& boxes);

private:
    bool IsFrozen(int cell) const { return m_frozen[cell] == m_nFrozenStamp; }
    bool IsBlocked(int cell) const { return m_board.IsWall(cell) || IsFrozen(cell); }
    // Floods m_reach with a new stamp from the cells in m_queue, moving a lone box, the man's way
    // aside, past walls and frozen boxes only: by pushes, or by pulls when bPull.
    void Flood(bool bPull);

    const CStrongBoard& m_board;
    CStrongFreeze& m_freeze;
    // Marks by stamp, which never wraps: the frozen boxes, and the cells a flood reached.
    std::vector<uint64_t> m_frozen, m_reach;
    uint64_t m_nFrozenStamp = 0, m_nReachStamp = 0;
    std::vector<int> m_queue;
};
