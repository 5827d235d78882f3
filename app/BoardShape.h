#pragma once
// The level as a player sees it on the board: which cells lie outside it, which walls are
// only the brick field around it, and the rectangle it fills. The man's region decides: its
// walls are those that touch it, even at a corner, and whatever can be reached from the
// board's edge without crossing one of them is outside, be it floor or wall. Drawing reads
// this; the board's codes stay as they are.

#include <QRect>

#include <array>
#include <cstdint>

#include "Cells.h"

class CBoardShape
{
public:
    explicit CBoardShape(const uint8_t* board);

    // A cell that is not a wall and lies outside the level: no path from the man reaches it
    // and the level's walls do not enclose it.
    bool IsOutside(int cell) const { return m_kind[cell] == EKind::Outside; }
    // A wall outside the level, unless it closes a one-cell notch in the level's outline.
    bool IsBeyondLevel(int cell) const { return m_kind[cell] == EKind::BeyondLevel; }
    // The cells inside the level and the walls around them (columns along x, rows along y);
    // the whole board when nothing lies inside walls.
    const QRect& LevelCells() const { return m_levelCells; }

private:
    enum class EKind : uint8_t { Inside, LevelWall, Outside, BeyondLevel };

    // The man's region, or without a man every cell that walls cut off from the edge.
    void MarkLevel(const uint8_t* board);
    // The level's walls, then the flood from the edge around them.
    void MarkOutside(const uint8_t* board);
    void FillNotches(const uint8_t* board);

    std::array<EKind, BOARD_CELLS> m_kind;
    QRect m_levelCells;
};
