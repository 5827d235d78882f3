#pragma once
// The one document: the board being drawn, played and solved, its start position, the
// man's reach and bounding box, the recorded line of steps, and the level's title and path.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Cells.h"
#include "File.h"
#include "LevelFile.h"
#include "Platform.h"
#include "Solver.h"
#include "Step.h"

#include "SolveMode.h"

// The outcome of a search run on the compacted board, before the document takes it in.
struct CSolveOutcome
{
    CStep* m_pChain = nullptr;          // the solution, owned by whoever holds the outcome
    EStopReason m_stopReason = EStopReason::None;
    uint64_t m_nExpanded = 0;
    uint64_t m_nStored = 0;
};

class CQuovixDoc
{
public:
    explicit CQuovixDoc(CPlatform& platform);
    ~CQuovixDoc();
    CQuovixDoc(const CQuovixDoc&) = delete;
    CQuovixDoc& operator=(const CQuovixDoc&) = delete;

    // Board model and validation.
    void CommitBoard();
    void ValidateBoard();
    void FloodReach(int cell);
    void OnNewLevel();
    void OnResetToStart();
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool bModified = true) { m_bModified = bModified; }

    // Level files.
    void OnOpenLevel();
    void OnSaveLevel();
    void OnSaveLevelAs();
    // Reads a level from bytes exactly as Open reads a file. fileName stands for the chosen
    // path: it becomes m_strPath, and its last part gives the title.
    void LoadLevel(const uint8_t* bytes, size_t size, const std::string& fileName);
    // Writes the bounding box of the current board as Save does, to any output.
    void WriteLevelTo(const CByteWriter& putByte);

    // Steps and step files.
    void FreeStepsAfter(CStep* pStep);
    // Applies the step after the cursor (forward) or takes back the cursor's step. A step that
    // does not fit the position (it would leave the board, walk into a wall or a box, push a
    // box that is not there or into another) is refused: nothing changes, the cursor stays.
    void ApplyStep(CStep* pStep, bool bForward);
    void OnStepForward();
    void OnStepBack();
    void OnSaveSteps();
    void OnLoadSteps();
    bool OnUpdateStepForward() const;
    bool OnUpdateStepBack() const;
    bool OnUpdateSaveSteps() const;
    bool OnUpdateLoadSteps() const;
    // Writes the steps from pFirst on as a step file holds them.
    static void WriteSteps(const CStep* pFirst, const CByteWriter& putByte);

    // Solve commands.
    void OnSolveAny();
    void OnSolveFewestPushes();
    void OnSolveFewestMoves();
    void OnSolveStrong();
    bool OnUpdateSolve() const;
    // The same solve in halves, so that a window can search on a worker thread and a batch
    // run can bound the search: CompactBoard and RunSearch touch only m_solverBoard;
    // FinishSolve takes the outcome in (splice, counts, message) and its chain with it. A
    // stopped search changes nothing in the document and is reported as stopped. A man who
    // has walked out of his region (onto floor in the outer rows or columns) leaves nothing
    // to search: the outcome is empty, as for a position without solution.
    void CompactBoard();
    CSolveOutcome RunSearch(ESolveMode mode, const CSearchLimits& limits);
    void FinishSolve(ESolveMode mode, CSolveOutcome& outcome);

    // The man's cell: the first cell, row by row, with the man bit; BOARD_CELLS when none.
    int FindMan() const;

    // Play input.
    void ClickToMove(int row, int column);

    int m_nDirection;
    int m_nPushes;
    int m_nMoves;
    uint8_t m_board[BOARD_CELLS];
    uint8_t m_initialBoard[BOARD_CELLS];
    uint8_t m_solverBoard[BOARD_CELLS];
    CStep* m_pStepHead;
    CStep* m_pStepCursor;
    uint8_t m_reach[BOARD_CELLS];
    bool m_bPlayable;
    bool m_bHasPath;
    std::string m_strTitle;
    std::string m_strPath;
    int m_nTop, m_nBottom;
    int m_nLeft, m_nRight;

private:
    // Open and LoadLevel share this: replaces the board by the level that the bytes hold.
    void ReadLevelFrom(const CByteReader& nextByte, const std::string& path,
                       const std::string& fileName);
    // Writes the bounding box of the current board; false when the file could not be written.
    bool WriteLevel(const std::string& path);
    // Opens a file for reading or creates it for writing; on failure says so, naming the file.
    bool OpenFileOrSay(CFile& file, const std::string& path, CFile::EMode mode);
    // The three solve commands: compact, search without limits, take the outcome in.
    void Solve(ESolveMode mode);

    CPlatform& m_platform;
    bool m_bModified = false;
};
