// Fuzz target of step files and their replay: the bytes before the first NUL are a level, the
// bytes after it a step file. Whatever the steps, replaying them forward and back must keep
// every cell a cell code, the man single, the boxes counted, and return to the start.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "File.h"
#include "HeadlessPlatform.h"
#include "QuovixDoc.h"
#include "FuzzCheck.h"


namespace
{
long CountBit(const uint8_t* board, uint8_t bit)
{
    return std::count_if(board, board + BOARD_CELLS, [bit](uint8_t c) { return (c & bit) != 0; });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t levelSize = nul ? static_cast<size_t>(nul - data) : size;

    CHeadlessPlatform platform;
    CQuovixDoc doc(platform);
    doc.LoadLevel(data, levelSize, "replay.xsb");
    if (!doc.m_bPlayable)
        return 0;

    // Step files are read from disk, as the command reads them.
    static const std::string path = "/tmp/quovix_step_replay_" + std::to_string(getpid()) + ".stp";
    {
        CFile file;
        FUZZ_CHECK(file.Open(path, CFile::modeCreateWrite));
        for (size_t i = levelSize + 1; i < size; ++i)
            file.Write(data[i]);
        FUZZ_CHECK(file.Close());
    }
    platform.QueueDialogPath(path);
    doc.OnLoadSteps();

    const long nBoxes = CountBit(doc.m_board, CELL_BOX);
    int nApplied = 0;
    while (doc.OnUpdateStepForward())
    {
        const CStep* pCursor = doc.m_pStepCursor;
        doc.OnStepForward();
        if (doc.m_pStepCursor == pCursor)
            break; // a step that does not fit ends the replay
        ++nApplied;
        FUZZ_CHECK(doc.m_nMoves == nApplied);
    }
    FUZZ_CHECK(std::all_of(doc.m_board, doc.m_board + BOARD_CELLS, IsValidCellCode));
    FUZZ_CHECK(CountBit(doc.m_board, CELL_MAN) == 1);
    FUZZ_CHECK(CountBit(doc.m_board, CELL_BOX) == nBoxes);

    while (doc.OnUpdateStepBack())
        doc.OnStepBack();
    FUZZ_CHECK(doc.m_pStepCursor == doc.m_pStepHead);
    FUZZ_CHECK(doc.m_nMoves == 0 && doc.m_nPushes == 0);
    FUZZ_CHECK(std::memcmp(doc.m_board, doc.m_initialBoard, BOARD_CELLS) == 0);
    return 0;
}
