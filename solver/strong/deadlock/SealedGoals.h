#pragma once
// Goals sealed off: boxes frozen on their goals never move again, so they stand as walls for
// the rest of the way. A goal left empty that no box can be pushed to past them, or a box
// that can reach no goal left empty, means the position can never be solved. Goal rooms
// filled in the wrong order end so: the deep goals shut in behind the ones filled first.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "strong/Board.h"
#include "strong/deadlock/Freeze.h"

class CStrongSealedGoals
{
public:
    CStrongSealedGoals(const CStrongBoard& board, CStrongFreeze& freeze);

    // boxAt marks the cells that hold boxes, boxes lists them.
    bool IsDeadlock(const std::vector<uint8_t>& boxAt, const std::vector<uint16_t>& boxes);

    // Memory of the goals' reach kept so far.
    size_t Bytes() const { return m_nBytes; }

private:
    bool IsFrozen(int cell) const { return m_frozen[cell] == m_nFrozenStamp; }
    bool IsBlocked(int cell) const { return m_board.IsWall(cell) || IsFrozen(cell); }
    // For the frozen boxes marked now, by cell, the goals not frozen that a lone box there can
    // be pushed to past them: m_nWords words of bits by goal number.
    const std::vector<uint64_t>& GoalsReachable();

    const CStrongBoard& m_board;
    CStrongFreeze& m_freeze;
    const size_t m_nWords;
    // Marks by stamp, which never wraps: the frozen boxes, and the cells a flood reached.
    std::vector<uint64_t> m_frozen, m_reach;
    uint64_t m_nFrozenStamp = 0, m_nReachStamp = 0;
    std::vector<int> m_queue;
    // Pushes onto goals freeze the same few sets of boxes over and over, so the reach of the
    // goals is found once per set of frozen boxes (by cell, sorted).
    std::vector<uint16_t> m_frozenBoxes;
    std::map<std::vector<uint16_t>, std::vector<uint64_t>> m_known;
    size_t m_nBytes = 0;
    std::vector<uint64_t> m_reached; // the goals some loose box can reach
};
