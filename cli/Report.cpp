#include "Report.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "Lurd.h"

namespace
{

const char* StatusName(ELevelStatus status)
{
    // Having no default lets the compiler warn when a new status lacks a name.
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

} // namespace

void DescribeSolution(std::span<const CLineStep> steps, CLevelResult& result)
{
    result.m_strLurd = LurdOfSteps(steps);
    result.m_nMoves = static_cast<int>(result.m_strLurd.size());
    result.m_nPushes = static_cast<int>(std::count_if(
        result.m_strLurd.begin(), result.m_strLurd.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }));
}

std::string FormatResultLine(const CLevelResult& result)
{
    const bool bSolved = result.m_status == ELevelStatus::Solved;
    std::string line = "level=" + result.m_strName + " status=" + StatusName(result.m_status);
    if (bSolved)
        line += " pushes=" + std::to_string(result.m_nPushes) +
                " moves=" + std::to_string(result.m_nMoves);
    char seconds[32];
    // Three decimals: 1.23456 prints as 1.235.
    std::snprintf(seconds, sizeof seconds, "%.3f", result.m_dSeconds);
    line += " nodes=" + std::to_string(result.m_nNodes) + " seconds=" + seconds;
    if (bSolved)
        line += " lurd=" + result.m_strLurd;
    return line;
}
