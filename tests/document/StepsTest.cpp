// Applying and taking back steps, the step commands and their enable rules, step files.

#include <cstring>

#include "DocTestSupport.h"

namespace
{
constexpr CStepSpec RIGHT{0, 1, 0}, LEFT{0, -1, 0}, UP{-1, 0, 0}, DOWN{1, 0, 0};
constexpr CStepSpec PUSH_RIGHT{0, 1, 1}, PUSH_UP{-1, 0, 1}, PUSH_DOWN{1, 0, 1};

CCellRecord CellRect(int row, int col)
{
    return {row, col};
}

// A push counts as a move as well, so one push from the start reads Status(1, 1) and one walk
// Status(0, 1).
std::string Status(int pushes, int moves)
{
    return "推动 " + std::to_string(pushes) + " 次,移动 " + std::to_string(moves) + " 次。";
}

// Compared verbatim, like Status, but this text has no spaces around the numbers.
std::string Done(int pushes, int moves)
{
    return "完成!共推动" + std::to_string(pushes) + "次,移动" + std::to_string(moves) + "次。";
}
} // namespace

class StepTest : public DocTest
{
protected:
    // Records these steps as the line from the start position, unapplied; they must fit.
    void Queue(std::initializer_list<CStepSpec> specs)
    {
        ASSERT_TRUE(m_doc.ReplaceSteps(Line(specs)));
    }

    static CSteps Line(const std::vector<CStepSpec>& specs)
    {
        CSteps steps;
        for (const CStepSpec& spec : specs)
            steps.push_back(CLineStep::OfDelta(spec.dy, spec.dx, spec.push == 1).value());
        return steps;
    }

    std::vector<CStepSpec> Steps() const { return SpecsOf(m_doc.Steps().All()); }

    size_t CursorIndex() const { return m_doc.Steps().Made(); }
};

TEST_F(StepTest, PushOntoGoalAndBackRestoresTheBoardByteForByte)
{
    SetBoard({"######", "#    #", "# @$.#", "######"});
    const std::string start = BoardText(m_doc.Board());
    Queue({PUSH_RIGHT});
    m_platform.ClearRecords();

    m_doc.StepForward();
    EXPECT_EQ(BoardText(m_doc.Board()), ExpectedBoard({"######", "#    #", "#  @*#", "######"}));
    EXPECT_EQ(m_doc.Pushes(), 1);
    EXPECT_EQ(m_doc.Moves(), 1);
    EXPECT_EQ(CursorIndex(), 1u);
    EXPECT_EQ(m_platform.m_invalidated, (std::vector<CCellRecord>{CellRect(2, 2), CellRect(2, 3), CellRect(2, 4)}));
    EXPECT_EQ(m_platform.m_statusTexts, std::vector<std::string>{Status(1, 1)});
    EXPECT_EQ(m_platform.m_messages, std::vector<std::string>{Done(1, 1)});

    m_platform.ClearRecords();
    m_doc.StepBack();
    EXPECT_EQ(BoardText(m_doc.Board()), start);
    EXPECT_EQ(0, std::memcmp(m_doc.Board(), m_doc.InitialBoard(), BOARD_CELLS));
    EXPECT_EQ(m_doc.Pushes(), 0);
    EXPECT_EQ(m_doc.Moves(), 0);
    EXPECT_EQ(CursorIndex(), 0u);
    EXPECT_EQ(m_platform.m_invalidated, (std::vector<CCellRecord>{CellRect(2, 2), CellRect(2, 3), CellRect(2, 4)}));
    EXPECT_EQ(m_platform.m_statusTexts, std::vector<std::string>{Status(0, 0)});
    EXPECT_TRUE(m_platform.m_messages.empty()); // the box is off its goal again
    EXPECT_EQ(Steps().size(), 1u);              // taking back keeps the step for a redo
}

