// Construction, validation and its bounding box, New.

#include "DocTestSupport.h"

namespace
{
struct CValidationCase
{
    const char* name;
    std::vector<std::string> rows;
    bool bPlayable;
    std::vector<std::string> messages;
    int top, bottom, left, right;
};

void PrintTo(const CValidationCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr const char* CLOSED = "图形必须是闭合的！";
constexpr const char* BOX_OUT = "无法到达某一箱子!";
constexpr const char* GOAL_OUT = "无法到达某一目标点!";

std::string BottomRow(char cell, int col)
{
    std::string row(BOARD_COLS, '#');
    row[col] = cell;
    return row;
}

std::vector<std::string> WithRow24(std::vector<std::string> rows, const std::string& last)
{
    rows.resize(BOARD_ROWS - 1, "");
    rows.push_back(last);
    return rows;
}

const CValidationCase VALIDATION_CASES[] = {
    {"LoneManIsPlayable", {"###", "#@#", "###"}, true, {}, 0, 3, 0, 3},
    {"TwoMenAreSilentAndWholeBoard", {"#####", "#@ @#", "#####"}, false, {}, 0, 25, 0, 30},
    {"NoManIsSilentAndWholeBoard", {"####", "#$.#", "####"}, false, {}, 0, 25, 0, 30},
    {"GoalInRow24IsOpen", WithRow24({"###", "#@#", "###"}, BottomRow('.', 5)), false, {CLOSED}, 0, 25, 0, 30},
    {"BoxInColumn29IsOpen", {"##############################", "#@" + std::string(27, ' ') + "$"}, false,
     {CLOSED}, 0, 25, 0, 30},
    {"ManInRow0IsOpen", {"#@#", "# #"}, false, {CLOSED}, 0, 25, 0, 30},
    // A floor cell in row 0 passes the closure test but never joins the man's region.
    {"FloorInRow0IsClosedButUnreached", {"# ##", "#@ #", "####"}, true, {}, 0, 3, 0, 4},
    {"BoxWalledOff", {"#######", "#@.#$ #", "#######"}, false, {BOX_OUT}, 0, 3, 0, 4},
    {"BoxOnGoalWalledOffGivesTheBoxMessage", {"######", "#@ #*#", "######"}, false, {BOX_OUT}, 0, 3, 0, 4},
    {"GoalWalledOff", {"######", "#@$#.#", "######"}, false, {GOAL_OUT}, 0, 3, 0, 4},
    // Row by row, each row from column 0: the goal at (1, 4) comes before the box at (2, 2).
    {"ScanOrderDecidesTheMessage", {"######", "#@ #.#", "###$##", "######"}, false, {GOAL_OUT}, 0, 3, 0, 4},
    {"MoreBoxesThanGoalsIsSilent", {"#######", "#@$$$ #", "#.  . #", "#######"}, false, {}, 0, 4, 0, 7},
    {"FewerBoxesThanGoalsIsSilent", {"######", "#@$..#", "######"}, false, {}, 0, 3, 0, 6},
    {"BoxesDoNotBlockTheReach", {"#######", "#@$ .*#", "#######"}, true, {}, 0, 3, 0, 7},
    {"ManOnGoalCountsAsGoal", {"######", "#+$  #", "######"}, true, {}, 0, 3, 0, 6},
};
} // namespace

class ValidationTest : public DocTest, public ::testing::WithParamInterface<CValidationCase>
{
};

TEST_P(ValidationTest, VerdictMessageAndBoundingBox)
{
    const CValidationCase& c = GetParam();
    SetBoard(c.rows);
    const std::string board = BoardText(m_doc.m_board);
    EXPECT_EQ(m_doc.m_bPlayable, c.bPlayable);
    EXPECT_EQ(m_platform.m_messages, c.messages);
    EXPECT_EQ(m_doc.m_nTop, c.top);
    EXPECT_EQ(m_doc.m_nBottom, c.bottom);
    EXPECT_EQ(m_doc.m_nLeft, c.left);
    EXPECT_EQ(m_doc.m_nRight, c.right);
    // Validation judges the board; it never changes either board.
    EXPECT_EQ(BoardText(m_doc.m_board), board);
    EXPECT_EQ(BoardText(m_doc.m_initialBoard), board);
}

INSTANTIATE_TEST_SUITE_P(Board, ValidationTest, ::testing::ValuesIn(VALIDATION_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocTest, ReachMapMarksTheMansRegionOnly)
{
    SetBoard({"# #####", "#@$ # #", "# ##  #", "#######"});
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int col = 0; col < BOARD_COLS; ++col)
        {
            const uint8_t reach = m_doc.m_reach[row * BOARD_COLS + col];
            const bool bRegion = (row == 1 && col >= 1 && col <= 3) || (row == 2 && col == 1);
            // Row 0 is border however open; the floor right of the wall is another region.
            const bool bOpenElsewhere = (row == 1 && col == 5) || (row == 2 && (col == 4 || col == 5));
            SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
            EXPECT_EQ(reach, bRegion ? CELL_MARK : bOpenElsewhere ? 0 : 1);
        }
}

TEST(Document, ConstructionGivesAnUnplayableBoardOfWalls)
{
    CHeadlessPlatform platform;
    CQuovixDoc doc(platform);
    EXPECT_EQ(BoardText(doc.m_board), ExpectedBoard({}));
    EXPECT_EQ(BoardText(doc.m_initialBoard), ExpectedBoard({}));
    EXPECT_FALSE(doc.m_bPlayable);
    EXPECT_FALSE(doc.m_bHasPath);
    EXPECT_EQ(doc.m_nDirection, 1);
    EXPECT_EQ(doc.m_nTop, 0);
    EXPECT_EQ(doc.m_nBottom, 25);
    EXPECT_EQ(doc.m_nLeft, 0);
    EXPECT_EQ(doc.m_nRight, 30);
    EXPECT_EQ(doc.m_pStepHead->m_pNext, nullptr);
    EXPECT_EQ(doc.m_pStepCursor, doc.m_pStepHead);
    EXPECT_EQ(doc.m_strTitle, "NewXsb");
    EXPECT_EQ(platform.m_titles, std::vector<std::string>{"NewXsb"});
    EXPECT_TRUE(platform.m_messages.empty());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocTest, NewLevelRefillsWithWallsAndKeepsPathAndFacing)
{
    Load("####\r\n# .#\r\n#@$#\r\n####\r\n", "/levels/one.xsb");
    CStep* pStep = new CStep{-1, 0, 0, nullptr};
    m_doc.m_pStepHead->m_pNext = pStep;
    m_doc.ApplyStep(pStep, true);
    m_platform.ClearRecords();

    m_doc.OnNewLevel();
    EXPECT_EQ(BoardText(m_doc.m_board), ExpectedBoard({}));
    EXPECT_EQ(BoardText(m_doc.m_initialBoard), ExpectedBoard({}));
    EXPECT_FALSE(m_doc.m_bPlayable);
    EXPECT_FALSE(m_doc.m_bHasPath);
    EXPECT_EQ(m_doc.m_strTitle, "NewXsb");
    EXPECT_EQ(m_doc.m_strPath, "/levels/one.xsb");
    EXPECT_EQ(m_doc.m_nDirection, 0); // facing up after the walk, and New keeps it
    EXPECT_EQ(m_doc.m_pStepHead->m_pNext, nullptr);
    EXPECT_EQ(m_doc.m_nPushes, 0);
    EXPECT_EQ(m_doc.m_nMoves, 0);
    EXPECT_EQ(m_platform.m_nRepaints, 1);
    EXPECT_EQ(m_platform.m_titles, std::vector<std::string>{"NewXsb"});
    EXPECT_TRUE(m_platform.m_messages.empty());
}

TEST_F(DocTest, ModifiedFlagIsOnlyWhatIsSet)
{
    Load("####\r\n#@.#\r\n#$ #\r\n####\r\n");
    EXPECT_FALSE(m_doc.IsModified());
    m_doc.SetModifiedFlag();
    EXPECT_TRUE(m_doc.IsModified());
    m_doc.SetModifiedFlag(false);
    EXPECT_FALSE(m_doc.IsModified());
}
