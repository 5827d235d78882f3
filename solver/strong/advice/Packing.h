#pragma once
// The order in which the goals are best filled, found backwards from the solved position:
// the boxes that can be pulled off their goals there, onto a cell a box from the start can
// come to, are the last to come, and so on inward, layer by layer. A goal room that must be
// filled from the back has several layers; goals that can be filled in any order make one
// layer, and come next together.

#include <cstdint>
#include <utility>
#include <vector>

#include "strong/Board.h"

// Pushes added to a distance the packing order shuts off: more than most ways round a level
// are long, so a box that can keep to the order is given a goal before one that cannot.
constexpr int PLAN_DETOUR = 50;

class CStrongPacking
{
public:
    explicit CStrongPacking(const CStrongBoard& board);

    // The empty goals of the first layer that is not filled whole; none when all are.
    void NextGoals(const std::vector<uint8_t>& boxAt, std::vector<uint16_t>& goals) const;
    // The goals filled in the layers up to the first that is not filled whole: those filled
    // in the order, and the ones of the layer to fill next.
    int FilledInOrder(const std::vector<uint8_t>& boxAt) const;
    // Lone-box push distances that keep to the order, cell-major, the goals in the board's
    // order: a box bound for a goal must get there past the goals of the layers before its
    // own, filled by then. Where only that shuts a goal off, the distance on the open floor
    // plus PLAN_DETOUR: the order is one of maybe several, so it may prefer, never forbid.
    std::vector<int> PlanDistances() const;

private:
    // Marks in m_reachableSides, for each cell a box from the start can be pushed to alone
    // (the boxes on boxAt standing), the sides of it the man can then stand on.
    void MarkReachable(const std::vector<uint8_t>& boxAt);
    bool CanPullOut(int box, const std::vector<uint8_t>& boxAt, int man);
    template <class Flooded, class Moved>
    bool MoveOneBox(std::vector<std::pair<int, int>>& states, std::vector<uint8_t>& others, bool bPull,
                    Flooded flooded, Moved moved);

    const CStrongBoard& m_board;
    std::vector<std::vector<uint16_t>> m_layers; // goal cells, the layer to fill first first
    std::vector<uint8_t> m_reachableSides;       // bit per direction, by MarkReachable
    std::vector<uint64_t> m_reach;               // flood marks by stamp
    uint64_t m_nStamp = 0;
    std::vector<int> m_queue;
};
