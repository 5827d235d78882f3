#include "LevelFile.h"

#include <algorithm>
#include <cstring>

#include "LevelText.h"
#include "Text.h"

namespace
{
std::string_view TextOf(std::span<const uint8_t> bytes, const CTextLine& line)
{
    return {reinterpret_cast<const char*>(bytes.data()) + line.m_nBegin, line.m_nEnd - line.m_nBegin};
}
} // namespace

CReadOutcome ReadLevelFile(const std::string& path, CBytes& bytes)
{
    CReadOutcome outcome = ReadWholeFile(path, LEVEL_FILE_MAX_BYTES, bytes);
    if (outcome && std::memchr(bytes.data(), 0, bytes.size()) != nullptr)
    {
        bytes.clear();
        outcome.m_result = CReadOutcome::NOT_TEXT;
    }
    return outcome;
}

CLevelRead ReadLevel(std::span<const uint8_t> bytes, size_t nFrom, uint8_t* board)
{
    CLevelRead read;
    read.m_nBegin = read.m_nEnd = bytes.size();
    CLevelRows rows;
    size_t pos = std::max(nFrom, TextStart(bytes));
    // Lines before the level are passed over; the level is the first run of level lines.
    for (; pos < bytes.size(); )
    {
        const CTextLine line = LineAt(bytes, pos);
        if (ReadLevelLine(TextOf(bytes, line), rows))
        {
            if (read.m_nBegin == bytes.size())
            {
                read.m_nBegin = line.m_nBegin;
                // The level keeps the line ends of its file: those of its first line.
                read.m_bLfOnly = line.m_nEnd < bytes.size() && bytes[line.m_nEnd] == '\n';
            }
            read.m_nEnd = line.m_nNext;
        }
        else if (read.m_nBegin != bytes.size())
            break;
        pos = line.m_nNext;
    }

    read.m_nRows = rows.m_nRows;
    read.m_nCols = rows.m_nCols;
    if (!read.Fits())
        return read; // a part of a level is not the level
    for (size_t r = 0; r < rows.m_rows.size(); ++r)
        std::copy_n(rows.m_rows[r].m_cells.begin(), rows.m_rows[r].m_nCells,
                    board + CCell{static_cast<int>(r), 0}.Index());
    return read;
}

std::string TooLargeText(const CLevelRead& read)
{
    return FormatText("Map size exceeds limit! The level has %zu rows and %zu columns; the board holds at most %d rows and %d columns.",
                      read.m_nRows, read.m_nCols, BOARD_ROWS, BOARD_COLS);
}

bool WriteLevel(const uint8_t* board, const CBounds& bounds, bool bLfOnly, CBytes& out)
{
    auto endLine = [&] {
        if (!bLfOnly)
            out.push_back('\r');
        out.push_back('\n');
    };
    for (int row = bounds.m_nTop; row < bounds.m_nBottom; ++row)
    {
        for (int col = bounds.m_nLeft; col < bounds.m_nRight; ++col)
        {
            const char ch = CellCharOf(board[CCell{row, col}.Index()]);
            if (ch == 0)
            {
                endLine();
                return false;
            }
            out.push_back(static_cast<uint8_t>(ch));
        }
        endLine();
    }
    return true;
}

char CellCharOf(uint8_t code)
{
    switch (code)
    {
    case CELL_FLOOR: return ' ';
    case CELL_WALL: return '#';
    case CELL_BOX: return '$';
    case CELL_MAN: return '@';
    case CELL_GOAL: return '.';
    case CELL_BOX_ON_GOAL: return '*';
    case CELL_MAN_ON_GOAL: return '+';
    default: return 0;
    }
}

std::string TitleFromFileName(const std::string& fileName)
{
    return fileName.substr(0, fileName.find('.'));
}
