// Runs the built quovix-solve as a user would and checks its lines, its files and its exit
// status. Every solution is replayed by an independent referee.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "FullDisk.h"
#include "HeadlessPlatform.h"
#include "Lurd.h"
#include "QuovixDoc.h"
#include "Referee.h"
#include "TestBoard.h"

namespace
{

namespace fs = std::filesystem;

// Two boxes in an open room: 3 pushes at the fewest, 9 moves at the fewest.
const std::vector<std::string> ROOM = {
    "#######",
    "#     #",
    "# $ . #",
    "#  @  #",
    "# .$  #",
    "#######",
};
const std::vector<std::string> DONE = {
    "######",
    "#@ * #",
    "######",
};
// The box stands in a chamber the man cannot reach.
const std::vector<std::string> WALLED_OFF = {
    "#######",
    "#@ .# $#",
    "#######",
};
// Six boxes: far more positions than the node budget of the collection run allows.
const std::vector<std::string> WAREHOUSE = {
    "    #####",
    "    #   #",
    "    #$  #",
    "  ###  $##",
    "  #  $ $ #",
    "### # ## #   ######",
    "#   # ## #####  ..#",
    "# $  $          ..#",
    "##### ### #@##  ..#",
    "    #     #########",
    "    #######",
};

std::string Join(const std::vector<std::string>& rows, const char* lineEnd)
{
    std::string text;
    for (const auto& row : rows)
        text += row + lineEnd;
    return text;
}

// One move of a one-cell step as a LURD letter.
char MoveLetter(int dy, int dx, bool bPush)
{
    const char letter = dy < 0 ? 'u' : dy > 0 ? 'd' : dx < 0 ? 'l' : 'r';
    return bPush ? static_cast<char>(std::toupper(letter)) : letter;
}

struct CRun
{
    int nExit = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class SolveRun : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "quovix_cli_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
        return m_dir / name;
    }

    // out: where stdout goes; a file of the test's own unless given.
    CRun Run(const std::string& args, fs::path out = {})
    {
        if (out.empty())
            out = m_dir / "stdout";
        const fs::path err = m_dir / "stderr";
        const std::string command = std::string(QUOVIX_SOLVE) + " " + args + " >" + out.string() +
                                    " 2>" + err.string();
        const int status = std::system(command.c_str());
        CRun run;
        if (WIFEXITED(status))
            run.nExit = WEXITSTATUS(status);
        if (fs::is_regular_file(out))
            run.out = ReadFile(out);
        run.err = ReadFile(err);
        return run;
    }

    fs::path m_dir;
};

// Checks a solved line of the given level and mode; returns its pushes and moves.
std::pair<int, int> ExpectSolved(const std::string& line, const std::string& name,
                                 const std::vector<std::string>& rows)
{
    static const std::regex solved("level=(\\S+) status=solved pushes=(\\d+) moves=(\\d+) "
                                   "nodes=(\\d+) seconds=\\d+\\.\\d{3} lurd=([lurdLURD]+)");
    std::smatch match;
    EXPECT_TRUE(std::regex_match(line, match, solved)) << line;
    if (match.empty())
        return {-1, -1};
    const std::string lurd = match[5];
    const int nPushes = static_cast<int>(std::count_if(lurd.begin(), lurd.end(), ::isupper));
    EXPECT_EQ(match[1], name);
    EXPECT_EQ(std::stoi(match[2]), nPushes) << line;
    EXPECT_EQ(std::stoi(match[3]), static_cast<int>(lurd.size())) << line;
    EXPECT_GT(std::stoull(match[4]), 0u) << line;
    CTestBoard board;
    std::string error;
    EXPECT_TRUE(BoardFromLevelText(Join(rows, "\n"), board, error)) << error;
    const CReplay replay = ReplayLurd(board, lurd, ELurdCase::MarksPushes);
    EXPECT_TRUE(replay.m_bLegal) << line << ": " << replay.m_strError;
    EXPECT_TRUE(replay.m_bSolved) << line;
    return {nPushes, static_cast<int>(lurd.size())};
}

