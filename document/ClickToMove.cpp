#include "QuovixDoc.h"

namespace
{

// The man: the first cell, row by row, whose man bit is set; -1 without one.
int FindMan(const uint8_t* board)
{
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        if (board[cell] & CELL_MAN)
            return cell;
    return -1;
}

void LinkAfter(CStep* pCursor, int dy, int dx, uint8_t push)
{
    CStep* pStep = new CStep;
    pStep->m_dy = static_cast<int8_t>(dy);
    pStep->m_dx = static_cast<int8_t>(dx);
    pStep->m_push = push;
    pStep->m_pNext = pCursor->m_pNext;
    pCursor->m_pNext = pStep;
}

} // namespace

void CQuovixDoc::ClickToMove(int row, int column)
{
    if (!m_bPlayable)
        return;
    const int man = FindMan(m_board);
    if (man < 0)
        return;
    const int manRow = man / BOARD_COLS;
    const int manCol = man % BOARD_COLS;

    if (m_board[row * BOARD_COLS + column] & CELL_BOX)
    {
        // A box next to the man along a row or a column is pushed one cell, if it can go.
        const int dy = row - manRow;
        const int dx = column - manCol;
        if (dy * dy + dx * dx != 1)
            return;
        const int beyondRow = row + dy;
        const int beyondCol = column + dx;
        if (beyondRow < 0 || beyondRow >= BOARD_ROWS || beyondCol < 0 || beyondCol >= BOARD_COLS)
            return;
        if (m_board[beyondRow * BOARD_COLS + beyondCol] & (CELL_WALL | CELL_BOX))
            return;
        FreeStepsAfter(m_pStepCursor);
        LinkAfter(m_pStepCursor, dy, dx, 1);
        ApplyStep(m_pStepCursor->m_pNext, true);
        return;
    }

    // A cell outside the compacted board cannot be walked to.
    if (row < m_nTop || row >= m_nBottom || column < m_nLeft || column >= m_nRight)
        return;
    CompactBoard();
    CSolver solver(m_solverBoard, static_cast<int8_t>(m_nBottom - m_nTop),
                   static_cast<int8_t>(m_nRight - m_nLeft));
    // Boxes block the walk.
    for (int box = 0; box < solver.m_nBoxes; ++box)
        *solver.m_ppBoxStart[box] = CELL_WALL;
    const int distance = solver.WalkSearch(manRow - m_nTop, manCol - m_nLeft, row - m_nTop,
                                           column - m_nLeft);
    if (distance == DIST_INFINITE || distance == 0)
        return;
    FreeStepsAfter(m_pStepCursor);
    // From the goal back to the start, each step goes in front of those inserted before it,
    // so the steps after the cursor run from the man to the clicked cell.
    for (const CPathNode* pNode = solver.m_pWalkGoal; pNode->m_pParent; pNode = pNode->m_pParent)
        LinkAfter(m_pStepCursor, pNode->m_row - pNode->m_pParent->m_row,
                  pNode->m_col - pNode->m_pParent->m_col, 0);
    m_platform.StartWalkTimer();
}
