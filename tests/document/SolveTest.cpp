// The solve commands, the solve in halves with limits, and the click-to-walk.

#include <atomic>
#include <cstring>
#include <set>
#include <utility>

#include "DocTestSupport.h"
#include "Solve.h"
#include "Solver.h"

namespace
{
constexpr const char* NO_SOLUTION = "无解或者已经解答完毕!";
constexpr const char* STOPPED = "搜索已中止(被取消或超出内存/结点限制)，一切保持原样。";

// Ties a solve command to the search it must run: handler goes through the document, mode goes
// straight to the solver, and found opens the success message. One loop body can then test the
// three commands.
struct CModeCase
{
    const char* name;
    ESolveMode mode;
    void (CQuovixDoc::*handler)();
    const char* found; // before the counts
};

// Other tests pick the fewest-pushes row as MODES[1] when they build an expected message, so the
// order of the rows matters.
const CModeCase MODES[] = {
    {"Any", ESolveMode::Any, &CQuovixDoc::OnSolveAny, "找到一个解!\n共推动"},
    {"FewestPushes", ESolveMode::FewestPushes, &CQuovixDoc::OnSolveFewestPushes, "找到推动次数最少的一个解!\n共推动"},
    {"FewestMoves", ESolveMode::FewestMoves, &CQuovixDoc::OnSolveFewestMoves, "找到移动次数最少的一个解!\n共推动"},
};

// Pushes are counted among the moves: a solution of 27 steps, 6 of them pushes, reads
// "共推动6次，移动27次".
std::string Found(const CModeCase& mode, int pushes, int moves)
{
    return mode.found + std::to_string(pushes) + "次，移动" + std::to_string(moves) + "次\n按空格键察看。";
}

} // namespace

class SolveTest : public DocTest
{
protected:
    int CountSteps(bool bPushesOnly) const
    {
        int n = 0;
        for (const CLineStep step : m_doc.Steps().All())
            n += !bPushesOnly || step.IsPush();
        return n;
    }

    // Replays every step after the cursor.
    void PlayToTheEnd()
    {
        while (m_doc.OnUpdateStepForward())
        {
            const size_t nMade = m_doc.Steps().Made();
            m_doc.StepForward();
            ASSERT_NE(m_doc.Steps().Made(), nMade) << "a solution step did not fit";
        }
    }
};

TEST_F(SolveTest, EachModeSolvesFromTheStartAndTheReplayCompletes)
{
    for (const CModeCase& mode : MODES)
    {
        SCOPED_TRACE(mode.name);
        SetBoard({"######", "#@$ .#", "######"});
        const std::string start = BoardText(m_doc.Board());
        m_platform.ClearRecords();
        (m_doc.*mode.handler)();
        EXPECT_EQ(m_platform.m_messages, std::vector<std::string>{Found(mode, 2, 2)});
        EXPECT_EQ(m_doc.Steps().Made(), 0u);
        EXPECT_EQ(BoardText(m_doc.Board()), start);
        EXPECT_EQ(m_doc.Moves(), 0);

        m_platform.ClearRecords();
        PlayToTheEnd();
        EXPECT_EQ(BoardText(m_doc.Board()), ExpectedBoard({"######", "#  @*#", "######"}));
        EXPECT_EQ(m_platform.m_messages, std::vector<std::string>{"完成!共推动2次,移动2次。"});
    }
}

// The steps of a search run straight on a compacted board.
std::vector<CStepSpec> SolveDirectly(const uint8_t* board, int rows, int cols, ESolveMode mode)
{
    CSolver solver(board, static_cast<int8_t>(rows), static_cast<int8_t>(cols));
    const CSolveResult result = solver.Solve(mode);
    std::vector<CStepSpec> steps;
    for (const CStep* pStep = result.m_steps.First(); pStep; pStep = pStep->m_pNext)
        steps.push_back({pStep->m_dy, pStep->m_dx, pStep->m_push});
    return steps;
}

