#pragma once
// Splits the bytes of a level file into its levels. A file may hold one level or a collection,
// with titles, comments and blank lines between the levels.
//
// A line belongs to a level when it is a level line (LevelText.h): the rule by which the level
// reader finds a level, so a level reads exactly as it would from a file of its own. Any other
// line separates levels, so a title line such as "Title: Level #01" never reads as a level.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct CCollectionLevel
{
    // The level's lines in the file: from the first byte of its first line to just after the
    // line end of its last, so that the level can be written back into its place.
    size_t m_nBegin = 0;
    size_t m_nEnd = 0;
    // The value of a "Title:" line: the first one right below the level (before a blank line),
    // else one above it that is not the previous level's; without one, the last comment line
    // (";") above the level, without its ";". Surrounding spaces are cut off; may be empty.
    std::string m_strTitle;
    // What the reader is given: the level's lines, each ended by CR LF (files with other line
    // ends read as if saved with CR LF); all of them, so that the reader sees a level too
    // large for the board as it is.
    std::string m_strText;
};

// The levels of a file, in file order. Any bytes give at most one level per two lines.
std::vector<CCollectionLevel> SplitCollection(const uint8_t* bytes, size_t size);
