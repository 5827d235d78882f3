#include "LevelText.h"

#include <algorithm>
#include <limits>

namespace
{
// The code a character of a row stands for, or -1 when it is no cell.
int CellCodeOfChar(char ch)
{
    switch (ch)
    {
    case ' ': case '-': case '_': return CELL_FLOOR;
    case '#': case '%': return CELL_WALL;
    case '$': case 'b': return CELL_BOX;
    case '@': case 'r': return CELL_MAN;
    case '.': case 'O': return CELL_GOAL;
    case '*': case 'B': return CELL_BOX_ON_GOAL;
    case '+': case 'R': return CELL_MAN_ON_GOAL;
    default: return -1;
    }
}

// Columns past any board: a count only has to say that much.
constexpr size_t COUNT_LIMIT = size_t{1} << 40;

size_t AddColumns(size_t a, size_t b)
{
    return b > std::numeric_limits<size_t>::max() - a ? std::numeric_limits<size_t>::max() : a + b;
}

// Reads a line into rows, or only tells whether it is a level line when pRows is null; rows
// are appended only when it is one.
bool ParseLevelLine(std::string_view line, CLevelRows* pRows)
{
    const size_t nStoredBefore = pRows ? pRows->m_rows.size() : 0;
    const size_t nRowsBefore = pRows ? pRows->m_nRows : 0;
    const size_t nColsBefore = pRows ? pRows->m_nCols : 0;
    CLevelRow row;
    size_t width = 0;
    size_t col = 0;
    bool bInRow = false;    // the row's first wall has been read
    bool bWall = false;
    size_t count = 0;       // a run-length count read and not yet used; 0: none
    auto put = [&](uint8_t code, size_t n) {
        bInRow |= code == CELL_WALL;
        bWall |= code == CELL_WALL;
        if (pRows)
            for (size_t c = col; c < std::min<size_t>(AddColumns(col, n), BOARD_COLS); ++c)
                row.m_cells[c] = bInRow ? code : CELL_WALL;
        col = AddColumns(col, n);
        if (code != CELL_FLOOR)
            width = col;
    };
    auto endRow = [&] {
        if (!pRows)
            return;
        row.m_nCells = static_cast<int>(std::min<size_t>(col, BOARD_COLS));
        if (pRows->m_rows.size() < BOARD_ROWS)
            pRows->m_rows.push_back(row);
        ++pRows->m_nRows;
        pRows->m_nCols = std::max(pRows->m_nCols, width);
        row = CLevelRow{};
        width = 0;
    };
    auto refuse = [&] {
        if (pRows)
        {
            pRows->m_rows.resize(nStoredBefore);
            pRows->m_nRows = nRowsBefore;
            pRows->m_nCols = nColsBefore;
        }
        return false;
    };

    for (const char ch : line)
    {
        if (ch >= '0' && ch <= '9')
        {
            count = std::min(count * 10 + static_cast<size_t>(ch - '0'), COUNT_LIMIT);
            if (count == 0)
                return refuse(); // a count starts with a digit other than 0
            continue;
        }
        if (ch == '|' || ch == '\t')
        {
            if (count != 0)
                return refuse(); // only cells repeat
            if (ch == '|')
            {
                endRow();
                col = 0;
                bInRow = false;
            }
            else if (!bInRow)
                put(CELL_FLOOR, 1); // before the first wall a TAB takes its column, as any byte
            continue;
        }
        const int code = CellCodeOfChar(ch);
        if (code < 0)
            return refuse();
        put(static_cast<uint8_t>(code), count == 0 ? 1 : count);
        count = 0;
    }
    if (count != 0 || !bWall)
        return refuse();
    endRow();
    return true;
}
} // namespace

CTextLine LineAt(std::span<const uint8_t> bytes, size_t nFrom)
{
    size_t end = nFrom;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
        ++end;
    size_t next = end;
    if (next < bytes.size() && bytes[next] == '\r')
        ++next;
    if (next < bytes.size() && bytes[next] == '\n')
        ++next;
    return {nFrom, end, next};
}

size_t TextStart(std::span<const uint8_t> bytes)
{
    constexpr uint8_t BYTE_ORDER_MARK[] = {0xEF, 0xBB, 0xBF};
    return bytes.size() >= 3 && std::equal(bytes.begin(), bytes.begin() + 3, BYTE_ORDER_MARK) ? 3 : 0;
}

bool IsLevelLine(std::string_view line)
{
    return ParseLevelLine(line, nullptr);
}

bool ReadLevelLine(std::string_view line, CLevelRows& rows)
{
    return ParseLevelLine(line, &rows);
}
