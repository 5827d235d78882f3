#include "QuovixDoc.h"

#include <algorithm>

#include "Platform.h"
#include "Text.h"

CQuovixDoc::CQuovixDoc(CPlatform& platform) : m_platform(platform)
{
    std::fill(std::begin(m_board), std::end(m_board), CELL_WALL);
    std::fill(std::begin(m_solverBoard), std::end(m_solverBoard), CELL_WALL);
    std::fill(std::begin(m_reach), std::end(m_reach), CELL_WALL);
    CommitBoard();
}

void CQuovixDoc::CommitBoard()
{
    m_steps.Clear();
    m_nPushes = 0;
    m_nMoves = 0;
    std::copy(std::begin(m_board), std::end(m_board), m_initialBoard);
    ValidateBoard();
    m_platform.SetTitle(m_strTitle);
    ShowCounts();
}

void CQuovixDoc::ShowCounts()
{
    m_platform.SetStatusText(FormatText("推动 %d 次,移动 %d 次。", m_nPushes, m_nMoves));
}

void CQuovixDoc::SetModified(bool bModified)
{
    if (m_bModified == bModified)
        return;
    m_bModified = bModified;
    m_platform.SetModified(bModified);
}

void CQuovixDoc::ValidateBoard()
{
    int nMen = 0;
    int manCell = 0;
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        if (m_board[cell] & CELL_MAN)
        {
            ++nMen;
            manCell = cell;
        }

    m_bPlayable = false;
    m_bounds = CBounds{};
    if (nMen != 1)
    {
        const bool bEmpty = std::all_of(std::begin(m_board), std::end(m_board),
                                        [](uint8_t code) { return code == CELL_WALL || code == CELL_FLOOR; });
        m_strWhyUnplayable = nMen > 1 ? FormatText("图上有%d个搬运工，只能有一个，不能玩。", nMen)
                             : bEmpty ? "还没有关卡：打开一个关卡，或者用工具画一个。"
                                      : "图上没有搬运工，不能玩。";
        return;
    }
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        if (CCell::OfIndex(cell).IsOnEdge() && m_board[cell] != CELL_FLOOR && m_board[cell] != CELL_WALL)
        {
            m_platform.MessageBox("图形必须是闭合的！");
            m_strWhyUnplayable = "图形不是闭合的：边上有箱子、目标点或搬运工，不能玩。";
            return;
        }

    // The forced border of walls keeps the fill inside the board.
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        m_reach[cell] = CCell::OfIndex(cell).IsOnEdge() || m_board[cell] == CELL_WALL;
    m_reach[manCell] = CELL_MARK;
    FloodReach(manCell);

    CBounds reached{BOARD_ROWS, -1, BOARD_COLS, -1};
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        if (m_reach[cell] == CELL_MARK)
        {
            const CCell at = CCell::OfIndex(cell);
            reached.m_nTop = std::min(reached.m_nTop, at.m_row);
            reached.m_nBottom = std::max(reached.m_nBottom, at.m_row);
            reached.m_nLeft = std::min(reached.m_nLeft, at.m_col);
            reached.m_nRight = std::max(reached.m_nRight, at.m_col);
        }
    m_bounds = {reached.m_nTop - 1, reached.m_nBottom + 2, reached.m_nLeft - 1, reached.m_nRight + 2};

    int nBoxes = 0, nGoals = 0;
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
    {
        const uint8_t code = m_board[cell];
        // A box already on its goal where the man cannot come is settled: it never moves, and
        // the solver sees it as the wall it is in effect.
        const bool bReached = m_reach[cell] == CELL_MARK || code == CELL_BOX_ON_GOAL;
        if (code & CELL_BOX)
        {
            ++nBoxes;
            if (!bReached)
            {
                m_platform.MessageBox("无法到达某一箱子!");
                m_strWhyUnplayable = "搬运工到不了某一箱子，不能玩。";
                return;
            }
        }
        if (code & CELL_GOAL)
        {
            ++nGoals;
            if (!bReached)
            {
                m_platform.MessageBox("无法到达某一目标点!");
                m_strWhyUnplayable = "搬运工到不了某一目标点，不能玩。";
                return;
            }
        }
    }
    m_bPlayable = nBoxes == nGoals;
    m_strWhyUnplayable = m_bPlayable ? "" : FormatText("箱子有%d个，目标点有%d个，数目不等，不能玩。", nBoxes, nGoals);
}

void CQuovixDoc::FloodReach(int cell)
{
    // Depth-first with an explicit stack; each cell is pushed once, when it gets its mark.
    int stack[BOARD_CELLS + 1]; // the start cell may be pushed again when it came unmarked
    int nStacked = 0;
    stack[nStacked++] = cell;
    while (nStacked > 0)
    {
        const CCell from = CCell::OfIndex(stack[--nStacked]);
        for (const CCell d : {DIRECTION_DELTAS[1], DIRECTION_DELTAS[3], DIRECTION_DELTAS[2], DIRECTION_DELTAS[0]})
        {
            const CCell next = from + d;
            if (next.IsOnBoard() && m_reach[next.Index()] == 0)
            {
                m_reach[next.Index()] = CELL_MARK;
                stack[nStacked++] = next.Index();
            }
        }
    }
}

void CQuovixDoc::OnNewLevel()
{
    std::fill(std::begin(m_board), std::end(m_board), CELL_WALL);
    m_platform.UpdateAllViews();
    m_bHasPath = false;
    m_strTitle = "NewXsb";
    m_fileBytes.clear();
    CommitBoard();
    SetModified(false);
}

void CQuovixDoc::SetBoard(std::span<const uint8_t, BOARD_CELLS> board)
{
    std::copy(board.begin(), board.end(), m_board);
    CommitBoard();
    m_platform.UpdateAllViews();
}

bool CQuovixDoc::EditCell(CCell cell, uint8_t code)
{
    if (!cell.IsOnBoard())
        return false;
    m_board[cell.Index()] = code;
    m_initialBoard[cell.Index()] = code;
    SetModified(true);
    ValidateBoard();
    m_platform.InvalidateCell(cell.m_row, cell.m_col);
    return true;
}

void CQuovixDoc::ResetToStart()
{
    m_nPushes = 0;
    m_steps.Rewind();
    m_nMoves = 0;
    std::copy(std::begin(m_initialBoard), std::end(m_initialBoard), m_board);
    m_platform.UpdateAllViews();
    ShowCounts();
}
