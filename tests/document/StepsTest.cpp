// Applying and taking back steps, the step commands and their enable rules, step files.

#include <cstring>

#include "DocTestSupport.h"

namespace
{
struct CSpec
{
    int dy, dx, push;
    bool operator==(const CSpec&) const = default;
};

void PrintTo(const CSpec& s, std::ostream* os)
{
    *os << "(" << s.dy << "," << s.dx << "," << s.push << ")";
}

constexpr CSpec RIGHT{0, 1, 0}, LEFT{0, -1, 0}, UP{-1, 0, 0}, DOWN{1, 0, 0};
constexpr CSpec PUSH_RIGHT{0, 1, 1}, PUSH_UP{-1, 0, 1}, PUSH_DOWN{1, 0, 1};

CBoardRect CellRect(int row, int col)
{
    return {col * 32, row * 32, (col + 1) * 32, (row + 1) * 32};
}

std::string Status(int pushes, int moves)
{
    return "推动 " + std::to_string(pushes) + " 次,移动 " + std::to_string(moves) + " 次。";
}

std::string Done(int pushes, int moves)
{
    return "完成!共推动" + std::to_string(pushes) + "次,移动" + std::to_string(moves) + "次。";
}
} // namespace

class StepTest : public DocTest
{
protected:
    // Replaces the steps after the cursor by these, unapplied.
    void Queue(std::initializer_list<CSpec> specs)
    {
        m_doc.FreeStepsAfter(m_doc.m_pStepCursor);
        CStep* pLast = m_doc.m_pStepCursor;
        for (const CSpec& s : specs)
        {
            pLast->m_pNext = new CStep{static_cast<int8_t>(s.dy), static_cast<int8_t>(s.dx),
                                       static_cast<uint8_t>(s.push), nullptr};
            pLast = pLast->m_pNext;
        }
    }

    std::vector<CSpec> Steps() const
    {
        std::vector<CSpec> steps;
        for (const CStep* p = m_doc.m_pStepHead->m_pNext; p; p = p->m_pNext)
            steps.push_back({p->m_dy, p->m_dx, p->m_push});
        return steps;
    }

    int CursorIndex() const
    {
        int n = 0;
        for (const CStep* p = m_doc.m_pStepHead; p != m_doc.m_pStepCursor; p = p->m_pNext)
            ++n;
        return n;
    }
};

TEST_F(StepTest, PushOntoGoalAndBackRestoresTheBoardByteForByte)
{
    SetBoard({"######", "#    #", "# @$.#", "######"});
    const std::string start = BoardText(m_doc.m_board);
    m_platform.ClearRecords();
    Queue({PUSH_RIGHT});

    m_doc.OnStepForward();
    EXPECT_EQ(BoardText(m_doc.m_board), ExpectedBoard({"######", "#    #", "#  @*#", "######"}));
    EXPECT_EQ(m_doc.m_nPushes, 1);
    EXPECT_EQ(m_doc.m_nMoves, 1);
    EXPECT_EQ(CursorIndex(), 1);
    EXPECT_EQ(m_platform.m_invalidated, (std::vector<CBoardRect>{CellRect(2, 2), CellRect(2, 3), CellRect(2, 4)}));
    EXPECT_EQ(m_platform.m_statusTexts, std::vector<std::string>{Status(1, 1)});
    EXPECT_EQ(m_platform.m_messages, std::vector<std::string>{Done(1, 1)});

    m_platform.ClearRecords();
    m_doc.OnStepBack();
    EXPECT_EQ(BoardText(m_doc.m_board), start);
    EXPECT_EQ(0, std::memcmp(m_doc.m_board, m_doc.m_initialBoard, BOARD_CELLS));
    EXPECT_EQ(m_doc.m_nPushes, 0);
    EXPECT_EQ(m_doc.m_nMoves, 0);
    EXPECT_EQ(m_doc.m_pStepCursor, m_doc.m_pStepHead);
    EXPECT_EQ(m_platform.m_invalidated, (std::vector<CBoardRect>{CellRect(2, 2), CellRect(2, 3), CellRect(2, 4)}));
    EXPECT_EQ(m_platform.m_statusTexts, std::vector<std::string>{Status(0, 0)});
    EXPECT_TRUE(m_platform.m_messages.empty()); // the box is off its goal again
    EXPECT_EQ(Steps().size(), 1u);              // taking back keeps the step for a redo
}