TEST_F(StepTest, WalksRepaintTwoCellsAndTurnTheMan)
{
    SetBoard({"#####", "#   #", "# @ #", "#   #", "#####"});
    struct CCase
    {
        CStepSpec step;
        int facing;
        int row, col; // the man's cell after the step
    };
    const CCase cases[] = {{UP, 0, 1, 2}, {RIGHT, 1, 2, 3}, {DOWN, 2, 3, 2}, {LEFT, 3, 2, 1}};
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.step));
        Queue({c.step});
        m_platform.ClearRecords();
        m_doc.StepForward();
        EXPECT_EQ(m_doc.Direction(), c.facing);
        EXPECT_EQ(m_doc.Board()[c.row * BOARD_COLS + c.col], CELL_MAN);
        EXPECT_EQ(m_platform.m_invalidated, (std::vector<CCellRecord>{CellRect(2, 2), CellRect(c.row, c.col)}));
        EXPECT_EQ(m_platform.m_statusTexts, std::vector<std::string>{Status(0, 1)});

        // Back turns the man to the step's direction too, and repaints from his new cell.
        m_platform.ClearRecords();
        m_doc.StepBack();
        EXPECT_EQ(m_doc.Direction(), c.facing);
        EXPECT_EQ(m_doc.Board()[2 * BOARD_COLS + 2], CELL_MAN);
        EXPECT_EQ(m_platform.m_invalidated, (std::vector<CCellRecord>{CellRect(2, 2), CellRect(c.row, c.col)}));
        EXPECT_TRUE(m_platform.m_messages.empty());
    }
}

TEST_F(StepTest, CompletionComesOnPushesOnly)
{
    // The push takes the box from column 2 to its goal in column 3 and the man to column 2; the
    // walk then brings him back to column 1.
    SetBoard({"#######", "#@$.  #", "#######"});
    Queue({PUSH_RIGHT, LEFT});
    m_platform.ClearRecords();
    m_doc.StepForward(); // the last box reaches its goal
    EXPECT_EQ(m_platform.m_messages, std::vector<std::string>{Done(1, 1)});
    m_platform.ClearRecords();
    m_doc.StepForward(); // a walk after it says nothing
    // This takes back the walk while the box is still on its goal, so a message tied to the state
    // of the board alone would show up here.
    m_doc.StepBack();
    m_doc.StepBack();    // the box leaves its goal again
    EXPECT_TRUE(m_platform.m_messages.empty());
}

TEST_F(StepTest, EnableRulesFollowTheListAndTheCursor)
{
    SetBoard({"######", "#    #", "# @$.#", "######"});
    struct CState
    {
        const char* name;
        bool bForward, bBack, bSave, bLoad;
    };
    // The trace lives as long as one call, so a failure names its own state and not the earlier
    // ones.
    auto check = [&](const CState& expected) {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(m_doc.OnUpdateStepForward(), expected.bForward);
        EXPECT_EQ(m_doc.OnUpdateStepBack(), expected.bBack);
        EXPECT_EQ(m_doc.OnUpdateSaveSteps(), expected.bSave);
        EXPECT_EQ(m_doc.OnUpdateLoadSteps(), expected.bLoad);
    };
    // Forward needs a step after the cursor, back needs an applied step, and saving needs a list
    // that is not empty. Loading depends on the cursor alone: it is allowed at the head even when
    // steps are recorded.
    check({"empty list", false, false, false, true});
    Queue({LEFT, RIGHT});
    check({"steps ahead of the cursor at the head", true, false, true, true});
    m_doc.StepForward();
    check({"in the middle", true, true, true, false});
    m_doc.StepForward();
    check({"at the end", false, true, true, false});
    m_doc.ResetToStart();
    check({"after the return to the start", true, false, true, true});
}

TEST_F(StepTest, NothingMovesOnABoardThatIsNotPlayable)
{
    SetBoard({"######", "#@  @#", "######"}); // two men
    const std::string board = BoardText(m_doc.Board());
    m_platform.ClearRecords();
    EXPECT_FALSE(m_doc.ReplaceSteps(Line({RIGHT})));
    EXPECT_FALSE(m_doc.Move(1));
    EXPECT_FALSE(m_doc.StepForward());
    EXPECT_EQ(BoardText(m_doc.Board()), board);
    EXPECT_EQ(CursorIndex(), 0u);
    EXPECT_EQ(m_doc.Moves(), 0);
    EXPECT_TRUE(m_platform.m_invalidated.empty());
    EXPECT_TRUE(m_platform.m_statusTexts.empty());
}

