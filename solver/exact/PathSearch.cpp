#include "exact/PathSearch.h"

#include <cstdlib>
#include <cstring>

#include "exact/Fill.h"

namespace
{
// A pool of nodes chained through m_pNextFree, the first node being the one every search
// starts from.
std::vector<CPathNode> NewPool(int nodes)
{
    std::vector<CPathNode> pool(nodes);
    for (int i = 0; i + 1 < nodes; ++i)
        pool[i].m_pNextFree = &pool[i + 1];
    return pool;
}

// Predecessor of the entry to expand: the first of least f (so, the list being in ascending
// h, the least h among those, and of equal h the newest).
CPathNode* ChooseOpen(CPathNode* head)
{
    CPathNode* best = head;
    for (CPathNode* prev = head->m_pNext; prev->m_pNext != nullptr; prev = prev->m_pNext)
        if (prev->m_pNext->m_f < best->m_pNext->m_f)
            best = prev;
    return best;
}

// Predecessor of the first entry whose state matches, among the entries with the given h;
// null when the state is not on the list. Entries with equal h are adjacent.
template <class Match>
CPathNode* FindOnList(CPathNode* head, int h, Match isSame)
{
    for (CPathNode* prev = head; prev->m_pNext != nullptr; prev = prev->m_pNext)
    {
        const CPathNode* p = prev->m_pNext;
        if (p->m_h > h)
            return nullptr;
        if (p->m_h == h && isSame(p))
            return prev;
    }
    return nullptr;
}

// One neighbour state of an A* expansion: dropped when it repeats an ancestor, improved in
// place on the open list, moved back from the closed list when cheaper, or else created.
// Returns the pool's next free node.
template <class Match, class Fill>
CPathNode* Relax(CPathNode* open, CPathNode* closed, CPathNode* node, CPathNode* pFree, int h,
                 Match isSame, Fill fill)
{
    for (const CPathNode* a = node->m_pParent; a != nullptr; a = a->m_pParent)
        if (isSame(a))
            return pFree;
    const int g = node->m_g + 1;
    if (CPathNode* prev = FindOnList(open, h, isSame))
    {
        CPathNode* p = prev->m_pNext;
        if (g < p->m_g)
        {
            p->m_g = g;
            p->m_f = p->m_h + g;
            p->m_pParent = node;
        }
        return pFree;
    }
    if (CPathNode* prev = FindOnList(closed, h, isSame))
    {
        CPathNode* p = prev->m_pNext;
        if (g < p->m_g)
        {
            p->m_g = g;
            p->m_f = p->m_h + g;
            p->m_pParent = node;
            prev->m_pNext = p->m_pNext;
            InsertByH(open, p);
        }
        return pFree;
    }
    CPathNode* p = pFree;
    fill(p);
    p->m_h = h;
    p->m_pParent = node;
    p->m_g = g;
    p->m_f = g + h;
    InsertByH(open, p);
    return p->m_pNextFree;
}

CPathNode* StartAt(CPathNode& open, CPathNode& closed, CPathNode* start, int row, int col, int h)
{
    open.m_pNext = start;
    closed.m_pNext = nullptr;
    start->m_row = int8_t(row);
    start->m_col = int8_t(col);
    start->m_pNext = nullptr;
    start->m_pParent = nullptr;
    start->m_g = 0;
    start->m_h = start->m_f = h;
    return start->m_pNextFree;
}
} // namespace

void InsertByH(CPathNode* head, CPathNode* node)
{
    CPathNode* prev = head;
    while (prev->m_pNext != nullptr && prev->m_pNext->m_h < node->m_h)
        prev = prev->m_pNext;
    node->m_pNext = prev->m_pNext;
    prev->m_pNext = node;
}

// A walk visits each cell once; a lone box can be reached with the man in up to four separate
// regions around it.
CPathSearch::CPathSearch(const CGrid& grid)
    : m_grid(grid), m_walkPool(NewPool(grid.CellCount() + 1)),
      m_pushPool(NewPool(4 * grid.CellCount() + 1)), m_reachBefore(grid.CellCount()),
      m_reachAfter(grid.CellCount())
{
}

