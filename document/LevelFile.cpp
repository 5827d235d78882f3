#include <algorithm>

#include "File.h"
#include "QuovixDoc.h"
#include "Text.h"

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

// What the open and save dialogs of levels show.
CFileDialogSpec LevelDialogSpec(const std::string& title)
{
    return {"xsb", title + ".xsb", "图形(*.xsb)|*.xsb|所有文件(*.*)|*.*||"};
}

// Skips bytes up to and including the next LF; false when the source ended first.
bool SkipLine(const CByteReader& nextByte)
{
    uint8_t byte;
    while (nextByte(byte))
        if (byte == '\n')
            return true;
    return false;
}
} // namespace

void ReadLevel(const CByteReader& nextByte, uint8_t* board, CPlatform& platform)
{
    int row = 0, col = 0;
    EReadState state = READ_BEFORE_LEVEL;
    uint8_t byte;
    while (row < BOARD_ROWS && nextByte(byte))
    {
        // A line ends with CR LF or with a bare LF alike. The byte after a CR is taken as
        // its LF whatever it is.
        if (byte == '\r' || byte == '\n')
        {
            if (state == READ_LINE_START)
                return; // a line without a wall ends the level
            if (byte == '\r')
            {
                uint8_t lineFeed;
                nextByte(lineFeed);
            }
            if (state == READ_IN_ROW)
            {
                ++row;
                state = READ_LINE_START;
            }
            col = 0;
            continue;
        }

        if (state == READ_IN_ROW)
        {
            const int code = CellCodeOfChar(byte);
            if (code >= 0)
                board[row * BOARD_COLS + col++] = static_cast<uint8_t>(code);
        }
        else
        {
            // Before the first wall of a line the bytes take columns but leave walls.
            if (IsWallChar(byte))
            {
                board[row * BOARD_COLS + col] = CELL_WALL;
                state = READ_IN_ROW;
            }
            ++col;
        }

        if (col < BOARD_COLS)
            continue;
        switch (state)
        {
        case READ_BEFORE_LEVEL:
            if (!SkipLine(nextByte))
                return;
            col = 0;
            break;
        case READ_LINE_START:
            return; // 30 bytes without a wall: the level has ended
        case READ_IN_ROW:
            platform.MessageBox("Map size exceeds limit!Maybe error!");
            if (!SkipLine(nextByte))
                return;
            ++row;
            col = 0;
            state = READ_LINE_START;
            break;
        }
    }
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

void CQuovixDoc::OnOpenLevel()
{
    const auto chosen = m_platform.OpenFileDialog(LevelDialogSpec(m_strTitle));
    if (!chosen)
        return;
    CFile file;
    if (!OpenFileOrSay(file, chosen->strPathName, CFile::modeRead))
        return;
    ReadLevelFrom([&file](uint8_t& byte) { return file.Read(byte); }, chosen->strPathName,
                  chosen->strFileName);
}

void CQuovixDoc::LoadLevel(const uint8_t* bytes, size_t size, const std::string& fileName)
{
    size_t next = 0;
    ReadLevelFrom(
        [&](uint8_t& byte) {
            if (next == size)
                return false;
            byte = bytes[next++];
            return true;
        },
        fileName, FileNameOfPath(fileName));
}

void CQuovixDoc::ReadLevelFrom(const CByteReader& nextByte, const std::string& path,
                               const std::string& fileName)
{
    m_strPath = path;
    std::fill(std::begin(m_board), std::end(m_board), CELL_WALL);
    ReadLevel(nextByte, m_board, m_platform);
    m_strTitle = TitleFromFileName(fileName);
    m_bHasPath = true;
    CommitBoard();
    m_platform.UpdateAllViews();
}

void CQuovixDoc::OnSaveLevel()
{
    if (!m_bHasPath)
    {
        OnSaveLevelAs();
        return;
    }
    WriteLevel(m_strPath);
}

void CQuovixDoc::OnSaveLevelAs()
{
    const auto chosen = m_platform.SaveFileDialog(LevelDialogSpec(m_strTitle));
    if (!chosen)
        return;
    if (!WriteLevel(chosen->strPathName))
        return;
    m_strPath = chosen->strPathName;
    m_strTitle = TitleFromFileName(chosen->strFileName);
    m_bHasPath = true;
    m_platform.SetTitle(m_strTitle);
}

bool CQuovixDoc::OpenFileOrSay(CFile& file, const std::string& path, CFile::EMode mode)
{
    if (file.Open(path, mode))
        return true;
    m_platform.MessageBox(FormatText(mode == CFile::modeRead ? "无法打开文件“%s”!" : "无法创建文件“%s”!",
                                     path.c_str()));
    return false;
}

bool CQuovixDoc::WriteLevel(const std::string& path)
{
    CFile file;
    if (!OpenFileOrSay(file, path, CFile::modeCreateWrite))
        return false;
    WriteLevelTo([&file](uint8_t byte) { file.Write(byte); });
    if (!file.Close())
    {
        m_platform.MessageBox(FormatText("写入文件“%s”失败!", path.c_str()));
        return false;
    }
    return true;
}

void CQuovixDoc::WriteLevelTo(const CByteWriter& putByte)
{
    for (int row = m_nTop; row < m_nBottom; ++row)
    {
        for (int col = m_nLeft; col < m_nRight; ++col)
        {
            const char ch = CellCharOf(m_board[row * BOARD_COLS + col]);
            if (ch == 0)
            {
                // Only steps that do not fit the board could leave such a cell.
                m_platform.MessageBox("内存的图形格式不正确！");
                putByte('\r');
                putByte('\n');
                return;
            }
            putByte(static_cast<uint8_t>(ch));
        }
        putByte('\r');
        putByte('\n');
    }
}
