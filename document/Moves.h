#pragma once
// The rules of a move on a board: the one place that decides whether a key, a click or a
// replayed step walks, pushes or is refused, and the bit flips that carry a step out.

#include <cstdint>

#include "Cell.h"
#include "StepLine.h"

enum class EStepKind { Refused, Walk, Push };

// The man's cell: the first cell, row by row, with the man bit; none when the board has no man.
bool FindMan(const uint8_t* board, CCell& man);

// A move in a direction walks onto floor or a goal, pushes a box whose far side is floor or a
// goal, and is refused otherwise (also where it would leave the board).
EStepKind StepKindOf(const uint8_t* board, CCell man, int direction);

// Whether a recorded step can be played forward from the man's cell as it was recorded, a walk
// as a walk and a push as a push.
bool FitsForward(const uint8_t* board, CCell man, CLineStep step);

// Whether the man can take back a step of delta d: the cell he came from is free again and, for
// a push, the box stands in front of him. Only an edit after the step can break this.
bool CanTakeBack(const uint8_t* board, CCell man, CCell d, bool bPush);

// Moves the man, and for a push the box, one step forward or back by flipping their bits, so
// that goals stay and taking a step back restores the board exactly.
void PlayStep(uint8_t* board, CCell man, CCell d, bool bPush, bool bForward);