TEST_F(StepTest, ReturnToStartKeepsTheLineForAReplay)
{
    SetBoard({"######", "#    #", "# @$.#", "######"});
    Queue({UP, RIGHT, LEFT, DOWN, PUSH_RIGHT, LEFT});
    for (int i = 0; i < 6; ++i)
        m_doc.StepForward();
    const std::string end = BoardText(m_doc.Board());
    EXPECT_EQ(m_doc.Pushes(), 1);
    EXPECT_EQ(m_doc.Moves(), 6);

    m_platform.ClearRecords();
    m_doc.ResetToStart();
    EXPECT_EQ(0, std::memcmp(m_doc.Board(), m_doc.InitialBoard(), BOARD_CELLS));
    EXPECT_EQ(m_doc.Pushes(), 0);
    EXPECT_EQ(m_doc.Moves(), 0);
    EXPECT_EQ(CursorIndex(), 0u);
    EXPECT_EQ(m_doc.Direction(), 3); // the facing of the last step stays
    EXPECT_EQ(m_platform.m_nRepaints, 1);
    EXPECT_EQ(Steps().size(), 6u);
    for (int i = 0; i < 6; ++i)
        m_doc.StepForward();
    EXPECT_EQ(BoardText(m_doc.Board()), end);
}

TEST_F(StepTest, SavingAWalkRightAndAPushUpWritesEightBytes)
{
    SetBoard({"#####", "# . #", "# $ #", "#@  #", "#####"});
    Queue({RIGHT, PUSH_UP});
    m_doc.StepForward(); // the redo tail is saved too
    m_platform.QueueDialogPath(Path("line.stp"));
    m_doc.OnSaveSteps();
    EXPECT_EQ(ReadFileBytes(Path("line.stp")), "120 011 ");
    ASSERT_EQ(m_platform.m_dialogs.size(), 1u);
    EXPECT_EQ(m_platform.m_dialogs[0].strDefaultExt, "stp");
    EXPECT_EQ(m_platform.m_dialogs[0].strProposedName, "NewXsb.stp");
    EXPECT_EQ(m_platform.m_dialogs[0].strFilter, "推导步骤文件(*.stp)|*.stp|所有文件(*.*)|*.*||");
    EXPECT_EQ(CursorIndex(), 1u);
    EXPECT_EQ(Steps(), (std::vector<CStepSpec>{RIGHT, PUSH_UP}));
}

TEST_F(StepTest, AStepFileLoadsWhenItIsWholeStepsThatReplay)
{
    SetBoard({"#####", "# . #", "# $ #", "#@  #", "#####"});
    WriteFileBytes(Path("in.stp"), "120 011 ");
    m_platform.QueueDialogPath(Path("in.stp"));
    EXPECT_TRUE(m_doc.OnLoadSteps());
    EXPECT_EQ(Steps(), (std::vector<CStepSpec>{RIGHT, PUSH_UP}));
    EXPECT_EQ(CursorIndex(), 0u);
    EXPECT_TRUE(m_platform.m_messages.empty());
    EXPECT_EQ(m_platform.m_statusTexts.back(), Status(0, 0));

    WriteFileBytes(Path("empty.stp"), "");
    m_platform.QueueDialogPath(Path("empty.stp"));
    EXPECT_TRUE(m_doc.OnLoadSteps());
    EXPECT_TRUE(Steps().empty());
}

