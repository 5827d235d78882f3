#include <algorithm>

#include "QuovixDoc.h"
#include "StrongSearch.h"
#include "Text.h"

namespace
{
const char* FoundMessage(ESolveMode mode)
{
    switch (mode)
    {
    case ESolveMode::Any:
    case ESolveMode::Strong:
        return "找到一个解!\n共推动%d次，移动%d次\n按空格键察看。";
    case ESolveMode::FewestPushes:
        return "找到推动次数最少的一个解!\n共推动%d次，移动%d次\n按空格键察看。";
    case ESolveMode::FewestMoves:
        return "找到移动次数最少的一个解!\n共推动%d次，移动%d次\n按空格键察看。";
    }
    return "";
}
} // namespace

void CQuovixDoc::CompactBoard()
{
    const int width = m_nRight - m_nLeft;
    for (int row = m_nTop; row < m_nBottom; ++row)
        for (int col = m_nLeft; col < m_nRight; ++col)
        {
            const int cell = row * BOARD_COLS + col;
            m_solverBoard[(row - m_nTop) * width + (col - m_nLeft)] =
                m_reach[cell] == CELL_MARK ? m_board[cell] : CELL_WALL;
        }
}

CSolveOutcome CQuovixDoc::RunSearch(ESolveMode mode, const CSearchLimits& limits)
{
    // The man can walk out of his region onto floor in the outer rows or columns; the
    // compacted board then holds no man, and there is nothing to search from.
    const int nCells = (m_nBottom - m_nTop) * (m_nRight - m_nLeft);
    if (std::count_if(m_solverBoard, m_solverBoard + nCells, [](uint8_t c) { return c & CELL_MAN; }) != 1)
        return {};

    if (mode == ESolveMode::Strong)
    {
        CStrongResult result = SolveStrong(m_solverBoard, static_cast<int8_t>(m_nBottom - m_nTop),
                                           static_cast<int8_t>(m_nRight - m_nLeft), limits);
        return {result.m_chain.Release(), result.m_eStopReason, result.m_nExpanded,
                result.m_nStored};
    }
    CSolver solver(m_solverBoard, static_cast<int8_t>(m_nBottom - m_nTop),
                   static_cast<int8_t>(m_nRight - m_nLeft));
    solver.SetLimits(limits);
    CSolveOutcome outcome;
    switch (mode)
    {
    case ESolveMode::Any: outcome.m_pChain = solver.SolveAny(); break;
    case ESolveMode::FewestPushes: outcome.m_pChain = solver.SolveFewestPushes(); break;
    case ESolveMode::FewestMoves: outcome.m_pChain = solver.SolveFewestMoves(); break;
    case ESolveMode::Strong: break; // searched above, without a CSolver
    }
    outcome.m_stopReason = solver.GetStopReason();
    outcome.m_nExpanded = solver.GetNodesExpanded();
    outcome.m_nStored = solver.GetNodesStored();
    return outcome;
}

void CQuovixDoc::FinishSolve(ESolveMode mode, CSolveOutcome& outcome)
{
    CStep* pChain = outcome.m_pChain;
    outcome.m_pChain = nullptr; // the document owns the chain from here on
    if (!pChain)
    {
        m_platform.MessageBox(outcome.m_stopReason == EStopReason::None
                                  ? "无解或者已经解答完毕!"
                                  : "搜索已中止(被取消或超出内存/结点限制)，一切保持原样。");
        return;
    }
    FreeStepsAfter(m_pStepCursor);
    m_pStepCursor->m_pNext = pChain;

    int nSteps = 0, nPushes = 0;
    for (const CStep* pStep = m_pStepHead->m_pNext; pStep; pStep = pStep->m_pNext)
    {
        ++nSteps;
        nPushes += pStep->m_push == 1;
    }
    m_platform.MessageBox(FormatText(FoundMessage(mode), nPushes, nSteps));
}

void CQuovixDoc::Solve(ESolveMode mode)
{
    if (!OnUpdateSolve())
        return;
    CompactBoard();
    CSolveOutcome outcome = RunSearch(mode, {});
    FinishSolve(mode, outcome);
}

void CQuovixDoc::OnSolveAny()
{
    Solve(ESolveMode::Any);
}

void CQuovixDoc::OnSolveStrong()
{
    Solve(ESolveMode::Strong);
}

void CQuovixDoc::OnSolveFewestPushes()
{
    Solve(ESolveMode::FewestPushes);
}

void CQuovixDoc::OnSolveFewestMoves()
{
    Solve(ESolveMode::FewestMoves);
}

bool CQuovixDoc::OnUpdateSolve() const
{
    return m_bPlayable;
}
