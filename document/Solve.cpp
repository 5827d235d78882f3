#include <algorithm>

#include "Platform.h"
#include "QuovixDoc.h"
#include "Solve.h"
#include "optimizer/Optimizer.h"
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
    const int width = m_bounds.Cols();
    for (int row = m_bounds.m_nTop; row < m_bounds.m_nBottom; ++row)
        for (int col = m_bounds.m_nLeft; col < m_bounds.m_nRight; ++col)
        {
            const int cell = CCell{row, col}.Index();
            m_solverBoard[(row - m_bounds.m_nTop) * width + (col - m_bounds.m_nLeft)] =
                m_reach[cell] == CELL_MARK ? m_board[cell] : CELL_WALL;
        }
}

CSolveOutcome CQuovixDoc::RunSearch(ESolveMode mode, const CSearchLimits& limits)
{
    // The man can walk out of his region onto floor in the outer rows or columns; the
    // compacted board then holds no man, and there is nothing to search from.
    const int nCells = m_bounds.Rows() * m_bounds.Cols();
    if (std::count_if(m_solverBoard, m_solverBoard + nCells, [](uint8_t c) { return c & CELL_MAN; }) != 1)
        return {};

    CSolver solver(m_solverBoard, static_cast<int8_t>(m_bounds.Rows()), static_cast<int8_t>(m_bounds.Cols()));
    CSolveResult result = solver.Solve(mode, limits);
    CSolveOutcome outcome;
    outcome.m_steps = StepsOfChain(result.m_steps.First());
    outcome.m_stopReason = result.m_eStopReason;
    outcome.m_nExpanded = result.m_nExpanded;
    outcome.m_nStored = result.m_nStored;
    return outcome;
}

CSolveOutcome CQuovixDoc::RunOptimize(EOptimizeMetric metric, std::span<const CLineStep> solution,
                                      unsigned threads, const CSearchLimits& limits, COptimizeProgress* pProgress)
{
    const CStepChain chain = ChainOfSteps(solution);
    COptimizeResult result = OptimizeSolution(m_solverBoard, static_cast<int8_t>(m_bounds.Rows()),
                                              static_cast<int8_t>(m_bounds.Cols()), chain.First(), metric, threads,
                                              limits, pProgress);
    CSolveOutcome outcome;
    outcome.m_steps = StepsOfChain(result.m_steps.First());
    outcome.m_stopReason = result.m_eStopReason;
    outcome.m_nExpanded = result.m_nExpanded;
    return outcome;
}

CSteps CQuovixDoc::FindWalk(CCell man, CCell target)
{
    // The walk is searched on the compacted board, which holds only the man's region: a man
    // who has stepped out onto floor in the outer rows or columns, or a target outside the
    // bounding box, has no way there on it.
    if (m_reach[man.Index()] != CELL_MARK || !m_bounds.Holds(target))
        return {};
    CompactBoard();
    CSolver solver(m_solverBoard, static_cast<int8_t>(m_bounds.Rows()), static_cast<int8_t>(m_bounds.Cols()));
    const int distance = solver.WalkSearch(man.m_row - m_bounds.m_nTop, man.m_col - m_bounds.m_nLeft,
                                           target.m_row - m_bounds.m_nTop, target.m_col - m_bounds.m_nLeft);
    if (distance == DIST_INFINITE || distance == 0)
        return {};

    // The path runs from the target back to the man: its steps are found last first.
    CSteps walk;
    for (const CPathNode* pNode = solver.WalkGoal(); pNode->m_pParent; pNode = pNode->m_pParent)
    {
        const CPathNode* pParent = pNode->m_pParent;
        walk.push_back(CLineStep::OfDelta(pNode->m_row - pParent->m_row, pNode->m_col - pParent->m_col, false).value());
    }
    std::reverse(walk.begin(), walk.end());
    return walk;
}

void CQuovixDoc::FinishSolve(ESolveMode mode, CSolveOutcome& outcome)
{
    if (outcome.m_steps.empty())
    {
        m_platform.MessageBox(outcome.m_stopReason == EStopReason::None
                                  ? "无解或者已经解答完毕!"
                                  : "搜索已中止(被取消或超出内存/结点限制)，一切保持原样。");
        return;
    }
    m_steps.ReplaceFuture(std::move(outcome.m_steps));

    // The counts take in the steps made before the solve as well as the solution.
    const std::span<const CLineStep> line = m_steps.All();
    const auto nPushes = std::count_if(line.begin(), line.end(), [](CLineStep step) { return step.IsPush(); });
    m_platform.MessageBox(FormatText(FoundMessage(mode), static_cast<int>(nPushes), static_cast<int>(line.size())));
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
