#include "BoardShape.h"

#include <algorithm>
#include <vector>

namespace
{

bool IsOnBoard(int row, int column)
{
    return row >= 0 && row < BOARD_ROWS && column >= 0 && column < BOARD_COLS;
}

bool IsEdge(int cell)
{
    const int row = cell / BOARD_COLS, column = cell % BOARD_COLS;
    return row == 0 || row == BOARD_ROWS - 1 || column == 0 || column == BOARD_COLS - 1;
}

// Marks every cell joined to the seeds through cells that may be entered.
template <typename CMayEnter>
std::array<bool, BOARD_CELLS> Flood(std::vector<int> stack, CMayEnter mayEnter)
{
    std::array<bool, BOARD_CELLS> reached{};
    for (int cell : stack)
        reached[cell] = true;
    while (!stack.empty())
    {
        const int cell = stack.back();
        stack.pop_back();
        const int row = cell / BOARD_COLS, column = cell % BOARD_COLS;
        const int neighbours[4][2] = {{row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
        for (const auto& [r, c] : neighbours)
        {
            const int next = r * BOARD_COLS + c;
            if (IsOnBoard(r, c) && !reached[next] && mayEnter(next))
            {
                reached[next] = true;
                stack.push_back(next);
            }
        }
    }
    return reached;
}

} // namespace

CBoardShape::CBoardShape(const uint8_t* board)
{
    MarkLevel(board);
    MarkOutside(board);
    FillNotches(board);
}

void CBoardShape::MarkLevel(const uint8_t* board)
{
    const auto isOpen = [board](int cell) { return board[cell] != CELL_WALL; };
    std::vector<int> seeds;
    for (int cell = 0; cell < BOARD_CELLS && seeds.empty(); ++cell)
        if (board[cell] & CELL_MAN)
            seeds.push_back(cell);
    std::array<bool, BOARD_CELLS> level{};
    if (!seeds.empty())
        level = Flood(seeds, isOpen);
    else
    {
        // A board being drawn without a man yet: what walls cut off from the edge.
        for (int cell = 0; cell < BOARD_CELLS; ++cell)
            if (IsEdge(cell) && isOpen(cell))
                seeds.push_back(cell);
        const std::array<bool, BOARD_CELLS> open = Flood(seeds, isOpen);
        for (int cell = 0; cell < BOARD_CELLS; ++cell)
            level[cell] = isOpen(cell) && !open[cell];
    }
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        m_kind[cell] = level[cell] ? EKind::Inside : EKind::Outside;
}

void CBoardShape::MarkOutside(const uint8_t* board)
{
    // A wall belongs to the level when one of its eight neighbours is in the man's region.
    bool bNoLevel = true;
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
    {
        if (m_kind[cell] == EKind::Inside)
            bNoLevel = false;
        if (board[cell] != CELL_WALL)
            continue;
        const int row = cell / BOARD_COLS, column = cell % BOARD_COLS;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
            {
                const int r = row + dr, c = column + dc;
                if (IsOnBoard(r, c) && m_kind[r * BOARD_COLS + c] == EKind::Inside)
                    m_kind[cell] = EKind::LevelWall;
            }
    }
    if (bNoLevel)
    {
        // Nothing inside walls: a board about to be drawn on shows every wall.
        for (int cell = 0; cell < BOARD_CELLS; ++cell)
            m_kind[cell] = board[cell] == CELL_WALL ? EKind::LevelWall : EKind::Inside;
        m_levelCells = QRect(0, 0, BOARD_COLS, BOARD_ROWS);
        return;
    }

    // From the edge around the level's walls: what it reaches is outside, and what it does
    // not reach lies within them, a pocket the man cannot enter as much as his own region.
    std::vector<int> seeds;
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        if (IsEdge(cell) && m_kind[cell] != EKind::LevelWall)
            seeds.push_back(cell);
    const std::array<bool, BOARD_CELLS> outside =
        Flood(seeds, [this](int cell) { return m_kind[cell] != EKind::LevelWall; });
    int top = BOARD_ROWS, bottom = -1, left = BOARD_COLS, right = -1;
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
    {
        if (m_kind[cell] == EKind::LevelWall)
            continue;
        const bool bWall = board[cell] == CELL_WALL;
        if (outside[cell])
        {
            m_kind[cell] = bWall ? EKind::BeyondLevel : EKind::Outside;
            continue;
        }
        m_kind[cell] = bWall ? EKind::LevelWall : EKind::Inside;
        if (bWall)
            continue;
        const int row = cell / BOARD_COLS, column = cell % BOARD_COLS;
        top = std::min(top, row);
        bottom = std::max(bottom, row);
        left = std::min(left, column);
        right = std::max(right, column);
    }
    m_levelCells = QRect(QPoint(left - 1, top - 1), QPoint(right + 1, bottom + 1)).intersected(QRect(0, 0, BOARD_COLS, BOARD_ROWS));
}

void CBoardShape::FillNotches(const uint8_t* board)
{
    // A thick outer wall leaves a brick between two of the level's walls that touches no
    // inside cell; left out, the outline would look open there.
    const auto isLevelWall = [this](int row, int column) {
        return IsOnBoard(row, column) && m_kind[row * BOARD_COLS + column] == EKind::LevelWall;
    };
    std::vector<int> notches;
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
    {
        if (m_kind[cell] != EKind::BeyondLevel || board[cell] != CELL_WALL)
            continue;
        const int row = cell / BOARD_COLS, column = cell % BOARD_COLS;
        if ((isLevelWall(row - 1, column) && isLevelWall(row + 1, column)) ||
            (isLevelWall(row, column - 1) && isLevelWall(row, column + 1)))
            notches.push_back(cell);
    }
    for (int cell : notches)
        m_kind[cell] = EKind::LevelWall;
}