TEST_F(StepTest, WalksRepaintTwoCellsAndTurnTheMan)
{
    SetBoard({"#####", "#   #", "# @ #", "#   #", "#####"});
    struct CCase
    {
        CSpec step;
        int facing;
        int row, col; // the man's cell after the step
    };
    const CCase cases[] = {{UP, 0, 1, 2}, {RIGHT, 1, 2, 3}, {DOWN, 2, 3, 2}, {LEFT, 3, 2, 1}};
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.step));
        m_doc.OnResetToStart();
        m_doc.m_nDirection = -1;
        Queue({c.step});
        m_platform.ClearRecords();
        m_doc.OnStepForward();
        EXPECT_EQ(m_doc.m_nDirection, c.facing);
        EXPECT_EQ(m_doc.m_board[c.row * BOARD_COLS + c.col], CELL_MAN);
        EXPECT_EQ(m_platform.m_invalidated, (std::vector<CBoardRect>{CellRect(2, 2), CellRect(c.row, c.col)}));
        EXPECT_EQ(m_platform.m_statusTexts, std::vector<std::string>{Status(0, 1)});

        // Back turns the man to the step's direction too, and repaints from his new cell.
        m_doc.m_nDirection = -1;
        m_platform.ClearRecords();
        m_doc.OnStepBack();
        EXPECT_EQ(m_doc.m_nDirection, c.facing);
        EXPECT_EQ(m_doc.m_board[2 * BOARD_COLS + 2], CELL_MAN);
        EXPECT_EQ(m_platform.m_invalidated, (std::vector<CBoardRect>{CellRect(2, 2), CellRect(c.row, c.col)}));
        EXPECT_TRUE(m_platform.m_messages.empty());
    }
}

TEST_F(StepTest, CompletionComesOnPushesOnly)
{
    SetBoard({"#######", "#@*.$ #", "#######"});
    Queue({PUSH_RIGHT, LEFT});
    m_platform.ClearRecords();
    m_doc.OnStepForward(); // goal to goal, while the other box is still off: no message
    m_doc.OnStepForward();
    EXPECT_TRUE(m_platform.m_messages.empty());

    // With the far box on its goal (as the editor can leave it), taking the walk back says
    // nothing, and taking back the goal-to-goal push completes the level again.
    m_doc.m_board[1 * BOARD_COLS + 4] = CELL_FLOOR;
    m_doc.m_board[1 * BOARD_COLS + 5] = CELL_BOX_ON_GOAL;
    m_doc.OnStepBack();
    EXPECT_TRUE(m_platform.m_messages.empty());
    m_doc.OnStepBack();
    EXPECT_EQ(m_platform.m_messages, std::vector<std::string>{Done(0, 0)});
}

TEST_F(StepTest, EnableRulesFollowTheListAndTheCursor)
{
    SetBoard({"######", "#    #", "# @$.#", "######"});
    struct CState
    {
        const char* name;
        bool bForward, bBack, bSave, bLoad;
    };
    auto check = [&](const CState& expected) {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(m_doc.OnUpdateStepForward(), expected.bForward);
        EXPECT_EQ(m_doc.OnUpdateStepBack(), expected.bBack);
        EXPECT_EQ(m_doc.OnUpdateSaveSteps(), expected.bSave);
        EXPECT_EQ(m_doc.OnUpdateLoadSteps(), expected.bLoad);
    };
    check({"empty list", false, false, false, true});
    Queue({LEFT, RIGHT});
    check({"steps ahead of the cursor at the head", true, false, true, true});
    m_doc.OnStepForward();
    check({"in the middle", true, true, true, false});
    m_doc.OnStepForward();
    check({"at the end", false, true, true, false});
    m_doc.OnResetToStart();
    check({"after the return to the start", true, false, true, true});
}

TEST_F(StepTest, NothingMovesOnABoardThatIsNotPlayable)
{
    SetBoard({"######", "#@  @#", "######"}); // two men
    Queue({RIGHT});
    const std::string board = BoardText(m_doc.m_board);
    m_platform.ClearRecords();
    EXPECT_TRUE(m_doc.OnUpdateStepForward());
    m_doc.OnStepForward();
    EXPECT_EQ(BoardText(m_doc.m_board), board);
    EXPECT_EQ(m_doc.m_pStepCursor, m_doc.m_pStepHead);
    EXPECT_EQ(m_doc.m_nMoves, 0);
    EXPECT_TRUE(m_platform.m_invalidated.empty());
    EXPECT_TRUE(m_platform.m_statusTexts.empty());
}

