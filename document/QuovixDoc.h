#pragma once
// The one document: the board being drawn, played and solved, its start position, the
// man's reach and bounding box, the recorded line of steps, and the level's title and file.
// Its state is its own: views and windows read it and change it only through its verbs, each
// of which says what it did; it tells the platform of every change that shows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Cell.h"
#include "Cells.h"
#include "SolveMode.h"
#include "StepLine.h"

class CPlatform;
struct CChosenFile;
struct CFileDialogSpec;
struct CReadOutcome;
struct CSearchLimits;
struct CSolveOutcome;
struct COptimizeProgress;
enum class EOptimizeMetric;

class CQuovixDoc
{
public:
    explicit CQuovixDoc(CPlatform& platform);
    CQuovixDoc(const CQuovixDoc&) = delete;
    CQuovixDoc& operator=(const CQuovixDoc&) = delete;

    // What views and windows read.
    const uint8_t* Board() const { return m_board; }
    const uint8_t* InitialBoard() const { return m_initialBoard; }
    const uint8_t* Reach() const { return m_reach; }
    // The compacted board of the last solve or walk search: the bounding box, rows first.
    const uint8_t* SolverBoard() const { return m_solverBoard; }
    uint8_t CellAt(CCell cell) const { return m_board[cell.Index()]; }
    // The man's facing: 0 up, 1 right, 2 down, 3 left.
    int Direction() const { return m_nDirection; }
    int Pushes() const { return m_nPushes; }
    int Moves() const { return m_nMoves; }
    bool IsPlayable() const { return m_bPlayable; }
    // Why the board cannot be played, as the window says it; empty when it can.
    const std::string& WhyUnplayable() const { return m_strWhyUnplayable; }
    const CBounds& Bounds() const { return m_bounds; }
    const std::string& Title() const { return m_strTitle; }
    const std::string& PathName() const { return m_strPath; }
    bool HasPath() const { return m_bHasPath; }
    bool IsModified() const { return m_bModified; }
    // Where the level's lines begin in its file.
    size_t LevelBegin() const { return m_nLevelBegin; }
    // The recorded line and its cursor; the board stands at the start position (InitialBoard)
    // after none of its steps is made.
    const CStepLine& Steps() const { return m_steps; }

    // A level and its start position.
    void OnNewLevel();
    // Puts a whole board in place as a freshly drawn level and validates it.
    void SetBoard(std::span<const uint8_t, BOARD_CELLS> board);
    // Paints a tool's cell code into both boards and validates; false for a cell off the board.
    bool EditCell(CCell cell, uint8_t code);
    void ResetToStart();

    // Play. Each returns whether the man moved (or, for a click, a walk was queued).
    bool Move(int direction);
    // A click on a box next to the man pushes it; on any other cell queues the man's shortest
    // walk there, played by the walk timer.
    bool ClickCell(CCell cell);
    bool StepForward();
    bool StepBack();
    // Makes the steps the recorded line from the start position, if every one of them can be
    // played there; otherwise changes nothing and returns false.
    bool ReplaceSteps(CSteps steps);
    bool OnUpdateStepForward() const;
    bool OnUpdateStepBack() const;
    bool OnUpdateSaveSteps() const;
    bool OnUpdateLoadSteps() const;

