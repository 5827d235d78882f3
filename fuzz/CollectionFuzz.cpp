// Fuzz target of the collection splitting: every byte sequence is a collection file. The
// splitter must find a number of levels bounded by the lines of the input, in file order, each
// a block of wall lines ended by CR LF taken from its byte range, and each level must read
// inside the board, both through the bare reader on a board of exactly 750 heap bytes and
// through the document.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "Collection.h"
#include "FuzzCheck.h"
#include "HeadlessPlatform.h"
#include "LevelFile.h"
#include "QuovixDoc.h"

namespace
{
bool HoldsWall(std::string_view line)
{
    return line.substr(0, BOARD_COLS).find_first_of("#%") != std::string_view::npos;
}

// Every line of a level ends with CR LF, holds a wall among its first bytes and nothing but
// level characters and spaces.
void CheckBlock(const std::string& level)
{
    FUZZ_CHECK(level.size() >= 3);
    int nLines = 0;
    size_t start = 0;
    while (start < level.size())
    {
        // A CR inside a line is a byte like any other; the line ends at the next LF.
        const size_t lf = level.find('\n', start);
        FUZZ_CHECK(lf != std::string::npos && lf > start && level[lf - 1] == '\r');
        const std::string_view line = std::string_view(level).substr(start, lf - 1 - start);
        FUZZ_CHECK(HoldsWall(line));
        FUZZ_CHECK(line.find_first_not_of(" #%$b@r.O*B+R") == std::string_view::npos);
        ++nLines;
        start = lf + 1;
    }
    FUZZ_CHECK(nLines >= 1 && nLines <= BOARD_ROWS);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<CCollectionLevel> levels = SplitCollection(data, size);
    const size_t nLines = std::count(data, data + size, uint8_t{'\n'}) + 1;
    FUZZ_CHECK(levels.size() <= (nLines + 1) / 2);

    CHeadlessPlatform platform;
    CQuovixDoc doc(platform);
    size_t previousEnd = 0;
    for (const CCollectionLevel& found : levels)
    {
        // Ranges in file order, apart, each starting a line; the text's first line is the
        // range's first line.
        FUZZ_CHECK(found.m_nBegin >= previousEnd && found.m_nBegin < found.m_nEnd &&
                   found.m_nEnd <= size);
        FUZZ_CHECK(found.m_nBegin == 0 || data[found.m_nBegin - 1] == '\n');
        previousEnd = found.m_nEnd;
        const std::string& level = found.m_strText;
        const size_t firstLine = level.find("\r\n");
        FUZZ_CHECK(std::memcmp(data + found.m_nBegin, level.data(), firstLine) == 0);
        CheckBlock(level);
        const auto* bytes = reinterpret_cast<const uint8_t*>(level.data());

        auto board = std::make_unique<uint8_t[]>(BOARD_CELLS);
        std::fill(board.get(), board.get() + BOARD_CELLS, CELL_WALL);
        ReadLevel({bytes, level.size()}, 0, board.get());
        FUZZ_CHECK(std::all_of(board.get(), board.get() + BOARD_CELLS, IsValidCellCode));

        doc.LoadLevel({bytes, level.size()}, "collection.txt");
        FUZZ_CHECK(std::memcmp(doc.Board(), board.get(), BOARD_CELLS) == 0);
        FUZZ_CHECK(doc.Bounds().m_nTop >= 0 && doc.Bounds().m_nBottom <= BOARD_ROWS);
        FUZZ_CHECK(doc.Bounds().m_nLeft >= 0 && doc.Bounds().m_nRight <= BOARD_COLS);
    }
    return 0;
}