TEST_F(StepTest, ReturnToStartKeepsTheLineForAReplay)
{
    SetBoard({"######", "#    #", "# @$.#", "######"});
    Queue({UP, RIGHT, LEFT, DOWN, PUSH_RIGHT, LEFT});
    for (int i = 0; i < 6; ++i)
        m_doc.OnStepForward();
    const std::string end = BoardText(m_doc.m_board);
    EXPECT_EQ(m_doc.m_nPushes, 1);
    EXPECT_EQ(m_doc.m_nMoves, 6);

    m_platform.ClearRecords();
    m_doc.OnResetToStart();
    EXPECT_EQ(0, std::memcmp(m_doc.m_board, m_doc.m_initialBoard, BOARD_CELLS));
    EXPECT_EQ(m_doc.m_nPushes, 0);
    EXPECT_EQ(m_doc.m_nMoves, 0);
    EXPECT_EQ(m_doc.m_pStepCursor, m_doc.m_pStepHead);
    EXPECT_EQ(m_doc.m_nDirection, 3); // the facing of the last step stays
    EXPECT_EQ(m_platform.m_nRepaints, 1);
    EXPECT_EQ(Steps().size(), 6u);
    for (int i = 0; i < 6; ++i)
        m_doc.OnStepForward();
    EXPECT_EQ(BoardText(m_doc.m_board), end);
}

TEST_F(StepTest, SavingAWalkRightAndAPushUpWritesEightBytes)
{
    SetBoard({"######", "#  . #", "#@ $ #", "######"});
    Queue({RIGHT, PUSH_UP});
    m_doc.OnStepForward(); // the redo tail is saved too
    m_platform.QueueDialogPath(Path("line.stp"));
    m_doc.OnSaveSteps();
    EXPECT_EQ(ReadFileBytes(Path("line.stp")), "120 011 ");
    ASSERT_EQ(m_platform.m_dialogs.size(), 1u);
    EXPECT_EQ(m_platform.m_dialogs[0].strDefaultExt, "stp");
    EXPECT_EQ(m_platform.m_dialogs[0].strProposedName, "NewXsb.stp");
    EXPECT_EQ(m_platform.m_dialogs[0].strFilter, "推导步骤文件(*.stp)|*.stp|所有文件(*.*)|*.*||");
    EXPECT_EQ(CursorIndex(), 1);
    EXPECT_EQ(Steps(), (std::vector<CSpec>{RIGHT, PUSH_UP}));
}

TEST_F(StepTest, StepFilesLoadLeniently)
{
    const std::pair<std::string, std::vector<CSpec>> cases[] = {
        {std::string("12 0\r\n011"), {RIGHT, PUSH_UP}},
        {"1a2x3 0  0Z1  1", {RIGHT, PUSH_UP}},
        {"122", {{0, 1, 2}}}, // a push value of 2, which stepping treats as a walk
        {"120 01", {RIGHT}},  // the last step is cut short: dropped
        {"120 0", {RIGHT}},
        {"", {}},
    };
    for (const auto& [bytes, steps] : cases)
    {
        SCOPED_TRACE(bytes);
        Queue({LEFT, LEFT, LEFT}); // replaced by the file
        WriteFileBytes(Path("in.stp"), bytes);
        m_platform.QueueDialogPath(Path("in.stp"));
        m_doc.OnLoadSteps();
        EXPECT_EQ(Steps(), steps);
        EXPECT_EQ(m_doc.m_pStepCursor, m_doc.m_pStepHead);
    }
}

TEST_F(StepTest, LoadingActsOnlyWithTheCursorAtTheHead)
{
    SetBoard({"######", "#    #", "# @$.#", "######"});
    Queue({LEFT, RIGHT});
    m_doc.OnStepForward();
    WriteFileBytes(Path("in.stp"), "011 ");
    m_platform.QueueDialogPath(Path("in.stp"));
    m_doc.OnLoadSteps();
    EXPECT_TRUE(m_platform.m_dialogs.empty());
    EXPECT_EQ(Steps(), (std::vector<CSpec>{LEFT, RIGHT}));

    m_doc.OnResetToStart();
    m_doc.OnLoadSteps();
    EXPECT_EQ(Steps(), (std::vector<CSpec>{PUSH_UP}));
}

