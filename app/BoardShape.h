#pragma once
// The level as a player sees it on the board: which cells lie outside its outer walls, which
// walls are only the brick field around it, and the rectangle it fills. Drawing reads this;
// the board's codes stay as they are.

#include <QRect>

#include <array>
#include <cstdint>

#include "Cells.h"

class CBoardShape
{
public:
    explicit CBoardShape(const uint8_t* board);

    // A cell that is not a wall and is joined to the board's edge without crossing a wall:
    // outside the level's outer walls, where the man can never come.
    bool IsOutside(int cell) const { return m_kind[cell] == EKind::Outside; }
    // A wall that touches no cell inside the level, not even at a corner.
    bool IsBeyondLevel(int cell) const { return m_kind[cell] == EKind::BeyondLevel; }
    // The cells inside the level and the walls around them (columns along x, rows along y);
    // the whole board when nothing lies inside walls.
    const QRect& LevelCells() const { return m_levelCells; }

private:
    enum class EKind : uint8_t { Inside, Outside, LevelWall, BeyondLevel };

    void MarkOutside(const uint8_t* board);
    void MarkWalls(const uint8_t* board);

    std::array<EKind, BOARD_CELLS> m_kind;
    QRect m_levelCells;
};
