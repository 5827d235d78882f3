#include "Report.h"

#include <cctype>
#include <cstdio>

namespace
{

const char* StatusName(ELevelStatus status)
{
    switch (status)
    {
    case ELevelStatus::Solved: return "solved";
    case ELevelStatus::AlreadySolved: return "already-solved";
    case ELevelStatus::NoSolution: return "no-solution";
    case ELevelStatus::Invalid: return "invalid";
    case ELevelStatus::Stopped: return "stopped";
    }
    return "";
}

// The direction of a step, read as the man's facing is read from it.
char WalkLetter(const CStep& step)
{
    if (step.m_dy == 0)
        return step.m_dx == 1 ? 'r' : 'l';
    return step.m_dy == 1 ? 'd' : 'u';
}

} // namespace

void DescribeSolution(const CStep* pFirst, CLevelResult& result)
{
    result.m_nPushes = 0;
    result.m_nMoves = 0;
    result.m_strLurd.clear();
    for (const CStep* pStep = pFirst; pStep; pStep = pStep->m_pNext)
    {
        const bool bPush = pStep->m_push == 1;
        result.m_strLurd.push_back(bPush ? static_cast<char>(std::toupper(WalkLetter(*pStep)))
                                         : WalkLetter(*pStep));
        result.m_nPushes += bPush;
        ++result.m_nMoves;
    }
}

std::string FormatResultLine(const CLevelResult& result)
{
    const bool bSolved = result.m_status == ELevelStatus::Solved;
    std::string line = "level=" + result.m_strName + " status=" + StatusName(result.m_status);
    if (bSolved)
        line += " pushes=" + std::to_string(result.m_nPushes) +
                " moves=" + std::to_string(result.m_nMoves);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", result.m_dSeconds);
    line += " nodes=" + std::to_string(result.m_nNodes) + " seconds=" + seconds;
    if (bSolved)
        line += " lurd=" + result.m_strLurd;
    return line;
}
