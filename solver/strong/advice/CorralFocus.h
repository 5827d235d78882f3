#pragma once
// Corral focus: a part of the floor the man cannot reach (a corral) that still needs a box,
// or whose border holds a box off its goal, must be opened some day, and the first push that
// opens it moves one of its border boxes. When no border box can ever move but into the
// corral, and the man can make each such push now, every solution can begin with one of
// those pushes: the pushes before it in the solution move other boxes only, out of the
// corral's way, so they may as well come after. The search then tries those pushes alone.
// A corral that needs something and that no push can ever open is a deadlock: no push is
// left to try.

#include <cstdint>
#include <vector>

#include "strong/Board.h"

class CStrongCorralFocus
{
public:
    explicit CStrongCorralFocus(const CStrongBoard& board);

    // boxAt: the position; a cell is the man's when reach[cell] == stamp. True when a corral
    // restricts the pushes; Allows then tells which are left.
    bool Find(const std::vector<uint8_t>& boxAt, const std::vector<uint64_t>& reach, uint64_t stamp);
    // Whether the push of the box on box in direction dir opens the corral Find chose.
    bool Allows(int box, int dir) const { return m_corralOf[box + m_board.Offset(dir)] == m_nChosen; }

private:
    // Floods the corral from start and gathers its border boxes; true when it needs nothing.
    bool FloodCorral(const std::vector<uint8_t>& boxAt, int start);
    // The pushes that open the corral just flooded, or -1 when some other push of a border
    // box may come first.
    int OpeningPushes(const std::vector<uint64_t>& reach, uint64_t stamp) const;

    const CStrongBoard& m_board;
    std::vector<uint64_t> m_corralOf; // a corral's stamp on its cells
    std::vector<uint64_t> m_borderOf; // the same stamp on its border boxes
    uint64_t m_nStamp = 0;
    uint64_t m_nChosen = 0;           // the stamp of the corral Find chose
    std::vector<uint16_t> m_border;
    std::vector<int> m_queue;
};
