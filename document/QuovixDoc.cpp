#include "QuovixDoc.h"

#include <algorithm>

namespace
{
bool OnBorder(int row, int col)
{
    return row == 0 || row == BOARD_ROWS - 1 || col == 0 || col == BOARD_COLS - 1;
}
} // namespace

CQuovixDoc::CQuovixDoc(CPlatform& platform) : m_platform(platform)
{
    std::fill(std::begin(m_board), std::end(m_board), CELL_WALL);
    std::fill(std::begin(m_solverBoard), std::end(m_solverBoard), CELL_WALL);
    std::fill(std::begin(m_reach), std::end(m_reach), CELL_WALL);
    m_nDirection = 1;
    m_pStepHead = new CStep;
    m_pStepCursor = m_pStepHead;
    m_bPlayable = false;
    m_bHasPath = false;
    m_strTitle = "NewXsb";
    CommitBoard();
}

CQuovixDoc::~CQuovixDoc()
{
    FreeStepsAfter(m_pStepHead);
    delete m_pStepHead;
}

void CQuovixDoc::CommitBoard()
{
    FreeStepsAfter(m_pStepHead);
    m_pStepCursor = m_pStepHead;
    m_nPushes = 0;
    m_nMoves = 0;
    std::copy(std::begin(m_board), std::end(m_board), m_initialBoard);
    ValidateBoard();
    m_platform.SetTitle(m_strTitle);
}

int CQuovixDoc::FindMan() const
{
    int cell = 0;
    while (cell < BOARD_CELLS && !(m_board[cell] & CELL_MAN))
        ++cell;
    return cell;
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

    auto failWholeBoard = [this] {
        m_bPlayable = false;
        m_nTop = 0;
        m_nBottom = BOARD_ROWS;
        m_nLeft = 0;
        m_nRight = BOARD_COLS;
    };
    if (nMen != 1)
    {
        failWholeBoard();
        return;
    }
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        if (OnBorder(cell / BOARD_COLS, cell % BOARD_COLS) && m_board[cell] != CELL_FLOOR &&
            m_board[cell] != CELL_WALL)
        {
            failWholeBoard();
            m_platform.MessageBox("图形必须是闭合的！");
            return;
        }

    // The forced border of walls keeps the fill inside the board.
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        m_reach[cell] = OnBorder(cell / BOARD_COLS, cell % BOARD_COLS) || m_board[cell] == CELL_WALL;
    m_reach[manCell] = CELL_MARK;
    FloodReach(manCell);

    int top = BOARD_ROWS, bottom = -1, left = BOARD_COLS, right = -1;
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        if (m_reach[cell] == CELL_MARK)
        {
            const int row = cell / BOARD_COLS, col = cell % BOARD_COLS;
            top = std::min(top, row);
            bottom = std::max(bottom, row);
            left = std::min(left, col);
            right = std::max(right, col);
        }
    m_nTop = top - 1;
    m_nBottom = bottom + 2;
    m_nLeft = left - 1;
    m_nRight = right + 2;

    int nBoxes = 0, nGoals = 0;
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
    {
        const bool bReached = m_reach[cell] == CELL_MARK;
        if (m_board[cell] & CELL_BOX)
        {
            ++nBoxes;
            if (!bReached)
            {
                m_bPlayable = false;
                m_platform.MessageBox("无法到达某一箱子!");
                return;
            }
        }
        if (m_board[cell] & CELL_GOAL)
        {
            ++nGoals;
            if (!bReached)
            {
                m_bPlayable = false;
                m_platform.MessageBox("无法到达某一目标点!");
                return;
            }
        }
    }
    m_bPlayable = nBoxes == nGoals;
}

void CQuovixDoc::FloodReach(int cell)
{
    // Depth-first with an explicit stack; each cell is pushed once, when it gets its mark.
    int stack[BOARD_CELLS + 1]; // the start cell may be pushed again when it came unmarked
    int nStacked = 0;
    stack[nStacked++] = cell;
    while (nStacked > 0)
    {
        const int from = stack[--nStacked];
        const int row = from / BOARD_COLS, col = from % BOARD_COLS;
        const int neighbours[4][2] = {{row, col + 1}, {row, col - 1}, {row + 1, col}, {row - 1, col}};
        for (const auto& [r, c] : neighbours)
        {
            if (r < 0 || r >= BOARD_ROWS || c < 0 || c >= BOARD_COLS)
                continue;
            const int next = r * BOARD_COLS + c;
            if (m_reach[next] == 0)
            {
                m_reach[next] = CELL_MARK;
                stack[nStacked++] = next;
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
    CommitBoard();
}

void CQuovixDoc::OnResetToStart()
{
    m_nPushes = 0;
    m_pStepCursor = m_pStepHead;
    m_nMoves = 0;
    std::copy(std::begin(m_initialBoard), std::end(m_initialBoard), m_board);
    m_platform.UpdateAllViews();
}
