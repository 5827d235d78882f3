#pragma once
// A line of pushes turned into the man's steps: before each push he walks the shortest way to
// the cell behind the box.

#include <cstdint>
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

    const CStrongBoard& m_board;
    std::vector<uint8_t>& m_boxAt;
    int m_nMan;
    std::vector<CMove> m_moves;
    std::vector<int> m_cameFrom, m_queue;
};
