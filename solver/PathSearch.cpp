// The two grid A* searches: the man's shortest walk and a lone box's fewest pushes. Both keep
// their open and closed lists sorted by the estimate h and take nodes from a fixed pool.

#include "Solver.h"

#include <cstdlib>
#include <cstring>

namespace
{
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
CPathNode* Relax(CSolver& solver, CPathNode* open, CPathNode* closed, CPathNode* node,
                 CPathNode* pFree, int h, Match isSame, Fill fill)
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
            solver.InsertByH(open, p);
        }
        return pFree;
    }
    CPathNode* p = pFree;
    fill(p);
    p->m_h = h;
    p->m_pParent = node;
    p->m_g = g;
    p->m_f = g + h;
    solver.InsertByH(open, p);
    return p->m_pNextFree;
}
} // namespace

void CSolver::InsertByH(CPathNode* head, CPathNode* node)
{
    CPathNode* prev = head;
    while (prev->m_pNext != nullptr && prev->m_pNext->m_h < node->m_h)
        prev = prev->m_pNext;
    node->m_pNext = prev->m_pNext;
    prev->m_pNext = node;
}

// Predecessor of the entry to expand: the first of least f (so, the list being in ascending
// h, the least h among those, and of equal h the newest).
CPathNode* CSolver::ChooseOpen(CPathNode* head) const
{
    CPathNode* best = head;
    for (CPathNode* prev = head->m_pNext; prev->m_pNext != nullptr; prev = prev->m_pNext)
        if (prev->m_pNext->m_f < best->m_pNext->m_f)
            best = prev;
    return best;
}

int CSolver::WalkSearch(int startRow, int startCol, int goalRow, int goalCol)
{
    m_pWalkOpen->m_pNext = nullptr;
    m_pWalkClosed->m_pNext = nullptr;
    CPathNode* start = m_pWalkPool;
    start->m_row = int8_t(startRow);
    start->m_col = int8_t(startCol);
    start->m_g = 0;
    start->m_h = start->m_f = std::abs(startRow - goalRow) + std::abs(startCol - goalCol);
    start->m_pNext = nullptr;
    m_pWalkOpen->m_pNext = start;
    CPathNode* pFree = start->m_pNextFree;

    while (m_pWalkOpen->m_pNext != nullptr)
    {
        CPathNode* prev = ChooseOpen(m_pWalkOpen);
        CPathNode* node = prev->m_pNext;
        if (node->m_row == goalRow && node->m_col == goalCol)
        {
            m_pWalkGoal = node;
            return node->m_g;
        }
        prev->m_pNext = node->m_pNext;
        InsertByH(m_pWalkClosed, node);

        for (int d = 0; d < 4; ++d)
        {
            const int8_t row = int8_t(node->m_row + m_dirStep[d][0]);
            const int8_t col = int8_t(node->m_col + m_dirStep[d][1]);
            if (m_pCells[row * m_nCols + col] & (CELL_WALL | CELL_BOX))
                continue;
            const int h = std::abs(row - goalRow) + std::abs(col - goalCol);
            auto isSame = [row, col](const CPathNode* p) { return p->m_row == row && p->m_col == col; };
            auto fill = [row, col](CPathNode* p) {
                p->m_row = row;
                p->m_col = col;
            };
            pFree = Relax(*this, m_pWalkOpen, m_pWalkClosed, node, pFree, h, isSame, fill);
        }
    }
    return DIST_INFINITE;
}

int CSolver::PushSearch(int manRow, int manCol, int boxRow, int boxCol, int goalRow, int goalCol)
{
    m_pPushOpen->m_pNext = nullptr;
    m_pPushClosed->m_pNext = nullptr;
    CPathNode* start = m_pPushPool;
    start->m_row = int8_t(boxRow);
    start->m_col = int8_t(boxCol);
    start->m_manRow = int8_t(manRow);
    start->m_manCol = int8_t(manCol);
    start->m_g = 0;
    start->m_h = start->m_f = std::abs(boxRow - goalRow) + std::abs(boxCol - goalCol);
    start->m_pNext = nullptr;
    m_pPushOpen->m_pNext = start;
    CPathNode* pFree = start->m_pNextFree;

    while (m_pPushOpen->m_pNext != nullptr)
    {
        CPathNode* prev = ChooseOpen(m_pPushOpen);
        CPathNode* node = prev->m_pNext;
        if (node->m_row == goalRow && node->m_col == goalCol)
            return node->m_g;
        prev->m_pNext = node->m_pNext;
        InsertByH(m_pPushClosed, node);

        // Where the man can walk with the box in place.
        const int nBox = node->m_row * m_nCols + node->m_col;
        std::memcpy(m_pMarkA, m_pCells, m_nCells);
        m_pMarkA[nBox] = CELL_WALL;
        m_pFillStart = m_pMarkA + node->m_manRow * m_nCols + node->m_manCol;
        *m_pFillStart = CELL_MARK;
        FloodFill(m_pFillStart);

        for (int d = 0; d < 4; ++d)
        {
            const int nTarget = nBox + m_dirOffset[d];
            const int nMan = nBox - m_dirOffset[d];
            if (m_pCells[nTarget] == CELL_WALL || m_pCells[nMan] == CELL_WALL ||
                m_pMarkA[nMan] != CELL_MARK)
                continue;
            const int8_t row = int8_t(node->m_row + m_dirStep[d][0]);
            const int8_t col = int8_t(node->m_col + m_dirStep[d][1]);
            const int h = std::abs(row - goalRow) + std::abs(col - goalCol);

            // Where the man can walk after the push: two states are one when their men
            // share this region.
            std::memcpy(m_pMarkB, m_pCells, m_nCells);
            m_pMarkB[nTarget] = CELL_WALL;
            m_pFillStart = m_pMarkB + nBox;
            *m_pFillStart = CELL_MARK;
            FloodFill(m_pFillStart);

            const uint8_t* pMarkB = m_pMarkB;
            const int nCols = m_nCols;
            auto isSame = [row, col, pMarkB, nCols](const CPathNode* p) {
                return p->m_row == row && p->m_col == col &&
                       pMarkB[p->m_manRow * nCols + p->m_manCol] == CELL_MARK;
            };
            const int8_t manRow2 = node->m_row;
            const int8_t manCol2 = node->m_col;
            auto fill = [row, col, manRow2, manCol2](CPathNode* p) {
                p->m_row = row;
                p->m_col = col;
                p->m_manRow = manRow2;
                p->m_manCol = manCol2;
            };
            pFree = Relax(*this, m_pPushOpen, m_pPushClosed, node, pFree, h, isSame, fill);
        }
    }
    return DIST_INFINITE;
}
