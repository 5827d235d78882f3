#pragma once
// What the strong search knows of a level before it searches: the grid with its walls and
// goals, lone-box push distances that respect where the man can stand, and dead cells.

#include <cstdint>
#include <vector>

// Distance of a goal a lone box can never reach.
constexpr uint16_t STRONG_FAR = 0xFFFF;

class CStrongBoard
{
public:
    // board: the compacted level, cell codes, outer frame walls.
    CStrongBoard(const uint8_t* board, int rows, int cols);

    int Cells() const { return m_nCells; }
    int Offset(int dir) const { return m_offset[dir]; }
    bool IsWall(int cell) const { return m_wall[cell] != 0; }
    bool IsGoal(int cell) const { return m_goal[cell] != 0; }
    // A box here can never reach any goal, whatever the other boxes do.
    bool IsDead(int cell) const { return m_dead[cell] != 0; }
    // Pushes a lone box on cell needs to reach goal number goal, STRONG_FAR when it cannot.
    uint16_t PushDistance(int goal, int cell) const { return m_dist[goal * m_nCells + cell]; }

    const std::vector<uint16_t>& Goals() const { return m_goals; }
    const std::vector<uint16_t>& StartBoxes() const { return m_startBoxes; }
    int StartMan() const { return m_nStartMan; }
    int Cols() const { return m_nCols; }
    // The board has a man and as many goals as boxes; otherwise nothing can be solved.
    bool IsWellFormed() const { return m_bWellFormed; }

    // Floods the floor free of boxes from cell, marking each cell reached with stamp; returns
    // the smallest cell reached. queue is scratch.
    int Flood(int cell, const std::vector<uint8_t>& boxAt, std::vector<uint64_t>& mark, uint64_t stamp,
              std::vector<int>& queue) const;

private:
    void LabelSides();
    void FillPushDistances(int goal);

    int m_nCols;
    int m_nCells;
    int m_offset[4];                 // up, right, down, left
    std::vector<uint8_t> m_wall;
    std::vector<uint8_t> m_goal;
    std::vector<uint8_t> m_dead;
    std::vector<uint16_t> m_goals;   // in grid order
    std::vector<uint16_t> m_startBoxes;
    int m_nStartMan = -1;
    bool m_bWellFormed = false;
    // Per cell and direction: which part of the floor the neighbour on that side belongs to
    // when a box stands on the cell, so that sides with equal labels are joined for the man.
    std::vector<int8_t> m_side;
    std::vector<uint16_t> m_dist;    // goal-major
};