TEST_F(SolveTest, EachCommandRunsItsOwnSearchOnTheCompactedBoard)
{
    // On this level the three searches give three different lines.
    const std::string path = std::string(QUOVIX_MAPS_DIR) + "/microban01_0005.sok";
    std::set<std::pair<int, int>> counts;
    for (const CModeCase& mode : MODES)
    {
        SCOPED_TRACE(mode.name);
        m_platform.QueueDialogPath(path);
        m_doc.OnOpenLevel();
        ASSERT_TRUE(m_doc.IsPlayable());
        m_doc.CompactBoard();
        const std::vector<CStepSpec> expected = SolveDirectly(m_doc.SolverBoard(), m_doc.Bounds().m_nBottom - m_doc.Bounds().m_nTop,
                                                          m_doc.Bounds().m_nRight - m_doc.Bounds().m_nLeft, mode.mode);
        ASSERT_FALSE(expected.empty());
        m_platform.ClearRecords();
        (m_doc.*mode.handler)();
        EXPECT_EQ(SpecsOf(m_doc.Steps().All()), expected);
        const int pushes = CountSteps(true), moves = CountSteps(false);
        EXPECT_EQ(m_platform.m_messages, std::vector<std::string>{Found(mode, pushes, moves)});
        counts.insert({pushes, moves});
        PlayToTheEnd();
        EXPECT_EQ(std::count(m_doc.Board(), m_doc.Board() + BOARD_CELLS, CELL_BOX), 0);
    }
    EXPECT_EQ(counts.size(), 3u) << "the level no longer tells the modes apart";
}

TEST_F(SolveTest, SolvingAfterThreeMovesCountsThemAndDropsTheOldTail)
{
    SetBoard({"#######", "#     #", "#     #", "#@$  .#", "#     #", "#     #", "#######"});
    Record({{-1, 0, 0}, {0, 1, 0}, {1, 0, 1}, {0, 1, 0}}); // up, right, push down, then a tail that must go
    for (int i = 0; i < 3; ++i)
        m_doc.StepForward();
    ASSERT_EQ(m_doc.Moves(), 3);
    ASSERT_EQ(m_doc.Pushes(), 1);
    const std::string position = BoardText(m_doc.Board());
    const size_t nMade = m_doc.Steps().Made();

    // The same position as a level of its own gives the solution from there.
    m_doc.CompactBoard();
    const std::vector<CStepSpec> fromHere = SolveDirectly(m_doc.SolverBoard(), m_doc.Bounds().m_nBottom - m_doc.Bounds().m_nTop,
                                                      m_doc.Bounds().m_nRight - m_doc.Bounds().m_nLeft, ESolveMode::FewestPushes);
    ASSERT_FALSE(fromHere.empty());
    const int pushesHere = static_cast<int>(std::count_if(fromHere.begin(), fromHere.end(),
                                                          [](const CStepSpec& s) { return s.push == 1; }));

    m_platform.ClearRecords();
    m_doc.OnSolveFewestPushes();
    EXPECT_EQ(m_platform.m_messages,
              std::vector<std::string>{Found(MODES[1], 1 + pushesHere, 3 + static_cast<int>(fromHere.size()))});
    EXPECT_EQ(m_doc.Steps().Made(), nMade);
    EXPECT_EQ(BoardText(m_doc.Board()), position);
    EXPECT_EQ(m_doc.Moves(), 3);
    EXPECT_EQ(SpecsOf(m_doc.Steps().Future()), fromHere);
    PlayToTheEnd();
    EXPECT_EQ(std::count(m_doc.Board(), m_doc.Board() + BOARD_CELLS, CELL_BOX), 0);
}

TEST_F(SolveTest, NothingToFindLeavesTheDocumentAsItWas)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"already solved", {"#####", "#@* #", "#   #", "#####"}},
        {"no boxes at all", {"####", "#@ #", "#  #", "####"}},
        {"box in a corner", {"#####", "#$ @#", "#  .#", "#####"}},
    };
    for (const auto& [name, rows] : cases)
    {
        SCOPED_TRACE(name);
        SetBoard(rows);
        ASSERT_TRUE(m_doc.IsPlayable());
        // One step down fits the three boards. It stays unplayed, so a command that replaced the
        // tail would show in the step count.
        Record({{1, 0, 0}});
        const std::string board = BoardText(m_doc.Board());
        for (const CModeCase& mode : MODES)
        {
            m_platform.ClearRecords();
            (m_doc.*mode.handler)();
            EXPECT_EQ(m_platform.m_messages, std::vector<std::string>{NO_SOLUTION});
            EXPECT_EQ(CountSteps(false), 1); // the line after the cursor stays
            EXPECT_EQ(BoardText(m_doc.Board()), board);
        }
    }
}

