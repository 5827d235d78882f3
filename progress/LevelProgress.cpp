#include "LevelProgress.h"

#include <algorithm>

#include "HeadlessPlatform.h"
#include "LevelFile.h"
#include "Lurd.h"
#include "ProgressStore.h"
#include "QuovixDoc.h"

std::string LevelKeyOf(const CQuovixDoc& doc)
{
    if (!doc.IsPlayable())
        return {};
    const CBounds& bounds = doc.Bounds();
    std::string key;
    for (int row = bounds.m_nTop; row < bounds.m_nBottom; ++row)
    {
        for (int col = bounds.m_nLeft; col < bounds.m_nRight; ++col)
        {
            const int index = CCell{row, col}.Index();
            const uint8_t code = doc.InitialBoard()[index];
            key += code == CELL_FLOOR && doc.Reach()[index] != CELL_MARK ? '#' : CellCharOf(code);
        }
        key += '\n';
    }
    return key;
}

std::string LevelKeyOfText(const std::string& text)
{
    CHeadlessPlatform platform;
    CQuovixDoc doc(platform);
    doc.LoadLevel({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, "");
    return LevelKeyOf(doc);
}

std::string LineLurdOf(const CQuovixDoc& doc)
{
    return LurdOfSteps(doc.Steps().All());
}

bool IsLineSolved(const CQuovixDoc& doc)
{
    const uint8_t* board = doc.Board();
    return doc.IsPlayable() && doc.Moves() > 0 &&
           std::find(board, board + BOARD_CELLS, CELL_BOX) == board + BOARD_CELLS;
}

namespace
{
// The letters played from the level's start position; no steps when some letter cannot be
// played.
CSteps StepsOnLevel(const CQuovixDoc& doc, const std::string& lurd)
{
    CLurdSteps steps = StepsOfLurd(lurd, doc.InitialBoard(), BOARD_ROWS, BOARD_COLS);
    if (steps.m_nRefusedAt != std::string::npos)
        return {};
    return std::move(steps.m_steps);
}
} // namespace

bool ReplaySolution(const CQuovixDoc& doc, const std::string& lurd, CStoredSolution& solution)
{
    const CLurdSteps steps = StepsOfLurd(lurd, doc.InitialBoard(), BOARD_ROWS, BOARD_COLS);
    if (!doc.IsPlayable() || steps.m_nRefusedAt != std::string::npos || steps.m_steps.empty() || !steps.m_bSolved)
        return false;
    solution.m_strLurd = LurdOfSteps(steps.m_steps);
    solution.m_nMoves = static_cast<int>(solution.m_strLurd.size());
    solution.m_nPushes = static_cast<int>(
        std::count_if(steps.m_steps.begin(), steps.m_steps.end(), [](CLineStep step) { return step.IsPush(); }));
    return true;
}

bool LoadSolution(CQuovixDoc& doc, const std::string& lurd)
{
    CSteps steps = StepsOnLevel(doc, lurd);
    return !steps.empty() && doc.ReplaceSteps(std::move(steps));
}

bool ResumeLine(CQuovixDoc& doc, const CUnfinishedLine& line)
{
    CSteps steps = StepsOnLevel(doc, line.m_strLurd);
    const int nSteps = static_cast<int>(steps.size());
    if (steps.empty() || line.m_nCursor < 0 || line.m_nCursor > nSteps || !doc.ReplaceSteps(std::move(steps)))
        return false;
    // Each step was played on the start position above, so each plays here.
    for (int i = 0; i < line.m_nCursor; ++i)
        doc.StepForward();
    return true;
}
