/*
 * Replays a solution on a private copy of the level and stops at the first step that breaks the
 * rules. Both entry points drive the same board class and differ in where the push flag comes
 * from: a chain of steps carries its own, which is checked, while letters get theirs from the
 * board. Counts and the error text build up in one result passed through every step, and the
 * solved test runs only after the last step has proved legal.
 */
#include "StepReplay.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "Cells.h"

namespace
{

// Board under replay: walls, boxes and the man, each step checked before it is made.
class CReplayBoard
{
public:
    // Takes the man off the grid and keeps him as an index, so that later tests of a cell see only
    // wall, box and goal bits. The level must hold one man, as CompactLevelText ensures; a goal
    // under him keeps its bit.
    explicit CReplayBoard(const CCompactLevel& level)
        : m_nCols(level.m_nCols), m_cells(level.m_cells)
    {
        for (int cell = 0; cell < static_cast<int>(m_cells.size()); ++cell)
            if (m_cells[cell] & CELL_MAN)
            {
                m_nMan = cell;
                m_cells[cell] &= ~CELL_MAN;
            }
    }

    bool HasBox(int dy, int dx) const { return m_cells[Neighbour(m_nMan, dy, dx)] & CELL_BOX; }

    // Makes one step; returns false with the reason when it breaks the rules.
    bool Step(int dy, int dx, bool push, CReplayResult& result)
    {
        // m_nMoves counts completed steps, so the step being tried is one more, and errors number
        // from 1.
        const int number = result.m_nMoves + 1;
        // Must come first: a longer or diagonal step could jump the frame and index outside the
        // grid. It also refuses a step of 0, 0.
        if (std::abs(dy) + std::abs(dx) != 1)
            return Fail(result, number, "is not one cell up, down, left or right");
        const int target = Neighbour(m_nMan, dy, dx);
        if (push)
        {
            if (!(m_cells[target] & CELL_BOX))
                return Fail(result, number, "is flagged as a push but no box stands there");
            // Within the grid, because the target holds a box and so is not part of the frame of
            // walls.
            const int beyond = Neighbour(target, dy, dx);
            if (!IsFree(beyond))
                return Fail(result, number, "pushes a box into a wall or another box");
            // Only the box bit moves, so a goal under the old or new cell survives. Both checks
            // are done by now, and a refused push leaves the board as it was.
            m_cells[target] &= ~CELL_BOX;
            m_cells[beyond] |= CELL_BOX;
            ++result.m_nPushes;
        }
        else if (!IsFree(target))
            return Fail(result, number, "walks into a wall or a box");
        m_nMan = target;
        ++result.m_nMoves;
        return true;
    }

    // A board without boxes counts as solved.
    bool IsSolved() const
    {
        for (uint8_t code : m_cells)
            if ((code & CELL_BOX) && !(code & CELL_GOAL))
                return false;
        return true;
    }

private:
    int Neighbour(int cell, int dy, int dx) const { return cell + dy * m_nCols + dx; }
    bool IsFree(int cell) const { return !(m_cells[cell] & (CELL_WALL | CELL_BOX)); }

    // Returns false in every case, so Step can record the reason and leave in one statement. The
    // counts keep the legal steps made so far.
    static bool Fail(CReplayResult& result, int number, const char* what)
    {
        result.m_bLegal = false;
        result.m_strError = "step " + std::to_string(number) + " " + what;
        return false;
    }

    int m_nCols;
    std::vector<uint8_t> m_cells;
    int m_nMan = -1;
};

// The man never leaves the frame of walls, so a legal step never leaves the grid; a chain that
// does not end is cut off here.
constexpr int MAX_REPLAY_STEPS = 1 << 24;

// Writes out run lengths: "3l" is "lll" and "2(lu)" is "lulu"; groups may nest.
std::string ExpandRuns(const std::string& text, size_t& pos)
{
    // Stops at a closing parenthesis without consuming it, and pos is shared with the caller, who
    // steps over it. For "2(l3u)r" the inner call returns "luuu", which is added twice before the
    // r.
    std::string out;
    while (pos < text.size() && text[pos] != ')')
    {
        int run = 0;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])))
            run = run * 10 + (text[pos++] - '0');
        // Digits at the very end have nothing to repeat and are dropped.
        if (pos == text.size())
            break;
        std::string part;
        if (text[pos] == '(')
        {
            part = ExpandRuns(text, ++pos);
            ++pos; // the closing parenthesis
        }
        else
            part = text[pos++];
        // A missing count leaves run at 0, which means once.
        for (int i = 0; i < std::max(run, 1); ++i)
            out += part;
    }
    return out;
}

std::string ExpandRuns(const std::string& text)
{
    size_t pos = 0;
    return ExpandRuns(text, pos);
}

} // namespace

CReplayResult ReplaySteps(const CCompactLevel& level, const CStep* first)
{
    CReplayResult result;
    CReplayBoard board(level);
    for (const CStep* step = first; step; step = step->m_pNext)
    {
        // Each pass makes one move, so the move count doubles as the loop's guard against a chain
        // that links back to itself.
        if (result.m_nMoves == MAX_REPLAY_STEPS)
        {
            result.m_bLegal = false;
            result.m_strError = "the chain of steps does not end";
            return result;
        }
        // Any flag other than 1 is replayed as a walk, which then fails if a box is in the way.
        if (!board.Step(step->m_dy, step->m_dx, step->m_push == 1, result))
            return result;
    }
    result.m_bSolved = board.IsSolved();
    return result;
}

CReplayResult ReplayLurd(const CCompactLevel& level, const std::string& lurd)
{
    CReplayResult result;
    CReplayBoard board(level);
    for (char ch : ExpandRuns(lurd))
    {
        int dy = 0, dx = 0;
        switch (std::tolower(static_cast<unsigned char>(ch)))
        {
        case 'u': dy = -1; break;
        case 'd': dy = 1; break;
        case 'l': dx = -1; break;
        case 'r': dx = 1; break;
        // This continues the for loop, so a separator never reaches Step as a 0, 0 move, which
        // would be refused.
        default: continue; // line ends and other separators
        }
        // The flag is read from the board just before the step, so it always agrees with what
        // stands there; a push can still fail on the cell beyond.
        if (!board.Step(dy, dx, board.HasBox(dy, dx), result))
            return result;
    }
    result.m_bSolved = board.IsSolved();
    return result;
}
