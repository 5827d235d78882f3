#include <algorithm>

#include "File.h"
#include "QuovixDoc.h"
#include "Text.h"

namespace
{
constexpr int CELL_PIXELS = 32;

CFileDialogSpec StepDialogSpec(const std::string& title)
{
    return {"stp", title + ".stp", "推导步骤文件(*.stp)|*.stp|所有文件(*.*)|*.*||"};
}

int FacingOf(const CStep& step)
{
    if (step.m_dy == 0)
        return step.m_dx == 1 ? 1 : 3;
    return step.m_dy == 1 ? 2 : 0;
}

struct CCellPos
{
    int row, col;
    bool InBoard() const { return row >= 0 && row < BOARD_ROWS && col >= 0 && col < BOARD_COLS; }
    int Index() const { return row * BOARD_COLS + col; }
    CCellPos operator+(const CCellPos& d) const { return {row + d.row, col + d.col}; }
    CCellPos operator-(const CCellPos& d) const { return {row - d.row, col - d.col}; }
};
} // namespace

void CQuovixDoc::FreeStepsAfter(CStep* pStep)
{
    while (CStep* pNext = pStep->m_pNext)
    {
        pStep->m_pNext = pNext->m_pNext;
        delete pNext;
    }
}

void CQuovixDoc::ApplyStep(CStep* pStep, bool bForward)
{
    // Stepping needs a playable board, and a step after the cursor (forward) or at it (back).
    if (!m_bPlayable || (bForward ? m_pStepCursor->m_pNext == nullptr : m_pStepCursor == m_pStepHead))
        return;

    const int manCell = FindMan();
    if (manCell == BOARD_CELLS)
        return;
    const CCellPos man{manCell / BOARD_COLS, manCell % BOARD_COLS};
    const CCellPos d{pStep->m_dy, pStep->m_dx};
    const bool bPush = pStep->m_push == 1;

    // Forward the man goes from M to M + d and a pushed box from M + d to M + 2d; back the
    // man returns to M - d and the box from M + d to M.
    struct CMove
    {
        CCellPos from, to;
        uint8_t bit;
    };
    CMove moves[2];
    int nMoves = 0;
    moves[nMoves++] = {man, bForward ? man + d : man - d, CELL_MAN};
    if (bPush)
        moves[nMoves++] = bForward ? CMove{man + d, man + d + d, CELL_BOX} : CMove{man + d, man, CELL_BOX};

    // A step that does not fit the position (from a step file made for another level) is
    // refused: it would leave the board, push a box that is not there, push one box into
    // another, or leave a code that is no cell, such as a man or a box inside a wall.
    for (int i = 0; i < nMoves; ++i)
    {
        const CMove& move = moves[i];
        if (!move.from.InBoard() || !move.to.InBoard() || !(m_board[move.from.Index()] & move.bit) ||
            (m_board[move.to.Index()] & move.bit))
            return;
    }
    auto flip = [&] {
        for (int i = 0; i < nMoves; ++i)
        {
            m_board[moves[i].from.Index()] ^= moves[i].bit;
            m_board[moves[i].to.Index()] ^= moves[i].bit;
        }
    };
    flip();
    for (int i = 0; i < nMoves; ++i)
        if (!IsValidCellCode(m_board[moves[i].from.Index()]) ||
            !IsValidCellCode(m_board[moves[i].to.Index()]))
        {
            flip(); // flipping again restores every bit
            return;
        }

    m_nDirection = FacingOf(*pStep);
    CCellPos start = man;
    if (bForward)
    {
        ++m_nMoves;
        m_nPushes += bPush;
        m_pStepCursor = m_pStepCursor->m_pNext;
    }
    else
    {
        --m_nMoves;
        m_nPushes -= bPush;
        CStep* pBefore = m_pStepHead;
        while (pBefore->m_pNext != m_pStepCursor)
            pBefore = pBefore->m_pNext;
        m_pStepCursor = pBefore;
        start = man - d;
    }

    for (int i = 0; i < (bPush ? 3 : 2); ++i)
    {
        const CCellPos cell = start + CCellPos{d.row * i, d.col * i};
        m_platform.InvalidateBoardRect(cell.col * CELL_PIXELS, cell.row * CELL_PIXELS,
                                       (cell.col + 1) * CELL_PIXELS, (cell.row + 1) * CELL_PIXELS);
    }
    m_platform.SetStatusText(FormatText("推动 %d 次,移动 %d 次。", m_nPushes, m_nMoves));

    if (bPush && std::find(std::begin(m_board), std::end(m_board), CELL_BOX) == std::end(m_board))
        m_platform.MessageBox(FormatText("完成!共推动%d次,移动%d次。", m_nPushes, m_nMoves));
}

