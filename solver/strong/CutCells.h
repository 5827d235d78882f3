#pragma once
// The parts the floor free of boxes falls into when one more cell of it is blocked, for every
// cell at once: one depth-first search finds the cells whose blocking cuts the floor and
// which neighbours end up on which side, so that no flood is needed per blocked cell.

#include <cstdint>
#include <utility>
#include <vector>

#include "strong/Board.h"

class CStrongCutCells
{
public:
    explicit CStrongCutCells(const CStrongBoard& board);

    // Analyses the floor free of the boxes on boxAt, and marks with stamp in marks the part of
    // it the man on man stands in, his region, which the walk crosses first. The answers below
    // are of that floor, whatever boxAt holds later.
    void Analyse(const std::vector<uint8_t>& boxAt, int man, std::vector<uint64_t>& marks, uint64_t stamp);
    // With blocked (a free cell) blocked as well, a label of the part of the floor that the
    // free cell `cell` lies in: two cells share a label exactly when the man can walk from one
    // to the other.
    int Part(int blocked, int cell) const;
    // The smallest cell of the part that Part(blocked, cell) labels. It holds where man was the
    // smallest cell of his region, as a search keeps him.
    int SmallestCell(int blocked, int cell) const;
    // The parts the free floor falls into.
    int Parts() const { return m_nAreas; }
    // The parts it falls into when the box on from moves to the free cell to.
    int PartsAfterMove(int from, int to) const;

private:
    bool IsFree(int cell) const { return m_disc[cell] != 0; }
    // Walks the connected area of root, the next area, depth first, marking its cells with
    // stamp where marks are given; returns the last discovery.
    int Explore(const std::vector<uint8_t>& boxAt, int root, int time, std::vector<uint64_t>* marks, uint64_t stamp);

    const CStrongBoard& m_board;
    int m_nAreas = 0;
    // Depth-first search: order of discovery (0 unvisited), the last discovery within the
    // cell's subtree, the earliest discovery its subtree reaches by one edge back, the parent
    // in the search tree, the connected area, and the smallest cell of the cell's subtree.
    std::vector<int> m_disc, m_last, m_low, m_parent, m_area, m_smallest;
    // By area: the cell its walk began at, the smallest of the area: the man's, then each
    // area's first cell in grid order.
    std::vector<int> m_areaRoot;
    std::vector<std::pair<int, int>> m_stack; // cell, number of its floor neighbours tried
};
