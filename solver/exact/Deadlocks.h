#pragma once
// The dead-position tests of the exact search, which are the strong engine's own: boxes frozen
// off their goals (dead cells standing as walls), two boxes that can never both reach goals,
// goals sealed off by boxes frozen on theirs, and corrals the man can never open. Each proves
// that a position has no solution. Nothing that leads to a solution is pruned, so the live
// positions keep their order in every bucket and the search finds the same answer sooner.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "strong/Board.h"
#include "strong/deadlock/Corral.h"
#include "strong/deadlock/Freeze.h"
#include "strong/deadlock/Pairs.h"
#include "strong/deadlock/SealedGoals.h"

// Which tests run: all of them, unless a check or the benchmark switches one off to see what
// it gives.
struct CExactDeadlockTests
{
    bool m_bFreeze = true;
    bool m_bPairs = true;
    bool m_bSealed = true;
    bool m_bCorrals = true;
};

class CExactDeadlocks
{
public:
    // board: the compacted level as the solver was given it.
    CExactDeadlocks(const uint8_t* board, int rows, int cols, const CExactDeadlockTests& tests);

    // The boxes of the position under expansion, placed before its pushes are tested and taken
    // off after them.
    void PlaceBoxes(const uint16_t* boxes, int count, uint8_t value);

    // Whether the position after the push of the box on from onto to, the man now on from,
    // can never be solved. boxes: the position's box cells. besideMan: bit dir set when the
    // cell beside `to` in direction dir lies in the man's region; a bit left clear costs only
    // time, never a live position.
    bool IsDead(int from, int to, const std::vector<uint16_t>& boxes, unsigned besideMan);

    size_t Bytes() const { return m_pairs.Bytes() + m_sealed.Bytes() + m_corral.Bytes(); }

private:
    const CExactDeadlockTests m_tests;
    CStrongBoard m_board;
    CStrongFreeze m_freeze;
    CStrongPairs m_pairs;
    CStrongSealedGoals m_sealed;
    CStrongCorral m_corral;
    std::vector<uint8_t> m_boxAt;
};
