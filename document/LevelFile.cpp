#include "LevelFile.h"

namespace
{
enum EReadState { READ_BEFORE_LEVEL, READ_LINE_START, READ_IN_ROW };

// The code a character of a row stands for, or -1 when it is not a cell.
int CellCodeOfChar(uint8_t ch)
{
    switch (ch)
    {
    case ' ': return CELL_FLOOR;
    case '#': case '%': return CELL_WALL;
    case '$': case 'b': return CELL_BOX;
    case '@': case 'r': return CELL_MAN;
    case '.': case 'O': return CELL_GOAL;
    case '*': case 'B': return CELL_BOX_ON_GOAL;
    case '+': case 'R': return CELL_MAN_ON_GOAL;
    default: return -1;
    }
}

bool IsWallChar(uint8_t ch)
{
    return ch == '#' || ch == '%';
}

// Walks over the bytes of a text; the level reader's only way to them.
class CByteCursor
{
public:
    CByteCursor(std::span<const uint8_t> bytes, size_t nFrom) : m_bytes(bytes), m_nPos(nFrom) {}

    bool Next(uint8_t& byte)
    {
        if (m_nPos >= m_bytes.size())
            return false;
        byte = m_bytes[m_nPos++];
        return true;
    }
    // Skips bytes up to and including the next LF; false when the text ended first. Notes
    // whether a cell character was among them.
    bool SkipLine(bool& bSkippedCell)
    {
        uint8_t byte;
        while (Next(byte))
        {
            if (byte == '\n')
                return true;
            bSkippedCell |= CellCodeOfChar(byte) >= 0;
        }
        return false;
    }
    size_t Pos() const { return m_nPos; }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_nPos;
};
} // namespace

CLevelRead ReadLevel(std::span<const uint8_t> bytes, size_t nFrom, uint8_t* board)
{
    CLevelRead read;
    bool bFound = false;
    CByteCursor cursor(bytes, nFrom);
    size_t lineStart = cursor.Pos();
    auto finish = [&](size_t end) {
        if (!bFound)
        {
            read.m_nBegin = read.m_nEnd = bytes.size();
            return read;
        }
        read.m_nEnd = end;
        // The level keeps the line ends of its file: those of its first line.
        for (size_t i = read.m_nBegin; i < end; ++i)
            if (bytes[i] == '\n')
            {
                read.m_bLfOnly = i == read.m_nBegin || bytes[i - 1] != '\r';
                break;
            }
        return read;
    };

    int row = 0, col = 0;
    EReadState state = READ_BEFORE_LEVEL;
    uint8_t byte;
    while (row < BOARD_ROWS && cursor.Next(byte))
    {
        // A line ends with CR LF or with a bare LF alike. The byte after a CR is taken as
        // its LF whatever it is.
        if (byte == '\r' || byte == '\n')
        {
            if (state == READ_LINE_START)
                return finish(lineStart); // a line without a wall ends the level
            if (byte == '\r')
            {
                uint8_t lineFeed;
                cursor.Next(lineFeed);
            }
            if (state == READ_IN_ROW)
            {
                ++row;
                state = READ_LINE_START;
            }
            col = 0;
            lineStart = cursor.Pos();
            continue;
        }

        if (state == READ_IN_ROW)
        {
            const int code = CellCodeOfChar(byte);
            if (code >= 0)
                board[CCell{row, col++}.Index()] = static_cast<uint8_t>(code);
        }
        else
        {
            // Before the first wall of a line the bytes take columns but leave walls.
            if (IsWallChar(byte))
            {
                board[CCell{row, col}.Index()] = CELL_WALL;
                if (!bFound)
                    read.m_nBegin = lineStart;
                bFound = true;
                state = READ_IN_ROW;
            }
            ++col;
        }

        if (col < BOARD_COLS)
            continue;
        bool bSkippedCell = false;
        switch (state)
        {
        case READ_BEFORE_LEVEL:
            if (!cursor.SkipLine(bSkippedCell))
                return finish(lineStart);
            col = 0;
            break;
        case READ_LINE_START:
            return finish(lineStart); // 30 bytes without a wall: the level has ended
        case READ_IN_ROW:
            // A row of exactly the board's width loses nothing; only cells beyond it count.
            const bool bMore = cursor.SkipLine(bSkippedCell);
            read.m_bCellsLost |= bSkippedCell;
            if (!bMore)
                return finish(cursor.Pos());
            ++row;
            col = 0;
            state = READ_LINE_START;
            break;
        }
        lineStart = cursor.Pos();
    }
    return finish(state == READ_IN_ROW ? cursor.Pos() : lineStart);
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
