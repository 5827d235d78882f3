#pragma once
// The level text format over byte buffers: one character per cell, one line per board row.
// The reader finds the level in any text by the rules of the level text (LevelText.h), reads
// it whole or not at all, and tells which bytes the level came from, so that a save can put
// the level back among the rest of a file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Cell.h"
#include "WholeFile.h"

using CBytes = std::vector<uint8_t>;

// What the reader found.
struct CLevelRead
{
    // The level's lines, line ends included: [m_nBegin, m_nEnd). Both are the end of the text
    // when it holds no level.
    size_t m_nBegin = 0;
    size_t m_nEnd = 0;
    // The level's lines end with LF alone, not CR LF.
    bool m_bLfOnly = false;
    // The level's size: its rows, and its columns up to the last cell that is not floor.
    size_t m_nRows = 0;
    size_t m_nCols = 0;

    bool Found() const { return m_nRows > 0; }
    bool Fits() const { return m_nRows <= BOARD_ROWS && m_nCols <= BOARD_COLS; }
};

// The largest level file read: far beyond any collection (200,000 levels take some 30 MiB),
// short of what could exhaust the memory.
constexpr uint64_t LEVEL_FILE_MAX_BYTES = uint64_t{64} << 20;

// Reads a level file whole: a regular file of at most LEVEL_FILE_MAX_BYTES, and text: a file
// with a NUL byte (a picture, a program) is NOT_TEXT.
CReadOutcome ReadLevelFile(const std::string& path, CBytes& bytes);

// Fills board (BOARD_CELLS bytes, walls beforehand) from the first level found in the bytes
// from nFrom on. A level larger than the board leaves the board as it was.
CLevelRead ReadLevel(std::span<const uint8_t> bytes, size_t nFrom, uint8_t* board);

// What the reader says of a level larger than the board: its size and the board's.
std::string TooLargeText(const CLevelRead& read);

// Appends the rows of bounds of the board, each line ended by CR LF (or LF alone). A cell whose
// code is no cell stops the writing there: its line is ended, no further row is written, and
// the result is false.
bool WriteLevel(const uint8_t* board, const CBounds& bounds, bool bLfOnly, CBytes& out);

// The character a cell code is written as, or 0 for a code that is not a cell.
char CellCharOf(uint8_t code);

// The level title of a file name: the name up to its first ".".
std::string TitleFromFileName(const std::string& fileName);
