// Fuzz target of the level reader: every byte sequence is a level file. The reader must stay
// inside the 25 x 30 board, find the level the collection splitter finds first, refuse a level
// larger than the board with its size, and the document must end in a board that validation
// has judged.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Collection.h"
#include "HeadlessPlatform.h"
#include "LevelFile.h"
#include "QuovixDoc.h"
#include "FuzzCheck.h"


namespace
{

bool OnBorder(int cell)
{
    const int row = cell / BOARD_COLS, col = cell % BOARD_COLS;
    return row == 0 || row == BOARD_ROWS - 1 || col == 0 || col == BOARD_COLS - 1;
}

// What a playable board promises to stepping and solving.
void CheckPlayable(const CQuovixDoc& doc)
{
    int nMen = 0, nBoxes = 0, nGoals = 0;
    int top = BOARD_ROWS, bottom = 0, left = BOARD_COLS, right = 0;
    for (int cell = 0; cell < BOARD_CELLS; ++cell)
    {
        const uint8_t code = doc.Board()[cell];
        const bool bMarked = doc.Reach()[cell] == CELL_MARK;
        nMen += (code & CELL_MAN) != 0;
        nBoxes += (code & CELL_BOX) != 0;
        nGoals += (code & CELL_GOAL) != 0;
        FUZZ_CHECK(!OnBorder(cell) || code == CELL_FLOOR || code == CELL_WALL);
        // Only a box already on its goal may stand where the man cannot come: it is settled.
        FUZZ_CHECK(!(code & (CELL_MAN | CELL_BOX | CELL_GOAL)) || bMarked || code == CELL_BOX_ON_GOAL);
        FUZZ_CHECK(!bMarked || code != CELL_WALL);
        if (bMarked)
        {
            top = std::min(top, cell / BOARD_COLS);
            bottom = std::max(bottom, cell / BOARD_COLS + 1);
            left = std::min(left, cell % BOARD_COLS);
            right = std::max(right, cell % BOARD_COLS + 1);
        }
    }
    FUZZ_CHECK(nMen == 1);
    FUZZ_CHECK(nBoxes == nGoals);
    FUZZ_CHECK(doc.Bounds().m_nTop == top - 1 && doc.Bounds().m_nBottom == bottom + 1);
    FUZZ_CHECK(doc.Bounds().m_nLeft == left - 1 && doc.Bounds().m_nRight == right + 1);
    FUZZ_CHECK(doc.Bounds().m_nTop >= 0 && doc.Bounds().m_nBottom <= BOARD_ROWS);
    FUZZ_CHECK(doc.Bounds().m_nLeft >= 0 && doc.Bounds().m_nRight <= BOARD_COLS);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bare reader on a heap board of exactly 750 bytes, so that the address sanitizer
    // sees any byte written outside it.
    auto board = std::make_unique<uint8_t[]>(BOARD_CELLS);
    std::fill(board.get(), board.get() + BOARD_CELLS, CELL_WALL);
    const CLevelRead read = ReadLevel({data, size}, 0, board.get());
    FUZZ_CHECK(std::all_of(board.get(), board.get() + BOARD_CELLS, IsValidCellCode));
    FUZZ_CHECK(read.m_nBegin <= read.m_nEnd && read.m_nEnd <= size);

    // One reader: the splitter's first level is the reader's, read from its text to the same
    // cells and size.
    const std::vector<CCollectionLevel> levels = SplitCollection(data, size);
    FUZZ_CHECK(levels.empty() == !read.Found());
    if (!levels.empty())
    {
        FUZZ_CHECK(levels.front().m_nBegin == read.m_nBegin && levels.front().m_nEnd == read.m_nEnd);
        const std::string& text = levels.front().m_strText;
        auto again = std::make_unique<uint8_t[]>(BOARD_CELLS);
        std::fill(again.get(), again.get() + BOARD_CELLS, CELL_WALL);
        const CLevelRead reread = ReadLevel({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, 0, again.get());
        FUZZ_CHECK(reread.m_nRows == read.m_nRows && reread.m_nCols == read.m_nCols);
        FUZZ_CHECK(std::memcmp(again.get(), board.get(), BOARD_CELLS) == 0);
    }

    // The document reads the same cells through the same reader, commits and validates; a
    // level too large for the board it refuses, says so and stays as it was.
    CHeadlessPlatform platform;
    CQuovixDoc doc(platform);
    platform.ClearRecords();
    const bool bLoaded = doc.LoadLevel({data, size}, "fuzz.level.xsb");
    FUZZ_CHECK(bLoaded == read.Fits());
    if (!bLoaded)
    {
        FUZZ_CHECK(std::all_of(board.get(), board.get() + BOARD_CELLS, [](uint8_t code) { return code == CELL_WALL; }));
        FUZZ_CHECK(platform.m_messages == std::vector<std::string>{TooLargeText(read)});
        FUZZ_CHECK(!doc.HasPath() && platform.m_nRepaints == 0);
        return 0;
    }
    FUZZ_CHECK(std::memcmp(doc.Board(), board.get(), BOARD_CELLS) == 0);
    FUZZ_CHECK(std::memcmp(doc.InitialBoard(), doc.Board(), BOARD_CELLS) == 0);
    FUZZ_CHECK(doc.Steps().IsEmpty());
    FUZZ_CHECK(doc.Title() == "fuzz" && doc.HasPath());
    FUZZ_CHECK(platform.m_nRepaints == 1);
    // The validation speaks at most once, and only of a board it does not take.
    FUZZ_CHECK(platform.m_messages.size() <= 1);
    if (doc.IsPlayable())
    {
        FUZZ_CHECK(platform.m_messages.empty());
        CheckPlayable(doc);
    }
    else if (!platform.m_messages.empty())
    {
        const std::string& verdict = platform.m_messages.back();
        FUZZ_CHECK(verdict == "图形必须是闭合的！" || verdict == "无法到达某一箱子!" ||
                   verdict == "无法到达某一目标点!");
    }
    return 0;
}
