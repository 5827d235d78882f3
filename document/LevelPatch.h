#pragma once
// Writes a changed level back into the lines it was read from, so that a file keeps its own
// form: only the characters of cells that changed are rewritten, every other byte stays,
// spaces outside the walls and rows of their own length included.

#include <cstdint>
#include <optional>
#include <span>

#include "LevelFile.h"

// The level's lines (line ends included) with every cell of board that differs from what the
// lines read as written in: a character in place, a line made longer by just the cells it
// needs, new lines below in the lines' own line ends (LF alone or CR LF). The same bytes when
// no cell differs. None when the lines cannot take the change in their form, where their
// characters do not stand one per column or a cell would come before a line's first wall.
std::optional<CBytes> PatchLevel(std::span<const uint8_t> lines, const uint8_t* board, bool bLfOnly);