TEST_F(SolveRun, CollectionGivesOneLinePerLevelAndFailsOnTheUnsolved)
{
    const auto file = Write("set.txt", "Title: four levels\r\n\r\n" + Join(ROOM, "\r\n") +
                                           "\r\n; already done\r\n" + Join(DONE, "\r\n") +
                                           "\r\n" + Join(WALLED_OFF, "\r\n") + "\r\n" +
                                           Join(WAREHOUSE, "\r\n"));
    const std::string name = file.string();
    const CRun run = Run("--max-nodes 100 " + name);

    EXPECT_EQ(run.nExit, 1);
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(ExpectSolved(lines[0], name + "#1", ROOM).first, 3);
    EXPECT_EQ(lines[1], "level=" + name + "#2 status=already-solved nodes=0 seconds=0.000");
    EXPECT_EQ(lines[2], "level=" + name + "#3 status=invalid nodes=0 seconds=0.000");
    EXPECT_TRUE(std::regex_match(lines[3], std::regex("level=" + name +
                                                      "#4 status=stopped nodes=100 seconds=\\d+\\.\\d{3}")))
        << lines[3];
    EXPECT_EQ(run.err, name + "#3: 无法到达某一箱子!\n");
}

TEST_F(SolveRun, EveryModeSolvesAndEndsWithStatusZero)
{
    const auto file = Write("room.xsb", Join(ROOM, "\r\n") + "\r\n" + Join(DONE, "\r\n"));
    int nFewestPushes = 0, nFewestMoves = 0;
    for (const char* mode : {"any", "pushes", "moves", "strong"})
    {
        const CRun run = Run(std::string("--mode ") + mode + " " + file.string());
        EXPECT_EQ(run.nExit, 0) << mode;
        EXPECT_EQ(run.err, "") << mode;
        const auto lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 2u) << run.out;
        const auto [nPushes, nMoves] = ExpectSolved(lines[0], file.string() + "#1", ROOM);
        if (std::string(mode) == "pushes")
            nFewestPushes = nPushes;
        if (std::string(mode) == "moves")
            nFewestMoves = nMoves;
        EXPECT_EQ(lines[1], "level=" + file.string() + "#2 status=already-solved nodes=0 seconds=0.000");
    }
    EXPECT_EQ(nFewestPushes, 3);
    EXPECT_EQ(nFewestMoves, 9);
}

// The fewest moves of the warehouse take minutes and far more than a megabyte of nodes.
TEST_F(SolveRun, TimeAndMemoryLimitsStopTheSearch)
{
    const auto file = Write("warehouse.xsb", Join(WAREHOUSE, "\r\n"));
    const std::regex stopped("level=\\S+#1 status=stopped nodes=\\d+ seconds=(\\d+\\.\\d{3})");
    for (const char* limit : {"--time-limit 0.2", "--max-memory 1"})
    {
        const CRun run = Run(std::string("--mode moves ") + limit + " " + file.string());
        EXPECT_EQ(run.nExit, 1) << limit;
        EXPECT_EQ(run.err, "") << limit;
        const auto lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 1u) << limit << ": " << run.out;
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[0], match, stopped)) << limit << ": " << lines[0];
        // The clock cannot stop a search before its time is up.
        if (std::string(limit) == "--time-limit 0.2")
        {
            EXPECT_GE(std::stod(match[1]), 0.2) << lines[0];
        }
    }
}

