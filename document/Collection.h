#pragma once
// Splits the bytes of a level file into its levels. A file may hold one level or a collection,
// with titles, comments and blank lines between the levels.
//
// A line belongs to a level when it consists solely of level characters and spaces and holds a
// wall ("#" or "%") among its first 30 bytes: the place where the level reader looks for one,
// so a level reads exactly as it would from a file of its own. Any other line separates levels,
// so a title line such as "Title: Level #01" never reads as a level. Lines end at LF or at the
// end of the bytes; a CR just before that belongs to the line end.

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
    // What the reader is given: the level's lines, each ended by CR LF (files with bare LF read
    // as if saved with CR LF), at most BOARD_ROWS of them, since the reader looks no further.
    std::string m_strText;
};

// The levels of a file, in file order. Any bytes give at most one level per two lines.
std::vector<CCollectionLevel> SplitCollection(const uint8_t* bytes, size_t size);
