// The level reader and writer, titles, the file commands and their failures, real levels.

#include <sys/stat.h>

#include <algorithm>

#include "DocTestSupport.h"

namespace
{
struct CReadCase
{
    const char* name;
    std::string text;                  // with CR LF line ends
    std::vector<std::string> rows;     // the board's top left rows; every other cell a wall
};

void PrintTo(const CReadCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string Spaces(int n)
{
    return std::string(n, ' ');
}

std::string ManyRows(int n, const std::string& line)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += line + "\r\n";
    return text;
}

const CReadCase READ_CASES[] = {
    {"TitleAndBlankLinesBeforeTheLevel", "Level 12 by Someone\r\n\r\n  \r\n####\r\n#@.#\r\n#$ #\r\n####\r\n",
     {"####", "#@.#", "#$ #", "####"}},
    {"LeadingSpacesTakeColumnsButLeaveWalls", "  ####\r\n  #@$.#\r\n", {"######", "###@$.#"}},
    // The floor of levels on the web; before, each took no column and moved the cells after it.
    {"DashAndUnderscoreAreFloor", "#-$#\r\n#_@_.#\r\n", {"# $#", "# @ .#"}},
    {"DashAndUnderscoreBeforeTheFirstWallTakeColumns", "-_#\r\n_-# $#\r\n", {"###", "### $#"}},
    {"TabTakesNoColumnInARow", "#\t$#\r\n\t#@\t.#\r\n", {"#$#", "##@.#"}},
    {"AlternativeCharacters", "%%%%%%%\r\n%brOBR%\r\n", {"#######", "#$@.*+#"}},
    // Before, the mark's bytes made the first row a line of other characters.
    {"ByteOrderMarkIsSkipped", "\xEF\xBB\xBF####\r\n#@.#\r\n####\r\n", {"####", "#@.#", "####"}},
    {"RunLengthRowsApartByBars", "4#|#-.#|#2-3#\r\n", {"####", "# .#", "#  ###"}},
    {"RunLengthOneRowPerLine", "6#\r\n#2-$-#\r\n#@-2.#\r\n6#\r\n", {"######", "#  $ #", "#@ ..#", "######"}},
    {"RunLengthCountsOfSeveralDigits", "12#\r\n#10 #\r\n", {"############", "#          #"}},
    // A comment that holds a "#" among words is no row, neither before the level nor after it.
    {"CommentWithAHashIsNoRow", "; level #1 by Someone\r\n####\r\n#@.#\r\n; #2 follows\r\n####\r\n",
     {"####", "#@.#"}},
    {"BareCrEndsALine", "####\r#@.#\r####\r", {"####", "#@.#", "####"}},
    {"BlankLineEndsTheLevel", "####\r\n#@ #\r\n\r\n####\r\n# $#\r\n", {"####", "#@ #"}},
    {"LineWithoutWallEndsTheLevel", "####\r\n#@ #\r\n   ; comment\r\n# $#\r\n", {"####", "#@ #"}},
    {"LastLineWithoutLineEnd", "####\r\n#@.#", {"####", "#@.#"}},
    {"RowsOfExactly30CellsAreKeptWithoutAMessage",
     "#@" + Spaces(27) + "#\r\n#$" + Spaces(27) + "#\r\n",
     {"#@" + Spaces(27) + "#", "#$" + Spaces(27) + "#"}},
    // Floor after a row's last wall lies outside the level: beyond the board it costs nothing.
    {"FloorBeyondTheLastColumnIsNoCell", "#" + Spaces(28) + "#   \r\n#@#---\r\n",
     {"#" + Spaces(28) + "#", "#@#   "}},
    {"ThirtiethByteAsFirstWallLosesNothing", Spaces(29) + "#\r\n#@#\r\n", {std::string(30, '#'), "#@#"}},
    {"LineOfOtherCharactersWithAWallIsNoRow", std::string(30, 'x') + "#\r\n#@#\r\n", {"#@#"}},
    {"EmptyFile", "", {}},
    {"NoWallAnywhere", "just text\r\n@ $ .\r\n", {}},
};

std::string WithBareLf(std::string text)
{
    size_t at;
    while ((at = text.find("\r\n")) != std::string::npos)
        text.erase(at, 1);
    return text;
}

// Levels larger than the board, and the size the reader gives them.
struct CTooLargeCase
{
    const char* name;
    std::string text;
    size_t nRows, nCols;
};

const CTooLargeCase TOO_LARGE_CASES[] = {
    // Before, each of these was cut to the board and judged as cut: a different level.
    {"CellsBeyondTheThirtiethColumn", "#" + Spaces(28) + "#$$$\r\n#@#\r\n", 2, 33},
    {"RowsOf47Columns", ManyRows(3, std::string(47, '#')) + "#@" + Spaces(44) + "$#\r\n", 4, 48},
    {"MoreThan25Rows", ManyRows(25, "# $") + "#@ \r\n", 26, 3},
    {"WallAfterThirtyBytesOfFloor", "####\r\n#@ #\r\n" + Spaces(30) + "#$#\r\n", 3, 33},
    {"RunLengthRowsBeyondTheBoard", "31#|#@29-#|31#\r\n", 3, 32},
    {"RunLengthCountOfAMillion", "#@1000000$#\r\n", 1, 1000003},
};
} // namespace

