// Fuzz target of saving a level back into the file it came from: random file bytes are
// opened from a random offset, a cell is edited, and Save writes the file again. Every byte
// before and after the level's lines must come back exactly as it was read.

#include <cstdio>
#include <string>
#include <unistd.h>

#include "File.h"
#include "FuzzCheck.h"
#include "HeadlessPlatform.h"
#include "LevelFile.h"
#include "QuovixDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    // Three bytes choose where reading starts and which cell gets which tool.
    const std::span<const uint8_t> text(data + 3, size - 3);
    const size_t nFrom = text.empty() ? 0 : data[0] % text.size();
    const CCell cell{data[1] % BOARD_ROWS, data[2] % BOARD_COLS};
    static const uint8_t TOOLS[] = {CELL_FLOOR, CELL_WALL, CELL_BOX, CELL_MAN, CELL_GOAL, CELL_BOX_ON_GOAL, CELL_MAN_ON_GOAL};
    const uint8_t tool = TOOLS[(data[1] / BOARD_ROWS + data[2]) % 7];

    uint8_t board[BOARD_CELLS];
    std::fill(std::begin(board), std::end(board), CELL_WALL);
    const CLevelRead read = ReadLevel(text, nFrom, board);

    static const std::string path = "/tmp/quovix_save_collection_" + std::to_string(getpid()) + ".sok";
    CHeadlessPlatform platform;
    CQuovixDoc doc(platform);
    // A level too large for the board is not read, so nothing can be saved over it.
    if (!doc.LoadLevel(text, path, nFrom))
    {
        FUZZ_CHECK(!read.Fits() && !doc.HasPath());
        return 0;
    }
    FUZZ_CHECK(doc.EditCell(cell, tool));
    const bool bSaved = doc.OnSaveLevel();

    std::string saved;
    {
        CFile file;
        FUZZ_CHECK(file.Open(path, CFile::modeRead));
        uint8_t byte;
        while (file.Read(byte))
            saved += static_cast<char>(byte);
    }
    std::remove(path.c_str());
    const std::string original(text.begin(), text.end());
    FUZZ_CHECK(saved.size() >= original.size() - (read.m_nEnd - read.m_nBegin));
    FUZZ_CHECK(saved.compare(0, read.m_nBegin, original, 0, read.m_nBegin) == 0);
    const size_t nAfter = original.size() - read.m_nEnd;
    FUZZ_CHECK(saved.compare(saved.size() - nAfter, nAfter, original, read.m_nEnd, nAfter) == 0);
    // An edit paints a cell code, so the level is written whole and the file is saved.
    FUZZ_CHECK(bSaved && !doc.IsModified());
    return 0;
}
