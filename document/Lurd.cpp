#include "Lurd.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "Cells.h"

namespace
{
constexpr size_t MAX_RUN = 1000000;
}

std::string LurdOfSteps(std::span<const CLineStep> steps)
{
    static constexpr char LETTERS[4] = {'u', 'r', 'd', 'l'}; // by direction
    std::string lurd;
    lurd.reserve(steps.size());
    for (const CLineStep step : steps)
    {
        const char letter = LETTERS[step.Direction()];
        lurd.push_back(step.IsPush() ? static_cast<char>(std::toupper(letter)) : letter);
    }
    return lurd;
}

CLurdSteps StepsOfLurd(std::string_view lurd, const uint8_t* board, int rows, int cols)
{
    CLurdSteps result;
    std::vector<uint8_t> cells(board, board + rows * cols);
    const auto manAt = std::find_if(cells.begin(), cells.end(), [](uint8_t c) { return c & CELL_MAN; });
    if (manAt == cells.end())
    {
        result.m_nRefusedAt = lurd.empty() ? std::string_view::npos : 0;
        return result;
    }
    int manRow = static_cast<int>(manAt - cells.begin()) / cols;
    int manCol = static_cast<int>(manAt - cells.begin()) % cols;
    *manAt &= ~CELL_MAN;

    auto cellAt = [&](int row, int col) -> uint8_t {
        return row >= 0 && row < rows && col >= 0 && col < cols ? cells[row * cols + col] : CELL_WALL;
    };
    auto isFree = [&](int row, int col) { return !(cellAt(row, col) & (CELL_WALL | CELL_BOX)); };
    const bool bMarksPushes = std::any_of(lurd.begin(), lurd.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c));
    });

    for (size_t i = 0; i < lurd.size(); ++i)
    {
        if (std::isspace(static_cast<unsigned char>(lurd[i])))
            continue;
        // A number repeats the letter right after it. Each repeat moves the man a cell the
        // same way, so a run longer than the board is refused within it: the cap only keeps
        // the count from overflowing.
        const size_t countAt = i;
        size_t count = 0;
        while (i < lurd.size() && std::isdigit(static_cast<unsigned char>(lurd[i])))
            count = std::min<size_t>(count * 10 + static_cast<size_t>(lurd[i++] - '0'), MAX_RUN);
        if (i == countAt)
            count = 1;
        const unsigned char letter = i < lurd.size() ? static_cast<unsigned char>(lurd[i]) : 0;
        int direction = -1;
        switch (std::tolower(letter))
        {
        case 'u': direction = 0; break;
        case 'r': direction = 1; break;
        case 'd': direction = 2; break;
        case 'l': direction = 3; break;
        default: break;
        }
        if (direction < 0 || count == 0)
        {
            result.m_nRefusedAt = countAt;
            return result;
        }
        const int dy = DIRECTION_DELTAS[direction].m_row, dx = DIRECTION_DELTAS[direction].m_col;
        for (size_t repeat = 0; repeat < count; ++repeat)
        {
            const int row = manRow + dy, col = manCol + dx;
            const bool bPush = (cellAt(row, col) & CELL_BOX) != 0;
            const bool bAllowed = bPush ? isFree(row + dy, col + dx) : isFree(row, col);
            if (!bAllowed || (bMarksPushes && bPush != (std::isupper(letter) != 0)))
            {
                result.m_nRefusedAt = i;
                return result;
            }
            if (bPush)
            {
                cells[row * cols + col] &= ~CELL_BOX;
                cells[(row + dy) * cols + col + dx] |= CELL_BOX;
            }
            manRow = row;
            manCol = col;
            result.m_steps.push_back(CLineStep(direction, bPush));
        }
    }
    result.m_bSolved = std::none_of(cells.begin(), cells.end(), [](uint8_t c) {
        return (c & CELL_BOX) && !(c & CELL_GOAL);
    });
    return result;
}
