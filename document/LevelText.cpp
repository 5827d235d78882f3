#include "LevelText.h"

#include <algorithm>
#include <limits>

namespace
{
// The code each byte stands for in a row, or -1 when it is no cell.
constexpr std::array<int8_t, 256> CELL_CODES = [] {
    std::array<int8_t, 256> codes{};
    codes.fill(-1);
    for (const uint8_t ch : {' ', '-', '_'})
        codes[ch] = CELL_FLOOR;
    codes['#'] = codes['%'] = CELL_WALL;
    codes['$'] = codes['b'] = CELL_BOX;
    codes['@'] = codes['r'] = CELL_MAN;
    codes['.'] = codes['O'] = CELL_GOAL;
    codes['*'] = codes['B'] = CELL_BOX_ON_GOAL;
    codes['+'] = codes['R'] = CELL_MAN_ON_GOAL;
    return codes;
}();

int CellCodeOf(char ch)
{
    return CELL_CODES[static_cast<uint8_t>(ch)];
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Columns past any board: a count only has to say that much.
constexpr size_t COUNT_LIMIT = size_t{1} << 40;

size_t AddColumns(size_t a, size_t b)
{
    return b > std::numeric_limits<size_t>::max() - a ? std::numeric_limits<size_t>::max() : a + b;
}
} // namespace

bool IsLevelLine(std::string_view line)
{
    bool bWall = false;
    bool bCount = false; // a count read and not yet used
    for (const char ch : line)
    {
        if (IsDigit(ch))
        {
            if (!bCount && ch == '0')
                return false; // a count starts with a digit other than 0
            bCount = true;
        }
        else if (ch == '|' || ch == '\t')
        {
            if (bCount)
                return false; // only cells repeat
        }
        else
        {
            const int code = CellCodeOf(ch);
            if (code < 0)
                return false;
            bWall |= code == CELL_WALL;
            bCount = false;
        }
    }
    return bWall && !bCount;
}

bool ReadLevelLine(std::string_view line, CLevelRows& rows)
{
    if (!IsLevelLine(line))
        return false;
    CLevelRow row;
    size_t col = 0;
    size_t width = 0;       // columns up to the last cell that is not floor
    bool bInRow = false;    // the row's first wall has been read
    size_t count = 0;       // a run-length count read and not yet used; 0: none
    auto put = [&](uint8_t code, size_t n) {
        bInRow |= code == CELL_WALL;
        for (size_t c = col; c < std::min<size_t>(AddColumns(col, n), BOARD_COLS); ++c)
            row.m_cells[c] = bInRow ? code : CELL_WALL;
        col = AddColumns(col, n);
        if (code != CELL_FLOOR)
            width = col;
    };
    auto endRow = [&] {
        row.m_nCells = static_cast<int>(std::min<size_t>(col, BOARD_COLS));
        if (rows.m_rows.size() < BOARD_ROWS)
            rows.m_rows.push_back(row);
        ++rows.m_nRows;
        rows.m_nCols = std::max(rows.m_nCols, width);
        row = CLevelRow{};
        col = width = 0;
        bInRow = false;
    };
    for (const char ch : line)
    {
        if (IsDigit(ch))
            count = std::min(count * 10 + static_cast<size_t>(ch - '0'), COUNT_LIMIT);
        else if (ch == '|')
            endRow();
        else if (ch == '\t')
        {
            if (!bInRow)
                put(CELL_FLOOR, 1); // before the first wall a TAB takes its column, as any byte
        }
        else
        {
            put(static_cast<uint8_t>(CellCodeOf(ch)), count == 0 ? 1 : count);
            count = 0;
        }
    }
    endRow();
    return true;
}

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

