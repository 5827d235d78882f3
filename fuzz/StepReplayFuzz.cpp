// Fuzz target of the step file format and the replay of its steps, from memory: the bytes
// before the first NUL are a level, the bytes after it a step file. A file the reader takes
// writes back to the same bytes; a line the document takes replays whole, forward and back,
// keeping every cell a cell code and the man and boxes counted; a line it refuses changes
// nothing.

#include <algorithm>
#include <cstring>
#include <span>

#include "FuzzCheck.h"
#include "HeadlessPlatform.h"
#include "QuovixDoc.h"
#include "StepFile.h"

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
    const std::span<const uint8_t> stepBytes =
        nul ? std::span<const uint8_t>(nul + 1, data + size) : std::span<const uint8_t>();

    std::optional<CSteps> steps = ReadStepFile(stepBytes);
    if (!steps)
        return 0;
    const std::vector<uint8_t> written = WriteStepFile(*steps);
    FUZZ_CHECK(std::equal(written.begin(), written.end(), stepBytes.begin(), stepBytes.end()));

    CHeadlessPlatform platform;
    CQuovixDoc doc(platform);
    doc.LoadLevel({data, levelSize}, "replay.xsb");
    const long nBoxes = CountBit(doc.Board(), CELL_BOX);
    const size_t nSteps = stepBytes.size() / 4;
    if (!doc.ReplaceSteps(std::move(*steps)))
    {
        FUZZ_CHECK(doc.Steps().IsEmpty() && nSteps > 0);
        FUZZ_CHECK(std::memcmp(doc.Board(), doc.InitialBoard(), BOARD_CELLS) == 0);
        return 0;
    }

    if (nSteps == 0)
        return 0; // an empty line fits any board, playable or not
    size_t nApplied = 0;
    while (doc.StepForward())
        FUZZ_CHECK(doc.Moves() == static_cast<int>(++nApplied));
    FUZZ_CHECK(nApplied == nSteps && !doc.OnUpdateStepForward());
    FUZZ_CHECK(std::all_of(doc.Board(), doc.Board() + BOARD_CELLS, IsValidCellCode));
    FUZZ_CHECK(CountBit(doc.Board(), CELL_MAN) == 1);
    FUZZ_CHECK(CountBit(doc.Board(), CELL_BOX) == nBoxes);

    while (doc.StepBack())
    {
    }
    FUZZ_CHECK(doc.Steps().Made() == 0);
    FUZZ_CHECK(doc.Moves() == 0 && doc.Pushes() == 0);
    FUZZ_CHECK(std::memcmp(doc.Board(), doc.InitialBoard(), BOARD_CELLS) == 0);
    return 0;
}
