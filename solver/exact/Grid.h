#pragma once
// The compacted board that one solver works on: walls, goals and floor, with the start cells
// of the boxes, the man and the goals taken off into lists. Cells are named by 16-bit offsets
// (row x columns + column), which index every per-cell table of the engine.

#include <cstdint>
#include <vector>

#include "Cells.h"

// Directions 0 up, 1 right, 2 down, 3 left, as (row change, column change).
constexpr int8_t DIR_STEP[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};

class CGrid
{
public:
    // The board's outer frame must be walls, so that a step from a non-wall cell stays inside.
    CGrid(const uint8_t* board, int8_t rows, int8_t cols);

    int Rows() const { return m_nRows; }
    int Cols() const { return m_nCols; }
    int CellCount() const { return int(m_cells.size()); }
    // Zero for a declined board: more than a signed byte counts, or goals unequal to boxes.
    // Such a board keeps its boxes on the grid, where they still block a walk.
    int BoxCount() const { return int(m_boxStart.size()); }
    bool IsDeclined() const { return m_bDeclined; }
    const std::vector<uint16_t>& BoxStart() const { return m_boxStart; } // grid order
    const std::vector<uint16_t>& Goals() const { return m_goals; }       // grid order
    int ManStart() const { return m_nManStart; }                          // -1: no man
    int DirOffset(int dir) const { return m_dirOffset[dir]; }
    const int* DirOffsets() const { return m_dirOffset; }
    int Row(int cell) const { return cell / m_nCols; }
    int Col(int cell) const { return cell % m_nCols; }

    // The working grid. A test may toggle box or wall bits on it for its own span and must
    // restore them before it returns; between tests it holds no box bits.
    uint8_t* Cells() { return m_cells.data(); }
    const uint8_t* Cells() const { return m_cells.data(); }

    // Toggles the box bit on the given cells.
    void FlipBoxes(const uint16_t* boxes, int count);

private:
    int m_nRows;
    int m_nCols;
    bool m_bDeclined;
    int m_nManStart = -1;
    int m_dirOffset[4];
    std::vector<uint8_t> m_cells;
    std::vector<uint16_t> m_boxStart;
    std::vector<uint16_t> m_goals;
};