TEST_F(StepTest, FailedStepFileOpenOrCreateChangesNothingAndNamesTheFile)
{
    SetBoard({"######", "#    #", "# @$.#", "######"});
    Queue({LEFT, RIGHT});
    std::vector<CStep*> before;
    for (CStep* p = m_doc.m_pStepHead->m_pNext; p; p = p->m_pNext)
        before.push_back(p);
    const std::string board = BoardText(m_doc.m_board);
    const std::string missing = Path("missing.stp"), uncreatable = Path("no/folder/out.stp");

    m_platform.ClearRecords();
    m_platform.QueueDialogPath(missing);
    m_doc.OnLoadSteps();
    m_platform.QueueDialogPath(uncreatable);
    m_doc.OnSaveSteps();
    EXPECT_EQ(m_platform.m_messages,
              (std::vector<std::string>{"无法打开文件“" + missing + "”!", "无法创建文件“" + uncreatable + "”!"}));
    std::vector<CStep*> after;
    for (CStep* p = m_doc.m_pStepHead->m_pNext; p; p = p->m_pNext)
        after.push_back(p);
    EXPECT_EQ(after, before);
    EXPECT_EQ(m_doc.m_pStepCursor, m_doc.m_pStepHead);
    EXPECT_EQ(BoardText(m_doc.m_board), board);
}

TEST_F(StepTest, CancelledStepDialogsDoNothing)
{
    SetBoard({"######", "#    #", "# @$.#", "######"});
    Queue({LEFT});
    m_doc.OnSaveSteps();
    m_doc.OnLoadSteps();
    EXPECT_EQ(m_platform.m_dialogs.size(), 2u);
    EXPECT_EQ(Steps(), std::vector<CSpec>{LEFT});
    EXPECT_TRUE(m_platform.m_messages.empty());
}

namespace
{
struct CRefusedCase
{
    const char* name;
    std::vector<std::string> rows;
    std::vector<CSpec> before; // applied first
    CSpec step;
};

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
    {"StandStill", {"####", "#@ #", "####"}, {}, {0, 0, 0}},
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
    ASSERT_TRUE(m_doc.m_bPlayable);
    for (const CSpec& s : c.before)
    {
        Queue({s});
        m_doc.OnStepForward();
    }
    ASSERT_EQ(CursorIndex(), static_cast<int>(c.before.size()));
    Queue({c.step});
    const std::string board = BoardText(m_doc.m_board);
    const int nDirection = m_doc.m_nDirection, nMoves = m_doc.m_nMoves, nPushes = m_doc.m_nPushes;
    m_platform.ClearRecords();

    m_doc.OnStepForward();
    EXPECT_EQ(BoardText(m_doc.m_board), board);
    EXPECT_EQ(CursorIndex(), static_cast<int>(c.before.size()));
    EXPECT_EQ(m_doc.m_nDirection, nDirection);
    EXPECT_EQ(m_doc.m_nMoves, nMoves);
    EXPECT_EQ(m_doc.m_nPushes, nPushes);
    EXPECT_TRUE(m_platform.m_invalidated.empty());
    EXPECT_TRUE(m_platform.m_statusTexts.empty());
    EXPECT_TRUE(m_platform.m_messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, RefusedStepTest, ::testing::ValuesIn(REFUSED_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StepTest, ReplayOfAForeignStepFileStopsAtTheFirstStepThatDoesNotFit)
{
    SetBoard({"#####", "#@  #", "#$  #", "#.  #", "#####"});
    WriteFileBytes(Path("other.stp"), "120 120 120 210 ");
    m_platform.QueueDialogPath(Path("other.stp"));
    m_doc.OnLoadSteps();
    for (int i = 0; i < 6; ++i)
        m_doc.OnStepForward();
    EXPECT_EQ(CursorIndex(), 2); // the third step would walk into the wall
    EXPECT_TRUE(m_doc.OnUpdateStepForward());
    EXPECT_EQ(BoardText(m_doc.m_board), ExpectedBoard({"#####", "#  @#", "#$  #", "#.  #", "#####"}));
}
