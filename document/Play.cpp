// Play: moves by key and click, and stepping through the recorded line.

#include <algorithm>

#include "Moves.h"
#include "Platform.h"
#include "QuovixDoc.h"
#include "Text.h"

bool CQuovixDoc::ApplyStep(bool bForward)
{
    const std::optional<CLineStep> step = bForward ? m_steps.Next() : m_steps.Last();
    CCell man;
    if (!step || !m_bPlayable || !FindMan(m_board, man))
        return false;
    const bool bPush = step->IsPush();
    const CCell d = step->Delta();
    if (bForward ? !FitsForward(m_board, man, *step) : !CanTakeBack(m_board, man, d, bPush))
        return false;
    PlayStep(m_board, man, d, bPush, bForward);

    m_nDirection = step->Direction();
    CCell start = man;
    if (bForward)
    {
        ++m_nMoves;
        m_nPushes += bPush;
        m_steps.Redo();
    }
    else
    {
        --m_nMoves;
        m_nPushes -= bPush;
        m_steps.Undo();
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
    m_steps.ReplaceFuture({CLineStep(direction, bPush)});
    return ApplyStep(true);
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

    CSteps walk = FindWalk(man, cell);
    if (walk.empty())
        return false;
    m_steps.ReplaceFuture(std::move(walk));
    m_platform.StartWalkTimer();
    return true;
}

bool CQuovixDoc::StepForward()
{
    return ApplyStep(true);
}

bool CQuovixDoc::StepBack()
{
    return ApplyStep(false);
}

bool CQuovixDoc::ReplaceSteps(CSteps steps)
{
    // Played on a copy of the start position first, so that a line that does not fit leaves
    // the document as it was.
    uint8_t board[BOARD_CELLS];
    std::copy(std::begin(m_initialBoard), std::end(m_initialBoard), board);
    CCell man;
    if (!steps.empty() && (!m_bPlayable || !FindMan(board, man)))
        return false;
    for (const CLineStep step : steps)
    {
        if (!FitsForward(board, man, step))
            return false;
        PlayStep(board, man, step.Delta(), step.IsPush(), true);
        man = man + step.Delta();
    }
    m_steps.Clear();
    m_steps.ReplaceFuture(std::move(steps));
    m_nPushes = 0;
    m_nMoves = 0;
    std::copy(std::begin(m_initialBoard), std::end(m_initialBoard), m_board);
    m_platform.UpdateAllViews();
    ShowCounts();
    return true;
}

bool CQuovixDoc::OnUpdateStepForward() const
{
    return m_steps.CanRedo();
}

bool CQuovixDoc::OnUpdateStepBack() const
{
    return m_steps.CanUndo();
}

bool CQuovixDoc::OnUpdateSaveSteps() const
{
    return !m_steps.IsEmpty();
}

bool CQuovixDoc::OnUpdateLoadSteps() const
{
    return m_steps.Made() == 0;
}
