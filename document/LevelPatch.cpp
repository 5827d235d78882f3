#include "LevelPatch.h"

#include <algorithm>
#include <vector>

namespace
{

// One line of the level: its characters, and its line end as it is (empty on a last line
// without one).
struct CLevelLine
{
    CBytes m_chars;
    CBytes m_end;
};

std::vector<CLevelLine> SplitLevelLines(std::span<const uint8_t> text)
{
    std::vector<CLevelLine> lines;
    for (size_t start = 0; start < text.size();)
    {
        const size_t lf = static_cast<size_t>(std::find(text.begin() + start, text.end(), uint8_t{'\n'}) - text.begin());
        size_t end = lf;
        if (end > start && text[end - 1] == '\r')
            --end;
        const size_t next = std::min(lf + 1, text.size());
        lines.push_back({CBytes(text.begin() + start, text.begin() + end), CBytes(text.begin() + end, text.begin() + next)});
        start = next;
    }
    return lines;
}

bool ReadsAs(std::span<const uint8_t> text, const uint8_t* board)
{
    uint8_t read[BOARD_CELLS];
    std::fill(std::begin(read), std::end(read), CELL_WALL);
    const CLevelRead where = ReadLevel(text, 0, read);
    return where.m_nBegin == 0 && where.m_nEnd == text.size() && std::equal(read, read + BOARD_CELLS, board);
}

} // namespace

std::optional<CBytes> PatchLevel(std::span<const uint8_t> lines, const uint8_t* board, bool bLfOnly)
{
    uint8_t read[BOARD_CELLS];
    std::fill(std::begin(read), std::end(read), CELL_WALL);
    ReadLevel(lines, 0, read);
    auto changed = [&](int row, int col) { return read[CCell{row, col}.Index()] != board[CCell{row, col}.Index()]; };

    std::vector<CLevelLine> rows = SplitLevelLines(lines);
    const CBytes lineEnd = bLfOnly ? CBytes{'\n'} : CBytes{'\r', '\n'};
    int lastRow = -1;
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
        if (read[cell] != board[cell])
            lastRow = CCell::OfIndex(cell).m_row;
    for (int row = 0; row <= lastRow; ++row)
    {
        if (row == static_cast<int>(rows.size()))
        {
            if (!rows.empty() && rows.back().m_end.empty())
                rows.back().m_end = lineEnd;
            rows.push_back({{}, lineEnd});
        }
        int lastCol = -1;
        for (int col = 0; col < BOARD_COLS; ++col)
            if (changed(row, col))
                lastCol = col;
        CBytes& chars = rows[row].m_chars;
        // A new line needs at least its first cell, a wall, to carry the level on to the rows
        // below it.
        const int nNeeded = std::max(lastCol + 1, chars.empty() ? 1 : 0);
        for (int col = 0; col < nNeeded; ++col)
        {
            // Cells beyond the end of a line were never read: they are written as they are.
            if (col >= static_cast<int>(chars.size()))
                chars.push_back(0);
            else if (!changed(row, col))
                continue;
            const char ch = CellCharOf(board[CCell{row, col}.Index()]);
            if (ch == 0)
                return std::nullopt;
            chars[col] = static_cast<uint8_t>(ch);
        }
    }

    CBytes text;
    for (const CLevelLine& row : rows)
    {
        text.insert(text.end(), row.m_chars.begin(), row.m_chars.end());
        text.insert(text.end(), row.m_end.begin(), row.m_end.end());
    }
    // What reads back is the proof that every cell stands where it should.
    if (!ReadsAs(text, board))
        return std::nullopt;
    return text;
}
