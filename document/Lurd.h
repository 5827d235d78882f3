#pragma once
// Solutions as LURD text, one letter per move of the man: l u r d walk left, up, right, down;
// L U R D push. The batch solver prints it, the benchmark checks answers with it, and the
// window will copy and paste it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "StepLine.h"

// The letters of the steps.
std::string LurdOfSteps(std::span<const CLineStep> steps);

// Letters played through the rules on a position.
struct CLurdSteps
{
    CSteps m_steps;                // the moves made, each flagged push or walk
    size_t m_nRefusedAt = std::string_view::npos; // index of the first refused letter
    bool m_bSolved = false;        // every box stands on a goal after the last move
};

// Plays lurd from the position in board (rows × cols cell codes, one man; cells beyond the
// edge count as walls). A move walks onto floor or a goal, or pushes the box in front of the
// man onto floor or a goal; anything else refuses the letter and ends the replay there. Text
// that holds a capital marks its pushes: then every capital must push and every small letter
// walk. Text in small letters only leaves that to the board. A number before a letter repeats
// it, as run-length solutions write them ("3r" for "rrr"); a number not followed at once by a
// letter, or zero, is refused at its first digit. White space is passed over; any other
// character is refused.
CLurdSteps StepsOfLurd(std::string_view lurd, const uint8_t* board, int rows, int cols);
