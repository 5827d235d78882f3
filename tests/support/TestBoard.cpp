#include "TestBoard.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Cells.h"
#include "HeadlessPlatform.h"
#include "QuovixDoc.h"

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

bool BoardFromLevelText(std::string_view text, CTestBoard& board, std::string& error)
{
    // The only place that reaches into the document for its compacted board.
    CHeadlessPlatform platform;
    CQuovixDoc doc(platform);
    doc.LoadLevel({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, "level.xsb");
    if (!doc.IsPlayable())
    {
        error = "not playable";
        for (const std::string& message : platform.m_messages)
            error += ": " + message;
        return false;
    }
    doc.CompactBoard();
    board.m_nRows = int8_t(doc.Bounds().Rows());
    board.m_nCols = int8_t(doc.Bounds().Cols());
    board.m_cells.assign(doc.SolverBoard(), doc.SolverBoard() + board.m_nRows * board.m_nCols);
    return true;
}

bool LoadLevel(const std::string& path, CTestBoard& board, std::string& error)
{
    std::string text;
    if (!ReadTextFile(path, text))
    {
        error = "cannot read " + path;
        return false;
    }
    return BoardFromLevelText(text, board, error);
}

CTestBoard LoadLevel(const std::string& path)
{
    CTestBoard board;
    std::string error;
    if (!LoadLevel(path, board, error))
        board = {};
    return board;
}

bool ReadTextFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}
