#include "Moves.h"

namespace
{
bool IsFree(const uint8_t* board, CCell cell)
{
    return cell.IsOnBoard() && (board[cell.Index()] == CELL_FLOOR || board[cell.Index()] == CELL_GOAL);
}
} // namespace

bool FindMan(const uint8_t* board, CCell& man)
{
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        if (board[cell] & CELL_MAN)
        {
            man = CCell::OfIndex(cell);
            return true;
        }
    return false;
}

EStepKind StepKindOf(const uint8_t* board, CCell man, int direction)
{
    const CCell d = DIRECTION_DELTAS[direction];
    const CCell next = man + d;
    if (IsFree(board, next))
        return EStepKind::Walk;
    if (next.IsOnBoard() && (board[next.Index()] == CELL_BOX || board[next.Index()] == CELL_BOX_ON_GOAL) &&
        IsFree(board, next + d))
        return EStepKind::Push;
    return EStepKind::Refused;
}

bool FitsForward(const uint8_t* board, CCell man, CLineStep step)
{
    return StepKindOf(board, man, step.Direction()) == (step.IsPush() ? EStepKind::Push : EStepKind::Walk);
}

bool CanTakeBack(const uint8_t* board, CCell man, CCell d, bool bPush)
{
    if (!IsFree(board, man - d))
        return false;
    const CCell box = man + d;
    return !bPush || (box.IsOnBoard() && (board[box.Index()] == CELL_BOX || board[box.Index()] == CELL_BOX_ON_GOAL));
}

void PlayStep(uint8_t* board, CCell man, CCell d, bool bPush, bool bForward)
{
    board[man.Index()] ^= CELL_MAN;
    board[(bForward ? man + d : man - d).Index()] ^= CELL_MAN;
    if (!bPush)
        return;
    // Forward the box goes from M + d to M + 2d; back it returns from M + d to M.
    board[(man + d).Index()] ^= CELL_BOX;
    board[(bForward ? man + d + d : man).Index()] ^= CELL_BOX;
}
