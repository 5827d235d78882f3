#pragma once
// The two grid A* searches: the man's shortest walk and a lone box's fewest pushes. Both keep
// their open and closed lists sorted by the estimate h and take nodes from fixed pools.

#include <cstdint>
#include <vector>

#include "exact/Grid.h"

// One node of the grid searches (man walk and lone-box push).
struct CPathNode
{
    int8_t m_row = 0;
    int8_t m_col = 0;
    int8_t m_manRow = 0;
    int8_t m_manCol = 0;
    CPathNode* m_pNext = nullptr;
    CPathNode* m_pParent = nullptr;
    CPathNode* m_pNextFree = nullptr;
    int m_g = 0;
    int m_h = 0;
    int m_f = 0;
};

class CPathSearch
{
public:
    explicit CPathSearch(const CGrid& grid);
    CPathSearch(const CPathSearch&) = delete;
    CPathSearch& operator=(const CPathSearch&) = delete;

    // The man's fewest steps over the grid as it stands (walls and box bits block), or
    // DIST_INFINITE. On success the walk's path ends at WalkGoal().
    int WalkSearch(int startRow, int startCol, int goalRow, int goalCol);
    // The last successful walk's target node; its parent links lead back to the start.
    const CPathNode* WalkGoal() const { return m_pWalkGoal; }

    // Fewest pushes of a lone box on the grid without boxes, the man starting on the given
    // cell, or DIST_INFINITE.
    int PushSearch(int manRow, int manCol, int boxRow, int boxCol, int goalRow, int goalCol);

private:
    const CGrid& m_grid;
    std::vector<CPathNode> m_walkPool;
    std::vector<CPathNode> m_pushPool;
    CPathNode m_walkOpen;   // list heads
    CPathNode m_walkClosed;
    CPathNode m_pushOpen;
    CPathNode m_pushClosed;
    const CPathNode* m_pWalkGoal = nullptr;
    std::vector<uint8_t> m_reachBefore; // the man's region before a push of the push search
    std::vector<uint8_t> m_reachAfter;  // and after it
};

// Inserts node behind the last entry of smaller h: among equal h the newest comes first.
void InsertByH(CPathNode* head, CPathNode* node);