TEST_F(SolveTest, CommandsAreDisabledOnABoardThatIsNotPlayable)
{
    SetBoard({"######", "#@$.@#", "######"});
    EXPECT_FALSE(m_doc.OnUpdateSolve());
    for (const CModeCase& mode : MODES)
        (m_doc.*mode.handler)();
    EXPECT_TRUE(m_platform.m_messages.empty());
    EXPECT_TRUE(m_doc.Steps().IsEmpty());

    SetBoard({"######", "#@$.##", "######"});
    EXPECT_TRUE(m_doc.OnUpdateSolve());
}

TEST_F(SolveTest, CompactionCutsToTheBoundingBoxAndWallsWhatTheManCannotReach)
{
    // Floor and a goal beyond the walls, and floor in row 0 above the level.
    SetBoard({"### ####", "#@$ #  #", "#. ## .#", "########"});
    // The man's region spans rows 1 to 2 and columns 1 to 3; with the ring of walls around it that
    // gives 4 rows and 5 columns.
    ASSERT_EQ(m_doc.Bounds().m_nBottom - m_doc.Bounds().m_nTop, 4);
    ASSERT_EQ(m_doc.Bounds().m_nRight - m_doc.Bounds().m_nLeft, 5);
    m_doc.CompactBoard();
    const uint8_t W = CELL_WALL, F = CELL_FLOOR;
    // Rows are packed 5 cells wide, not 30. The floor at (0,3) becomes wall, but (1,3) stays floor
    // although only the box at (1,2) connects it to the man: boxes do not bound the region.
    const uint8_t expected[] = {
        W, W, W, W, W, //
        W, CELL_MAN, CELL_BOX, F, W, //
        W, CELL_GOAL, F, W, W, //
        W, W, W, W, W, //
    };
    EXPECT_EQ(0, std::memcmp(m_doc.SolverBoard(), expected, sizeof expected));
}

TEST_F(SolveTest, StoppedSearchChangesNothingAndSaysSo)
{
    const std::string path = std::string(QUOVIX_MAPS_DIR) + "/microban01_0005.sok";
    m_platform.QueueDialogPath(path);
    m_doc.OnOpenLevel();
    ASSERT_TRUE(m_doc.IsPlayable());
    for (int direction = 0; direction < 4 && !m_doc.Move(direction); ++direction)
    {
    }
    ASSERT_TRUE(m_doc.StepBack()); // a tail after the cursor
    const std::vector<CStepSpec> tail = SpecsOf(m_doc.Steps().All());
    ASSERT_EQ(tail.size(), 1u);
    const std::string board = BoardText(m_doc.Board());

    std::atomic<bool> bCancel{true};
    CSearchLimits budget;
    budget.m_nMaxNodes = 2;
    CSearchLimits cancelled;
    cancelled.m_pCancel = &bCancel;
    const std::pair<CSearchLimits, EStopReason> cases[] = {{budget, EStopReason::Budget},
                                                           {cancelled, EStopReason::Cancelled}};
    for (const auto& [limits, reason] : cases)
    {
        m_platform.ClearRecords();
        m_doc.CompactBoard();
        CSolveOutcome outcome = m_doc.RunSearch(ESolveMode::FewestPushes, limits);
        EXPECT_EQ(outcome.m_stopReason, reason);
        EXPECT_TRUE(outcome.m_steps.empty());
        m_doc.FinishSolve(ESolveMode::FewestPushes, outcome);
        EXPECT_EQ(m_platform.m_messages, std::vector<std::string>{STOPPED});
        EXPECT_EQ(SpecsOf(m_doc.Steps().All()), tail);
        EXPECT_EQ(m_doc.Steps().Made(), 0u);
        EXPECT_EQ(BoardText(m_doc.Board()), board);
    }

    // Without limits the same halves find the solution and report its counters.
    m_platform.ClearRecords();
    m_doc.CompactBoard();
    CSolveOutcome outcome = m_doc.RunSearch(ESolveMode::FewestPushes, {});
    EXPECT_EQ(outcome.m_stopReason, EStopReason::None);
    EXPECT_GT(outcome.m_nExpanded, 0u);
    EXPECT_GT(outcome.m_nStored, 0u);
    ASSERT_FALSE(outcome.m_steps.empty());
    m_doc.FinishSolve(ESolveMode::FewestPushes, outcome);
    EXPECT_TRUE(outcome.m_steps.empty()); // the document took the steps
    EXPECT_EQ(m_platform.m_messages, std::vector<std::string>{Found(MODES[1], 6, 27)});
}

