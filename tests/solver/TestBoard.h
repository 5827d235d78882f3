#pragma once
// Boards for the engine tests: drawn as text, or read from a level file and cut to the man's
// reach the way the solve commands cut it; and an independent replay of a step chain.

#include <cstdint>
#include <string>
#include <vector>

#include "Step.h"

struct CTestBoard
{
    int8_t m_nRows = 0;
    int8_t m_nCols = 0;
    std::vector<uint8_t> m_cells;

    const uint8_t* Data() const { return m_cells.data(); }
    uint8_t& At(int row, int col) { return m_cells[row * m_nCols + col]; }
    int Offset(int row, int col) const { return row * m_nCols + col; }
};

// '#' wall, ' ' '-' '_' floor, '.' goal, '$' box, '*' box on goal, '@' man, '+' man on goal.
// Short lines are padded with walls.
CTestBoard BoardFromText(const std::vector<std::string>& lines);

// The map of a one-level .sok file, cut to the bounding box of the man's reach plus a margin,
// with every cell outside the reach a wall.
CTestBoard LoadLevel(const std::string& path);

struct CReplay
{
    bool m_bLegal = false;   // every walk into a free cell, every push of a box into a free cell
    bool m_bSolved = false;  // every box on a goal at the end
    int m_nPushes = 0;
    int m_nMoves = 0;
};

// Replays the chain on a copy of the board, trusting nothing in it.
CReplay ReplaySteps(const CTestBoard& board, const CStep* first);

