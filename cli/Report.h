#pragma once
// What quovix-solve says about one level: one line on stdout.

#include <cstdint>
#include <string>

#include "StepLine.h"

enum class ELevelStatus { Solved, AlreadySolved, NoSolution, Invalid, Stopped };

struct CLevelResult
{
    std::string m_strName;          // FILE#N
    ELevelStatus m_status = ELevelStatus::Invalid;
    int m_nPushes = 0;              // pushes, moves and letters of a solution
    int m_nMoves = 0;
    std::string m_strLurd;
    uint64_t m_nNodes = 0;          // nodes the search expanded
    double m_dSeconds = 0;          // time the search took
};

// Fills the solution's counts and letters from its steps: l u r d for walks, L U R D for
// pushes.
void DescribeSolution(std::span<const CLineStep> steps, CLevelResult& result);

// The level's line, without its line end:
// level=NAME status=STATUS [pushes=P moves=M] nodes=E seconds=S [lurd=LURD]
std::string FormatResultLine(const CLevelResult& result);