void CQuovixDoc::OnStepForward()
{
    if (OnUpdateStepForward())
        ApplyStep(m_pStepCursor->m_pNext, true);
}

void CQuovixDoc::OnStepBack()
{
    if (OnUpdateStepBack())
        ApplyStep(m_pStepCursor, false);
}

bool CQuovixDoc::OnUpdateStepForward() const
{
    return m_pStepCursor->m_pNext != nullptr;
}

bool CQuovixDoc::OnUpdateStepBack() const
{
    return m_pStepHead->m_pNext != nullptr && m_pStepCursor != m_pStepHead;
}

bool CQuovixDoc::OnUpdateSaveSteps() const
{
    return m_pStepHead->m_pNext != nullptr;
}

bool CQuovixDoc::OnUpdateLoadSteps() const
{
    return m_pStepCursor == m_pStepHead;
}

void CQuovixDoc::OnSaveSteps()
{
    if (!OnUpdateSaveSteps())
        return;
    const auto chosen = m_platform.SaveFileDialog(StepDialogSpec(m_strTitle));
    if (!chosen)
        return;
    CFile file;
    if (!OpenFileOrSay(file, chosen->strPathName, CFile::modeCreateWrite))
        return;
    WriteSteps(m_pStepHead->m_pNext, [&file](uint8_t byte) { file.Write(byte); });
    if (!file.Close())
        m_platform.MessageBox(FormatText("写入文件“%s”失败!", chosen->strPathName.c_str()));
}

void CQuovixDoc::WriteSteps(const CStep* pFirst, const CByteWriter& putByte)
{
    for (const CStep* pStep = pFirst; pStep; pStep = pStep->m_pNext)
    {
        putByte(static_cast<uint8_t>('1' + pStep->m_dy));
        putByte(static_cast<uint8_t>('1' + pStep->m_dx));
        putByte(static_cast<uint8_t>('0' + pStep->m_push));
        putByte(' ');
    }
}

void CQuovixDoc::OnLoadSteps()
{
    if (!OnUpdateLoadSteps())
        return;
    const auto chosen = m_platform.OpenFileDialog(StepDialogSpec(m_strTitle));
    if (!chosen)
        return;
    CFile file;
    if (!OpenFileOrSay(file, chosen->strPathName, CFile::modeRead))
        return;
    FreeStepsAfter(m_pStepHead);

    // Only "0", "1" and "2" count, three to a step; a step cut short by the end is dropped.
    CStep* pLast = m_pStepHead;
    uint8_t digits[3];
    int nDigits = 0;
    uint8_t byte;
    while (file.Read(byte))
    {
        if (byte < '0' || byte > '2')
            continue;
        digits[nDigits++] = byte;
        if (nDigits < 3)
            continue;
        nDigits = 0;
        CStep* pStep = new CStep;
        pStep->m_dy = static_cast<int8_t>(digits[0] - '1');
        pStep->m_dx = static_cast<int8_t>(digits[1] - '1');
        pStep->m_push = static_cast<uint8_t>(digits[2] - '0');
        pLast->m_pNext = pStep;
        pLast = pStep;
    }
    m_pStepCursor = m_pStepHead;
}
