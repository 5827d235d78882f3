#pragma once
// Corral pruning. A part of the floor the man cannot reach (a corral) that still needs a box,
// or has a box off its goal on its fence, must be entered some time, and only by pushing a
// fence box into it. When every possible push of a fence box goes into the corral and the man
// can make each of those pushes now, no push elsewhere helps first: the search may try the
// fence boxes alone. Of several such corrals the one with the fewest fence boxes is taken.

#include <cstdint>
#include <vector>

#include "StrongBoard.h"

class CStrongPiCorral
{
public:
    explicit CStrongPiCorral(const CStrongBoard& board);

    // boxAt: the position; a cell is the man's when reach[cell] == stamp. Returns false when
    // no corral restricts the pushes; otherwise true with the cells of the boxes to push.
    bool FindFence(const std::vector<uint8_t>& boxAt, const std::vector<uint16_t>& boxes,
                   const std::vector<uint64_t>& reach, uint64_t stamp);
    const std::vector<uint16_t>& Fence() const { return m_best; }

private:
    // Floods the corral at start under the current stamp; returns whether it restricts.
    bool IsRestricting(const std::vector<uint8_t>& boxAt, const std::vector<uint64_t>& reach,
                       uint64_t stamp, int start);

    const CStrongBoard& m_board;
    std::vector<uint64_t> m_corralOf;   // the corral's stamp on its floor cells
    std::vector<uint64_t> m_fenceOf;    // and on its fence boxes
    uint64_t m_nStamp = 0;
    std::vector<int> m_queue;
    std::vector<uint16_t> m_fence, m_best;
};