int CPathSearch::WalkSearch(int startRow, int startCol, int goalRow, int goalCol)
{
    const uint8_t* cells = m_grid.Cells();
    const int nCols = m_grid.Cols();
    CPathNode* pFree = StartAt(m_walkOpen, m_walkClosed, m_walkPool.data(), startRow, startCol,
                               std::abs(startRow - goalRow) + std::abs(startCol - goalCol));
    while (m_walkOpen.m_pNext != nullptr)
    {
        CPathNode* prev = ChooseOpen(&m_walkOpen);
        CPathNode* node = prev->m_pNext;
        if (node->m_row == goalRow && node->m_col == goalCol)
        {
            m_pWalkGoal = node;
            return node->m_g;
        }
        prev->m_pNext = node->m_pNext;
        InsertByH(&m_walkClosed, node);

        for (int d = 0; d < 4; ++d)
        {
            const int8_t row = int8_t(node->m_row + DIR_STEP[d][0]);
            const int8_t col = int8_t(node->m_col + DIR_STEP[d][1]);
            if (cells[row * nCols + col] & (CELL_WALL | CELL_BOX))
                continue;
            const int h = std::abs(row - goalRow) + std::abs(col - goalCol);
            auto isSame = [row, col](const CPathNode* p) { return p->m_row == row && p->m_col == col; };
            auto fill = [row, col](CPathNode* p) {
                p->m_row = row;
                p->m_col = col;
            };
            pFree = Relax(&m_walkOpen, &m_walkClosed, node, pFree, h, isSame, fill);
        }
    }
    return DIST_INFINITE;
}

int CPathSearch::PushSearch(int manRow, int manCol, int boxRow, int boxCol, int goalRow, int goalCol)
{
    const uint8_t* cells = m_grid.Cells();
    const int nCols = m_grid.Cols();
    const size_t nCells = size_t(m_grid.CellCount());
    CPathNode* start = m_pushPool.data();
    CPathNode* pFree = StartAt(m_pushOpen, m_pushClosed, start, boxRow, boxCol,
                               std::abs(boxRow - goalRow) + std::abs(boxCol - goalCol));
    start->m_manRow = int8_t(manRow);
    start->m_manCol = int8_t(manCol);

    while (m_pushOpen.m_pNext != nullptr)
    {
        CPathNode* prev = ChooseOpen(&m_pushOpen);
        CPathNode* node = prev->m_pNext;
        if (node->m_row == goalRow && node->m_col == goalCol)
            return node->m_g;
        prev->m_pNext = node->m_pNext;
        InsertByH(&m_pushClosed, node);

        // Where the man can walk with the box in place.
        const int nBox = node->m_row * nCols + node->m_col;
        std::memcpy(m_reachBefore.data(), cells, nCells);
        m_reachBefore[nBox] = CELL_WALL;
        FloodFill(m_reachBefore.data(), nCols, node->m_manRow * nCols + node->m_manCol);

        for (int d = 0; d < 4; ++d)
        {
            const int nTarget = nBox + m_grid.DirOffset(d);
            const int nMan = nBox - m_grid.DirOffset(d);
            if (cells[nTarget] == CELL_WALL || cells[nMan] == CELL_WALL ||
                m_reachBefore[nMan] != CELL_MARK)
                continue;
            const int8_t row = int8_t(node->m_row + DIR_STEP[d][0]);
            const int8_t col = int8_t(node->m_col + DIR_STEP[d][1]);
            const int h = std::abs(row - goalRow) + std::abs(col - goalCol);

            // Where the man can walk after the push: two states are one when their men
            // share this region.
            std::memcpy(m_reachAfter.data(), cells, nCells);
            m_reachAfter[nTarget] = CELL_WALL;
            FloodFill(m_reachAfter.data(), nCols, nBox);

            const uint8_t* pAfter = m_reachAfter.data();
            auto isSame = [row, col, pAfter, nCols](const CPathNode* p) {
                return p->m_row == row && p->m_col == col &&
                       pAfter[p->m_manRow * nCols + p->m_manCol] == CELL_MARK;
            };
            const int8_t manRow = node->m_row;
            const int8_t manCol = node->m_col;
            auto fill = [row, col, manRow, manCol](CPathNode* p) {
                p->m_row = row;
                p->m_col = col;
                p->m_manRow = manRow;
                p->m_manCol = manCol;
            };
            pFree = Relax(&m_pushOpen, &m_pushClosed, node, pFree, h, isSame, fill);
        }
    }
    return DIST_INFINITE;
}