    // Files. Each returns whether it read or wrote the file; a cancelled dialog is false too.
    bool OnOpenLevel();
    bool OpenLevelFile(const std::string& path);
    // Save and Save As write the level as it starts, with its edits, never the game in
    // progress; that is what the position's own Save As is for. It leaves the document with its
    // own level and file, and returns the file it wrote, if it wrote it whole.
    // Save first makes sure that the file still holds what the document read or last wrote;
    // when another program changed it, the platform asks whether to read it anew and save
    // the level into its place there, to overwrite it, or to save nothing.
    bool OnSaveLevel();
    bool OnSaveLevelAs();
    std::optional<CChosenFile> OnSavePositionAs();
    bool OnSaveSteps();
    bool OnLoadSteps();
    // Reads the first level from byte nFrom of a file's bytes on, as Open reads it, looking no
    // further than byte nTo (the end of a level that a file of levels says where it ends). The
    // path becomes the level's file; a save puts the level back in place of the lines it came
    // from. A level larger than the board is refused, with a message that gives its size, and
    // the document stays as it was: false.
    bool LoadLevel(std::span<const uint8_t> bytes, const std::string& path, size_t nFrom = 0,
                   size_t nTo = SIZE_MAX);
    // The level's number in a file of several, which the names proposed for its step files
    // carry; 0 (as after every load) for a file of one.
    void SetLevelNumber(int nLevel) { m_nLevelNumber = nLevel; }
    // The current position as a level: its bounding box, CR LF line ends.
    std::vector<uint8_t> LevelBytes();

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
    // The optimizer on the same board: solution is the steps from the position compacted.
    // The outcome holds the better solution, or nothing when the steps do not solve the level;
    // a stop ends only the optimizing, and the best solution found by then comes back.
    CSolveOutcome RunOptimize(EOptimizeMetric metric, std::span<const CLineStep> solution, unsigned threads,
                              const CSearchLimits& limits, COptimizeProgress* pProgress = nullptr);
    void FinishSolve(ESolveMode mode, CSolveOutcome& outcome);

private:
    void CommitBoard();
    void ValidateBoard();
    void FloodReach(int cell);
    void SetModified(bool bModified);
    // Applies the step after the cursor (forward) or takes back the cursor's step; a step that
    // does not fit the position is refused and changes nothing.
    bool ApplyStep(bool bForward);
    // Cuts the recorded line at the cursor and makes a new move of the kind given.
    bool MakeMove(int direction, bool bPush);
    void ShowCounts();
    bool WriteFileOrSay(const std::string& path, std::span<const uint8_t> bytes);
    // The file's bytes with the level as it starts in place of its lines, and where the level
    // stands in them; bWhole false when a cell of it is no cell.
    std::vector<uint8_t> FileWithLevel(size_t& levelBegin, size_t& levelEnd, bool& bWhole);
    // Reads the level's file anew, as another program left it, and takes the place of the
    // level in it as the place to save to; false when it cannot be read.
    bool RereadForSave();
    // Where the level stands in the file's bytes as they are now: its lines where they are
    // found, else the level of the same number, else the end of the file.
    std::pair<size_t, size_t> PlaceOfLevel(std::span<const uint8_t> bytes) const;
    // Appends the board's level in its bounding box; says so when a cell of it is no cell.
    bool WriteLevelOrSay(const uint8_t* board, bool bLfOnly, std::vector<uint8_t>& bytes);
    // Asks for a file and writes the board's level into it as a new file; the file, when
    // written, and whether the level was whole.
    std::optional<CChosenFile> SaveBoardAs(const uint8_t* board, const CFileDialogSpec& spec,
                                           std::vector<uint8_t>& bytes, bool& bWhole);
    // Says why a file was not read, naming it (nMaxBytes: the bound it was read with); true
    // when it was read.
    bool SayIfNotRead(const std::string& path, const CReadOutcome& outcome, uint64_t nMaxBytes);
    void Solve(ESolveMode mode);
    CFileDialogSpec StepDialogSpec() const;
    // The man's shortest walk to the target around walls and boxes; empty when there is none.
    CSteps FindWalk(CCell man, CCell target);

    CPlatform& m_platform;
    int m_nDirection = 1;
    int m_nPushes = 0;
    int m_nMoves = 0;
    uint8_t m_board[BOARD_CELLS];
    uint8_t m_initialBoard[BOARD_CELLS];
    uint8_t m_solverBoard[BOARD_CELLS];
    CStepLine m_steps;
    uint8_t m_reach[BOARD_CELLS];
    bool m_bPlayable = false;
    std::string m_strWhyUnplayable;
    bool m_bHasPath = false;
    bool m_bModified = false;
    std::string m_strTitle = "NewXsb";
    std::string m_strPath;
    CBounds m_bounds;
    // The file the level was read from or last written to, and where in it the level stands.
    std::vector<uint8_t> m_fileBytes;
    size_t m_nLevelBegin = 0;
    size_t m_nLevelEnd = 0;
    bool m_bLfOnly = false;
    int m_nLevelNumber = 0;
};
