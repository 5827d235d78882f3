// The progress store on a database in a private folder, and the document's side of it.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "HeadlessPlatform.h"
#include "LevelProgress.h"
#include "ProgressStore.h"
#include "QuovixDoc.h"

namespace
{

// Two boxes, so that a line can stop half way.
const std::string LEVEL = "#######\r\n#@ $ .#\r\n# $ . #\r\n#######\r\n";

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProgressTest : public ::testing::Test
{
protected:
    ProgressTest()
    {
        // A folder of this run's own: other runs of the same tests may be going on.
        std::string pattern = (std::filesystem::temp_directory_path() / "quovix_progress_XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_dir = pattern;
    }
    ~ProgressTest() override { std::filesystem::remove_all(m_dir); }

    std::string DbPath() const { return (m_dir / "progress.db").string(); }

    static void Load(CQuovixDoc& doc, const std::string& text, const std::string& path = "level.xsb")
    {
        doc.LoadLevel({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, path);
    }

    static CStoredSolution Player(const std::string& lurd, int nMoves, int nPushes)
    {
        return {lurd, nMoves, nPushes, ESolutionSource::Player, "", ""};
    }

    std::filesystem::path m_dir;
};

TEST_F(ProgressTest, ARecordSurvivesARestart)
{
    {
        CProgressStore store;
        ASSERT_TRUE(store.Open(DbPath())) << store.Problem();
        EXPECT_TRUE(store.Problem().empty());
        ASSERT_TRUE(store.AddSolution("key", Player("rRR", 3, 2)));
        ASSERT_TRUE(store.AddSolution("key", {"RRr", 3, 2, ESolutionSource::Solver, "fewest pushes", ""}));
        ASSERT_TRUE(store.SaveUnfinished("key", "rRd", 2));
    }
    CProgressStore store;
    ASSERT_TRUE(store.Open(DbPath()));
    const CLevelRecord record = store.Record("key");
    ASSERT_TRUE(record.m_bestByMoves);
    EXPECT_EQ(record.m_bestByMoves->m_strLurd, "rRR");
    EXPECT_EQ(record.m_bestByMoves->m_source, ESolutionSource::Player);
    EXPECT_EQ(record.m_bestByMoves->m_strDate.size(), 19u); // "YYYY-MM-DD HH:MM:SS"
    ASSERT_EQ(record.m_others.size(), 1u);
    EXPECT_EQ(record.m_others[0].m_source, ESolutionSource::Solver);
    EXPECT_EQ(record.m_others[0].m_strLabel, "fewest pushes");
    ASSERT_TRUE(record.m_unfinished);
    EXPECT_EQ(record.m_unfinished->m_strLurd, "rRd");
    EXPECT_EQ(record.m_unfinished->m_nCursor, 2);
    EXPECT_TRUE(record.SolvedByPlayer());

    EXPECT_FALSE(store.Record("other key").IsSolved());
    // A solution of the player's ends the line left unfinished; the solver's does not.
    ASSERT_TRUE(store.SaveUnfinished("other key", "r", 1));
    ASSERT_TRUE(store.AddSolution("other key", {"R", 1, 1, ESolutionSource::Solver, "any", ""}));
    EXPECT_TRUE(store.Record("other key").m_unfinished);
    ASSERT_TRUE(store.AddSolution("other key", Player("rR", 2, 1)));
    EXPECT_FALSE(store.Record("other key").m_unfinished);
    EXPECT_FALSE(store.Record("solver only").SolvedByPlayer());
    ASSERT_TRUE(store.AddSolution("solver only", {"R", 1, 1, ESolutionSource::Solver, "any", ""}));
    EXPECT_TRUE(store.Record("solver only").IsSolved());
    EXPECT_FALSE(store.Record("solver only").SolvedByPlayer());
    ASSERT_TRUE(store.MarkSolvedByPlayer("solver only"));
    EXPECT_TRUE(store.Record("solver only").SolvedByPlayer());
}

TEST_F(ProgressTest, ThePlayerKeepsTheFirstBestByMovesAndTheFirstBestByPushes)
{
    CProgressStore store;
    ASSERT_TRUE(store.Open(DbPath()));
    struct
    {
        CStoredSolution solution;
        const char* pszBestByMoves;
        const char* pszBestByPushes;
    } const cases[] = {
        {Player("a", 20, 10), "a", "a"},
        {Player("b", 30, 8), "a", "b"},    // fewer pushes only
        {Player("c", 18, 12), "c", "b"},   // fewer moves only
        {Player("d", 18, 12), "c", "b"},   // a tie keeps the older
        {Player("e", 25, 9), "c", "b"},    // best in neither
        {Player("f", 18, 11), "f", "b"},   // as many moves, fewer pushes
    };
    for (const auto& test : cases)
    {
        ASSERT_TRUE(store.AddSolution("key", test.solution));
        const CLevelRecord record = store.Record("key");
        EXPECT_EQ(record.m_bestByMoves->m_strLurd, test.pszBestByMoves) << test.solution.m_strLurd;
        EXPECT_EQ(record.m_bestByPushes->m_strLurd, test.pszBestByPushes) << test.solution.m_strLurd;
    }
    // Only the two best are kept: the others were dropped as they lost their place.
    sqlite3* pDb = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &pDb), SQLITE_OK);
    sqlite3_stmt* pCount = nullptr;
    sqlite3_prepare_v2(pDb, "SELECT count(*) FROM solution", -1, &pCount, nullptr);
    ASSERT_EQ(sqlite3_step(pCount), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(pCount, 0), 2);
    sqlite3_finalize(pCount);
    sqlite3_close(pDb);

    // Of all solutions, a solver's better one is the level's best.
    ASSERT_TRUE(store.AddSolution("key", {"g", 16, 9, ESolutionSource::Solver, "fewest moves", ""}));
    ASSERT_TRUE(store.AddSolution("key", {"h", 30, 8, ESolutionSource::Solver, "fewest pushes", ""}));
    const CLevelRecord record = store.Record("key");
    EXPECT_EQ(record.Best(false)->m_strLurd, "g");
    EXPECT_EQ(record.Best(true)->m_strLurd, "b");   // a tie goes to the player
}

TEST_F(ProgressTest, TheSameLevelInTwoFilesIsOneRecord)
{
    // The same board: a title above, floor outside the walls, bare LF line ends, a level
    // further down a file of levels.
    const std::string layouts[] = {
        LEVEL,
        "Title: copy\n\n  #######  \n  #@ $ .#   \n  # $ . #\n  #######\n",
        "; 1\r\n\r\n#####\r\n#@$.#\r\n#####\r\n\r\n; 2\r\n\r\n" + LEVEL,
    };
    CHeadlessPlatform platform;
    CQuovixDoc first(platform), second(platform);
    Load(first, layouts[0]);
    const std::string key = LevelKeyOf(first);
    ASSERT_FALSE(key.empty());
    for (const std::string& layout : layouts)
    {
        const size_t nFrom = layout.rfind("#######\r\n#@") == std::string::npos ? 0 : layout.rfind("#######\r\n#@");
        second.LoadLevel({reinterpret_cast<const uint8_t*>(layout.data()), layout.size()}, "other.xsb", nFrom);
        EXPECT_EQ(LevelKeyOf(second), key) << layout;
    }

    CProgressStore store;
    ASSERT_TRUE(store.Open(DbPath()));
    ASSERT_TRUE(store.AddSolution(LevelKeyOf(first), Player("x", 1, 1)));
    EXPECT_TRUE(store.Record(LevelKeyOf(second)).SolvedByPlayer());

    // Another level, and a level that cannot be played, have other keys.
    Load(second, "#####\r\n#@$.#\r\n#####\r\n");
    EXPECT_NE(LevelKeyOf(second), key);
    Load(second, "#####\r\n#@$ #\r\n#####\r\n");
    EXPECT_EQ(LevelKeyOf(second), "");
}

TEST_F(ProgressTest, AnUnfinishedLineComesBackWithItsCursor)
{
    CHeadlessPlatform platform;
    CQuovixDoc doc(platform);
    Load(doc, LEVEL);
    // Right, push right, then two steps back: two moves made, two ahead.
    for (int direction : {1, 1, 1, 2})
        ASSERT_TRUE(doc.Move(direction));
    ASSERT_TRUE(doc.StepBack());
    ASSERT_TRUE(doc.StepBack());
    ASSERT_EQ(LineLurdOf(doc), "rRRd");
    const std::string board(doc.Board(), doc.Board() + BOARD_CELLS);
    {
        CProgressStore store;
        ASSERT_TRUE(store.Open(DbPath()));
        ASSERT_TRUE(store.SaveUnfinished(LevelKeyOf(doc), LineLurdOf(doc), doc.Moves()));
    }

    CQuovixDoc later(platform);
    Load(later, LEVEL, "elsewhere.xsb");
    CProgressStore store;
    ASSERT_TRUE(store.Open(DbPath()));
    const CLevelRecord record = store.Record(LevelKeyOf(later));
    ASSERT_TRUE(record.m_unfinished);
    ASSERT_TRUE(ResumeLine(later, *record.m_unfinished));
    EXPECT_EQ(later.Moves(), 2);
    EXPECT_EQ(later.Pushes(), 1);
    EXPECT_EQ(std::string(later.Board(), later.Board() + BOARD_CELLS), board);
    EXPECT_EQ(LineLurdOf(later), "rRRd");
    EXPECT_TRUE(later.StepForward());
    EXPECT_FALSE(IsLineSolved(later));
}

TEST_F(ProgressTest, ALineThatDoesNotReplayChangesNothing)
{
    CHeadlessPlatform platform;
    CQuovixDoc doc(platform);
    Load(doc, LEVEL);
    ASSERT_TRUE(doc.Move(1));
    const struct
    {
        const char* pszLurd;
        int nCursor;
    } lines[] = {{"l", 0}, {"rRRRR", 1}, {"rR", 3}, {"rR", -1}};
    for (const auto& line : lines)
    {
        EXPECT_FALSE(ResumeLine(doc, {line.pszLurd, line.nCursor, ""})) << line.pszLurd;
        EXPECT_EQ(LineLurdOf(doc), "r");
        EXPECT_EQ(doc.Moves(), 1);
    }
    EXPECT_FALSE(LoadSolution(doc, "rRx"));
    ASSERT_TRUE(LoadSolution(doc, "rRRllldRR"));
    EXPECT_EQ(doc.Moves(), 0);
    while (doc.StepForward())
        ;
    EXPECT_TRUE(IsLineSolved(doc));
}

TEST_F(ProgressTest, ABrokenDatabaseIsSetAsideAndANewOneBegun)
{
    // A file of other bytes, and a database whose pages were overwritten.
    {
        CProgressStore store;
        ASSERT_TRUE(store.Open(DbPath()));
        for (int i = 0; i < 12; ++i)
            ASSERT_TRUE(store.AddSolution("key " + std::to_string(i), Player(std::string(1000, 'r'), 1000, 0)));
    }
    std::string damaged = ReadBytes(DbPath());
    ASSERT_GT(damaged.size(), 8192u);
    std::fill(damaged.begin() + 4096, damaged.begin() + 8192, '\x55');
    const std::string contents[] = {"not a database at all\n", damaged};

    for (const std::string& bytes : contents)
    {
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        std::ofstream(DbPath(), std::ios::binary) << bytes;
        CProgressStore store;
        ASSERT_TRUE(store.Open(DbPath()));
        EXPECT_NE(store.Problem().find("已改名为"), std::string::npos) << store.Problem();
        EXPECT_EQ(ReadBytes(DbPath() + ".broken"), bytes);
        EXPECT_TRUE(store.AddSolution("key", Player("r", 1, 0)));
        EXPECT_TRUE(store.Record("key").SolvedByPlayer());
    }

    // A second breakage does not overwrite the first one set aside.
    std::ofstream(DbPath(), std::ios::binary | std::ios::trunc) << "broken again";
    CProgressStore store;
    ASSERT_TRUE(store.Open(DbPath()));
    EXPECT_EQ(ReadBytes(DbPath() + ".broken2"), "broken again");
}

TEST_F(ProgressTest, WithoutADatabaseTheStoreSaysSoAndKeepsNothing)
{
    CProgressStore store;
    EXPECT_FALSE(store.Open((m_dir / "no such folder" / "progress.db").string()));
    EXPECT_FALSE(store.Problem().empty());
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.AddSolution("key", Player("r", 1, 0)));
    EXPECT_FALSE(store.SaveUnfinished("key", "r", 1));
    EXPECT_FALSE(store.Record("key").IsSolved());
}

TEST_F(ProgressTest, TwoWindowsShareTheDatabase)
{
    CProgressStore first, second;
    ASSERT_TRUE(first.Open(DbPath()));
    ASSERT_TRUE(second.Open(DbPath()));
    ASSERT_TRUE(first.AddSolution("key", Player("rr", 2, 0)));
    ASSERT_TRUE(second.SaveUnfinished("key", "r", 1));
    EXPECT_TRUE(second.Record("key").SolvedByPlayer());
    EXPECT_TRUE(first.Record("key").m_unfinished);

    // While another holds the write lock a write waits for it rather than failing.
    sqlite3* pDb = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &pDb), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(pDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([pDb] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(pDb, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_TRUE(first.SaveUnfinished("key", "rr", 2)) << first.Problem();
    release.join();
    sqlite3_close(pDb);
    EXPECT_EQ(second.Record("key").m_unfinished->m_nCursor, 2);
}

} // namespace
