/*
 * Plays a string of moves on a text level and reports the first rule broken. The rows are copied
 * into a walled grid while the single man is located; each letter is then checked against that
 * grid before changing it. Where the boxes stand is judged only after the last letter.
 */
#include "LurdReplay.h"

#include <algorithm>
#include <cctype>

namespace
{

bool IsBox(char c) { return c == '$' || c == '*'; }
bool IsFree(char c) { return c == ' ' || c == '.'; }
bool IsGoal(char c) { return c == '.' || c == '*' || c == '+'; }

} // namespace

std::string ReplayLurd(std::vector<std::string> rows, const std::string& lurd)
{
    size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.size());
    // A frame of walls lets every move look at two cells ahead without bounds checks.
    std::vector<std::string> grid(rows.size() + 4, std::string(width + 4, '#'));
    int manRow = -1, manCol = -1;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
        {
            char cell = rows[r][c];
            if (std::string(" $@.*+").find(cell) == std::string::npos)
                cell = '#';
            // The offset of 2 puts level cell (0, 0) at grid (2, 2); cells past the end of a short
            // row stay walls.
            grid[r + 2][c + 2] = cell;
            if (cell == '@' || cell == '+')
            {
                if (manRow >= 0)
                    return "two men";
                manRow = static_cast<int>(r) + 2;
                manCol = static_cast<int>(c) + 2;
            }
        }
    if (manRow < 0)
        return "no man";

    // Cell contents apart from the goals: what stands there now, and the goal underneath.
    auto leave = [&](int r, int c) { grid[r][c] = IsGoal(grid[r][c]) ? '.' : ' '; };
    // The goal is read before the cell is overwritten, so a box put on '.' becomes '*' and the man
    // '+'.
    auto put = [&](int r, int c, char thing) {
        const bool bGoal = IsGoal(grid[r][c]);
        grid[r][c] = thing == '@' ? (bGoal ? '+' : '@') : (bGoal ? '*' : '$');
    };

    for (size_t i = 0; i < lurd.size(); ++i)
    {
        const char letter = lurd[i];
        int dy = 0, dx = 0;
        switch (std::tolower(static_cast<unsigned char>(letter)))
        {
        case 'l': dx = -1; break;
        case 'r': dx = 1; break;
        case 'u': dy = -1; break;
        case 'd': dy = 1; break;
        default: return "letter " + std::to_string(i) + " is not a move";
        }
        const int r1 = manRow + dy, c1 = manCol + dx;
        const int r2 = r1 + dy, c2 = c1 + dx;
        if (std::isupper(static_cast<unsigned char>(letter)))
        {
            // Indices count from 0: on "#@ $ .#", "rRRR" brings the box to the goal at move 2, and
            // move 3 fails against the wall.
            if (!IsBox(grid[r1][c1]) || !IsFree(grid[r2][c2]))
                return "move " + std::to_string(i) + " cannot push";
            leave(r1, c1);
            put(r2, c2, '$');
        }
        else if (!IsFree(grid[r1][c1]))
            return "move " + std::to_string(i) + " walks into a wall or box";
        leave(manRow, manCol);
        put(r1, c1, '@');
        manRow = r1;
        manCol = c1;
    }
    // A box on a goal is '*', so only unsolved boxes match; a level without boxes passes.
    for (const auto& row : grid)
        if (row.find('$') != std::string::npos)
            return "a box is off the goals at the end";
    return {};
}