TEST_F(SolveRun, StepFileHoldsTheSolutionInFourBytesPerMove)
{
    const auto level = Write("room.xsb", Join(ROOM, "\r\n"));
    const auto steps = m_dir / "room.stp";
    const CRun run = Run("--stp " + steps.string() + " " + level.string());
    ASSERT_EQ(run.nExit, 0) << run.err;
    const std::string lurd = Lines(run.out).at(0).substr(Lines(run.out).at(0).find("lurd=") + 5);

    const std::string bytes = ReadFile(steps);
    ASSERT_EQ(bytes.size(), 4 * lurd.size());
    std::string replayed;
    for (size_t i = 0; i < bytes.size(); i += 4)
    {
        const int dy = bytes[i] - '1', dx = bytes[i + 1] - '1', push = bytes[i + 2] - '0';
        ASSERT_EQ(bytes[i + 3], ' ');
        ASSERT_TRUE(push == 0 || push == 1);
        ASSERT_EQ(std::abs(dy) + std::abs(dx), 1);
        replayed.push_back(MoveLetter(dy, dx, push == 1));
    }
    EXPECT_EQ(replayed, lurd);

    // A step file takes one level: a collection is refused before anything is solved.
    const auto two = Write("two.xsb", Join(ROOM, "\r\n") + "\r\n" + Join(DONE, "\r\n"));
    const CRun refused = Run("--stp " + steps.string() + " " + two.string());
    EXPECT_EQ(refused.nExit, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("--stp"), std::string::npos) << refused.err;
}

TEST_F(SolveRun, OptimizeImprovesTheStartOrTheStrongModesSolution)
{
    const auto level = Write("room.xsb", Join(ROOM, "\r\n"));
    // Four steps wasted on the way to the first push; the room needs 9 moves and 3 pushes.
    const auto start = Write("start.lurd", "udud2luRRdrdL\n");
    const CRun moves = Run("--optimize moves --start " + start.string() + " " + level.string());
    ASSERT_EQ(moves.nExit, 0) << moves.err;
    EXPECT_EQ(ExpectSolved(Lines(moves.out).at(0), level.string() + "#1", ROOM), std::make_pair(3, 9));

    const CRun pushes = Run("--optimize pushes --time-limit 30 " + level.string());
    ASSERT_EQ(pushes.nExit, 0) << pushes.err;
    EXPECT_EQ(ExpectSolved(Lines(pushes.out).at(0), level.string() + "#1", ROOM), std::make_pair(3, 9));

    // A start that leaves a box off its goal is trouble, and nothing is printed for the level.
    const auto unsolved = Write("unsolved.lurd", "udud2luRR");
    const CRun refused = Run("--optimize moves --start " + unsolved.string() + " " + level.string());
    EXPECT_EQ(refused.nExit, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("does not solve the level"), std::string::npos) << refused.err;
}

// Before, the step file was emptied first and written in place: on a full disk the old
// steps were lost and a cut file stayed.
TEST_F(SolveRun, AStepFileThatCannotBeWrittenWholeStaysAsItWas)
{
    const auto level = Write("room.xsb", Join(ROOM, "\r\n"));
    fs::create_directories(m_dir / "disk");
    const CFullDisk disk(m_dir / "disk");
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    const auto steps = m_dir / "disk" / "room.stp";
    const std::string old = "120 011 ";
    std::ofstream(steps, std::ios::binary) << old;
    disk.Fill();

    const CRun run = Run("--stp " + steps.string() + " " + level.string());
    EXPECT_EQ(run.nExit, 2);
    EXPECT_EQ(run.err, "quovix-solve: cannot write " + steps.string() + ": No space left on device\n");
    EXPECT_EQ(ReadFile(steps), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "disk"), fs::directory_iterator()), 2);
}

TEST_F(SolveRun, PrintWritesEachLevelAsTheWriterDoes)
{
    const std::string set = "; lf lines\n" + Join(ROOM, "\n") + "\n" + Join(WALLED_OFF, "\n");
    const CRun run = Run("--print " + Write("set.sok", set).string());
    EXPECT_EQ(run.nExit, 0);
    // The writer keeps the man's region and one cell around it: the walled-off box is gone.
    EXPECT_EQ(run.out, Join(ROOM, "\r\n") + "\r\n" + "#####\r\n#@ .#\r\n#####\r\n");
    EXPECT_EQ(run.err, Write("set.sok", set).string() + "#2: 无法到达某一箱子!\n");
}