// Everything a failed open or create must leave as it was.
struct CDocState
{
    std::string board, initial, title, path;
    bool bHasPath;
    std::vector<CStepSpec> steps;
    size_t nMade;

    explicit CDocState(const CQuovixDoc& doc)
        : board(BoardText(doc.Board())), initial(BoardText(doc.InitialBoard())), title(doc.Title()),
          path(doc.PathName()), bHasPath(doc.HasPath()), steps(SpecsOf(doc.Steps().All())),
          nMade(doc.Steps().Made())
    {
    }
    bool operator==(const CDocState&) const = default;
};

class ReadTest : public DocTest, public ::testing::WithParamInterface<CReadCase>
{
};

TEST_P(ReadTest, CrLfAndBareLfReadTheSameCells)
{
    const CReadCase& c = GetParam();
    for (const std::string& text : {c.text, WithBareLf(c.text)})
    {
        SCOPED_TRACE(text.find("\r\n") != std::string::npos ? "CR LF" : "bare LF");
        m_platform.ClearRecords();
        Load(text);
        EXPECT_EQ(BoardText(m_doc.Board()), ExpectedBoard(c.rows));
        EXPECT_TRUE(std::none_of(m_platform.m_messages.begin(), m_platform.m_messages.end(),
                                 [](const std::string& message) { return message.starts_with("Map size"); }));
    }
}

