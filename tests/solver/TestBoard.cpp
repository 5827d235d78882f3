#include "TestBoard.h"

#include <algorithm>
#include <fstream>

#include "Cells.h"

namespace
{
uint8_t CodeOf(char ch)
{
    switch (ch)
    {
    case '#': return CELL_WALL;
    case '.': return CELL_GOAL;
    case '$': return CELL_BOX;
    case '*': return CELL_BOX_ON_GOAL;
    case '@': return CELL_MAN;
    case '+': return CELL_MAN_ON_GOAL;
    default: return CELL_FLOOR;
    }
}
} // namespace

CTestBoard BoardFromText(const std::vector<std::string>& lines)
{
    CTestBoard board;
    size_t nCols = 0;
    for (const std::string& line : lines)
        nCols = std::max(nCols, line.size());
    board.m_nRows = int8_t(lines.size());
    board.m_nCols = int8_t(nCols);
    board.m_cells.assign(lines.size() * nCols, CELL_WALL);
    for (size_t r = 0; r < lines.size(); ++r)
        for (size_t c = 0; c < lines[r].size(); ++c)
            board.m_cells[r * nCols + c] = CodeOf(lines[r][c]);
    return board;
}

CTestBoard LoadLevel(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const bool bMap = !line.empty() && line.find('#') != std::string::npos &&
                          line.find_first_not_of(" #.$*@+-_") == std::string::npos;
        if (bMap)
            lines.push_back(line);
        else if (!lines.empty())
            break;
    }
    CTestBoard full = BoardFromText(lines);

    // The man's reach, through boxes as through floor.
    std::vector<bool> reach(full.m_cells.size(), false);
    std::vector<int> stack;
    for (int i = 0; i < int(full.m_cells.size()); ++i)
        if (full.m_cells[i] & CELL_MAN)
            stack.push_back(i);
    int top = full.m_nRows, bottom = 0, left = full.m_nCols, right = 0;
    while (!stack.empty())
    {
        const int x = stack.back();
        stack.pop_back();
        if (x < 0 || x >= int(reach.size()) || reach[x] || full.m_cells[x] == CELL_WALL)
            continue;
        reach[x] = true;
        const int r = x / full.m_nCols, c = x % full.m_nCols;
        top = std::min(top, r);
        bottom = std::max(bottom, r);
        left = std::min(left, c);
        right = std::max(right, c);
        if (c + 1 < full.m_nCols)
            stack.push_back(x + 1);
        if (c > 0)
            stack.push_back(x - 1);
        stack.push_back(x + full.m_nCols);
        stack.push_back(x - full.m_nCols);
    }
    CTestBoard board;
    board.m_nRows = int8_t(bottom - top + 3);
    board.m_nCols = int8_t(right - left + 3);
    board.m_cells.assign(board.m_nRows * board.m_nCols, CELL_WALL);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            if (reach[r * full.m_nCols + c])
                board.At(r - top + 1, c - left + 1) = full.m_cells[r * full.m_nCols + c];
    return board;
}

CReplay ReplaySteps(const CTestBoard& board, const CStep* step)
{
    CReplay replay;
    std::vector<uint8_t> cells = board.m_cells;
    const int nCols = board.m_nCols;
    int man = -1;
    for (int i = 0; i < int(cells.size()); ++i)
        if (cells[i] & CELL_MAN)
            man = i;
    auto inside = [&](int r, int c) { return r >= 0 && r < board.m_nRows && c >= 0 && c < nCols; };
    auto isFree = [&](int x) { return (cells[x] & (CELL_WALL | CELL_BOX)) == 0; };
    for (; step != nullptr; step = step->m_pNext)
    {
        const int dy = step->m_dy, dx = step->m_dx;
        if (std::abs(dy) + std::abs(dx) != 1)
            return replay;
        const int r = man / nCols + dy, c = man % nCols + dx;
        if (!inside(r, c))
            return replay;
        const int next = r * nCols + c;
        if (step->m_push == 1)
        {
            if (!(cells[next] & CELL_BOX) || !inside(r + dy, c + dx))
                return replay;
            const int beyond = (r + dy) * nCols + c + dx;
            if (!isFree(beyond))
                return replay;
            cells[next] &= ~CELL_BOX;
            cells[beyond] |= CELL_BOX;
            ++replay.m_nPushes;
        }
        else if (!isFree(next))
            return replay;
        cells[man] &= ~CELL_MAN;
        cells[next] |= CELL_MAN;
        man = next;
        ++replay.m_nMoves;
    }
    replay.m_bLegal = true;
    replay.m_bSolved = std::none_of(cells.begin(), cells.end(),
                                    [](uint8_t code) { return (code & CELL_BOX) && !(code & CELL_GOAL); });
    return replay;
}