TEST_F(SolveRun, UnreadableFileAndWrongCommandLineExitWithTwo)
{
    const auto good = Write("done.xsb", Join(DONE, "\r\n"));
    const CRun missing = Run((m_dir / "missing.xsb").string() + " " + good.string());
    EXPECT_EQ(missing.nExit, 2);
    EXPECT_EQ(missing.out, "level=" + good.string() + "#1 status=already-solved nodes=0 seconds=0.000\n");
    EXPECT_EQ(missing.err, "quovix-solve: cannot read " + (m_dir / "missing.xsb").string() +
                               ": No such file or directory\n");

    const CRun wrong = Run("--mode fast " + good.string());
    EXPECT_EQ(wrong.nExit, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err, "quovix-solve: --mode takes any, pushes, moves or strong, not 'fast'\n"
                         "Try 'quovix-solve --help'.\n");

    const CRun help = Run("--help");
    EXPECT_EQ(help.nExit, 0);
    EXPECT_EQ(help.out.rfind("Usage: quovix-solve", 0), 0u);
}

// Every invalid level says why on stderr, also where the validation itself is silent.
TEST_F(SolveRun, InvalidLevelsSayWhy)
{
    const struct
    {
        const char* m_pName;
        std::string m_text;
        const char* m_pReason;
    } cases[] = {
        {"words.txt", "no level here\r\n", "0 men on the board; a level needs one"},
        {"two_men.xsb", Join({"######", "#@$.@#", "######"}, "\r\n"),
         "2 men on the board; a level needs one"},
        {"counts.xsb", Join({"######", "#@$$.#", "######"}, "\r\n"),
         "2 boxes and 1 goals; a level needs as many of each"},
        // The man stands on the board's edge.
        {"open.xsb", Join({"#@$.#", "#####"}, "\r\n"), "图形必须是闭合的！"},
    };
    for (const auto& c : cases)
    {
        const std::string file = Write(c.m_pName, c.m_text).string();
        const CRun run = Run(file);
        EXPECT_EQ(run.nExit, 1) << c.m_pName;
        EXPECT_EQ(run.out, "level=" + file + "#1 status=invalid nodes=0 seconds=0.000\n");
        EXPECT_EQ(run.err, file + "#1: " + c.m_pReason + "\n");
    }
}

