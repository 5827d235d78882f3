// Fuzz target of the solver: the bytes build a small board (at most 8 x 8 cells, at most four
// boxes) somewhere on the document's board; the document validates and compacts it as for a
// solve command, and every mode searches it under a small node budget. A solution must replay
// legally to a solved board, here by the tests' independent referee and then by the
// document's replay;
// every search node must be freed when the solver goes (the leak sanitizer sees to that).
//
// Layout of the bytes: rows, columns, top row, left column, node budget, then one byte per cell
// in row order (missing cells are walls).

#include <algorithm>
#include <cstdio>

#include "FuzzCheck.h"
#include "HeadlessPlatform.h"
#include "Lurd.h"
#include "QuovixDoc.h"
#include "Referee.h"
#include "Solve.h"

namespace
{
constexpr int MAX_SIDE = 8;
constexpr int MAX_BOXES = 4;
constexpr int HEADER_BYTES = 5;

// Floor twice, so that open boards come as often as walled ones.
constexpr uint8_t CELL_CODES[8] = {CELL_FLOOR, CELL_FLOOR, CELL_WALL, CELL_BOX,
                                   CELL_GOAL, CELL_BOX_ON_GOAL, CELL_MAN, CELL_MAN_ON_GOAL};

// Builds the board into doc.Board(); every cell outside the small board is a wall.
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
    uint8_t built[BOARD_CELLS];
    BuildBoard(data, size, built);
    doc.SetBoard(built);
    if (!doc.IsPlayable())
        return 0;
    FUZZ_CHECK(doc.Bounds().m_nTop >= 0 && doc.Bounds().m_nBottom <= BOARD_ROWS && doc.Bounds().m_nBottom - doc.Bounds().m_nTop >= 3);
    FUZZ_CHECK(doc.Bounds().m_nLeft >= 0 && doc.Bounds().m_nRight <= BOARD_COLS && doc.Bounds().m_nRight - doc.Bounds().m_nLeft >= 3);
    const bool bSolvedAtStart = IsSolved(doc.Board());

    CSearchLimits limits;
    limits.m_nMaxNodes = 1 + data[4] % 64 * 16;
    for (ESolveMode mode : {ESolveMode::Any, ESolveMode::FewestPushes, ESolveMode::FewestMoves})
    {
        doc.CompactBoard();
        CSolveOutcome outcome = doc.RunSearch(mode, limits);
        FUZZ_CHECK(outcome.m_nExpanded <= limits.m_nMaxNodes);
        FUZZ_CHECK(outcome.m_stopReason != EStopReason::Cancelled);
        if (outcome.m_steps.empty())
            continue;
        FUZZ_CHECK(outcome.m_stopReason == EStopReason::None);
        FUZZ_CHECK(!bSolvedAtStart);

        CTestBoard start;
        start.m_nRows = BOARD_ROWS;
        start.m_nCols = BOARD_COLS;
        start.m_cells.assign(doc.Board(), doc.Board() + BOARD_CELLS);
        const CReplay replay = ReplayLurd(start, LurdOfSteps(outcome.m_steps), ELurdCase::MarksPushes);
        FUZZ_CHECK(replay.m_bLegal && replay.m_bSolved);
        const int nSteps = replay.m_nMoves;

        // The document takes the steps over; its own replay must end on the same board.
        doc.FinishSolve(mode, outcome);
        int nApplied = 0;
        while (doc.OnUpdateStepForward())
        {
            const size_t nMade = doc.Steps().Made();
            doc.StepForward();
            FUZZ_CHECK(doc.Steps().Made() == nMade + 1);
            ++nApplied;
        }
        FUZZ_CHECK(nApplied == nSteps && doc.Moves() == nSteps);
        FUZZ_CHECK(IsSolved(doc.Board()));
        doc.ResetToStart();
    }
    return 0;
}