INSTANTIATE_TEST_SUITE_P(Reader, ReadTest, ::testing::ValuesIn(READ_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

class TooLargeTest : public DocTest, public ::testing::WithParamInterface<CTooLargeCase>
{
};

void PrintTo(const CTooLargeCase& c, std::ostream* os)
{
    *os << c.name;
}

TEST_P(TooLargeTest, IsRefusedWithItsSizeAndTheDocumentStays)
{
    const CTooLargeCase& c = GetParam();
    Load("####\r\n#@.#\r\n#$ #\r\n####\r\n", Path("kept.xsb"));
    const CDocState before(m_doc);
    WriteFileBytes(Path("large.xsb"), c.text);
    m_platform.ClearRecords();
    m_platform.QueueDialogPath(Path("large.xsb"));
    EXPECT_FALSE(m_doc.OnOpenLevel());
    ASSERT_EQ(m_platform.m_messages.size(), 1u);
    EXPECT_EQ(m_platform.m_messages.front(),
              "Map size exceeds limit! The level has " + std::to_string(c.nRows) + " rows and " +
                  std::to_string(c.nCols) + " columns; the board holds at most 25 rows and 30 columns.");
    EXPECT_TRUE(CDocState(m_doc) == before);
    EXPECT_EQ(m_platform.m_nRepaints, 0);

    // Nothing of it can be saved over the file: Save writes the level that stayed, where it was.
    EXPECT_TRUE(m_doc.OnSaveLevel());
    EXPECT_EQ(ReadFileBytes(Path("large.xsb")), c.text);
}

INSTANTIATE_TEST_SUITE_P(Reader, TooLargeTest, ::testing::ValuesIn(TOO_LARGE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocTest, ReaderNeverLeavesTheBoard)
{
    // A long row, more rows than the board holds, then lines of NULs and high bytes, read
    // into a board of exactly 750 bytes: the level is refused and the board stays walls.
    std::string row = "#";
    for (int i = 0; i < 40; ++i)
        row += std::string("\0\xff$", 3);
    const std::string text = std::string(100000, '#') + "\n" + ManyRows(40, "#-$-.") + ManyRows(40, row);
    std::vector<uint8_t> board(BOARD_CELLS, CELL_WALL);
    const CLevelRead read = ReadLevel({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, 0, board.data());
    EXPECT_EQ(read.m_nRows, 41u);
    EXPECT_EQ(read.m_nCols, 100000u);
    EXPECT_EQ(read.m_nBegin, 0u);
    EXPECT_FALSE(read.Fits());
    EXPECT_TRUE(std::all_of(board.begin(), board.end(), [](uint8_t code) { return code == CELL_WALL; }));
}

TEST_F(DocTest, LoadCommitsValidatesTitlesAndRepaints)
{
    Load("####\r\n#@$#\r\n#. #\r\n####\r\n", "/some/where/Mine.v2.xsb");
    EXPECT_TRUE(m_doc.IsPlayable());
    EXPECT_EQ(BoardText(m_doc.InitialBoard()), BoardText(m_doc.Board()));
    EXPECT_EQ(m_doc.Title(), "Mine");
    EXPECT_EQ(m_doc.PathName(), "/some/where/Mine.v2.xsb");
    EXPECT_TRUE(m_doc.HasPath());
    EXPECT_EQ(m_platform.m_titles, std::vector<std::string>{"Mine"});
    EXPECT_EQ(m_platform.m_nRepaints, 1);
    EXPECT_TRUE(m_platform.m_messages.empty());
}

TEST_F(DocTest, OpenTakesTheTitleFromTheFileName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"plain.xsb", "plain"}, {"two.dots.xsb", "two"}, {"nodot", "nodot"}, {".hidden", ""}};
    for (const auto& [name, title] : cases)
    {
        SCOPED_TRACE(name);
        WriteFileBytes(Path(name), "####\r\n#@.#\r\n#$ #\r\n####\r\n");
        m_platform.ClearRecords();
        m_platform.QueueDialogPath(Path(name));
        m_doc.OnOpenLevel();
        EXPECT_EQ(m_doc.Title(), title);
        EXPECT_EQ(m_doc.PathName(), Path(name));
        EXPECT_EQ(m_platform.m_titles, std::vector<std::string>{title});
        EXPECT_EQ(BoardText(m_doc.Board()), ExpectedBoard({"####", "#@.#", "#$ #", "####"}));
    }
}

TEST_F(DocTest, LevelDialogsShowTheirSettings)
{
    m_doc.OnOpenLevel();  // cancelled
    m_doc.OnSaveLevelAs(); // cancelled
    ASSERT_EQ(m_platform.m_dialogs.size(), 2u);
    for (const CFileDialogSpec& spec : m_platform.m_dialogs)
    {
        EXPECT_EQ(spec.strDefaultExt, "xsb");
        EXPECT_EQ(spec.strProposedName, "NewXsb.xsb");
        EXPECT_EQ(spec.strFolder, "");
    }
    // Open shows every kind of level file first, .sok and .txt collections too.
    EXPECT_EQ(m_platform.m_dialogs[0].strFilter,
              "关卡文件 (*.xsb *.sok *.txt)|*.xsb;*.sok;*.txt|图形(*.xsb)|*.xsb|所有文件(*.*)|*.*||");
    EXPECT_EQ(m_platform.m_dialogs[1].strFilter, "图形(*.xsb)|*.xsb|所有文件(*.*)|*.*||");
    EXPECT_EQ(m_doc.Title(), "NewXsb");
    EXPECT_FALSE(m_doc.HasPath());
    EXPECT_EQ(m_platform.m_nRepaints, 0);
    EXPECT_TRUE(m_platform.m_titles.empty());
}

TEST_F(DocTest, FailedOpenOrCreateChangesNothingAndNamesTheFile)
{
    Load("#####\r\n#@$.#\r\n#####\r\n", Path("kept.xsb"));
    Record({{0, 1, 1}});
    m_doc.StepForward();
    const std::string missing = Path("missing.xsb");
    const std::string uncreatable = Path("no/such/folder/new.xsb");

    struct CCase
    {
        const char* name;
        std::string dialogPath; // empty: Save with the document's own path
        std::string named;
    };
    const CCase cases[] = {
        {"Open", missing, "无法打开文件“" + missing + "”!"},
        {"SaveAs", uncreatable, "无法创建文件“" + uncreatable + "”!\nNo such file or directory"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CDocState before(m_doc);
        m_platform.ClearRecords();
        m_platform.QueueDialogPath(c.dialogPath);
        if (std::string(c.name) == "Open")
            m_doc.OnOpenLevel();
        else
            m_doc.OnSaveLevelAs();
        EXPECT_EQ(m_platform.m_messages, std::vector<std::string>{c.named});
        EXPECT_TRUE(CDocState(m_doc) == before);
        EXPECT_TRUE(m_platform.m_titles.empty());
        EXPECT_EQ(m_platform.m_nRepaints, 0);
    }
    EXPECT_FALSE(std::filesystem::exists(missing));

    // Save to a path that can no longer be created.
    Load("####\r\n#@.#\r\n#$ #\r\n####\r\n", uncreatable);
    const CDocState before(m_doc);
    m_platform.ClearRecords();
    m_doc.OnSaveLevel();
    EXPECT_EQ(m_platform.m_messages, std::vector<std::string>{"无法创建文件“" + uncreatable + "”!\nNo such file or directory"});
    EXPECT_TRUE(CDocState(m_doc) == before);

    // A file that opens but cannot take the bytes: Save As keeps the old title and path.
    m_platform.ClearRecords();
    m_platform.QueueDialogPath("/dev/full");
    m_doc.OnSaveLevelAs();
    EXPECT_EQ(m_platform.m_messages, std::vector<std::string>{"写入文件“/dev/full”失败!\nNo space left on device"});
    EXPECT_TRUE(CDocState(m_doc) == before);
}

// Before, a picture opened as a level of random men and boxes, a pipe hung the window and
// /dev/zero filled the memory until it aborted. Each is refused by name and changes nothing.
TEST_F(DocTest, WhatIsNoLevelFileIsRefusedByName)
{
    Load("####\r\n#@.#\r\n#$ #\r\n####\r\n", Path("kept.xsb"));
    const CDocState before(m_doc);
    WriteFileBytes(Path("picture.png"), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR#@$.#", 22));
    const std::string pipe = Path("pipe.xsb");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {Path("picture.png"), "文件“" + Path("picture.png") + "”不是文本文件，无法作为关卡打开!"},
        {pipe, "“" + pipe + "”不是普通文件，无法打开!"},
        {"/dev/zero", "“/dev/zero”不是普通文件，无法打开!"},
        {m_dir.string(), "“" + m_dir.string() + "”不是普通文件，无法打开!"},
    };
    for (const auto& [path, message] : cases)
    {
        SCOPED_TRACE(path);
        m_platform.ClearRecords();
        m_platform.QueueDialogPath(path);
        EXPECT_FALSE(m_doc.OnOpenLevel());
        EXPECT_EQ(m_platform.m_messages, std::vector<std::string>{message});
        EXPECT_TRUE(CDocState(m_doc) == before);
    }

    // A file past the bound is refused by its size, before a byte of it is read.
    const std::string huge = Path("huge.xsb");
    {
        std::ofstream(huge, std::ios::binary) << "####\r\n#@.#\r\n";
    }
    std::filesystem::resize_file(huge, LEVEL_FILE_MAX_BYTES + 1);
    m_platform.ClearRecords();
    EXPECT_FALSE(m_doc.OpenLevelFile(huge));
    EXPECT_EQ(m_platform.m_messages, std::vector<std::string>{"文件“" + huge + "”大于64 MiB，无法打开!"});
    EXPECT_TRUE(CDocState(m_doc) == before);
}

TEST_F(DocTest, SavingANewDocumentWrites25LinesOf30Walls)
{
    m_platform.QueueDialogPath(Path("empty.xsb"));
    m_doc.OnSaveLevel(); // no path yet: Save asks like Save As
    EXPECT_EQ(ReadFileBytes(Path("empty.xsb")), ManyRows(25, std::string(30, '#')));
    EXPECT_EQ(m_doc.Title(), "empty");
    EXPECT_TRUE(m_doc.HasPath());
    EXPECT_EQ(m_platform.m_titles, std::vector<std::string>{"empty"});
}

// Before, Save wrote the game in progress over the level: the puzzle was gone, and the
// file opened at the position of the save.
TEST_F(DocTest, SaveDuringPlayWritesTheLevelAsItStarts)
{
    const std::string level = "######\r\n#    #\r\n#.@$ #\r\n#  $.#\r\n######\r\n";
    WriteFileBytes(Path("play.xsb"), level);
    ASSERT_TRUE(m_doc.OpenLevelFile(Path("play.xsb")));
    Record({{0, -1, 0}, {0, 1, 0}, {0, 1, 1}});
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m_doc.StepForward());
    const std::string position = BoardText(m_doc.Board());

    EXPECT_TRUE(m_doc.OnSaveLevel());
    EXPECT_EQ(ReadFileBytes(Path("play.xsb")), level);
    m_platform.QueueDialogPath(Path("as.xsb"));
    EXPECT_TRUE(m_doc.OnSaveLevelAs());
    EXPECT_EQ(ReadFileBytes(Path("as.xsb")), level);
    // Saving leaves the game where it was.
    EXPECT_EQ(BoardText(m_doc.Board()), position);
    EXPECT_EQ(m_doc.Moves(), 3);
    EXPECT_FALSE(m_doc.Steps().CanRedo());

    // An edit during play goes into the level's start as well.
    EXPECT_TRUE(m_doc.EditCell({1, 1}, CELL_BOX));
    EXPECT_TRUE(m_doc.EditCell({3, 4}, CELL_FLOOR));
    EXPECT_TRUE(m_doc.OnSaveLevel());
    ASSERT_TRUE(m_doc.OpenLevelFile(Path("as.xsb")));
    EXPECT_EQ(BoardText(m_doc.Board()), ExpectedBoard({"######", "#$   #", "#.@$ #", "#  $ #", "######"}));
    EXPECT_EQ(m_doc.Moves(), 0);
}

// The old Save of a game in progress, now a command of its own: a new level that starts where
// the game stands, in a file of its own; the document keeps its level, its file and its game.
TEST_F(DocTest, SavePositionAsWritesTheGameInProgressAsANewLevel)
{
    // Row 0 has floor before its first wall; read back, it comes back as walls.
    Load("  ####\r\n###  #\r\n#.@$ #\r\n#  $.#\r\n######\r\n", Path("play.xsb"));
    Record({{0, -1, 0}});
    m_doc.StepForward(); // the man walks onto the goal
    m_platform.ClearRecords();
    m_platform.QueueDialogPath(Path("position.xsb"));
    const auto chosen = m_doc.OnSavePositionAs();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->strPathName, Path("position.xsb"));
    ASSERT_EQ(m_platform.m_dialogs.size(), 1u);
    EXPECT_EQ(m_platform.m_dialogs[0].strProposedName, "play_局面.xsb");
    EXPECT_EQ(ReadFileBytes(Path("position.xsb")), "######\r\n###  #\r\n#+ $ #\r\n#  $.#\r\n######\r\n");
    EXPECT_EQ(m_doc.Steps().Made(), 1u); // the game stays where it was
    EXPECT_EQ(m_doc.PathName(), Path("play.xsb"));
    EXPECT_EQ(m_doc.Title(), "play");
    EXPECT_TRUE(m_platform.m_titles.empty());
    EXPECT_FALSE(m_doc.IsModified());

    ASSERT_TRUE(m_doc.OpenLevelFile(Path("position.xsb")));
    EXPECT_EQ(BoardText(m_doc.InitialBoard()), ExpectedBoard({"######", "###  #", "#+ $ #", "#  $.#", "######"}));
    EXPECT_TRUE(m_doc.IsPlayable());
    EXPECT_TRUE(m_platform.m_messages.empty());

    m_platform.ClearRecords();
    EXPECT_FALSE(m_doc.OnSavePositionAs()); // cancelled
    EXPECT_EQ(m_platform.m_dialogs.size(), 1u);
}

TEST_F(DocTest, SaveLeavesOutWhatLiesBeyondTheBoundingBox)
{
    SetBoard({"##########", "#@.#   $ #", "##########"});
    EXPECT_EQ(m_platform.m_messages, std::vector<std::string>{"无法到达某一箱子!"});
    m_platform.QueueDialogPath(Path("cut.xsb"));
    m_doc.OnSaveLevelAs();
    EXPECT_EQ(ReadFileBytes(Path("cut.xsb")), "####\r\n#@.#\r\n####\r\n");
}

TEST(LevelWriter, AnInvalidCodeEndsTheTextAtItsLine)
{
    uint8_t board[BOARD_CELLS];
    std::fill(std::begin(board), std::end(board), CELL_WALL);
    board[CCell{1, 1}.Index()] = CELL_MAN;
    board[CCell{1, 2}.Index()] = CELL_MAN | CELL_BOX;
    for (const bool bLfOnly : {false, true})
    {
        CBytes bytes;
        EXPECT_FALSE(WriteLevel(board, {0, 4, 0, 5}, bLfOnly, bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), bLfOnly ? "#####\n#@\n" : "#####\r\n#@\r\n");
    }
}

namespace
{
int CountCells(const uint8_t* board, uint8_t bit)
{
    return static_cast<int>(std::count_if(board, board + BOARD_CELLS, [bit](uint8_t c) { return c & bit; }));
}
} // namespace

TEST_F(DocTest, RealLevelsOpenAsPlayable)
{
    const auto paths = RealLevels();
    ASSERT_EQ(paths.size(), 155u + 90u) << "cavepacker-data levels in " << QUOVIX_MAPS_DIR;
    for (const auto& path : paths)
    {
        SCOPED_TRACE(path.string());
        m_platform.ClearRecords();
        m_platform.QueueDialogPath(path.string());
        m_doc.OnOpenLevel();
        EXPECT_EQ(m_doc.Title(), path.stem().string());
        if (path.filename() == "microban01_0155.sok")
        {
            // Its rows of exactly 30 cells load whole without a word (before, 14 boxes said
            // the map was too wide); its decorative boxes, walled in on goals out of the man's
            // reach, are settled (before, the box message refused the level).
            EXPECT_TRUE(m_platform.m_messages.empty());
            EXPECT_TRUE(m_doc.IsPlayable());
            EXPECT_EQ(m_doc.Board()[1 * BOARD_COLS + 29], CELL_WALL);
            EXPECT_EQ(m_doc.Board()[1 * BOARD_COLS + 5], CELL_BOX_ON_GOAL);
            EXPECT_EQ(m_doc.Board()[15 * BOARD_COLS + 19], CELL_MAN); // the last rows too
            EXPECT_EQ(m_doc.Board()[16 * BOARD_COLS + 5], CELL_FLOOR);
            continue;
        }
        EXPECT_TRUE(m_platform.m_messages.empty());
        EXPECT_TRUE(m_doc.IsPlayable());
        EXPECT_GT(CountCells(m_doc.Board(), CELL_BOX), 0);
        EXPECT_EQ(CountCells(m_doc.Board(), CELL_BOX), CountCells(m_doc.Board(), CELL_GOAL));
    }
}

// Before, Save wrote the one level over the whole file: the other levels, the titles and
// comments were lost and LF line ends became CR LF. Now only the level's own lines change.
TEST_F(DocTest, SaveInACollectionRewritesOnlyTheLevelsLines)
{
    const std::string before = "; Three levels\nTitle: One\n####\n#@.#\n#$ #\n####\n\nTitle: Two\n";
    const std::string level2 = "#####\n#@$.#\n#####\n";
    const std::string after = "\nTitle: Three\n; comment\n####\n#@*#\n####\n";
    WriteFileBytes(Path("set.sok"), before + level2 + after);
    const std::string text = ReadFileBytes(Path("set.sok"));
    m_doc.LoadLevel({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, Path("set.sok"),
                    before.size());
    ASSERT_TRUE(m_doc.IsPlayable());

    EXPECT_TRUE(m_doc.EditCell({1, 2}, CELL_FLOOR));
    EXPECT_TRUE(m_doc.EditCell({1, 3}, CELL_BOX_ON_GOAL));
    EXPECT_TRUE(m_doc.OnSaveLevel());
    EXPECT_EQ(ReadFileBytes(Path("set.sok")), before + "#####\n#@ *#\n#####\n" + after);

    // A second save finds the level where the first one put it.
    EXPECT_TRUE(m_doc.EditCell({1, 2}, CELL_BOX));
    EXPECT_TRUE(m_doc.OnSaveLevel());
    EXPECT_EQ(ReadFileBytes(Path("set.sok")), before + "#####\n#@$*#\n#####\n" + after);
    EXPECT_TRUE(m_platform.m_dialogs.empty());
}

// Before, a save wrote into the file in place: on a full disk a collection lost its last
// level for good and the document no longer counted as changed, so quitting asked nothing.
TEST_F(DocTest, AFailedSaveKeepsTheFileAndTheChangeAndSaysWhy)
{
    const std::string set = "Title: One\r\n#####\r\n#@$.#\r\n#####\r\n\r\nTitle: Two\r\n####\r\n#@*#\r\n####\r\n";
    WriteFileBytes(Path("set.sok"), set);
    ASSERT_TRUE(m_doc.OpenLevelFile(Path("set.sok")));
    EXPECT_TRUE(m_doc.EditCell({1, 2}, CELL_FLOOR));
    EXPECT_TRUE(m_doc.EditCell({1, 3}, CELL_BOX_ON_GOAL));
    m_platform.ClearRecords();

    m_platform.FailNextWrite({CWriteOutcome::NOT_WRITTEN, "No space left on device"});
    EXPECT_FALSE(m_doc.OnSaveLevel());
    EXPECT_EQ(m_platform.m_messages,
              std::vector<std::string>{"写入文件“" + Path("set.sok") + "”失败!\nNo space left on device"});
    EXPECT_EQ(ReadFileBytes(Path("set.sok")), set);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_platform.m_modifiedMarks.empty());

    // With room again the same save goes through.
    EXPECT_TRUE(m_doc.OnSaveLevel());
    EXPECT_FALSE(m_doc.IsModified());
    std::string saved = set;
    saved.replace(saved.find("#@$.#"), 5, "#@ *#");
    EXPECT_EQ(ReadFileBytes(Path("set.sok")), saved);
}
