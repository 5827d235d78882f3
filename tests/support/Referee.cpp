#include "Referee.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "Cells.h"

namespace
{

bool Fail(CReplay& result, int number, const std::string& what)
{
    result.m_bLegal = false;
    result.m_strError = "step " + std::to_string(number) + " " + what;
    return false;
}

// Board under replay: walls, boxes and the man, each step checked before it is made.
class CReplayBoard
{
public:
    explicit CReplayBoard(const CTestBoard& board)
        : m_nRows(board.m_nRows), m_nCols(board.m_nCols), m_cells(board.m_cells)
    {
        for (int cell = 0; cell < static_cast<int>(m_cells.size()); ++cell)
            if (m_cells[cell] & CELL_MAN)
            {
                m_nMan = cell;
                m_cells[cell] &= ~CELL_MAN;
            }
    }

    bool HasBox(int dy, int dx) const
    {
        const int target = m_nMan < 0 ? -1 : Neighbour(m_nMan, dy, dx);
        return target >= 0 && (m_cells[target] & CELL_BOX);
    }

    // Makes one step; returns false with the reason when it breaks the rules.
    bool Step(int dy, int dx, bool push, CReplay& result)
    {
        const int number = result.m_nMoves + 1;
        if (m_nMan < 0)
            return Fail(result, number, "has no man to make it");
        if (std::abs(dy) + std::abs(dx) != 1)
            return Fail(result, number, "is not one cell up, down, left or right");
        const int target = Neighbour(m_nMan, dy, dx);
        if (push)
        {
            if (target < 0 || !(m_cells[target] & CELL_BOX))
                return Fail(result, number, "is a push but no box stands there");
            const int beyond = Neighbour(target, dy, dx);
            if (!IsFree(beyond))
                return Fail(result, number, "pushes a box into a wall, a box or off the board");
            m_cells[target] &= ~CELL_BOX;
            m_cells[beyond] |= CELL_BOX;
            ++result.m_nPushes;
        }
        else if (!IsFree(target))
            return Fail(result, number, "walks into a wall, a box or off the board");
        m_nMan = target;
        ++result.m_nMoves;
        return true;
    }

    bool IsSolved() const
    {
        return std::none_of(m_cells.begin(), m_cells.end(),
                            [](uint8_t code) { return (code & CELL_BOX) && !(code & CELL_GOAL); });
    }

private:
    // The cell one step away, or -1 off the board.
    int Neighbour(int cell, int dy, int dx) const
    {
        const int row = cell / m_nCols + dy, col = cell % m_nCols + dx;
        return row >= 0 && row < m_nRows && col >= 0 && col < m_nCols ? row * m_nCols + col : -1;
    }
    bool IsFree(int cell) const { return cell >= 0 && !(m_cells[cell] & (CELL_WALL | CELL_BOX)); }

    int m_nRows;
    int m_nCols;
    std::vector<uint8_t> m_cells;
    int m_nMan = -1;
};

// A chain that does not end is cut off here.
constexpr int MAX_REPLAY_STEPS = 1 << 24;

// Writes out run lengths: "3l" is "lll" and "2(lu)" is "lulu"; groups may nest.
std::string ExpandRuns(std::string_view text, size_t& pos)
{
    std::string out;
    while (pos < text.size() && text[pos] != ')')
    {
        int run = 0;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])))
            run = std::min(run * 10 + (text[pos++] - '0'), MAX_REPLAY_STEPS);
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
        for (int i = 0; i < std::max(run, 1) && out.size() < size_t(MAX_REPLAY_STEPS); ++i)
            out += part;
    }
    return out;
}

} // namespace

CReplay ReplaySteps(const CTestBoard& board, const CStep* first)
{
    CReplay result;
    CReplayBoard replay(board);
    for (const CStep* step = first; step; step = step->m_pNext)
    {
        if (result.m_nMoves == MAX_REPLAY_STEPS)
        {
            Fail(result, result.m_nMoves + 1, "is beyond the end: the chain does not end");
            return result;
        }
        if (!replay.Step(step->m_dy, step->m_dx, step->m_push == 1, result))
            return result;
    }
    result.m_bSolved = replay.IsSolved();
    return result;
}

CReplay ReplayLurd(const CTestBoard& board, std::string_view lurd, ELurdCase letterCase)
{
    CReplay result;
    CReplayBoard replay(board);
    size_t pos = 0;
    for (char ch : ExpandRuns(lurd, pos))
    {
        if (std::isspace(static_cast<unsigned char>(ch)))
            continue;
        int dy = 0, dx = 0;
        switch (std::tolower(static_cast<unsigned char>(ch)))
        {
        case 'u': dy = -1; break;
        case 'd': dy = 1; break;
        case 'l': dx = -1; break;
        case 'r': dx = 1; break;
        default:
            Fail(result, result.m_nMoves + 1, std::string("is the letter '") + ch + "'");
            return result;
        }
        const bool push = letterCase == ELurdCase::MarksPushes
                              ? std::isupper(static_cast<unsigned char>(ch)) != 0
                              : replay.HasBox(dy, dx);
        if (!replay.Step(dy, dx, push, result))
            return result;
    }
    result.m_bSolved = replay.IsSolved();
    return result;
}
