#pragma once
// Reads one level from a text file and compacts it the way the solve command hands a board to
// the solver: the man's reach (boxes do not block it) widened by one cell on every side, with
// every cell the man cannot reach turned into a wall, so the frame of the result is walls.

#include <cstdint>
#include <string>
#include <vector>

struct CCompactLevel
{
    std::vector<uint8_t> m_cells; // row by row, cell codes
    int m_nRows = 0;
    int m_nCols = 0;
};

// Compacts the first level found in text: the first run of lines made only of level characters
// that hold a wall; lines starting with ';' are comments. Returns false, with the reason in error,
// when no playable level is found (no level, not one man, not closed, box and goal counts differ,
// larger than the board).
bool CompactLevelText(const std::string& text, CCompactLevel& level, std::string& error);

// Reads path and compacts it as above; an unreadable file is an error too.
bool ReadCompactLevel(const std::string& path, CCompactLevel& level, std::string& error);

// Whole contents of a file, or false.
bool ReadTextFile(const std::string& path, std::string& text);