// Published collections put a title after each level; a "#" in it once made it a level.
TEST_F(SolveRun, TitleLinesWithAWallCharacterAreNoLevels)
{
    const std::string set = Join(ROOM, "\n") + "\nTitle: Level #01\nAuthor: A. #1 Fan\n\n" +
                            Join(DONE, "\n") + "\nTitle: Level #02\n";
    const std::string file = Write("titled.sok", set).string();
    const CRun run = Run("--mode pushes " + file);
    EXPECT_EQ(run.nExit, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(ExpectSolved(lines[0], file + "#1", ROOM).first, 3);
    EXPECT_EQ(lines[1], "level=" + file + "#2 status=already-solved nodes=0 seconds=0.000");
}

// A set as the web gives it, and levels larger than the board. Before, the "-" and
// run-length levels read as walls only, and the large ones were cut and solved as cut.
TEST_F(SolveRun, WebFormsAreSolvedAndLevelsTooLargeAreInvalid)
{
    std::string room;
    for (std::string row : ROOM)
    {
        std::replace(row.begin(), row.end(), ' ', '-');
        room += row + "\n";
    }
    std::string tall;
    for (int row = 0; row < 26; ++row)
        tall += "#@$.#\n";
    const std::string set = "\xEF\xBB\xBF; level #1\n" + room + "\n" + tall + "\n6#|#@-*-#|6#\n\n" +
                            "#@" + std::string(40, ' ') + "$.#\n";
    const std::string file = Write("web.txt", set).string();
    const CRun run = Run("--mode pushes " + file);
    EXPECT_EQ(run.nExit, 1);
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_EQ(ExpectSolved(lines[0], file + "#1", ROOM).first, 3);
    EXPECT_EQ(lines[1], "level=" + file + "#2 status=invalid nodes=0 seconds=0.000");
    EXPECT_EQ(lines[2], "level=" + file + "#3 status=already-solved nodes=0 seconds=0.000");
    EXPECT_EQ(lines[3], "level=" + file + "#4 status=invalid nodes=0 seconds=0.000");
    EXPECT_EQ(run.err, file + "#2: Map size exceeds limit! The level has 26 rows and 5 columns; the board "
                              "holds at most 25 rows and 30 columns.\n" +
                           file + "#4: Map size exceeds limit! The level has 1 rows and 45 columns; the board "
                                  "holds at most 25 rows and 30 columns.\n");
}

// Before, every file was read before the first level was solved: /dev/zero grew the memory
// until the run aborted with nothing printed for the good files, and a pipe hung it. Now each
// file is read in its turn and what is no level file is named.
TEST_F(SolveRun, EachFileIsReadInItsTurnAndOneBadFileSilencesNoOther)
{
    const auto first = Write("first.xsb", Join(DONE, "\r\n"));
    const auto last = Write("last.xsb", Join(DONE, "\n"));
    const auto picture = Write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR#@$.#", 22));
    const auto pipe = m_dir / "pipe.xsb";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto folder = m_dir / "folder.xsb";
    fs::create_directory(folder);
    for (const char* workers : {"-j 1", "-j 3"})
    {
        const CRun run = Run(std::string(workers) + " " + first.string() + " /dev/zero " + pipe.string() + " " +
                             folder.string() + " " + picture.string() + " " + last.string());
        EXPECT_EQ(run.nExit, 2) << workers;
        EXPECT_EQ(run.out, "level=" + first.string() + "#1 status=already-solved nodes=0 seconds=0.000\n" +
                               "level=" + last.string() + "#1 status=already-solved nodes=0 seconds=0.000\n")
            << workers;
        EXPECT_EQ(run.err, "quovix-solve: cannot read /dev/zero: not a regular file\n"
                           "quovix-solve: cannot read " + pipe.string() + ": not a regular file\n"
                           "quovix-solve: cannot read " + folder.string() + ": not a regular file\n"
                           "quovix-solve: cannot read " + picture.string() + ": not a text file (it holds NUL bytes)\n")
            << workers;
    }
    const auto huge = m_dir / "huge.xsb";
    std::ofstream(huge, std::ios::binary) << Join(DONE, "\n");
    fs::resize_file(huge, (64 << 20) + 1);
    const CRun run = Run(huge.string() + " " + first.string());
    EXPECT_EQ(run.nExit, 2);
    EXPECT_EQ(run.err, "quovix-solve: cannot read " + huge.string() + ": larger than 64 MiB\n");
    EXPECT_EQ(run.out, "level=" + first.string() + "#1 status=already-solved nodes=0 seconds=0.000\n");
}

// The edges of the command line: a time limit past the clock's range (before, at 9.3e9 s and
// more the clock overflowed and the search stopped at once), results that cannot be written
// (before, exit 0), a step file that is the level file (before, the level was replaced by its
// solution), and a level solved as it stands (before, no step file and no word).
TEST_F(SolveRun, EdgesOfTheCommandLine)
{
    const auto room = Write("room.xsb", Join(ROOM, "\r\n"));
    for (const std::string& limit : {std::string("10000000000"), "1" + std::string(400, '0') + ".5"})
    {
        const CRun run = Run("--time-limit " + limit + " " + room.string());
        EXPECT_EQ(run.nExit, 0) << run.err;
        ASSERT_EQ(Lines(run.out).size(), 1u) << run.out;
        EXPECT_EQ(ExpectSolved(Lines(run.out)[0], room.string() + "#1", ROOM).first, 3);
    }

    for (const char* args : {"", "--print ", "--help "})
    {
        const CRun full = Run(args + room.string(), "/dev/full");
        EXPECT_EQ(full.nExit, 2) << args;
    }
    const CRun full = Run(room.string() + " " + room.string(), "/dev/full");
    EXPECT_EQ(full.err, "quovix-solve: cannot write the results: No space left on device\n");

    const std::string level = ReadFile(room);
    for (const std::string& stp : {room.string(), (m_dir / "." / "room.xsb").string()})
    {
        const CRun same = Run("--stp " + stp + " " + room.string());
        EXPECT_EQ(same.nExit, 2);
        EXPECT_EQ(same.out, "");
        EXPECT_EQ(same.err, "quovix-solve: --stp " + stp + " is the level file " + room.string() +
                                "; the solution would replace it\n");
        EXPECT_EQ(ReadFile(room), level);
    }

    const auto done = Write("done.xsb", Join(DONE, "\r\n"));
    const auto steps = m_dir / "done.stp";
    std::ofstream(steps, std::ios::binary) << "120 ";
    const CRun solved = Run("--stp " + steps.string() + " " + done.string());
    EXPECT_EQ(solved.nExit, 0) << solved.err;
    EXPECT_EQ(solved.err, "");
    EXPECT_TRUE(fs::exists(steps));
    EXPECT_EQ(ReadFile(steps), "");
}

// Levels solved at once still print in input order, messages and lines alike. These levels
// need no search beyond the start (solved, invalid, unreadable, no push possible), so the
// answers do not depend on the solver being fit to run twice at once.
TEST_F(SolveRun, WorkersKeepTheInputOrder)
{
    const std::string stuck = Join({"######", "#@ .$#", "######"}, "\n");
    std::string set;
    for (int i = 0; i < 12; ++i)
        set += (i % 3 == 0 ? stuck : i % 3 == 1 ? Join(DONE, "\n") : Join(WALLED_OFF, "\n")) +
               "\n\n";
    const std::string first = Write("first.sok", set).string();
    const std::string second = Write("second.sok", stuck + "\n").string();
    const std::string args = first + " " + (m_dir / "missing.sok").string() + " " + second;

    const CRun serial = Run("-j 1 " + args);
    EXPECT_EQ(Lines(serial.out).size(), 13u) << serial.out;
    EXPECT_EQ(serial.nExit, 2);
    for (const char* workers : {"-j 2", "-j 5", ""})
    {
        const CRun parallel = Run(std::string(workers) + " " + args);
        EXPECT_EQ(parallel.nExit, serial.nExit) << workers;
        // Only the times may differ.
        const std::regex seconds("seconds=\\d+\\.\\d{3}");
        EXPECT_EQ(std::regex_replace(parallel.out, seconds, "seconds=S"),
                  std::regex_replace(serial.out, seconds, "seconds=S"))
            << workers;
        EXPECT_EQ(parallel.err, serial.err) << workers;
    }
}

// The window's answer: the level opened from a file and solved by the menu command.
std::string WindowLurd(const fs::path& level, ESolveMode mode)
{
    CHeadlessPlatform platform;
    CQuovixDoc doc(platform);
    platform.QueueDialogPath(level.string());
    doc.OnOpenLevel();
    switch (mode)
    {
    case ESolveMode::Any: doc.OnSolveAny(); break;
    case ESolveMode::FewestPushes: doc.OnSolveFewestPushes(); break;
    case ESolveMode::FewestMoves: doc.OnSolveFewestMoves(); break;
    case ESolveMode::Strong: doc.OnSolveStrong(); break;
    }
    return LurdOfSteps(doc.Steps().All());
}

// Real levels with bare LF line ends: each mode's solution replays, and it is the solution the
// window finds in the same level saved with CR LF. The three exact modes differ on the fifth
// level.
TEST_F(SolveRun, SolvesRealLevelsAsTheWindowDoes)
{
    const std::pair<const char*, ESolveMode> modes[] = {
        {"any", ESolveMode::Any}, {"pushes", ESolveMode::FewestPushes}, {"moves", ESolveMode::FewestMoves},
        {"strong", ESolveMode::Strong}};
    for (const char* name : {"microban01_0001.sok", "microban01_0005.sok", "microban01_0010.sok"})
    {
        const fs::path level = fs::path(QUOVIX_MAPS_DIR) / name;
        if (!fs::exists(level))
            GTEST_SKIP() << level << " is not installed";
        std::vector<std::string> rows;
        for (const auto& line : Lines(ReadFile(level)))
            if (line.find('#') != std::string::npos)
                rows.push_back(line);
        const fs::path crlf = Write(std::string(name) + ".xsb", Join(rows, "\r\n"));

        for (const auto& [option, mode] : modes)
        {
            const CRun run = Run(std::string("--mode ") + option + " " + level.string());
            EXPECT_EQ(run.nExit, 0) << name << " " << option << run.err;
            ExpectSolved(Lines(run.out).at(0), level.string() + "#1", rows);
            EXPECT_EQ(Lines(run.out).at(0).substr(Lines(run.out).at(0).find("lurd=") + 5),
                      WindowLurd(crlf, mode))
                << name << " " << option;
        }
    }
}

} // namespace

