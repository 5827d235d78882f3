#pragma once
// Solutions written into level files under their levels, as published collections carry
// them: a line "Solution" or "Solution (name)", then the solution's LURD on the lines after it,
// whole or run-length. Everything from the end of one level to the start of the next belongs
// to the level above; the writer puts new sections right below the level's own lines (its
// title, its other solutions) and keeps every other byte of the file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct CFileSolution
{
    std::string m_strName;   // the name in parentheses; empty for a bare "Solution"
    std::string m_strLurd;   // the letters of its lines, joined
};

// The solution sections in bytes [nFrom, nTo): the text after a level, up to the next level.
std::vector<CFileSolution> ReadFileSolutions(std::span<const uint8_t> bytes, size_t nFrom, size_t nTo);

// The bytes of the file with the solutions written in, each as a section of a "Solution" line
// and one line of LURD, right after the lines that follow the level (from nLevelEnd on, to
// the first blank line, the next level at nTo or the end), with the line ends of the level.
std::vector<uint8_t> WithFileSolutions(std::span<const uint8_t> bytes, size_t nLevelEnd, size_t nTo,
                                       const std::vector<CFileSolution>& solutions);
