// Fuzz target of the collection splitting: every byte sequence is a collection file. The
// splitter must find a number of levels bounded by the lines of the input, in file order, each
// a block of level lines ended by CR LF taken from its byte range, and each level must read
// inside the board, both through the bare reader on a board of exactly 750 heap bytes and
// through the document, from its text as from its place in the file.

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
#include "LevelText.h"
#include "QuovixDoc.h"

namespace
{
// Every line of a level ends with CR LF and is a level line.
void CheckBlock(const std::string& level)
{
    FUZZ_CHECK(level.size() >= 3);
    size_t start = 0;
    while (start < level.size())
    {
        const size_t lf = level.find('\n', start);
        FUZZ_CHECK(lf != std::string::npos && lf > start && level[lf - 1] == '\r');
        const std::string_view line = std::string_view(level).substr(start, lf - 1 - start);
        FUZZ_CHECK(line.find('\r') == std::string_view::npos && IsLevelLine(line));
        start = lf + 1;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<CCollectionLevel> levels = SplitCollection(data, size);
    const size_t nLines = std::count_if(data, data + size, [](uint8_t b) { return b == '\n' || b == '\r'; }) + 1;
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
        FUZZ_CHECK(found.m_nBegin == TextStart({data, size}) || data[found.m_nBegin - 1] == '\n' ||
                   data[found.m_nBegin - 1] == '\r');
        previousEnd = found.m_nEnd;
        const std::string& level = found.m_strText;
        const size_t firstLine = level.find("\r\n");
        FUZZ_CHECK(std::memcmp(data + found.m_nBegin, level.data(), firstLine) == 0);
        CheckBlock(level);
        const auto* bytes = reinterpret_cast<const uint8_t*>(level.data());

        auto board = std::make_unique<uint8_t[]>(BOARD_CELLS);
        std::fill(board.get(), board.get() + BOARD_CELLS, CELL_WALL);
        const CLevelRead read = ReadLevel({bytes, level.size()}, 0, board.get());
        FUZZ_CHECK(read.Found() && read.m_nEnd == level.size());
        FUZZ_CHECK(std::all_of(board.get(), board.get() + BOARD_CELLS, IsValidCellCode));

        // From its text as from its place in the file: the same level, or the same refusal.
        const bool bLoaded = doc.LoadLevel({bytes, level.size()}, "collection.txt");
        FUZZ_CHECK(bLoaded == read.Fits());
        if (!bLoaded)
            continue;
        FUZZ_CHECK(std::memcmp(doc.Board(), board.get(), BOARD_CELLS) == 0);
        FUZZ_CHECK(doc.Bounds().m_nTop >= 0 && doc.Bounds().m_nBottom <= BOARD_ROWS);
        FUZZ_CHECK(doc.Bounds().m_nLeft >= 0 && doc.Bounds().m_nRight <= BOARD_COLS);
        FUZZ_CHECK(doc.LoadLevel({data, size}, "collection.txt", found.m_nBegin, found.m_nEnd));
        FUZZ_CHECK(std::memcmp(doc.Board(), board.get(), BOARD_CELLS) == 0);
    }
    return 0;
}
