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

    // boxAt marks the cells that hold boxes, boxes lists them; the box on cell, just pushed
    // onto a goal, is frozen there.
    bool IsDeadlock(const std::vector<uint8_t>& boxAt, const std::vector<uint16_t>& boxes);

private:
    bool IsBlocked(int cell) const { return m_board.IsWall(cell) || m_frozen[cell] == m_nStamp; }

    const CStrongBoard& m_board;
    CStrongFreeze& m_freeze;
    // Marks by stamp, which never wraps: frozen boxes, and the cells a box can come to a goal from.
    std::vector<uint64_t> m_frozen, m_reach;
    uint64_t m_nStamp = 0, m_nReachStamp = 0;
    std::vector<uint8_t> m_reachesSome; // by cell: a box there can reach some empty goal
    std::vector<int> m_queue;
};
