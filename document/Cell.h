#pragma once
// A cell of the board by row and column, the four directions, and the bounding box of a level.

#include "Cells.h"

struct CCell
{
    int m_row = 0;
    int m_col = 0;

    static constexpr CCell OfIndex(int index) { return {index / BOARD_COLS, index % BOARD_COLS}; }
    constexpr bool IsOnBoard() const
    {
        return m_row >= 0 && m_row < BOARD_ROWS && m_col >= 0 && m_col < BOARD_COLS;
    }
    // The outermost rows and columns, which must close the level.
    constexpr bool IsOnEdge() const
    {
        return m_row == 0 || m_row == BOARD_ROWS - 1 || m_col == 0 || m_col == BOARD_COLS - 1;
    }
    // Byte of the cell in a board; only for a cell on the board.
    constexpr int Index() const { return m_row * BOARD_COLS + m_col; }
    constexpr CCell operator+(CCell d) const { return {m_row + d.m_row, m_col + d.m_col}; }
    constexpr CCell operator-(CCell d) const { return {m_row - d.m_row, m_col - d.m_col}; }
    constexpr bool operator==(const CCell&) const = default;
};

// Directions as the man faces them: 0 up, 1 right, 2 down, 3 left.
constexpr CCell DIRECTION_DELTAS[4] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};

// The direction of a one-cell move, or -1 for any other (row change, column change).
constexpr int DirectionOf(int dy, int dx)
{
    for (int direction = 0; direction < 4; ++direction)
        if (DIRECTION_DELTAS[direction] == CCell{dy, dx})
            return direction;
    return -1;
}

// First row and column, end row and column (exclusive) of the man's region and its margin.
struct CBounds
{
    int m_nTop = 0;
    int m_nBottom = BOARD_ROWS;
    int m_nLeft = 0;
    int m_nRight = BOARD_COLS;

    constexpr int Rows() const { return m_nBottom - m_nTop; }
    constexpr int Cols() const { return m_nRight - m_nLeft; }
    constexpr bool Holds(CCell cell) const
    {
        return cell.m_row >= m_nTop && cell.m_row < m_nBottom && cell.m_col >= m_nLeft &&
               cell.m_col < m_nRight;
    }
    constexpr bool operator==(const CBounds&) const = default;
};
