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
    // A box already on its goal where the man cannot come is settled (Microban I level 155
    // walls in such boxes); before, it gave the box message and the level could not be played.
    {"BoxOnGoalWalledOffIsSettled", {"######", "#@ #*#", "######"}, true, {}, 0, 3, 0, 4},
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
    const std::string board = BoardText(m_doc.Board());
    EXPECT_EQ(m_doc.IsPlayable(), c.bPlayable);
    EXPECT_EQ(m_platform.m_messages, c.messages);
    EXPECT_EQ(m_doc.Bounds().m_nTop, c.top);
    EXPECT_EQ(m_doc.Bounds().m_nBottom, c.bottom);
    EXPECT_EQ(m_doc.Bounds().m_nLeft, c.left);
    EXPECT_EQ(m_doc.Bounds().m_nRight, c.right);
    // Validation judges the board; it never changes either board.
    EXPECT_EQ(BoardText(m_doc.Board()), board);
    EXPECT_EQ(BoardText(m_doc.InitialBoard()), board);
}

INSTANTIATE_TEST_SUITE_P(Board, ValidationTest, ::testing::ValuesIn(VALIDATION_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocTest, ReachMapMarksTheMansRegionOnly)
{
    SetBoard({"# #####", "#@$ # #", "# ##  #", "#######"});
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int col = 0; col < BOARD_COLS; ++col)
        {
            const uint8_t reach = m_doc.Reach()[row * BOARD_COLS + col];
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
    EXPECT_EQ(BoardText(doc.Board()), ExpectedBoard({}));
    EXPECT_EQ(BoardText(doc.InitialBoard()), ExpectedBoard({}));
    EXPECT_FALSE(doc.IsPlayable());
    EXPECT_FALSE(doc.HasPath());
    EXPECT_EQ(doc.Direction(), 1);
    EXPECT_EQ(doc.Bounds().m_nTop, 0);
    EXPECT_EQ(doc.Bounds().m_nBottom, 25);
    EXPECT_EQ(doc.Bounds().m_nLeft, 0);
    EXPECT_EQ(doc.Bounds().m_nRight, 30);
    EXPECT_TRUE(doc.Steps().IsEmpty());
    EXPECT_EQ(doc.Title(), "NewXsb");
    EXPECT_EQ(platform.m_titles, std::vector<std::string>{"NewXsb"});
    EXPECT_TRUE(platform.m_messages.empty());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocTest, NewLevelRefillsWithWallsAndKeepsPathAndFacing)
{
    Load("####\r\n# .#\r\n#@$#\r\n####\r\n", "/levels/one.xsb");
    ASSERT_TRUE(m_doc.Move(0));
    m_platform.ClearRecords();

    m_doc.OnNewLevel();
    EXPECT_EQ(BoardText(m_doc.Board()), ExpectedBoard({}));
    EXPECT_EQ(BoardText(m_doc.InitialBoard()), ExpectedBoard({}));
    EXPECT_FALSE(m_doc.IsPlayable());
    EXPECT_FALSE(m_doc.HasPath());
    EXPECT_EQ(m_doc.Title(), "NewXsb");
    EXPECT_EQ(m_doc.PathName(), "/levels/one.xsb");
    EXPECT_EQ(m_doc.Direction(), 0); // facing up after the walk, and New keeps it
    EXPECT_TRUE(m_doc.Steps().IsEmpty());
    EXPECT_EQ(m_doc.Pushes(), 0);
    EXPECT_EQ(m_doc.Moves(), 0);
    EXPECT_EQ(m_platform.m_nRepaints, 1);
    EXPECT_EQ(m_platform.m_titles, std::vector<std::string>{"NewXsb"});
    EXPECT_TRUE(m_platform.m_messages.empty());
}

TEST_F(DocTest, AnEditModifiesTheLevelAndASaveOrANewLevelClearsIt)
{
    Load("####\r\n#@.#\r\n#$ #\r\n####\r\n", Path("level.xsb"));
    EXPECT_FALSE(m_doc.IsModified());
    ASSERT_TRUE(m_doc.Move(1)); // play is no edit
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(m_platform.m_modifiedMarks.empty());

    EXPECT_TRUE(m_doc.EditCell({1, 2}, CELL_FLOOR));
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.EditCell({2, 2}, CELL_FLOOR));
    EXPECT_EQ(m_platform.m_modifiedMarks, std::vector<bool>{true}); // told once, when it changed
    EXPECT_TRUE(m_doc.OnSaveLevel());
    EXPECT_FALSE(m_doc.IsModified());

    EXPECT_TRUE(m_doc.EditCell({2, 2}, CELL_GOAL));
    m_doc.OnNewLevel();
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_platform.m_modifiedMarks, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(m_doc.EditCell({25, 0}, CELL_WALL)); // off the board
    EXPECT_FALSE(m_doc.IsModified());
}
