// Fuzz target of the solver: the bytes build a small board (at most 8 x 8 cells, at most four
// boxes) somewhere on the document's board; the document validates and compacts it as for a
// solve command, and every mode searches it under a small node budget. A solution must replay
// legally to a solved board, here by a walk of its own and then by the document's replay;
// every search node must be freed when the solver goes (the leak sanitizer sees to that).
//
// Layout of the bytes: rows, columns, top row, left column, node budget, then one byte per cell
// in row order (missing cells are walls).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "HeadlessPlatform.h"
#include "QuovixDoc.h"
#include "FuzzCheck.h"


namespace
{
constexpr int MAX_SIDE = 8;
constexpr int MAX_BOXES = 4;
constexpr int HEADER_BYTES = 5;
// Far more steps than any solution of an 8 x 8 board under the budget; a longer chain loops.
constexpr int MAX_STEPS = 100000;

// Floor twice, so that open boards come as often as walled ones.
constexpr uint8_t CELL_CODES[8] = {CELL_FLOOR, CELL_FLOOR, CELL_WALL, CELL_BOX,
                                   CELL_GOAL, CELL_BOX_ON_GOAL, CELL_MAN, CELL_MAN_ON_GOAL};

// Builds the board into doc.m_board; every cell outside the small board is a wall.
void BuildBoard(const uint8_t* data, size_t size, uint8_t* board)
{
    std::fill(board, board + BOARD_CELLS, CELL_WALL);
    const int rows = 1 + data[0] % MAX_SIDE;
    const int cols = 1 + data[1] % MAX_SIDE;
    const int top = data[2] % (BOARD_ROWS - rows + 1);
    const int left = data[3] % (BOARD_COLS - cols + 1);
    int nBoxes = 0;
    bool bMan = false;
    size_t next = HEADER_BYTES;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
        {
            if (next == size)
                return;
            uint8_t code = CELL_CODES[data[next++] % 8];
            if (code & CELL_BOX)
            {
                if (nBoxes == MAX_BOXES)
                    code &= ~CELL_BOX;
                else
                    ++nBoxes;
            }
            if (code & CELL_MAN)
            {
                if (bMan)
                    code &= ~CELL_MAN;
                bMan = true;
            }
            board[(top + row) * BOARD_COLS + left + col] = code;
        }
}

// Replays the chain on a copy of the start board: every walk enters a cell without wall or
// box, every push moves a box into such a cell. Returns the number of steps; the board ends
// as the chain leaves it.
int ReplayLegally(const CStep* pFirst, uint8_t* board)
{
    int man = static_cast<int>(std::find_if(board, board + BOARD_CELLS,
                                            [](uint8_t c) { return (c & CELL_MAN) != 0; }) -
                               board);
    FUZZ_CHECK(man < BOARD_CELLS);
    auto isFree = [board](int cell) { return (board[cell] & (CELL_WALL | CELL_BOX)) == 0; };
    auto cellAfter = [](int cell, const CStep* pStep) {
        const int row = cell / BOARD_COLS + pStep->m_dy, col = cell % BOARD_COLS + pStep->m_dx;
        FUZZ_CHECK(row >= 0 && row < BOARD_ROWS && col >= 0 && col < BOARD_COLS);
        return row * BOARD_COLS + col;
    };
    int nSteps = 0;
    for (const CStep* pStep = pFirst; pStep; pStep = pStep->m_pNext)
    {
        FUZZ_CHECK(++nSteps <= MAX_STEPS);
        FUZZ_CHECK(std::abs(pStep->m_dy) + std::abs(pStep->m_dx) == 1);
        const int target = cellAfter(man, pStep);
        if (pStep->m_push == 1)
        {
            FUZZ_CHECK(board[target] & CELL_BOX);
            const int beyond = cellAfter(target, pStep);
            FUZZ_CHECK(isFree(beyond));
            board[target] &= ~CELL_BOX;
            board[beyond] |= CELL_BOX;
        }
        else
            FUZZ_CHECK(isFree(target));
        board[man] &= ~CELL_MAN;
        board[target] |= CELL_MAN;
        man = target;
    }
    return nSteps;
}

bool IsSolved(const uint8_t* board)
{
    return std::none_of(board, board + BOARD_CELLS,
                        [](uint8_t c) { return (c & CELL_BOX) && !(c & CELL_GOAL); });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < HEADER_BYTES)
        return 0;
    CHeadlessPlatform platform;
    CQuovixDoc doc(platform);
    BuildBoard(data, size, doc.m_board);
    doc.CommitBoard();
    if (!doc.m_bPlayable)
        return 0;
    FUZZ_CHECK(doc.m_nTop >= 0 && doc.m_nBottom <= BOARD_ROWS && doc.m_nBottom - doc.m_nTop >= 3);
    FUZZ_CHECK(doc.m_nLeft >= 0 && doc.m_nRight <= BOARD_COLS && doc.m_nRight - doc.m_nLeft >= 3);
    const bool bSolvedAtStart = IsSolved(doc.m_board);

    CSearchLimits limits;
    limits.m_nMaxNodes = 1 + data[4] % 64 * 16;
    for (ESolveMode mode : {ESolveMode::Any, ESolveMode::FewestPushes, ESolveMode::FewestMoves})
    {
        doc.CompactBoard();
        CSolveOutcome outcome = doc.RunSearch(mode, limits);
        FUZZ_CHECK(outcome.m_nExpanded <= limits.m_nMaxNodes);
        FUZZ_CHECK(outcome.m_stopReason != EStopReason::Cancelled);
        if (outcome.m_pChain == nullptr)
            continue;
        FUZZ_CHECK(outcome.m_stopReason == EStopReason::None);
        FUZZ_CHECK(!bSolvedAtStart);

        uint8_t board[BOARD_CELLS];
        std::memcpy(board, doc.m_board, BOARD_CELLS);
        const int nSteps = ReplayLegally(outcome.m_pChain, board);
        FUZZ_CHECK(IsSolved(board));

        // The document takes the chain over; its own replay must end on the same board.
        doc.FinishSolve(mode, outcome);
        int nApplied = 0;
        while (doc.OnUpdateStepForward())
        {
            const CStep* pCursor = doc.m_pStepCursor;
            doc.OnStepForward();
            FUZZ_CHECK(doc.m_pStepCursor != pCursor);
            ++nApplied;
        }
        FUZZ_CHECK(nApplied == nSteps && doc.m_nMoves == nSteps);
        FUZZ_CHECK(std::memcmp(doc.m_board, board, BOARD_CELLS) == 0);
        doc.OnResetToStart();
    }
    return 0;
}