// Before, any bytes loaded silently (the digits among them taken as steps, steps into walls
// kept) and the forward button then did nothing. Now such a file is refused by name and the
// recorded line stays.
TEST_F(StepTest, AStepFileThatCannotBeReplayedIsRefusedByNameAndChangesNothing)
{
    SetBoard({"#####", "# . #", "# $ #", "#@  #", "#####"});
    std::string randomBytes;
    uint32_t seed = 12345;
    for (int i = 0; i < 4096; ++i)
        randomBytes += static_cast<char>((seed = seed * 1103515245 + 12345) >> 24);
    const std::pair<const char*, std::string> cases[] = {
        {"StepsIntoAWall", "010 010 010 "},
        {"WalkIntoABox", "120 010 "},
        {"PushWithoutABox", "121 "},
        {"LineEndsBetweenSteps", "12 0\r\n011"},
        {"OtherBytesAmongTheDigits", "1a2x3 0  0Z1  1"},
        {"PushValueOf2", "122 "},
        {"CutShort", "120 01"},
        {"StandStill", "110 "},
        {"Diagonal", "220 "},
        {"AnExecutable", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0", 12)},
        {"RandomBytes", randomBytes},
    };
    for (const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE(name);
        Queue({RIGHT});
        m_doc.StepForward();
        m_doc.ResetToStart();
        WriteFileBytes(Path("in.stp"), bytes);
        m_platform.ClearRecords();
        m_platform.QueueDialogPath(Path("in.stp"));
        EXPECT_FALSE(m_doc.OnLoadSteps());
        EXPECT_EQ(m_platform.m_messages,
                  std::vector<std::string>{"文件“" + Path("in.stp") + "”不是能在这个图形上重放的推导步骤!"});
        EXPECT_EQ(Steps(), std::vector<CStepSpec>{RIGHT});
        EXPECT_EQ(0, std::memcmp(m_doc.Board(), m_doc.InitialBoard(), BOARD_CELLS));
    }
}

TEST_F(StepTest, LoadingActsOnlyWithTheCursorAtTheHead)
{
    SetBoard({"######", "#    #", "# @$.#", "######"});
    Queue({LEFT, RIGHT});
    m_doc.StepForward();
    WriteFileBytes(Path("in.stp"), "010 ");
    m_platform.QueueDialogPath(Path("in.stp"));
    m_doc.OnLoadSteps();
    EXPECT_TRUE(m_platform.m_dialogs.empty());
    EXPECT_EQ(Steps(), (std::vector<CStepSpec>{LEFT, RIGHT}));

    m_doc.ResetToStart();
    m_doc.OnLoadSteps();
    EXPECT_EQ(Steps(), (std::vector<CStepSpec>{UP}));
}

TEST_F(StepTest, FailedStepFileOpenOrCreateChangesNothingAndNamesTheFile)
{
    SetBoard({"######", "#    #", "# @$.#", "######"});
    Queue({LEFT, RIGHT});
    const std::vector<CStepSpec> before = Steps();
    const std::string board = BoardText(m_doc.Board());
    const std::string missing = Path("missing.stp"), uncreatable = Path("no/folder/out.stp");

    m_platform.ClearRecords();
    m_platform.QueueDialogPath(missing);
    m_doc.OnLoadSteps();
    m_platform.QueueDialogPath(uncreatable);
    m_doc.OnSaveSteps();
    EXPECT_EQ(m_platform.m_messages,
              (std::vector<std::string>{"无法打开文件“" + missing + "”!", "无法创建文件“" + uncreatable + "”!\nNo such file or directory"}));
    EXPECT_EQ(Steps(), before);
    EXPECT_EQ(CursorIndex(), 0u);
    EXPECT_EQ(BoardText(m_doc.Board()), board);
}

TEST_F(StepTest, CancelledStepDialogsDoNothing)
{
    SetBoard({"######", "#    #", "# @$.#", "######"});
    Queue({LEFT});
    m_doc.OnSaveSteps();
    m_doc.OnLoadSteps();
    EXPECT_EQ(m_platform.m_dialogs.size(), 2u);
    EXPECT_EQ(Steps(), std::vector<CStepSpec>{LEFT});
    EXPECT_TRUE(m_platform.m_messages.empty());
}

namespace
{
struct CRefusedCase
{
    const char* name;
    std::vector<std::string> rows;
    std::vector<CStepSpec> before; // applied first
    CStepSpec step;
};

// Prints the name in place of the fields when GoogleTest describes the parameter.
void PrintTo(const CRefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

// Steps from a file made for another level: none may leave the board or corrupt it.
const CRefusedCase REFUSED_CASES[] = {
    {"WalkIntoAWall", {"####", "#@ #", "####"}, {}, LEFT},
    {"WalkIntoABox", {"#####", "#@$.#", "#####"}, {}, RIGHT},
    {"PushIntoAWall", {"####", "#@$#", "#. #", "####"}, {}, PUSH_RIGHT},
    {"PushIntoAnotherBox", {"######", "#@$$.#", "#   .#", "######"}, {}, PUSH_RIGHT},
    {"PushWithoutABox", {"####", "#@ #", "####"}, {}, PUSH_RIGHT},
    // Row 0 and column 0 may hold floor: the man can stand on the border, but not beyond it.
    {"AboveRow0", {"# ##", "#@ #", "####"}, {UP}, UP},
    {"LeftOfColumn0", {"####", " @ #", "####"}, {LEFT}, LEFT},
    {"PushBeyondRow0", {"# ##", "#$ #", "#@.#", "####"}, {PUSH_UP}, PUSH_UP},
};
} // namespace

class RefusedStepTest : public StepTest, public ::testing::WithParamInterface<CRefusedCase>
{
};

TEST_P(RefusedStepTest, ChangesNothing)
{
    const CRefusedCase& c = GetParam();
    SetBoard(c.rows);
    ASSERT_TRUE(m_doc.IsPlayable());
    std::vector<CStepSpec> line = c.before;
    line.push_back(c.step);
    const std::string board = BoardText(m_doc.Board());
    m_platform.ClearRecords();

    EXPECT_FALSE(m_doc.ReplaceSteps(Line(line)));
    EXPECT_EQ(BoardText(m_doc.Board()), board);
    EXPECT_TRUE(Steps().empty());
    EXPECT_TRUE(m_platform.m_invalidated.empty());
    EXPECT_TRUE(m_platform.m_statusTexts.empty());
    EXPECT_TRUE(m_platform.m_messages.empty());
}

// GoogleTest requires these names to be unique and made of letters, digits or underscores, so new
// cases must keep to that.
INSTANTIATE_TEST_SUITE_P(Steps, RefusedStepTest, ::testing::ValuesIn(REFUSED_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StepTest, AWalkStopsWhereAnEditBlocksIt)
{
    SetBoard({"######", "#@   #", "#$.  #", "######"});
    ASSERT_TRUE(m_doc.ClickCell({1, 4}));
    EXPECT_TRUE(m_doc.EditCell({1, 3}, CELL_WALL)); // drawn into the walk's path
    EXPECT_TRUE(m_doc.StepForward());
    EXPECT_FALSE(m_doc.StepForward());
    EXPECT_EQ(CursorIndex(), 1u);
    EXPECT_TRUE(m_doc.OnUpdateStepForward());
}

TEST_F(StepTest, AMoveAfterStepsBackDropsTheFuture)
{
    SetBoard({"######", "#    #", "# @$.#", "######"});
    Queue({UP, RIGHT, RIGHT});
    for (int i = 0; i < 3; ++i)
        m_doc.StepForward();
    m_doc.StepBack();
    m_doc.StepBack();
    ASSERT_TRUE(m_doc.Move(3)); // left from the cell the first step reached
    EXPECT_EQ(Steps(), (std::vector<CStepSpec>{UP, LEFT}));
    EXPECT_EQ(CursorIndex(), 2u);
    EXPECT_EQ(m_doc.Moves(), 2);
    EXPECT_FALSE(m_doc.OnUpdateStepForward());
    EXPECT_EQ(m_doc.Board()[1 * BOARD_COLS + 1], CELL_MAN);

    // A push by key is recorded as a push, and taking it back brings the box back.
    m_doc.StepBack();
    m_doc.StepBack();
    ASSERT_TRUE(m_doc.Move(1));
    EXPECT_EQ(Steps(), std::vector<CStepSpec>{PUSH_RIGHT});
    m_doc.StepBack();
    EXPECT_EQ(0, std::memcmp(m_doc.Board(), m_doc.InitialBoard(), BOARD_CELLS));
}

TEST_F(StepTest, ALongLineReplaysToItsEndAndBackToTheStart)
{
    SetBoard({"######", "#@  .#", "# $  #", "######"});
    // Back and forth many times, then the push that ends the level.
    std::vector<CStepSpec> line;
    for (int i = 0; i < 5000; ++i)
        line.insert(line.end(), {RIGHT, LEFT});
    line.insert(line.end(), {DOWN, PUSH_RIGHT});
    ASSERT_TRUE(m_doc.ReplaceSteps(Line(line)));
    int nForward = 0;
    while (m_doc.StepForward())
        ++nForward;
    EXPECT_EQ(nForward, 10002);
    EXPECT_EQ(m_doc.Moves(), 10002);
    EXPECT_EQ(m_doc.Pushes(), 1);
    EXPECT_EQ(m_doc.Board()[2 * BOARD_COLS + 3], CELL_BOX);
    int nBack = 0;
    while (m_doc.StepBack())
        ++nBack;
    EXPECT_EQ(nBack, 10002);
    EXPECT_EQ(m_doc.Moves(), 0);
    EXPECT_EQ(m_doc.Pushes(), 0);
    EXPECT_EQ(0, std::memcmp(m_doc.Board(), m_doc.InitialBoard(), BOARD_CELLS));
    EXPECT_EQ(Steps(), line);
}
