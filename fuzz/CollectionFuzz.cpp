// Fuzz target of the command-line solver's collection splitting: every byte sequence is a
// collection file. The splitter must find a number of levels bounded by the lines of the input,
// each a block of wall lines ended by CR LF, and each level must read inside the board, both
// through the bare reader on a board of exactly 750 heap bytes and through the document.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "Collection.h"
#include "HeadlessPlatform.h"
#include "LevelFile.h"
#include "QuovixDoc.h"
#include "FuzzCheck.h"


namespace
{
bool HoldsWall(std::string_view line)
{
    return line.substr(0, BOARD_COLS).find_first_of("#%") != std::string_view::npos;
}

// Every line of a level ends with CR LF and holds a wall among its first bytes.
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
        FUZZ_CHECK(HoldsWall(std::string_view(level).substr(start, lf - 1 - start)));
        ++nLines;
        start = lf + 1;
    }
    FUZZ_CHECK(nLines >= 1 && nLines <= BOARD_ROWS);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> levels = SplitCollection(data, size);
    const size_t nLines = std::count(data, data + size, uint8_t{'\n'}) + 1;
    FUZZ_CHECK(levels.size() <= (nLines + 1) / 2);

    CHeadlessPlatform platform;
    CQuovixDoc doc(platform);
    for (const std::string& level : levels)
    {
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
