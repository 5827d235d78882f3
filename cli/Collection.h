#pragma once
// Splits the bytes of a level file into its levels. A file may hold one level or a collection:
// each level is a block of consecutive lines that hold a wall, and the lines without one
// (titles, comments, blank lines) separate the blocks.
//
// A line holds a wall when "#" or "%" stands among its first 30 bytes: the same test by which
// the level reader finds where a level starts and ends, so a block reads exactly as that level
// would read from a file of its own. Lines end at LF or at the end of the bytes; a CR just
// before that belongs to the line end. Each block comes back with every line ended by CR LF,
// the line ends the reader expects (files with bare LF line ends read as if saved with CR LF),
// and holds at most BOARD_ROWS lines: the reader never looks beyond them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The levels of a file, in file order. Any bytes give at most one block per two lines.
std::vector<std::string> SplitCollection(const uint8_t* bytes, size_t size);
