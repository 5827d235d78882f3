#pragma once
// A solution as the optimizer sees it: the line of pushes from the start, the position after
// each push (boxes in grid order, the man on the cell the box left) and the moves each push
// costs when the man walks the shortest way to it.

#include <cstdint>
#include <vector>

#include "Step.h"
#include "strong/Board.h"
#include "strong/Walk.h"

enum class EOptimizeMetric
{
    Moves,  // fewest moves, then fewest pushes
    Pushes, // fewest pushes, then fewest moves
};

// Orders solutions by the metric: the first count in the upper half, the second in the lower.
inline uint64_t CostKey(EOptimizeMetric metric, uint64_t moves, uint64_t pushes)
{
    return metric == EOptimizeMetric::Moves ? moves << 32 | pushes : pushes << 32 | moves;
}

// The man's walking distances from one cell over the floor free of boxes.
class CWalkDistances
{
public:
    explicit CWalkDistances(const CStrongBoard& board) : m_board(board), m_dist(board.Cells(), -1) {}

    // boxAt marks the cells that hold boxes.
    void Fill(int man, const std::vector<uint8_t>& boxAt);
    // Steps from the man's cell of the last fill, -1 where he cannot go.
    int At(int cell) const { return m_dist[cell]; }

private:
    const CStrongBoard& m_board;
    std::vector<int> m_dist;
    std::vector<uint16_t> m_queue;
};

// Why a chain of steps is no solution of the level.
enum class ELineCheck
{
    Solves,
    IllegalStep, // a step walks into a wall or a box, or pushes what cannot move
    Unsolved,    // every step is legal, but a box stands off its goal at the end
};

// Replays steps from the start as the rules allow them: a step marked as a push must move a box
// into a free cell, any other step must walk into one. pushes receives the pushes; badStep, the
// number of the first illegal step from 0.
ELineCheck ReadPushes(const CStrongBoard& board, const CStep* first, std::vector<CSinglePush>& pushes,
                      int& badStep);

class CPushLine
{
public:
    // pushes must replay legally from the start.
    CPushLine(const CStrongBoard& board, std::vector<CSinglePush> pushes);

    const std::vector<CSinglePush>& Pushes() const { return m_pushes; }
    // Positions 0 (the start) to Pushes().size().
    int Positions() const { return int(m_man.size()); }
    const uint16_t* Boxes(int position) const { return &m_boxes[size_t(position) * m_nBoxes]; }
    int Man(int position) const { return m_man[position]; }
    // Moves from position `from` to position `to`, pushes included.
    uint64_t Moves(int from, int to) const { return m_movesBefore[to] - m_movesBefore[from]; }
    uint64_t Cost(EOptimizeMetric metric, int from, int to) const
    {
        return CostKey(metric, Moves(from, to), uint64_t(to - from));
    }

private:
    std::vector<CSinglePush> m_pushes;
    int m_nBoxes;
    std::vector<uint16_t> m_boxes;      // position-major, each in grid order
    std::vector<uint16_t> m_man;
    std::vector<uint64_t> m_movesBefore; // moves of the pushes before each position
};

// Keeps box cells in grid order after the box on from has moved to `to`.
void MoveBox(uint16_t* boxes, int count, int from, int to);
