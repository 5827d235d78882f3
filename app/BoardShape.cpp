/*
 * Sorts the board's cells into kinds in two passes. The first floods inwards from the edge and
 * marks what it reaches as outside; the second frames what is left and sorts the walls by whether
 * they touch it. The second pass depends on the first, since a cell counts as inside only because
 * the flood did not reach it.
 */
#include "BoardShape.h"

#include <algorithm>
#include <vector>

namespace
{

bool IsOnBoard(int row, int column)
{
    return row >= 0 && row < BOARD_ROWS && column >= 0 && column < BOARD_COLS;
}

} // namespace

CBoardShape::CBoardShape(const uint8_t* board)
{
    m_kind.fill(EKind::Inside);
    MarkOutside(board);
    MarkWalls(board);
}

void CBoardShape::MarkOutside(const uint8_t* board)
{
    // Fill from every non-wall cell of the edge.
    std::vector<int> stack;
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
    {
        const int row = cell / BOARD_COLS, column = cell % BOARD_COLS;
        const bool bEdge = row == 0 || row == BOARD_ROWS - 1 || column == 0 || column == BOARD_COLS - 1;
        if (bEdge && board[cell] != CELL_WALL)
        {
            // Marked when pushed, not when popped, so that no cell enters the stack twice.
            m_kind[cell] = EKind::Outside;
            stack.push_back(cell);
        }
    }
    while (!stack.empty())
    {
        const int cell = stack.back();
        stack.pop_back();
        const int row = cell / BOARD_COLS, column = cell % BOARD_COLS;
        const int neighbours[4][2] = {{row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
        for (const auto& [r, c] : neighbours)
        {
            const int next = r * BOARD_COLS + c;
            // The bounds test must come first: for column -1 the index would name the last cell of
            // the row above.
            if (IsOnBoard(r, c) && board[next] != CELL_WALL && m_kind[next] != EKind::Outside)
            {
                m_kind[next] = EKind::Outside;
                stack.push_back(next);
            }
        }
    }
}

void CBoardShape::MarkWalls(const uint8_t* board)
{
    int top = BOARD_ROWS, bottom = -1, left = BOARD_COLS, right = -1;
    // Walls still carry the kind Inside at this point, so the board's code has to be tested as
    // well.
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        if (board[cell] != CELL_WALL && m_kind[cell] == EKind::Inside)
        {
            const int row = cell / BOARD_COLS, column = cell % BOARD_COLS;
            top = std::min(top, row);
            bottom = std::max(bottom, row);
            left = std::min(left, column);
            right = std::max(right, column);
        }
    const bool bNoLevel = bottom < 0;
    // The rectangle of inside cells grows by one on each side to take in the walls: inside columns
    // 3 to 6 give columns 2 to 7.
    m_levelCells = bNoLevel ? QRect(0, 0, BOARD_COLS, BOARD_ROWS)
                            : QRect(QPoint(left - 1, top - 1), QPoint(right + 1, bottom + 1))
                                  .intersected(QRect(0, 0, BOARD_COLS, BOARD_ROWS));

    // A wall belongs to the level when one of its eight neighbours is inside; without a level
    // every wall is shown, as on a board about to be drawn on.
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
    {
        if (board[cell] != CELL_WALL)
            continue;
        bool bTouches = bNoLevel;
        const int row = cell / BOARD_COLS, column = cell % BOARD_COLS;
        for (int dr = -1; dr <= 1 && !bTouches; ++dr)
            for (int dc = -1; dc <= 1 && !bTouches; ++dc)
            {
                const int r = row + dr, c = column + dc;
                const int next = r * BOARD_COLS + c;
                bTouches = IsOnBoard(r, c) && board[next] != CELL_WALL && m_kind[next] == EKind::Inside;
            }
        m_kind[cell] = bTouches ? EKind::LevelWall : EKind::BeyondLevel;
    }
}