namespace
{

// A collection made of real levels with their comments, bare LF line ends and a title after
// each, and a last level whose last line has no line end.
TEST_F(SolveRun, WriteSolutionsPutsEachUnderItsLevelAndKeepsEveryOtherByte)
{
    std::string collection = "Collection of four\n\n";
    std::vector<std::vector<std::string>> levels;
    std::vector<std::string> above;   // the line each section is to follow
    for (const char* name : {"microban01_0001.sok", "microban01_0002.sok", "microban01_0003.sok"})
    {
        const fs::path level = fs::path(QUOVIX_MAPS_DIR) / name;
        if (!fs::exists(level))
            GTEST_SKIP() << level << " is not installed";
        const std::string text = ReadFile(level);
        collection += text + "Title: " + name + "\n\n";
        above.push_back("Title: " + std::string(name) + "\n");
        std::vector<std::string>& rows = levels.emplace_back();
        for (const auto& line : Lines(text))
            if (line.find('#') != std::string::npos)
                rows.push_back(line);
    }
    collection += Join(ROOM, "\n");
    collection.pop_back();
    levels.push_back(ROOM);
    above.push_back(ROOM.back() + "\n");
    const auto file = Write("set.txt", collection);

    const CRun run = Run("--write-solutions -j 2 " + file.string());
    EXPECT_EQ(run.nExit, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out;

    // The file now holds one section a level, "Solution (pushes)" and the line the run
    // printed, right below the level's own lines; without them it is the file as it was.
    std::string written = ReadFile(file);
    for (size_t i = 0; i < levels.size(); ++i)
    {
        const std::string lurd = lines[i].substr(lines[i].find("lurd=") + 5);
        const std::string section = "Solution (pushes)\n" + lurd + "\n";
        const size_t at = written.find(section);
        ASSERT_NE(at, std::string::npos) << lines[i];
        EXPECT_EQ(written.substr(at - above[i].size(), above[i].size()), above[i]);
        written.erase(at, section.size());
        ExpectSolved(lines[i], file.string() + "#" + std::to_string(i + 1), levels[i]);
    }
    // The last level had no line end: its section begins with one.
    EXPECT_EQ(written, collection + "\n");

    // A second run finds the solutions there and leaves the file alone.
    const std::string before = ReadFile(file);
    EXPECT_EQ(Run("--write-solutions " + file.string()).nExit, 0);
    EXPECT_EQ(ReadFile(file), before);
}

} // namespace
