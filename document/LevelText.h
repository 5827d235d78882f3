#pragma once
// The level text people share, one line at a time: which lines are rows of a level and what
// cells they hold. The level reader, the collection splitter and Paste all read through here,
// so that a level reads the same from a file, from a collection and from the clipboard.
//
// A level line holds nothing but cell characters, "-" and "_" (floor), TAB (no column inside a
// row), run-length counts ("3#" is "###") and "|" (the next row of the level), and at least one
// wall ("#" or "%"). Any other line is a title, a comment or a gap between levels: a comment
// such as "; level #1" never reads as a row.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "Cells.h"

// One line of a text: [m_nBegin, m_nEnd) without its line end, m_nNext the start of the next.
struct CTextLine
{
    size_t m_nBegin;
    size_t m_nEnd;
    size_t m_nNext;
};

// The line that starts at nFrom (below the size of the bytes). A line ends at LF, CR LF, a CR
// alone or the end of the bytes.
CTextLine LineAt(std::span<const uint8_t> bytes, size_t nFrom);

// Where the text of the bytes begins: after a UTF-8 byte-order mark, if they start with one.
size_t TextStart(std::span<const uint8_t> bytes);

// One board row of a level line.
struct CLevelRow
{
    // The codes of the columns that the board holds; the cells before the row's first wall
    // lie outside the level and are walls.
    std::array<uint8_t, BOARD_COLS> m_cells;
    int m_nCells = 0;
};

// The rows of a level as they are read: those that the board holds, and the size of the whole.
struct CLevelRows
{
    std::vector<CLevelRow> m_rows;   // the first BOARD_ROWS rows
    size_t m_nRows = 0;
    // The widest row's columns up to its last cell that is not floor, also beyond the board's:
    // floor after a row's last wall lies outside the level.
    size_t m_nCols = 0;
};

// Whether the line is a level line.
bool IsLevelLine(std::string_view line);

// Adds the rows of a level line (one, or several apart by "|") to rows; false, and rows as
// they were, when the line is no level line.
bool ReadLevelLine(std::string_view line, CLevelRows& rows);
