#pragma once
// The level text format: one character per cell, one line per board row. The reader finds
// the level in any text and never writes outside the board; the writer is the document's.

#include <cstdint>
#include <functional>
#include <string>

#include "Cells.h"
#include "Platform.h"

// Hands out the next byte of a source; false at its end (a read error ends it too).
using CByteReader = std::function<bool(uint8_t& byte)>;
// Takes the next byte of an output (a file notes its own write errors).
using CByteWriter = std::function<void(uint8_t byte)>;

// Fills board (BOARD_CELLS bytes, walls beforehand) from the level found in the bytes.
// A row that reaches the board's last column is reported through the platform.
void ReadLevel(const CByteReader& nextByte, uint8_t* board, CPlatform& platform);

// The character a cell code is written as, or 0 for a code that is not a cell.
char CellCharOf(uint8_t code);

// The level title of a file name: the name up to its first ".".
std::string TitleFromFileName(const std::string& fileName);
