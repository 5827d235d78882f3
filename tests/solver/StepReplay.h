#pragma once
// An independent referee for solutions: replays moves on a compacted level and checks each one
// against the rules instead of trusting it.

#include <string>

#include "SokLevel.h"
#include "Step.h"

struct CReplayResult
{
    bool m_bLegal = true;     // every step was a legal walk or push as flagged
    bool m_bSolved = false;   // after the last step every box stands on a goal
    int m_nPushes = 0;
    int m_nMoves = 0;
    std::string m_strError;   // the first illegal step, when not legal
};

// Replays a chain of steps: a step flagged as a push must move a box into a free cell; any
// other step must walk into a free cell; every step goes one cell up, down, left or right.
CReplayResult ReplaySteps(const CCompactLevel& level, const CStep* first);

// Replays a solution written as LURD letters with optional run lengths ("3l"), as the shipped
// .sol files hold them; upper and lower case both accepted, a push being whatever walks into a box.
CReplayResult ReplayLurd(const CCompactLevel& level, const std::string& lurd);

