/*
 * Turns level text into a compact, walled grid and reports why when it cannot. Data runs one way:
 * file contents, then the lines of the first level, then a grid padded with floor, then a flood
 * from the man that finds the bounding box, and last the cut-out copy. The flood must come before
 * the copy, since it proves that the level is closed, and the copy's index arithmetic depends on
 * that. A caller may use the level only after true, because late failures have already changed it.
 */
#include "SokLevel.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Cells.h"

namespace
{

// Leaves code untouched and returns false for any other character. IsLevelLine uses that result to
// tell level lines from prose.
bool CellCode(char ch, uint8_t& code)
{
    switch (ch)
    {
    case '#': code = CELL_WALL; return true;
    case ' ': case '-': case '_': code = CELL_FLOOR; return true;
    case '$': code = CELL_BOX; return true;
    case '.': code = CELL_GOAL; return true;
    case '*': code = CELL_BOX_ON_GOAL; return true;
    case '@': code = CELL_MAN; return true;
    case '+': code = CELL_MAN_ON_GOAL; return true;
    default: return false;
    }
}

bool IsLevelLine(const std::string& line)
{
    uint8_t code;
    // Demanding a wall keeps blank or all-space lines from starting a level, and makes them end
    // one that has begun.
    if (line.find('#') == std::string::npos)
        return false;
    for (char ch : line)
        if (!CellCode(ch, code))
            return false;
    return true;
}

std::vector<std::string> LevelLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        // The file is read in binary, so CRLF line ends leave a '\r' here that CellCode would
        // refuse.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == ';')
        {
            // A comment above the level is skipped, while one below it ends the level, so a second
            // level in the same text is not appended.
            if (!lines.empty())
                break;
            continue;
        }
        if (IsLevelLine(line))
            lines.push_back(line);
        else if (!lines.empty())
            break;
    }
    return lines;
}

} // namespace

bool CompactLevelText(const std::string& text, CCompactLevel& level, std::string& error)
{
    const std::vector<std::string> lines = LevelLines(text);
    if (lines.empty())
    {
        error = "no level in the text";
        return false;
    }
    const int rows = static_cast<int>(lines.size());
    int cols = 0;
    for (const std::string& line : lines)
        cols = std::max(cols, static_cast<int>(line.size()));

    // Cells past the end of a short line are floor: if the man can get there, the level is open.
    std::vector<uint8_t> grid(rows * cols, CELL_FLOOR);
    int man = -1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < static_cast<int>(lines[r].size()); ++c)
        {
            uint8_t code = CELL_FLOOR;
            // The result can be ignored because LevelLines kept only lines whose characters all
            // have a code.
            CellCode(lines[r][c], code);
            grid[r * cols + c] = code;
            // Tests the man's bit, so a man on a goal is found as well.
            if (code & CELL_MAN)
            {
                if (man >= 0)
                {
                    error = "more than one man";
                    return false;
                }
                man = r * cols + c;
            }
        }
    if (man < 0)
    {
        error = "no man";
        return false;
    }

    // The man's reach; boxes do not block it.
    std::vector<uint8_t> reach(rows * cols, 0);
    std::vector<int> stack{man};
    // Cells are marked when stacked, not when taken off, so none is stacked twice.
    reach[man] = 1;
    int top = rows, bottom = -1, left = cols, right = -1;
    while (!stack.empty())
    {
        const int cell = stack.back();
        stack.pop_back();
        const int r = cell / cols, c = cell % cols;
        // Checked before the neighbours are formed: a cell off the edge has all four neighbours
        // inside the grid, and no row wrap can occur.
        if (r == 0 || c == 0 || r == rows - 1 || c == cols - 1)
        {
            error = "the level is not closed";
            return false;
        }
        top = std::min(top, r);
        bottom = std::max(bottom, r);
        left = std::min(left, c);
        right = std::max(right, c);
        for (int next : {cell + 1, cell - 1, cell + cols, cell - cols})
            if (!reach[next] && grid[next] != CELL_WALL)
            {
                reach[next] = 1;
                stack.push_back(next);
            }
    }

    // The span is bottom - top + 1, plus one wall row on each side: reach in rows 1 to 3 gives 3 -
    // 1 + 3 = 5 rows.
    level.m_nRows = bottom - top + 3;
    level.m_nCols = right - left + 3;
    if (level.m_nRows > BOARD_ROWS || level.m_nCols > BOARD_COLS)
    {
        error = "the level is larger than the board";
        return false;
    }
    level.m_cells.assign(level.m_nRows * level.m_nCols, CELL_WALL);
    int boxes = 0, goals = 0;
    for (int r = 0; r < level.m_nRows; ++r)
        for (int c = 0; c < level.m_nCols; ++c)
        {
            // Row 0 of the result is source row top - 1. That row exists because the flood refuses
            // any reached cell on the edge.
            const int from = (top - 1 + r) * cols + (left - 1 + c);
            // Unreached cells stay walls, and boxes or goals on them are left out of both counts.
            if (!reach[from])
                continue;
            const uint8_t code = grid[from];
            level.m_cells[r * level.m_nCols + c] = code;
            boxes += (code & CELL_BOX) ? 1 : 0;
            goals += (code & CELL_GOAL) ? 1 : 0;
        }
    if (boxes != goals)
    {
        error = "boxes and goals differ in number within the man's reach";
        return false;
    }
    return true;
}

bool ReadTextFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file yields an empty text and true, so CompactLevelText is the one to report it.
    text = buffer.str();
    return true;
}

bool ReadCompactLevel(const std::string& path, CCompactLevel& level, std::string& error)
{
    std::string text;
    if (!ReadTextFile(path, text))
    {
        error = "cannot read " + path;
        return false;
    }
    return CompactLevelText(text, level, error);
}
