#include "StepLine.h"

std::optional<CLineStep> CLineStep::OfDelta(int dy, int dx, bool bPush)
{
    const int direction = DirectionOf(dy, dx);
    if (direction < 0)
        return std::nullopt;
    return CLineStep(direction, bPush);
}

CSteps StepsOfChain(const CStep* pFirst)
{
    CSteps steps;
    // The solver makes only one-cell steps; anything else is its fault and stops here loudly.
    for (const CStep* pStep = pFirst; pStep; pStep = pStep->m_pNext)
        steps.push_back(CLineStep::OfDelta(pStep->m_dy, pStep->m_dx, pStep->m_push == 1).value());
    return steps;
}

CStepChain ChainOfSteps(std::span<const CLineStep> steps)
{
    // Linked from the last step back to the first, each in front of those after it.
    CStepChain chain;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        chain.Reset(new CStep{static_cast<int8_t>(it->Delta().m_row), static_cast<int8_t>(it->Delta().m_col),
                              static_cast<uint8_t>(it->IsPush()), chain.Release()});
    return chain;
}

std::optional<CLineStep> CStepLine::Last() const
{
    return CanUndo() ? std::optional(m_steps[m_nMade - 1]) : std::nullopt;
}

std::optional<CLineStep> CStepLine::Next() const
{
    return CanRedo() ? std::optional(m_steps[m_nMade]) : std::nullopt;
}

void CStepLine::ReplaceFuture(CSteps steps)
{
    m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(m_nMade), m_steps.end());
    // A line taken whole (a step file, letters) is moved in rather than copied.
    if (m_steps.empty())
        m_steps = std::move(steps);
    else
        m_steps.insert(m_steps.end(), steps.begin(), steps.end());
}

bool CStepLine::Undo()
{
    if (!CanUndo())
        return false;
    --m_nMade;
    return true;
}

bool CStepLine::Redo()
{
    if (!CanRedo())
        return false;
    ++m_nMade;
    return true;
}

void CStepLine::Clear()
{
    m_steps.clear();
    m_nMade = 0;
}
