#pragma once
// What the strong search knows of a level before it searches: the grid with its walls and
// goals, lone-box push distances that respect where the man can stand, and dead cells.

#include <cstdint>
#include <span>
#include <vector>

class CStrongBoard
{
public:
    // board: the compacted level, cell codes, outer frame walls.
    CStrongBoard(const uint8_t* board, int rows, int cols);

    int Cells() const { return m_nCells; }
    int Offset(int dir) const { return m_offset[dir]; }
    // The direction that steps from a cell to the neighbour `to`.
    int DirBetween(int from, int to) const
    {
        int dir = 0;
        while (m_offset[dir] != to - from)
            ++dir;
        return dir;
    }
    bool IsWall(int cell) const { return m_wall[cell] != 0; }
    // The cells beside a floor cell that are not walls, in direction order: a walk over the
    // floor then tests no walls.
    std::span<const uint16_t> FloorNeighbours(int cell) const
    {
        return {&m_floorNeighbours[cell * 4], m_floorNeighbourCount[cell]};
    }
    bool IsGoal(int cell) const { return m_goal[cell] != 0; }
    // A box here can never reach any goal, whatever the other boxes do.
    bool IsDead(int cell) const { return m_dead[cell] != 0; }
    // Pushes a lone box on cell needs to reach goal number goal, DIST_INFINITE when it cannot.
    int PushDistance(int goal, int cell) const { return m_dist[cell * m_goals.size() + goal]; }
    // All of them, cell-major.
    const std::vector<int>& PushDistances() const { return m_dist; }
    // Lone-box push distances to the goals numbered in goals, with walls on the cells of
    // blocked as well: cell-major, the goals in the order given.
    std::vector<int> PushDistancesPast(const std::vector<uint16_t>& blocked, const std::vector<int>& goals) const;
    // Pulls that bring a lone box from a cell back to each start box's cell: cell-major, the
    // start boxes in grid order, DIST_INFINITE where it cannot.
    std::vector<int> PullDistancesToStart() const;

    const std::vector<uint16_t>& Goals() const { return m_goals; }
    // Every cell that is not a wall, in grid order.
    const std::vector<uint16_t>& Floor() const { return m_floor; }
    const std::vector<uint16_t>& StartBoxes() const { return m_startBoxes; }
    int StartMan() const { return m_nStartMan; }
    int Cols() const { return m_nCols; }
    // With the goals taken out, the floor falls into two or more parts that each hold a box or
    // the man and a cell free of boxes to stand on: the goals stand between the parts, and
    // packing them shuts the man out of a part unless it comes in the right order.
    bool GoalsSplitFloor() const { return m_bGoalsSplitFloor; }
    // The board has a man and as many goals as boxes; otherwise nothing can be solved.
    bool IsWellFormed() const { return m_bWellFormed; }

    // Floods the floor free of boxes from cell, marking each cell reached with stamp; returns
    // the smallest cell reached. queue is scratch.
    int Flood(int cell, const std::vector<uint8_t>& boxAt, std::vector<uint64_t>& mark, uint64_t stamp,
              std::vector<int>& queue) const;

private:
    // The parts counted for GoalsSplitFloor.
    int CountPartsBesideGoals() const;

    std::vector<uint8_t> m_codes;    // the compacted level as given
    int m_nRows;
    int m_nCols;
    int m_nCells;
    int m_offset[4];                 // up, right, down, left
    std::vector<uint8_t> m_wall;
    std::vector<uint8_t> m_goal;
    std::vector<uint8_t> m_dead;
    std::vector<uint16_t> m_goals;   // in grid order
    std::vector<uint16_t> m_floor;
    std::vector<uint16_t> m_floorNeighbours; // four slots per cell
    std::vector<uint8_t> m_floorNeighbourCount;
    std::vector<uint16_t> m_startBoxes;
    int m_nStartMan = -1;
    bool m_bWellFormed = false;
    bool m_bGoalsSplitFloor = false;
    std::vector<int> m_dist;         // cell-major, as the exact search's table
};
