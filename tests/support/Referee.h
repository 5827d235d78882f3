#pragma once
// An independent referee for solutions: it replays moves on a board and checks each one against
// the puzzle's rules instead of trusting it. It shares no code with the program's own replay.

#include <string>
#include <string_view>

#include "Step.h"
#include "TestBoard.h"

struct CReplay
{
    bool m_bLegal = true;     // every step was a legal walk or push as marked
    bool m_bSolved = false;   // after the last step every box stands on a goal
    int m_nPushes = 0;
    int m_nMoves = 0;
    std::string m_strError;   // the first illegal step, when not legal
};

// Replays a chain of steps: a step flagged as a push must move a box into a free cell; any
// other step must walk into a free cell; every step goes one cell up, down, left or right.
CReplay ReplaySteps(const CTestBoard& board, const CStep* first);

// How the letters of a LURD text say which moves push.
enum class ELurdCase
{
    MarksPushes, // L U R D push a box, l u r d walk: the program's own answers
    Ignored,     // a move pushes when it walks into a box: the shipped .sol files
};

// Replays a solution written as LURD letters with optional run lengths ("3l", "2(lu)"), as the
// shipped .sol files hold them. White space is passed over; any other letter is illegal.
CReplay ReplayLurd(const CTestBoard& board, std::string_view lurd, ELurdCase letterCase);