TEST_F(SolveTest, AManOutsideHisRegionHasNothingToSolveOrWalk)
{
    // Row 0 may hold floor: the man can step onto it, out of the region validation found.
    SetBoard({"## ###", "#@ $.#", "#    #", "######"});
    Record({{0, 1, 0}, {-1, 0, 0}});
    m_doc.StepForward();
    m_doc.StepForward();
    ASSERT_EQ(m_doc.Board()[2], CELL_MAN);
    m_platform.ClearRecords();
    m_doc.OnSolveAny();
    EXPECT_EQ(m_platform.m_messages, std::vector<std::string>{NO_SOLUTION});
    m_doc.ClickCell({2, 2});
    EXPECT_EQ(m_platform.m_nTimerStarts, 0);
    EXPECT_FALSE(m_doc.Steps().CanRedo());
}

class ClickTest : public SolveTest
{
protected:
    void SetUp() override
    {
        // The boxes at (2,5), (3,4) and (3,6) shut off the goals at (3,5) and (4,5), while the
        // left side and the bottom row stay open to the man.
        SetBoard({"########", "#@$$ . #", "#    $ #", "# ..$.$#", "#   #.##", "########"});
        ASSERT_TRUE(m_doc.IsPlayable());
        Record({{1, 0, 0}}); // a tail a click replaces
        m_platform.ClearRecords();
    }
};

TEST_F(ClickTest, AReachableCellQueuesTheShortestWalkAndStartsTheTimer)
{
    const std::string board = BoardText(m_doc.Board());
    m_doc.ClickCell({4, 3}); // down the left side and along the bottom: 5 steps
    EXPECT_EQ(BoardText(m_doc.Board()), board); // nothing applied yet
    EXPECT_EQ(m_platform.m_nTimerStarts, 1);
    ASSERT_EQ(CountSteps(false), 5);
    EXPECT_EQ(CountSteps(true), 0);
    int row = 1, col = 1;
    for (const CStepSpec& step : SpecsOf(m_doc.Steps().All()))
    {
        EXPECT_EQ(std::abs(step.dy) + std::abs(step.dx), 1);
        row += step.dy;
        col += step.dx;
        EXPECT_EQ(m_doc.Board()[row * BOARD_COLS + col] & (CELL_WALL | CELL_BOX), 0);
    }
    EXPECT_EQ(row, 4);
    EXPECT_EQ(col, 3);
    PlayToTheEnd();
    EXPECT_EQ(m_doc.Board()[4 * BOARD_COLS + 3], CELL_MAN);
}

TEST_F(ClickTest, ClicksThatLeadNowhereDoNothing)
{
    const std::pair<int, int> clicks[] = {
        {1, 1},   // the man's own cell
        {0, 3},   // a wall
        {4, 5},   // a goal walled in by boxes
        {2, 5},   // a box not next to the man
        {1, 2},   // a box next to the man with another box beyond
        {25, 3},  // below the board
        {3, 30},  // right of the board
        {-1, 0},
    };
    const std::string board = BoardText(m_doc.Board());
    for (const auto& [row, col] : clicks)
    {
        SCOPED_TRACE(testing::Message() << row << "," << col);
        m_doc.ClickCell({row, col});
        EXPECT_EQ(BoardText(m_doc.Board()), board);
        EXPECT_EQ(m_platform.m_nTimerStarts, 0);
        EXPECT_EQ(CountSteps(false), 1);
        EXPECT_EQ(m_doc.Steps().All()[0].Delta().m_row, 1);
    }
}

TEST_F(ClickTest, ABoxNextToTheManIsPushedLikeTheArrowKey)
{
    m_doc.ClickCell({2, 4});
    ASSERT_EQ(CountSteps(false), 4);
    PlayToTheEnd();
    m_platform.ClearRecords();
    m_doc.ClickCell({2, 5}); // the box right of the man, floor beyond it
    EXPECT_EQ(m_doc.Pushes(), 1);
    EXPECT_EQ(m_doc.Moves(), 5);
    EXPECT_EQ(m_doc.Board()[2 * BOARD_COLS + 5], CELL_MAN);
    EXPECT_EQ(m_doc.Board()[2 * BOARD_COLS + 6], CELL_BOX);
    EXPECT_TRUE(m_doc.Steps().Last()->IsPush());
    EXPECT_FALSE(m_doc.Steps().CanRedo());
    EXPECT_EQ(m_platform.m_invalidated.size(), 3u);
    EXPECT_EQ(m_platform.m_nTimerStarts, 0);
}
