/*
 * Cuts a file into blocks of wall lines in one pass over its bytes, copying each kept line with a
 * uniform line end.
 */
#include "Collection.h"

#include <algorithm>

#include "Cells.h"

namespace
{

// A wall beyond the first BOARD_COLS bytes does not count, so such a line ends the block.
bool HoldsWall(const uint8_t* line, size_t length)
{
    const uint8_t* end = line + std::min<size_t>(length, BOARD_COLS);
    return std::find_if(line, end, [](uint8_t b) { return b == '#' || b == '%'; }) != end;
}

} // namespace

std::vector<std::string> SplitCollection(const uint8_t* bytes, size_t size)
{
    std::vector<std::string> levels;
    bool bInBlock = false;
    int nLines = 0;
    size_t start = 0;
    while (start < size)
    {
        const uint8_t* lf = std::find(bytes + start, bytes + size, uint8_t{'\n'});
        const size_t next = static_cast<size_t>(lf - bytes) + (lf != bytes + size ? 1 : 0);
        size_t length = static_cast<size_t>(lf - bytes) - start;
        if (length > 0 && bytes[start + length - 1] == '\r')
            --length;

        if (!HoldsWall(bytes + start, length))
            bInBlock = false;
        else
        {
            if (!bInBlock)
            {
                levels.emplace_back();
                bInBlock = true;
                nLines = 0;
            }
            // Lines past BOARD_ROWS are dropped but keep the block open, so an overlong block does
            // not spill into a second level.
            if (nLines < BOARD_ROWS)
            {
                levels.back().append(reinterpret_cast<const char*>(bytes + start), length);
                levels.back().append("\r\n");
                ++nLines;
            }
        }
        start = next;
    }
    return levels;
}
