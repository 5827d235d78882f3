#pragma once
// Boards for the solver's tests and the benchmark: drawn by hand, or read from level text the
// way the solve commands read it, so that what a test solves is what the program solves.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CTestBoard
{
    int8_t m_nRows = 0;
    int8_t m_nCols = 0;
    std::vector<uint8_t> m_cells; // row by row, cell codes

    const uint8_t* Data() const { return m_cells.data(); }
    uint8_t& At(int row, int col) { return m_cells[row * m_nCols + col]; }
    int Offset(int row, int col) const { return row * m_nCols + col; }
};

// A board drawn cell for cell, as the engine's unit tests want it: no validation, no cut.
// '#' wall, ' ' '-' '_' floor, '.' goal, '$' box, '*' box on goal, '@' man, '+' man on goal.
// Short lines are padded with walls.
CTestBoard BoardFromText(const std::vector<std::string>& lines);

// The board the solve commands hand the solver for the level in text: the document reads the
// bytes as Open reads a file, validates the level, and cuts it to the man's reach. False, with
// the validation's messages in error, when the level is not playable.
bool BoardFromLevelText(std::string_view text, CTestBoard& board, std::string& error);

// The same for a level file; a file that cannot be read is an error too.
bool LoadLevel(const std::string& path, CTestBoard& board, std::string& error);
// The same where a test needs only the board: an empty one when the level is not playable.
CTestBoard LoadLevel(const std::string& path);

// Whole contents of a file, or false.
bool ReadTextFile(const std::string& path, std::string& text);
