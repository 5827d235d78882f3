#include "QuovixDoc.h"

void CQuovixDoc::ClickToMove(int row, int column)
{
    if (!m_bPlayable)
        return;
    // A window larger than the board can report cells beyond it: they hold nothing to click.
    if (row < 0 || row >= BOARD_ROWS || column < 0 || column >= BOARD_COLS)
        return;
    const int manCell = FindMan();
    if (manCell == BOARD_CELLS)
        return;
    const int manRow = manCell / BOARD_COLS, manCol = manCell % BOARD_COLS;

    if (m_board[row * BOARD_COLS + column] & CELL_BOX)
    {
        const int dy = row - manRow, dx = column - manCol;
        if (!((dy == 0 && (dx == 1 || dx == -1)) || (dx == 0 && (dy == 1 || dy == -1))))
            return;
        const int beyondRow = row + dy, beyondCol = column + dx;
        if (beyondRow < 0 || beyondRow >= BOARD_ROWS || beyondCol < 0 || beyondCol >= BOARD_COLS ||
            (m_board[beyondRow * BOARD_COLS + beyondCol] & (CELL_WALL | CELL_BOX)))
            return;
        FreeStepsAfter(m_pStepCursor);
        m_pStepCursor->m_pNext = new CStep{static_cast<int8_t>(dy), static_cast<int8_t>(dx), 1, nullptr};
        ApplyStep(m_pStepCursor->m_pNext, true);
        return;
    }

    // The walk is searched on the compacted board, which holds only the man's region: a man
    // who has stepped out onto floor in the outer rows or columns, or a target outside the
    // bounding box, has no way there on it.
    if (m_reach[manCell] != CELL_MARK || row < m_nTop || row >= m_nBottom || column < m_nLeft ||
        column >= m_nRight)
        return;
    CompactBoard();
    CSolver solver(m_solverBoard, static_cast<int8_t>(m_nBottom - m_nTop),
                   static_cast<int8_t>(m_nRight - m_nLeft));
    const int distance = solver.WalkSearch(manRow - m_nTop, manCol - m_nLeft, row - m_nTop, column - m_nLeft);
    if (distance == DIST_INFINITE || distance == 0)
        return;

    // From the target back to the man, each step goes in front of those found before it.
    FreeStepsAfter(m_pStepCursor);
    for (const CPathNode* pNode = solver.WalkGoal(); pNode->m_pParent; pNode = pNode->m_pParent)
    {
        const CPathNode* pParent = pNode->m_pParent;
        m_pStepCursor->m_pNext = new CStep{static_cast<int8_t>(pNode->m_row - pParent->m_row),
                                           static_cast<int8_t>(pNode->m_col - pParent->m_col), 0,
                                           m_pStepCursor->m_pNext};
    }
    m_platform.StartWalkTimer();
}
