#pragma once
// A line of pushes turned into the man's steps: before each push he walks the shortest way to
// the cell behind the box. The line never passes through a position twice: where a push comes
// back to the boxes of an earlier position with the man in the same region, the pushes between
// are cut, and the man goes on from where he stood then.

#include <cstdint>
#include <map>
#include <vector>

#include "Step.h"
#include "strong/Board.h"

struct CSinglePush
{
    uint16_t m_nFrom;     // the box's cell before the push
    uint8_t m_nDir;
};

class CStrongWalker
{
public:
    // boxAt marks the cells that hold boxes, and is kept so push by push; the man starts on man.
    CStrongWalker(const CStrongBoard& board, std::vector<uint8_t>& boxAt, int man);

    int Man() const { return m_nMan; }
    // Walks behind the box and pushes it; false, nothing done, when he cannot get there.
    bool Push(const CSinglePush& push);
    // The steps so far; empty when there are none.
    CStepChain Chain() const;

private:
    struct CMove
    {
        int8_t dy, dx, push;
    };
    // Where the line stood after a push kept: the moves made so far and the man's cell.
    struct CKept
    {
        size_t moves;
        int man;
    };
    // Cuts the pushes since the earlier visit of the position now reached, or notes it.
    void CutLoop();

    const CStrongBoard& m_board;
    std::vector<uint8_t>& m_boxAt;
    int m_nMan;
    std::vector<CMove> m_moves;
    std::vector<int> m_cameFrom, m_queue;
    // Each position on the line, as its boxes' cells and the man's region's smallest cell, and
    // the number of pushes kept up to it.
    std::map<std::vector<uint16_t>, size_t> m_seen;
    std::vector<CKept> m_kept;
    std::vector<uint64_t> m_region;
    uint64_t m_nRegionStamp = 0;
};
