// The strong search: its solutions of hard real levels replay legally to a solved board, with
// every technique on and with each switched off, and on small random levels every "no
// solution" agrees with the breadth-first search. Its packing order: goals that must be
// filled from the back fall into layers, deepest first, and count only in that order.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "RecordedLines.h"
#include "Referee.h"
#include "Solver.h"
#include "strong/advice/CorralFocus.h"
#include "strong/advice/Macro.h"
#include "strong/advice/Packing.h"
#include "strong/Board.h"
#include "strong/Bound.h"
#include "strong/CutCells.h"
#include "strong/deadlock/Corral.h"
#include "strong/deadlock/Freeze.h"
#include "strong/deadlock/Pairs.h"
#include "strong/deadlock/SealedGoals.h"
#include "strong/Rooms.h"
#include "strong/Search.h"
#include "strong/Walk.h"
#include "StrongCheck.h"

namespace
{

CSolveResult SolveLevel(const CTestBoard& level, const CStrongOptions& options = {},
                         uint64_t maxNodes = 0)
{
    CSearchLimits limits;
    limits.m_nMaxNodes = maxNodes;
    return SolveStrong(level.m_cells.data(), static_cast<int8_t>(level.m_nRows),
                       static_cast<int8_t>(level.m_nCols), limits, options);
}

// Whether two chains of steps are the same steps.
bool SameSteps(const CStep* a, const CStep* b)
{
    for (; a && b; a = a->m_pNext, b = b->m_pNext)
        if (a->m_dy != b->m_dy || a->m_dx != b->m_dx || a->m_push != b->m_push)
            return false;
    return !a && !b;
}

// A level of the installed collections by name; none when they are not installed. One that
// is installed but does not load fails the test.
std::optional<CTestBoard> InstalledLevel(const std::string& name)
{
    const std::string path = std::string(QUOVIX_MAPS_DIR) + "/" + name + ".sok";
    if (!std::filesystem::exists(path))
        return std::nullopt;
    CTestBoard level;
    std::string error;
    EXPECT_TRUE(LoadLevel(path, level, error)) << error;
    return level;
}

CTestBoard LevelOf(const std::string& text)
{
    CTestBoard level;
    std::string error;
    EXPECT_TRUE(BoardFromLevelText(text, level, error)) << error;
    return level;
}

// The rows of the strong mode's schedule of these names, in this order.
CStrongSchedule RowsOf(const std::vector<std::string>& names)
{
    CStrongSchedule schedule;
    std::string unknown;
    EXPECT_TRUE(StrongScheduleOf(names, schedule, unknown)) << unknown;
    return schedule;
}

CStrongSearchRow RowOf(const std::string& name)
{
    const CStrongSchedule rows = RowsOf({name});
    return rows.empty() ? CStrongSearchRow{} : rows[0];
}

CStrongOptions ScheduleOf(CStrongSchedule schedule)
{
    CStrongOptions options;
    options.m_schedule = std::move(schedule);
    return options;
}


TEST(StrongSearch, SolvesHardLevelsWithEachTechniqueOff)
{
    // Levels the exact modes find hard or cannot do; each falls to the strong search fast.
    const char* names[] = {"xsokoban0001",    "xsokoban0002",    "xsokoban0003",
                           "microban01_0098", "microban01_0099", "microban01_0111",
                           "microban01_0155"};
    // All on, then each technique off in turn, then each search of the schedule alone.
    std::vector<std::pair<std::string, CStrongOptions>> ways{{"nothing off", {}}};
    for (const CStrongTechnique& technique : STRONG_TECHNIQUES)
    {
        CStrongOptions options;
        options.m_techniques.*technique.m_pFlag = false;
        ways.emplace_back(std::string("without ") + technique.m_pName, options);
    }
    for (const CStrongSearchRow& row : StrongSchedule())
        ways.emplace_back(std::string(row.m_pName) + " alone", ScheduleOf({row}));
    for (const char* name : names)
    {
        const std::optional<CTestBoard> installed = InstalledLevel(name);
        if (!installed)
            GTEST_SKIP() << name << " is not installed";
        const CTestBoard& level = *installed;
        ASSERT_GT(level.m_nRows, 0);
        for (const auto& [way, options] : ways)
        {
            const CSolveResult result = SolveLevel(level, options, 60000);
            if (&way == &ways.front().first)
            {
                ASSERT_TRUE(result.m_steps) << name << " unsolved";
            }
            if (!result.m_steps)
            {
                // Without a technique, or with one search alone, a level may run out of nodes,
                // never be called unsolvable.
                EXPECT_EQ(result.m_eStopReason, EStopReason::Budget) << name << " " << way;
                continue;
            }
            const CReplay replay = ReplaySteps(level, result.m_steps.First());
            EXPECT_TRUE(replay.m_bLegal) << name << " " << way << ": " << replay.m_strError;
            EXPECT_TRUE(replay.m_bSolved) << name << " " << way;
        }
    }
}

// XSokoban 32's goal room has a door at the top that only the boxes nearby can come through:
// the search that spends them elsewhere fills all goals but that one's. Distances that keep to
// the packing order save one for it: the first search alone solves it with them, and runs out
// without them.
TEST(StrongSearch, KeepsABoxForTheGoalOnlyOneDoorReaches)
{
    const std::optional<CTestBoard> installed = InstalledLevel("xsokoban0032");
    if (!installed)
        GTEST_SKIP() << "xsokoban0032 is not installed";
    const CTestBoard& level = *installed;
    ASSERT_GT(level.m_nRows, 0);
    CStrongOptions firstAlone = ScheduleOf(RowsOf({"first"}));
    const CSolveResult result = SolveLevel(level, firstAlone, 60000);
    ASSERT_TRUE(result.m_steps);
    const CReplay replay = ReplaySteps(level, result.m_steps.First());
    EXPECT_TRUE(replay.m_bLegal && replay.m_bSolved) << replay.m_strError;
    firstAlone.m_techniques.m_bPlan = false;
    const CSolveResult unplanned = SolveLevel(level, firstAlone, 60000);
    EXPECT_FALSE(unplanned.m_steps);
    EXPECT_EQ(unplanned.m_eStopReason, EStopReason::Budget);
}

// XSokoban 25 is too large for the first search's plain advice: it runs out of the nodes given.
// A search after it that takes a box's further pushes as advised, and no more than that,
// solves it within them.
TEST(StrongSearch, TheSecondSearchCarriesABoxOnWhereTheFirstRunsOut)
{
    const std::optional<CTestBoard> installed = InstalledLevel("xsokoban0025");
    if (!installed)
        GTEST_SKIP() << "xsokoban0025 is not installed";
    const CTestBoard& level = *installed;
    ASSERT_GT(level.m_nRows, 0);
    const CStrongSearchRow first = RowOf("first");
    const uint64_t firstNodes = first.m_nShare;
    const uint64_t nodes = firstNodes + 50000;
    const CSolveResult plain = SolveLevel(level, ScheduleOf({first}), nodes);
    EXPECT_FALSE(plain.m_steps);
    EXPECT_EQ(plain.m_eStopReason, EStopReason::Budget);
    const CStrongSearchRow carry{"carry", EStrongSearchKind::Pushes, {.m_bCarry = true}, 0};
    const CSolveResult both = SolveLevel(level, ScheduleOf({first, carry}), nodes);
    ASSERT_TRUE(both.m_steps);
    EXPECT_GT(both.m_nExpanded, firstNodes);
    const CReplay replay = ReplaySteps(level, both.m_steps.First());
    EXPECT_TRUE(replay.m_bLegal && replay.m_bSolved) << replay.m_strError;
    // Alone, the second search spares the first one's positions.
    const CSolveResult second = SolveLevel(level, ScheduleOf({carry}), nodes);
    ASSERT_TRUE(second.m_steps);
    EXPECT_EQ(second.m_nExpanded, both.m_nExpanded - firstNodes);
}

// Each short search after the first, and each probe, solves some level at once that the
// others miss for minutes. Handed over to after one position of the first search, it solves its
// level within its own share of positions, the main search after it; without it, or with the
// search it stands for in its place, the main search in that share does not.
TEST(StrongSearch, EachShortSearchSolvesALevelTheMainMissesWithinItsShare)
{
    struct CCase
    {
        const char* name;
        CStrongSearchRow search;
        std::optional<CStrongSearchRow> instead = std::nullopt;
    };
    // The search by estimate grouped by the boxes free to move in place of the links.
    CStrongSearchRow byEstimateMovable = RowOf("estimate");
    byEstimateMovable.m_advice.m_bMovable = true;
    byEstimateMovable.m_advice.m_bLinks = false;
    const CCase cases[] = {
        // Goal rooms that fill into a deadlock when the goals filled in any order draw the
        // search on.
        {"xsokoban0042", RowOf("inorder")},
        // Where every advised way goes astray and the lowest estimate leads (grouped by the
        // boxes free to move: by the links between rooms it takes longer here).
        {"xsokoban0072", byEstimateMovable},
        // Rooms that open one into the next only as boxes leave the links between them: grouped
        // by the boxes free to move in place of the links, the search by estimate misses it.
        {"xsokoban0035", RowOf("estimate"), byEstimateMovable},
        // A goal room that must be filled in one order, which the search backwards empties in
        // the reverse order at once.
        {"xsokoban0072", RowOf("pulls")},
        // Boxes that must go straight for the goals to fill next.
        {"xsokoban0040", RowOf("probe")},
        // The same, where the packing order would draw the boxes astray.
        {"xsokoban0018", RowOf("plainprobe")},
        // A goal room beside a room of boxes that must come out in one order: only a search that
        // packs the rest at once has the time to find it.
        {"xsokoban0023", RowOf("goalcuts")},
        // A goal room that is the only way between two halves of the level, each with boxes
        // to bring in: the search backwards keeps each way of emptying it to either side going.
        {"xsokoban0069", RowOf("pullfeatures")},
    };
    CStrongSearchRow first = RowOf("first");
    first.m_nShare = 1;
    const CStrongSearchRow main = RowOf("main");
    for (const CCase& test : cases)
    {
        const std::optional<CTestBoard> installed = InstalledLevel(test.name);
        if (!installed)
            GTEST_SKIP() << test.name << " is not installed";
        const CTestBoard& level = *installed;
        ASSERT_GT(level.m_nRows, 0);
        const uint64_t nodes = 2 + test.search.m_nShare;
        const CSolveResult result = SolveLevel(level, ScheduleOf({first, test.search, main}), nodes);
        ASSERT_TRUE(result.m_steps) << test.name << " " << test.search.m_pName;
        const CReplay replay = ReplaySteps(level, result.m_steps.First());
        EXPECT_TRUE(replay.m_bLegal && replay.m_bSolved) << test.name << ": " << replay.m_strError;
        const CStrongSchedule without = test.instead ? CStrongSchedule{first, *test.instead, main}
                                                     : CStrongSchedule{first, main};
        const CSolveResult missed = SolveLevel(level, ScheduleOf(without), nodes);
        EXPECT_FALSE(missed.m_steps) << test.name << " " << test.search.m_pName;
        EXPECT_EQ(missed.m_eStopReason, EStopReason::Budget) << test.name;
    }
}

// Pulls back to a start cell: the man must stand beside the box and step back, so no box comes
// back into the corner at the left end, and along the corridor each cell takes as many pulls as
// it stands away. (Pushes to the corner cell would count 1, 2, 3 along the row.)
TEST(StrongBoard, PullDistancesCountThePullsBackToEachStartCell)
{
    const CTestBoard level = LevelOf("########\n#$ @$..#\n########\n");
    const CStrongBoard board(level.m_cells.data(), level.m_nRows, level.m_nCols);
    const std::vector<int> table = board.PullDistancesToStart();
    const int cols = level.m_nCols;
    // Row 1, columns 1 to 6, to the start boxes in grid order (columns 1 and 4).
    const int toCorner[] = {0, DIST_INFINITE, DIST_INFINITE, DIST_INFINITE, DIST_INFINITE, DIST_INFINITE};
    const int toMiddle[] = {3, 2, 1, 0, 1, 2};
    for (int col = 1; col <= 6; ++col)
    {
        EXPECT_EQ(table[(cols + col) * 2], toCorner[col - 1]) << "column " << col;
        EXPECT_EQ(table[(cols + col) * 2 + 1], toMiddle[col - 1]) << "column " << col;
    }
}

// The goals stand between parts of the floor only where two or more parts they cut off each
// hold a box or the man and room to stand: a box alone in a nook beyond them is no such part.
TEST(StrongBoard, GoalsSplitTheFloorOnlyBetweenPartsWithBoxesAndRoom)
{
    const struct { const char* text; bool bSplits; } cases[] = {
        {"#########\n#  $.$  #\n# @ .   #\n#########\n", true},
        {"#########\n# $$.   #\n# @ .   #\n#########\n", false},
        {"#######\n#@$ .$#\n#   .##\n#######\n", false},
        {"#########\n#  $    #\n# @ ..  #\n#   $   #\n#########\n", false},
    };
    for (const auto& test : cases)
    {
        const CTestBoard level = LevelOf(test.text);
        const CStrongBoard board(level.m_cells.data(), level.m_nRows, level.m_nCols);
        ASSERT_TRUE(board.IsWellFormed()) << test.text;
        EXPECT_EQ(board.GoalsSplitFloor(), test.bSplits) << test.text;
    }
}

// Every search in turn, each given a small share, on classic levels that none solves at once:
// what each level comes to, with the positions expanded and stored, must equal the recorded
// line. The order of the search decides all three, so a change meant only to make it faster
// shows here when it changes the search.
//
// QUOVIX_RECORD_STRONG=FILE writes the lines of this engine to FILE instead of checking them.
TEST(StrongSearch, ShortTurnsOnClassicLevelsAsRecorded)
{
    const char* names[] = {"xsokoban0011", "xsokoban0013", "xsokoban0022", "xsokoban0024", "xsokoban0033",
                           "xsokoban0036", "xsokoban0037", "xsokoban0045", "xsokoban0049", "xsokoban0072"};
    CStrongOptions shortTurns;
    for (const auto& [row, share] : {std::pair<const char*, uint64_t>{"first", 1000}, {"inorder", 2000},
                                     {"estimate", 3000}, {"pulls", 3000}, {"main", 3000}, {"probe", 3000},
                                     {"plainprobe", 3000}, {"goalcuts", 3000}, {"pullfeatures", 3000}})
        ASSERT_TRUE(SetStrongShare(shortTurns.m_schedule, row, share)) << row;
    std::vector<std::string> lines;
    for (const char* name : names)
    {
        const std::optional<CTestBoard> installed = InstalledLevel(name);
        if (!installed)
            GTEST_SKIP() << name << " is not installed";
        const CTestBoard& level = *installed;
        ASSERT_GT(level.m_nRows, 0);
        const CSolveResult result = SolveLevel(level, shortTurns, 40000);
        std::string line = std::string(name) + " " + (result.m_steps ? "solved" : "stopped");
        if (result.m_steps)
        {
            const CReplay replay = ReplaySteps(level, result.m_steps.First());
            EXPECT_TRUE(replay.m_bLegal && replay.m_bSolved) << name << ": " << replay.m_strError;
            line += " pushes=" + std::to_string(replay.m_nPushes) + " moves=" + std::to_string(replay.m_nMoves);
        }
        line += " expanded=" + std::to_string(result.m_nExpanded) + " stored=" + std::to_string(result.m_nStored);
        lines.push_back(line);
    }
    ExpectRecordedLines(lines, "QUOVIX_RECORD_STRONG", QUOVIX_STRONG_LINES_FILE);
}

// The solver's one entry runs the strong search for the strong mode, not another search.
TEST(StrongSearch, SolverEntryRunsTheStrongSearch)
{
    const std::optional<CTestBoard> installed = InstalledLevel("xsokoban0001");
    if (!installed)
        GTEST_SKIP() << "xsokoban0001 is not installed";
    const CTestBoard& level = *installed;
    ASSERT_GT(level.m_nRows, 0);
    const CSolveResult direct = SolveLevel(level);
    const CSolveResult entry =
        CSolver(level.Data(), level.m_nRows, level.m_nCols).Solve(ESolveMode::Strong);
    ASSERT_TRUE(direct.m_steps && entry.m_steps);
    EXPECT_EQ(entry.m_nExpanded, direct.m_nExpanded);
    EXPECT_TRUE(SameSteps(entry.m_steps.First(), direct.m_steps.First()));
}

TEST(StrongSearch, NoSolutionOnlyWhereBreadthFirstFindsNone)
{
    const std::vector<CStrongCheckWay> ways = StrongCheckWays();
    std::mt19937 random(12345);
    for (int checked = 0; checked < 1500; ++checked)
    {
        CTestBoard level;
        std::string text;
        ASSERT_TRUE(DrawSmallLevel(random, level, text)) << "the generator makes too few playable levels";
        for (const CStrongCheckWay& way : ways)
            EXPECT_EQ(CheckStrongAnswer(level, 50000, 500000, way.m_options, way.m_nThreads), "")
                << way.m_strName << ":\n" << text;
    }
}

TEST(StrongSearch, EdgePositions)
{
    struct CCase { const char* text; bool solvable; int pushes; };
    const CCase cases[] = {
        {"######\n#@$ .#\n#  * #\n######\n", true, 2}, // one box home, one to go
        {"####\n#@*#\n####\n", false, 0},              // solved from the start: nothing to do
        {"#####\n#$  #\n# @.#\n#####\n", false, 0},    // the box sits in a corner
        {"#######\n#@$  .#\n#######\n", true, 3},       // pushed through a corridor at once
        {"######\n#.$$.#\n#  @ #\n######\n", false, 0}, // both stuck on the wall, off their goals
    };
    for (const CCase& test : cases)
    {
        const CTestBoard level = LevelOf(test.text);
        const CSolveResult result = SolveLevel(level);
        EXPECT_EQ(result.m_eStopReason, EStopReason::None) << test.text;
        ASSERT_EQ(static_cast<bool>(result.m_steps), test.solvable) << test.text;
        if (!result.m_steps)
            continue;
        const CReplay replay = ReplaySteps(level, result.m_steps.First());
        EXPECT_TRUE(replay.m_bLegal && replay.m_bSolved) << test.text << replay.m_strError;
        EXPECT_EQ(replay.m_nPushes, test.pushes) << test.text;
    }
}

// XSokoban 69's goal room joins the level's two halves; packing it at once shuts the man out
// of one, and the goal cuts soon run out of positions. That proves nothing: the main search
// takes over and runs on to the budget.
TEST(StrongSearch, GoalCutsThatRunOutHandOver)
{
    const std::optional<CTestBoard> installed = InstalledLevel("xsokoban0069");
    if (!installed)
        GTEST_SKIP() << "xsokoban0069 is not installed";
    const CTestBoard& level = *installed;
    ASSERT_GT(level.m_nRows, 0);
    CStrongSearchRow first = RowOf("first");
    first.m_nShare = 1;
    const CSolveResult result = SolveLevel(level, ScheduleOf({first, RowOf("goalcuts"), RowOf("rest")}), 2000);
    EXPECT_FALSE(result.m_steps);
    EXPECT_EQ(result.m_eStopReason, EStopReason::Budget);
    EXPECT_EQ(result.m_nExpanded, 2000u);
    // Alone, it runs out within the budget and still claims nothing.
    const CSolveResult alone = SolveLevel(level, ScheduleOf({RowOf("goalcuts")}), 400000);
    EXPECT_FALSE(alone.m_steps);
    EXPECT_LT(alone.m_nExpanded, 400000u);
    EXPECT_EQ(alone.m_eStopReason, EStopReason::Budget);
}

TEST(StrongSearch, HearsCancelAndBudget)
{
    const std::optional<CTestBoard> installed = InstalledLevel("xsokoban0024");
    if (!installed)
        GTEST_SKIP() << "xsokoban0024 is not installed";
    const CTestBoard& level = *installed;
    ASSERT_GT(level.m_nRows, 0);
    std::atomic<bool> cancel{true};
    CSearchProgress progress;
    CSearchLimits limits;
    limits.m_pCancel = &cancel;
    limits.m_pProgress = &progress;
    const auto rows = static_cast<int8_t>(level.m_nRows), cols = static_cast<int8_t>(level.m_nCols);
    CSolveResult result = SolveStrong(level.m_cells.data(), rows, cols, limits);
    EXPECT_FALSE(result.m_steps);
    EXPECT_EQ(result.m_eStopReason, EStopReason::Cancelled);

    limits = {};
    limits.m_nMaxNodes = 100;
    limits.m_pProgress = &progress;
    result = SolveStrong(level.m_cells.data(), rows, cols, limits);
    EXPECT_EQ(result.m_eStopReason, EStopReason::Budget);
    EXPECT_EQ(result.m_nExpanded, 100u);
    EXPECT_EQ(progress.m_nExpanded.load(), 100u);

    limits.m_nMaxNodes = 0;
    limits.m_nMaxBytes = 1 << 20;
    result = SolveStrong(level.m_cells.data(), rows, cols, limits);
    EXPECT_EQ(result.m_eStopReason, EStopReason::Budget);
    EXPECT_GT(result.m_nStored, 1000u);
}

// On four threads the searches run side by side: the first answer wins and replays, a level
// that the first search solves gets the answer of one thread, and each limit is heard by every
// thread. The cancel comes from another thread mid-search as well as
// before the start; the budgets, split between the threads, hold for them all together.
TEST(StrongSearch, ThreadsSolveAndHearEveryLimit)
{
    const std::optional<CTestBoard> easy = InstalledLevel("xsokoban0001");
    const std::optional<CTestBoard> hard = InstalledLevel("xsokoban0050");
    if (!easy || !hard)
        GTEST_SKIP() << "the XSokoban levels are not installed";
    const auto solve = [](const CTestBoard& level, CSearchLimits limits) {
        limits.m_nThreads = 4;
        return SolveStrong(level.m_cells.data(), static_cast<int8_t>(level.m_nRows),
                           static_cast<int8_t>(level.m_nCols), limits);
    };
    CSearchProgress progress;
    const CSolveResult solved = solve(*easy, {.m_pProgress = &progress});
    ASSERT_TRUE(solved.m_steps);
    const CReplay replay = ReplaySteps(*easy, solved.m_steps.First());
    EXPECT_TRUE(replay.m_bLegal && replay.m_bSolved) << replay.m_strError;
    EXPECT_EQ(solved.m_eStopReason, EStopReason::None);
    const CSolveResult alone = SolveLevel(*easy);
    EXPECT_TRUE(SameSteps(solved.m_steps.First(), alone.m_steps.First()));

    std::atomic<bool> cancel{true};
    EXPECT_EQ(solve(*hard, {.m_pCancel = &cancel}).m_eStopReason, EStopReason::Cancelled);
    cancel = false;
    std::thread canceller([&] {
        while (progress.m_nExpanded.load() < 20000)
            std::this_thread::yield();
        cancel = true;
    });
    progress.m_nExpanded = 0;
    const CSolveResult cancelled = solve(*hard, {.m_pCancel = &cancel, .m_pProgress = &progress});
    canceller.join();
    EXPECT_FALSE(cancelled.m_steps);
    EXPECT_EQ(cancelled.m_eStopReason, EStopReason::Cancelled);
    EXPECT_GE(cancelled.m_nExpanded, 20000u);

    // The schedule's thread takes half the budget, its first search included; the others search
    // only once that has handed over.
    const uint64_t budget = 2 * StrongSchedule().front().m_nShare + 6000;
    const CSolveResult counted = solve(*hard, {.m_nMaxNodes = budget});
    EXPECT_EQ(counted.m_eStopReason, EStopReason::Budget);
    EXPECT_LE(counted.m_nExpanded, budget);
    EXPECT_GT(counted.m_nExpanded, budget / 2);
    const CSolveResult small = solve(*hard, {.m_nMaxBytes = 4 << 20});
    EXPECT_EQ(small.m_eStopReason, EStopReason::Budget);
}

// A line that brings the boxes back to where they stood, with the man in the same region, is
// cut there: the box pushed right, back left and right again goes on as though pushed once, and
// the man walks on from where he stood before the loop.
TEST(StrongWalker, CutsTheLoopsOfALine)
{
    const CTestBoard level = LevelOf("#######\n#     #\n# @$ .#\n#     #\n#######\n");
    const CStrongBoard board(level.m_cells.data(), level.m_nRows, level.m_nCols);
    ASSERT_TRUE(board.IsWellFormed());
    const int cols = level.m_nCols;
    const auto cell = [cols](int row, int col) { return static_cast<uint16_t>(row * cols + col); };
    constexpr uint8_t RIGHT = 1, LEFT = 3;
    std::vector<uint8_t> boxAt(board.Cells(), 0);
    boxAt[cell(2, 3)] = 1;
    CStrongWalker walker(board, boxAt, board.StartMan());
    for (const CSinglePush push : {CSinglePush{cell(2, 3), RIGHT}, CSinglePush{cell(2, 4), LEFT},
                                   CSinglePush{cell(2, 3), RIGHT}, CSinglePush{cell(2, 4), RIGHT}})
        ASSERT_TRUE(walker.Push(push));
    const CStepChain chain = walker.Chain();
    const CReplay replay = ReplaySteps(level, chain.First());
    EXPECT_TRUE(replay.m_bLegal && replay.m_bSolved) << replay.m_strError;
    EXPECT_EQ(replay.m_nPushes, 2);
    EXPECT_EQ(replay.m_nMoves, 2);
}

// Cells as (row, column).
using CPlaces = std::vector<std::pair<int, int>>;

struct CPacking
{
    CTestBoard level;
    CStrongBoard board;
    CStrongPacking packing;
    explicit CPacking(const CTestBoard& test)
        : level(test), board(level.m_cells.data(), level.m_nRows, level.m_nCols), packing(board)
    {
    }
    std::vector<uint8_t> BoxAt(const CPlaces& boxes) const
    {
        std::vector<uint8_t> boxAt(board.Cells(), 0);
        for (auto [row, col] : boxes)
            boxAt[row * level.m_nCols + col] = 1;
        return boxAt;
    }
    // The goals to fill next, as (row, column), with boxes on the cells at the given places.
    CPlaces NextGoals(const CPlaces& boxes) const
    {
        std::vector<uint16_t> goals;
        packing.NextGoals(BoxAt(boxes), goals);
        CPlaces places;
        for (uint16_t goal : goals)
            places.emplace_back(goal / level.m_nCols, goal % level.m_nCols);
        return places;
    }
};

// The bound keeps a box's costs in place while it stands still and reprices only the boxes
// that moved: each new base, sharing some boxes with the last, and each box of it moved, must
// estimate as a bound that starts afresh does. Walls make some costs infinite.
TEST(StrongBound, EachNewBaseEstimatesAsAFreshBound)
{
    const CTestBoard level = LevelOf("##########\n#  .  #  #\n# $ $ . .#\n#.  #$   #\n##  $ $. #\n"
                                     "#  .  #$@#\n##########\n");
    const CStrongBoard board(level.m_cells.data(), level.m_nRows, level.m_nCols);
    const int n = static_cast<int>(board.Goals().size());
    const auto freshEstimate = [&](std::vector<uint16_t> boxes) {
        std::sort(boxes.begin(), boxes.end());
        return CStrongBound(board, board.PushDistances()).Estimate(boxes.data());
    };
    std::mt19937 random(1217);
    std::vector<uint16_t> live;
    std::copy_if(board.Floor().begin(), board.Floor().end(), std::back_inserter(live),
                 [&](uint16_t cell) { return !board.IsDead(cell); });
    CStrongBound bound(board, board.PushDistances());
    std::vector<uint16_t> boxes = board.StartBoxes();
    int nFinite = 0;
    for (int nBase = 0; nBase < 300; ++nBase)
    {
        // Some boxes of the last base go to free cells, at random.
        for (int moves = static_cast<int>(random() % (n + 1)); moves > 0; --moves)
        {
            const uint16_t to = live[random() % live.size()];
            if (std::find(boxes.begin(), boxes.end(), to) == boxes.end())
                boxes[random() % n] = to;
        }
        std::sort(boxes.begin(), boxes.end());
        const int estimate = bound.Estimate(boxes.data());
        ASSERT_EQ(estimate, freshEstimate(boxes)) << "base " << nBase;
        nFinite += estimate >= 0;
        for (int box = 0; box < n; ++box)
        {
            const uint16_t to = live[random() % live.size()];
            if (std::find(boxes.begin(), boxes.end(), to) != boxes.end())
                continue;
            std::vector<uint16_t> moved = boxes;
            moved[box] = to;
            ASSERT_EQ(bound.EstimateMoved(box, to), freshEstimate(moved)) << "base " << nBase << " box " << box;
        }
    }
    // Many bases must be live, or the agreement proves little.
    EXPECT_GT(nFinite, 150);
}

TEST(StrongPacking, GoalsComeNextOnlyInOrder)
{
    // A one-wide dead end of goals: the back goal is layer one, then the middle, then the mouth.
    const CPacking deadEnd(LevelOf("#######\n#...  #\n####$ #\n#  $$ #\n#   @ #\n#######\n"));
    // The goals filled in order count only up to the layer to fill next.
    const struct { CPlaces boxes; CPlaces next; int filledInOrder; } cases[] = {
        {{}, {{1, 1}}, 0},                  // the back goal
        {{{1, 1}}, {{1, 2}}, 1},
        {{{1, 3}}, {{1, 1}}, 0},            // the mouth filled first moves nothing on
        {{{1, 1}, {1, 3}}, {{1, 2}}, 1},    // the middle is missing
        {{{1, 1}, {1, 2}}, {{1, 3}}, 2},
        {{{1, 1}, {1, 2}, {1, 3}}, {}, 3},
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(deadEnd.NextGoals(test.boxes), test.next) << test.boxes.size() << " boxes";
        EXPECT_EQ(deadEnd.packing.FilledInOrder(deadEnd.BoxAt(test.boxes)), test.filledInOrder)
            << test.boxes.size() << " boxes";
    }
}

// A dead end of two goals, the back one to fill first. The box in line with it goes there in
// four pushes, the first from where the man stands and the second from the box's own cell; the
// box below comes up and round in five. The box standing in the way shuts the lower one out of
// the straight path, so its way turns twice.
TEST(StrongGoalMacros, BoxesThatReachTheNextGoalGoThereInOneMove)
{
    const CPacking room(LevelOf("########\n#..  $ #\n###    #\n  # $  #\n  #  @ #\n  ######\n"));
    const int cols = room.level.m_nCols;
    auto cell = [cols](int row, int col) { return row * cols + col; };
    std::vector<uint8_t> boxAt(room.board.Cells(), 0);
    boxAt[cell(1, 5)] = boxAt[cell(3, 4)] = 1;
    std::vector<uint16_t> goals;
    room.packing.NextGoals(boxAt, goals);
    ASSERT_EQ(goals, std::vector<uint16_t>{static_cast<uint16_t>(cell(1, 1))});
    std::vector<uint64_t> reach(room.board.Cells(), 0);
    CStrongCutCells cuts(room.board);
    cuts.Analyse(boxAt, cell(4, 5), reach, 1);
    CStrongGoalMacros macros(room.board);
    const std::vector<CGoalMacro> found = macros.Find(boxAt, cuts, goals, reach, 1);
    ASSERT_EQ(found.size(), 2u);
    const struct { int box; std::vector<std::pair<int, int>> pushes; } expected[] = {
        {cell(1, 5), {{cell(1, 5), 3}, {cell(1, 4), 3}, {cell(1, 3), 3}, {cell(1, 2), 3}}},
        {cell(3, 4), {{cell(3, 4), 0}, {cell(2, 4), 3}, {cell(2, 3), 0}, {cell(1, 3), 3}, {cell(1, 2), 3}}},
    };
    for (const auto& test : expected)
    {
        const auto macro = std::find_if(found.begin(), found.end(),
                                        [&test](const CGoalMacro& m) { return m.m_nBox == test.box; });
        ASSERT_NE(macro, found.end()) << "box " << test.box;
        EXPECT_EQ(macro->m_nGoal, cell(1, 1));
        EXPECT_EQ(macro->m_nLastDir, 3);
        std::vector<std::pair<int, int>> pushes;
        for (const CSinglePush& push : macros.Pushes(test.box))
            pushes.emplace_back(push.m_nFrom, push.m_nDir);
        EXPECT_EQ(pushes, test.pushes) << "box " << test.box;
    }

    // Solved with the macros, the level replays legally.
    const CTestBoard level = room.level;
    const CSolveResult result = SolveLevel(level);
    ASSERT_TRUE(result.m_steps);
    const CReplay replay = ReplaySteps(level, result.m_steps.First());
    EXPECT_TRUE(replay.m_bLegal && replay.m_bSolved) << replay.m_strError;
}

TEST(StrongPacking, APocketOnlyTheManEntersIsNoWayOut)
{
    // The back goal's box could be pulled up into the pocket above it, but no box can ever be
    // pushed in there: the back goal is filled through the mouth, first.
    const CPacking pocket(LevelOf("#######\n#   ###\n# # ###\n#..$$ #\n### @ #\n#######\n"));
    EXPECT_EQ(pocket.NextGoals({{3, 2}}), (CPlaces{{3, 1}}));
    EXPECT_EQ(pocket.NextGoals({{3, 1}}), (CPlaces{{3, 2}}));
}

TEST(StrongPacking, GoalsOpenOnAllSidesComeNextTogether)
{
    const CPacking open(LevelOf("#######\n#     #\n# . . #\n# $ $ #\n#  @  #\n#######\n"));
    EXPECT_EQ(open.NextGoals({}), (CPlaces{{2, 2}, {2, 4}}));
    EXPECT_EQ(open.NextGoals({{2, 4}}), (CPlaces{{2, 2}}));
    // A box in the layer to fill next counts in whichever order it came.
    EXPECT_EQ(open.packing.FilledInOrder(open.BoxAt({{2, 4}})), 1);
}

TEST(StrongPacking, PlanDistancesGoPastTheGoalsFilledBefore)
{
    // A tunnel of three goals between two rooms, the man in the right one: the goals fill from
    // the left end. A box from the left reaches the first goal as on the open floor; the other
    // two it could only reach through goals filled by then, so they cost it PLAN_DETOUR more.
    const CPacking tunnel(LevelOf("###########\n#   ###   #\n# $ ...$$ #\n#   ###  @#\n###########\n"));
    const std::vector<int> plan = tunnel.packing.PlanDistances();
    const int cols = tunnel.level.m_nCols, goals = 3;
    auto distance = [&](int row, int col, int goal) { return plan[(row * cols + col) * goals + goal]; };
    const struct { int row, col; int toGoal[3]; } cases[] = {
        {2, 2, {2, 3 + PLAN_DETOUR, 4 + PLAN_DETOUR}},
        {2, 8, {4, 3, 2}},
        {1, 1, {DIST_INFINITE, DIST_INFINITE, DIST_INFINITE}},   // a corner stays dead
    };
    for (const auto& test : cases)
        for (int goal = 0; goal < goals; ++goal)
            EXPECT_EQ(distance(test.row, test.col, goal), test.toGoal[goal])
                << "(" << test.row << "," << test.col << ") to goal " << goal;
}

TEST(StrongPairs, TwoBoxesInACorridorMustComeInOrder)
{
    // A one-wide corridor with both goals at its left end: a box can only go left, pushed from
    // its right, so the man must come from the right and the box nearer the goals go first.
    const CTestBoard level = LevelOf("########\n#..$$ @#\n########\n");
    const CStrongBoard board(level.m_cells.data(), level.m_nRows, level.m_nCols);
    const CStrongPairs pairs(board);
    auto cell = [&level](int col) { return level.m_nCols + col; };
    const struct { int moved, other, man; bool dead; } cases[] = {
        {4, 3, 5, true},   // side by side, nothing ahead of them: no freeze, yet stuck
        {4, 1, 5, false},  // the first is home; the second goes on to the other goal
        {4, 2, 5, true},   // the first took the nearer goal and leaves the far one shut off
        {3, 1, 4, false},
        {4, 1, 2, true},   // the man between them cannot get behind the second
        {1, 4, 2, true},   // the same pair, the other box just moved
    };
    for (const auto& test : cases)
    {
        const std::vector<uint16_t> boxes{static_cast<uint16_t>(cell(test.moved)),
                                          static_cast<uint16_t>(cell(test.other))};
        EXPECT_EQ(pairs.IsDeadlock(cell(test.moved), cell(test.man), boxes), test.dead)
            << "boxes " << test.moved << ", " << test.other << ", man " << test.man;
    }
}

// A level at its start: its boxes on boxAt, the man's region the cells of reach that hold 1.
struct CStartPosition
{
    CTestBoard level;
    CStrongBoard board;
    std::vector<uint8_t> boxAt;
    std::vector<uint64_t> reach;
    explicit CStartPosition(const char* text)
        : level(LevelOf(text)), board(level.m_cells.data(), level.m_nRows, level.m_nCols),
          boxAt(board.Cells(), 0), reach(board.Cells(), 0)
    {
        for (uint16_t box : board.StartBoxes())
            boxAt[box] = 1;
        std::vector<int> queue;
        board.Flood(board.StartMan(), boxAt, reach, 1, queue);
    }
};

TEST(StrongCorral, AVerdictKeptForOnePlaceOfTheManHoldsForHisWholeRegion)
{
    // The corral is the goal in the top left corner, shut by the box under it (just pushed)
    // and the box on the goal beside it. The box under it can go up onto the goal only from
    // below, where a wall stands in the first level and floor in the second.
    const struct { const char* name; const char* text; bool dead; } cases[] = {
        {"walled", "######\n#.*###\n#$   #\n##   #\n##  @#\n######\n", true},
        {"opens", "######\n#.*###\n#$   #\n#    #\n#   @#\n######\n", false},
    };
    for (const auto& test : cases)
    {
        const CStartPosition start(test.text);
        ASSERT_TRUE(start.board.IsWellFormed()) << test.name;
        const int cols = start.level.m_nCols;
        // Two cells of the man's region, asked in turn, each a second time once the other's
        // verdict is kept: a fresh question, one that floods to a kept region, one kept as is.
        const int near = 2 * cols + 2, far = 4 * cols + 4, pushed = 2 * cols + 1;
        unsigned besideMan = 0;
        for (int dir = 0; dir < 4; ++dir)
            besideMan |= unsigned(start.reach[pushed + start.board.Offset(dir)] == 1) << dir;
        for (const std::vector<int>& places : {std::vector<int>{near, far, near}, std::vector<int>{far, near, far}})
        {
            CStrongFreeze freeze(start.board);
            CStrongCorral corral(start.board, freeze);
            for (int man : places)
                EXPECT_EQ(corral.IsDeadlock(start.boxAt, besideMan, pushed, man), test.dead)
                    << test.name << ", man on " << man / cols << "," << man % cols;
        }
    }
}

TEST(StrongSealedGoals, AGoalOnlyFrozenBoxesLeadToCanNeverBeFilled)
{
    // Two boxes on goals against the top wall hold each other: neither can move again. The
    // top left goal is reached only from its right, so filling the two beside it first seals
    // it; filling them from the left keeps the last goal open to the box below.
    const struct { const char* name; const char* text; bool dead; } cases[] = {
        {"sealed", "#########\n#.**    #\n##  $   #\n#      @#\n#########\n", true},
        {"open", "#########\n#**.    #\n##  $   #\n#      @#\n#########\n", false},
        // Two goals open and a box that can come to both, but another box walled in that can
        // come to neither.
        {"stranded", "##########\n#**..  #$#\n##  $   @#\n#        #\n##########\n", true},
    };
    for (const auto& test : cases)
    {
        const CStartPosition start(test.text);
        ASSERT_TRUE(start.board.IsWellFormed()) << test.name;
        CStrongFreeze freeze(start.board);
        CStrongSealedGoals sealed(start.board, freeze);
        std::vector<uint16_t> boxes = start.board.StartBoxes();
        std::sort(boxes.begin(), boxes.end());
        EXPECT_EQ(sealed.IsDeadlock(start.boxAt, boxes), test.dead) << test.name;
    }
}

TEST(StrongSealedGoals, TheSameFrozenBoxesGiveEachPositionItsOwnVerdict)
{
    // The goals' reach past the two frozen boxes is found once; the loose boxes differ. The
    // box walled in at the top right can come to no goal; two cells left of the man, it can.
    const CStartPosition stranded("##########\n#**..  #$#\n##  $   @#\n#        #\n##########\n");
    const CStartPosition free("##########\n#**..  # #\n##  $ $ @#\n#        #\n##########\n");
    ASSERT_TRUE(stranded.board.IsWellFormed() && free.board.IsWellFormed());
    CStrongFreeze freeze(stranded.board);
    CStrongSealedGoals sealed(stranded.board, freeze);
    for (int pass = 0; pass < 2; ++pass)
        for (const CStartPosition* start : {&stranded, &free})
        {
            std::vector<uint16_t> boxes = start->board.StartBoxes();
            std::sort(boxes.begin(), boxes.end());
            EXPECT_EQ(sealed.IsDeadlock(start->boxAt, boxes), start == &stranded) << "pass " << pass;
        }
}

TEST(StrongRooms, OnlyBoxesInARunThatJoinsTwoRoomsBlockALink)
{
    // Two rooms joined by a one-wide run of four cells; a one-wide pocket hangs below the left
    // room and parts nothing.
    const struct { const char* name; const char* text; int blocked; } cases[] = {
        {"two in one link", "############\n#   ####.  #\n# @  $$    #\n#   ####.  #\n# ##########\n############\n", 1},
        {"pocket and room", "############\n# $ ####.  #\n# @        #\n#   ####.  #\n#$##########\n############\n", 0},
        {"mouths of the link", "############\n#   ####.  #\n# @$    $  #\n#   ####.  #\n# ##########\n############\n", 0},
    };
    for (const auto& test : cases)
    {
        const CStartPosition start(test.text);
        ASSERT_TRUE(start.board.IsWellFormed()) << test.name;
        CStrongRooms rooms(start.board);
        EXPECT_EQ(rooms.BlockedLinks(start.board.StartBoxes()), test.blocked) << test.name;
    }
}

TEST(StrongCorralFocus, OnlyPushesIntoACorralThatMustOpenFirstAreLeft)
{
    // Pushes as (row, column, direction: 0 up, 1 right, 2 down, 3 left).
    using CPushes = std::vector<std::tuple<int, int, int>>;
    const struct { const char* name; const char* text; bool focus; CPushes left; } cases[] = {
        // The room on the left needs a box, and its door box can only go in: the push of the
        // other box waits.
        {"door", "########\n#.  #  #\n#   $@ #\n#   #$.#\n#   #  #\n########\n", true, {{2, 4, 3}}},
        // The box under the pocket's goal can also go right, out of its way: any push may
        // come first.
        {"sideways", "######\n##.###\n# $ @#\n#    #\n######\n", false, {{2, 2, 0}, {2, 2, 1}}},
        // The room needs nothing: no goal in it, its door box home.
        {"settled", "########\n#   #  #\n#   *@ #\n#   #$.#\n#   #  #\n########\n", false,
         {{2, 4, 3}, {3, 5, 0}}},
        // The door box is walled in but for the man's cell above it: the room can never be
        // opened, and no push is left.
        {"walled", "########\n####@ *#\n#.  $###\n#   ####\n########\n", true, {}},
    };
    for (const auto& test : cases)
    {
        const CStartPosition start(test.text);
        const CStrongBoard& board = start.board;
        const std::vector<uint8_t>& boxAt = start.boxAt;
        const std::vector<uint64_t>& reach = start.reach;
        ASSERT_TRUE(board.IsWellFormed()) << test.name;

        CStrongCorralFocus focus(board);
        const bool bFocus = focus.Find(boxAt, reach, 1);
        EXPECT_EQ(bFocus, test.focus) << test.name;
        CPushes left;
        for (uint16_t box : board.StartBoxes())
            for (int dir = 0; dir < 4; ++dir)
            {
                const int step = board.Offset(dir), to = box + step;
                if (reach[box - step] == 1 && !board.IsWall(to) && !boxAt[to] && !board.IsDead(to) &&
                    (!bFocus || focus.Allows(box, dir)))
                    left.emplace_back(box / start.level.m_nCols, box % start.level.m_nCols, dir);
            }
        EXPECT_EQ(left, test.left) << test.name;
    }
}

} // namespace
