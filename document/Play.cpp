// Play: moves by key and click, stepping through the recorded line, and the line itself.

#include <algorithm>

#include "Moves.h"
#include "Platform.h"
#include "QuovixDoc.h"
#include "Text.h"

void CQuovixDoc::FreeStepsAfter(CStep* pStep)
{
    CStepChain(std::exchange(pStep->m_pNext, nullptr));
}

bool CQuovixDoc::ApplyStep(const CStep& step, bool bForward)
{
    CCell man;
    if (!m_bPlayable || !FindMan(m_board, man))
        return false;
    const int direction = bForward ? FittingDirection(m_board, man, step) : DirectionOf(step.m_dy, step.m_dx);
    const bool bPush = step.m_push == 1;
    if (direction < 0 || (!bForward && !CanTakeBack(m_board, man, DIRECTION_DELTAS[direction], bPush)))
        return false;
    const CCell d = DIRECTION_DELTAS[direction];
    PlayStep(m_board, man, d, bPush, bForward);

    m_nDirection = direction;
    CCell start = man;
    if (bForward)
    {
        ++m_nMoves;
        m_nPushes += bPush;
        m_pStepCursor = m_pStepCursor->m_pNext;
    }
    else
    {
        --m_nMoves;
        m_nPushes -= bPush;
        CStep* pBefore = m_pStepHead;
        while (pBefore->m_pNext != m_pStepCursor)
            pBefore = pBefore->m_pNext;
        m_pStepCursor = pBefore;
        start = man - d;
    }

    // The man's old and new cells, and for a push the cell the box left or entered.
    CCell cell = start;
    for (int i = 0; i < (bPush ? 3 : 2); ++i, cell = cell + d)
        m_platform.InvalidateCell(cell.m_row, cell.m_col);
    ShowCounts();

    if (bPush && std::find(std::begin(m_board), std::end(m_board), CELL_BOX) == std::end(m_board))
        m_platform.MessageBox(FormatText("完成!共推动%d次,移动%d次。", m_nPushes, m_nMoves));
    return true;
}

bool CQuovixDoc::MakeMove(int direction, bool bPush)
{
    FreeStepsAfter(m_pStepCursor);
    const CCell d = DIRECTION_DELTAS[direction];
    m_pStepCursor->m_pNext = new CStep{static_cast<int8_t>(d.m_row), static_cast<int8_t>(d.m_col),
                                       static_cast<uint8_t>(bPush)};
    return ApplyStep(*m_pStepCursor->m_pNext, true);
}

bool CQuovixDoc::Move(int direction)
{
    CCell man;
    if (!m_bPlayable || direction < 0 || direction > 3 || !FindMan(m_board, man))
        return false;
    const EStepKind kind = StepKindOf(m_board, man, direction);
    return kind != EStepKind::Refused && MakeMove(direction, kind == EStepKind::Push);
}

bool CQuovixDoc::ClickCell(CCell cell)
{
    CCell man;
    if (!m_bPlayable || !cell.IsOnBoard() || !FindMan(m_board, man))
        return false;

    if (m_board[cell.Index()] & CELL_BOX)
    {
        // Only a box next to the man is pushed, exactly as the arrow key towards it would.
        const int direction = DirectionOf(cell.m_row - man.m_row, cell.m_col - man.m_col);
        return direction >= 0 && StepKindOf(m_board, man, direction) == EStepKind::Push &&
               MakeMove(direction, true);
    }

    CStepChain walk = FindWalk(man, cell);
    if (!walk)
        return false;
    FreeStepsAfter(m_pStepCursor);
    m_pStepCursor->m_pNext = walk.Release();
    m_platform.StartWalkTimer();
    return true;
}

bool CQuovixDoc::StepForward()
{
    return OnUpdateStepForward() && ApplyStep(*m_pStepCursor->m_pNext, true);
}

bool CQuovixDoc::StepBack()
{
    return OnUpdateStepBack() && ApplyStep(*m_pStepCursor, false);
}

bool CQuovixDoc::ReplaceSteps(CStepChain chain)
{
    // Played on a copy of the start position first, so that a line that does not fit leaves
    // the document as it was.
    uint8_t board[BOARD_CELLS];
    std::copy(std::begin(m_initialBoard), std::end(m_initialBoard), board);
    for (const CStep* pStep = chain.First(); pStep; pStep = pStep->m_pNext)
    {
        CCell man;
        const int direction = m_bPlayable && FindMan(board, man) ? FittingDirection(board, man, *pStep) : -1;
        if (direction < 0)
            return false;
        PlayStep(board, man, DIRECTION_DELTAS[direction], pStep->m_push == 1, true);
    }
    FreeStepsAfter(m_pStepHead);
    m_pStepHead->m_pNext = chain.Release();
    m_pStepCursor = m_pStepHead;
    m_nPushes = 0;
    m_nMoves = 0;
    std::copy(std::begin(m_initialBoard), std::end(m_initialBoard), m_board);
    m_platform.UpdateAllViews();
    ShowCounts();
    return true;
}

bool CQuovixDoc::OnUpdateStepForward() const
{
    return m_pStepCursor->m_pNext != nullptr;
}

bool CQuovixDoc::OnUpdateStepBack() const
{
    return m_pStepHead->m_pNext != nullptr && m_pStepCursor != m_pStepHead;
}

bool CQuovixDoc::OnUpdateSaveSteps() const
{
    return m_pStepHead->m_pNext != nullptr;
}

bool CQuovixDoc::OnUpdateLoadSteps() const
{
    return m_pStepCursor == m_pStepHead;
}
