#include "ProgressStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace
{

// A busy database is one another window is writing; its transactions are short.
constexpr int BUSY_TIMEOUT_MS = 5000;
constexpr int SCHEMA_VERSION = 1;

constexpr const char* SCHEMA = R"(
CREATE TABLE IF NOT EXISTS level(
  id INTEGER PRIMARY KEY,
  board TEXT NOT NULL UNIQUE,
  player_solved INTEGER NOT NULL DEFAULT 0,
  unfinished_lurd TEXT,
  unfinished_cursor INTEGER,
  unfinished_date TEXT);
CREATE TABLE IF NOT EXISTS solution(
  level_id INTEGER NOT NULL REFERENCES level(id),
  source TEXT NOT NULL,
  lurd TEXT NOT NULL,
  moves INTEGER NOT NULL,
  pushes INTEGER NOT NULL,
  label TEXT NOT NULL,
  date TEXT NOT NULL,
  PRIMARY KEY(level_id, source, lurd));
PRAGMA user_version = 1;
)";

constexpr const char* NOW = "strftime('%Y-%m-%d %H:%M:%S','now')";

// One prepared statement, bound by position from 1 and finalised with its scope.
class CStatement
{
public:
    CStatement(sqlite3* pDb, const std::string& sql)
    {
        sqlite3_prepare_v2(pDb, sql.c_str(), -1, &m_pStmt, nullptr);
    }
    ~CStatement() { sqlite3_finalize(m_pStmt); }
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;

    explicit operator bool() const { return m_pStmt != nullptr; }
    CStatement& Bind(int nIndex, const std::string& text)
    {
        sqlite3_bind_text(m_pStmt, nIndex, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    CStatement& Bind(int nIndex, long long nValue)
    {
        sqlite3_bind_int64(m_pStmt, nIndex, nValue);
        return *this;
    }
    // SQLITE_ROW while rows come, SQLITE_DONE at the end, anything else an error.
    int Step() { return m_pStmt ? sqlite3_step(m_pStmt) : SQLITE_ERROR; }
    bool Run() { return Step() == SQLITE_DONE; }
    std::string Text(int nColumn) const
    {
        const auto* pText = sqlite3_column_text(m_pStmt, nColumn);
        return pText ? std::string(reinterpret_cast<const char*>(pText),
                                   static_cast<size_t>(sqlite3_column_bytes(m_pStmt, nColumn)))
                     : std::string();
    }
    int Int(int nColumn) const { return sqlite3_column_int(m_pStmt, nColumn); }
    bool IsNull(int nColumn) const { return sqlite3_column_type(m_pStmt, nColumn) == SQLITE_NULL; }

private:
    sqlite3_stmt* m_pStmt = nullptr;
};

ESolutionSource SourceOfName(const std::string& name)
{
    return name == "solver" ? ESolutionSource::Solver
         : name == "file"   ? ESolutionSource::File
                            : ESolutionSource::Player;
}

// The order a solution is best in: fewest moves then pushes, or fewest pushes then moves.
std::pair<int, int> Rank(const CStoredSolution& solution, bool bByPushes)
{
    return bByPushes ? std::pair(solution.m_nPushes, solution.m_nMoves)
                     : std::pair(solution.m_nMoves, solution.m_nPushes);
}

// A free name beside path for a file set aside.
std::string AsideName(const std::string& path)
{
    std::error_code error;
    std::string aside = path + ".broken";
    for (int n = 2; std::filesystem::exists(aside, error); ++n)
        aside = path + ".broken" + std::to_string(n);
    return aside;
}

// Whether the bytes at path are worth setting aside rather than simply not there.
bool Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

} // namespace

const char* SourceName(ESolutionSource source)
{
    switch (source)
    {
    case ESolutionSource::Solver: return "solver";
    case ESolutionSource::File: return "file";
    case ESolutionSource::Player: break;
    }
    return "player";
}

const CStoredSolution* CLevelRecord::Best(bool bByPushes) const
{
    const CStoredSolution* pBest = nullptr;
    auto consider = [&](const CStoredSolution& solution) {
        if (!pBest || Rank(solution, bByPushes) < Rank(*pBest, bByPushes))
            pBest = &solution;
    };
    // The player's first, so that a tie goes to them.
    if (m_bestByMoves)
        consider(*m_bestByMoves);
    if (m_bestByPushes)
        consider(*m_bestByPushes);
    for (const CStoredSolution& solution : m_others)
        consider(solution);
    return pBest;
}

bool CLevelRecord::Holds(const std::string& lurd) const
{
    return (m_bestByMoves && m_bestByMoves->m_strLurd == lurd) || (m_bestByPushes && m_bestByPushes->m_strLurd == lurd) ||
           std::any_of(m_others.begin(), m_others.end(),
                       [&lurd](const CStoredSolution& solution) { return solution.m_strLurd == lurd; });
}

CProgressStore::~CProgressStore()
{
    Close();
}

void CProgressStore::Close()
{
    sqlite3_close_v2(std::exchange(m_pDb, nullptr));
}

bool CProgressStore::Open(const std::string& path)
{
    Close();
    m_strProblem.clear();
    if (OpenSound(path))
        return true;
    const std::string why = m_strProblem;
    if (!Exists(path))
    {
        m_strProblem = "无法建立进度数据库“" + path + "”（" + why + "），本次不记录进度。";
        return false;
    }
    const std::string aside = AsideName(path);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error)
    {
        m_strProblem = "进度数据库“" + path + "”无法使用（" + why + "），也无法改名，本次不记录进度。";
        return false;
    }
    // A journal left beside the broken file belongs to it, not to the new one.
    std::filesystem::rename(path + "-journal", aside + "-journal", error);
    const std::string setAside = "进度数据库“" + path + "”无法使用（" + why + "），已改名为“" + aside + "”";
    if (OpenSound(path))
    {
        m_strProblem = setAside + "，另建了一个新的。";
        return true;
    }
    m_strProblem = setAside + "；新的也无法建立（" + m_strProblem + "），本次不记录进度。";
    return false;
}

bool CProgressStore::OpenSound(const std::string& path)
{
    if (sqlite3_open_v2(path.c_str(), &m_pDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    {
        m_strProblem = m_pDb ? sqlite3_errmsg(m_pDb) : "out of memory";
        Close();
        return false;
    }
    sqlite3_busy_timeout(m_pDb, BUSY_TIMEOUT_MS);
    // The file is only read here: a file of other bytes fails at once, a damaged database in
    // the check, and then nothing has been written into it.
    CStatement check(m_pDb, "PRAGMA quick_check");
    const int nStep = check.Step();
    const std::string verdict = nStep == SQLITE_ROW ? check.Text(0) : sqlite3_errmsg(m_pDb);
    if (nStep != SQLITE_ROW || verdict != "ok")
    {
        m_strProblem = verdict;
        Close();
        return false;
    }
    CStatement version(m_pDb, "PRAGMA user_version");
    if (version.Step() != SQLITE_ROW || version.Int(0) > SCHEMA_VERSION)
    {
        m_strProblem = "a newer program's database";
        Close();
        return false;
    }
    if (version.Int(0) < SCHEMA_VERSION &&
        !Write([this] { return sqlite3_exec(m_pDb, SCHEMA, nullptr, nullptr, nullptr) == SQLITE_OK; }))
    {
        Close();
        return false;
    }
    return true;
}

bool CProgressStore::Fail()
{
    m_strProblem = sqlite3_errmsg(m_pDb);
    return false;
}

template <typename Body>
bool CProgressStore::Write(Body body)
{
    if (!m_pDb)
        return false;
    if (sqlite3_exec(m_pDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail();
    if (!body() || sqlite3_exec(m_pDb, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    {
        Fail();
        sqlite3_exec(m_pDb, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    m_strProblem.clear();
    return true;
}

CLevelRecord CProgressStore::Record(const std::string& key)
{
    CLevelRecord record;
    if (!m_pDb)
        return record;
    CStatement level(m_pDb, "SELECT id, unfinished_lurd, unfinished_cursor, unfinished_date, player_solved "
                            "FROM level WHERE board = ?");
    if (level.Bind(1, key).Step() != SQLITE_ROW)
        return record;
    if (!level.IsNull(1))
        record.m_unfinished = CUnfinishedLine{level.Text(1), level.Int(2), level.Text(3)};
    record.m_bPlayerSolved = level.Int(4) != 0;

    CStatement solutions(m_pDb, "SELECT source, lurd, moves, pushes, label, date FROM solution "
                                "WHERE level_id = ? ORDER BY rowid");
    solutions.Bind(1, level.Int(0));
    while (solutions.Step() == SQLITE_ROW)
    {
        CStoredSolution solution{solutions.Text(1), solutions.Int(2), solutions.Int(3),
                                 SourceOfName(solutions.Text(0)), solutions.Text(4), solutions.Text(5)};
        if (solution.m_source != ESolutionSource::Player)
        {
            record.m_others.push_back(std::move(solution));
            continue;
        }
        // Oldest first: a later solution takes a place only when it is strictly better.
        auto better = [&](const std::optional<CStoredSolution>& best, bool bByPushes) {
            return !best || Rank(solution, bByPushes) < Rank(*best, bByPushes);
        };
        if (better(record.m_bestByMoves, false))
            record.m_bestByMoves = solution;
        if (better(record.m_bestByPushes, true))
            record.m_bestByPushes = solution;
    }
    return record;
}

namespace
{
// The level's row id, the row made when the level has none yet; 0 on an error.
long long LevelId(sqlite3* pDb, const std::string& key)
{
    CStatement insert(pDb, "INSERT OR IGNORE INTO level(board) VALUES (?)");
    if (!insert.Bind(1, key).Run())
        return 0;
    CStatement select(pDb, "SELECT id FROM level WHERE board = ?");
    return select.Bind(1, key).Step() == SQLITE_ROW ? select.Int(0) : 0;
}
} // namespace

bool CProgressStore::AddSolution(const std::string& key, const CStoredSolution& solution)
{
    return Write([&] {
        const long long nLevel = LevelId(m_pDb, key);
        if (nLevel == 0)
            return false;
        CStatement insert(m_pDb, std::string("INSERT OR IGNORE INTO solution(level_id, source, lurd, moves, "
                                             "pushes, label, date) VALUES (?, ?, ?, ?, ?, ?, ") + NOW + ")");
        if (!insert.Bind(1, nLevel).Bind(2, SourceName(solution.m_source)).Bind(3, solution.m_strLurd)
                 .Bind(4, solution.m_nMoves).Bind(5, solution.m_nPushes).Bind(6, solution.m_strLabel).Run())
            return false;
        if (solution.m_source != ESolutionSource::Player)
            return true;
        // The player's solution ends the line that led to it: nothing is left to go on from.
        CStatement mark(m_pDb, "UPDATE level SET player_solved = 1, unfinished_lurd = NULL, "
                               "unfinished_cursor = NULL, unfinished_date = NULL WHERE id = ?");
        if (!mark.Bind(1, nLevel).Run())
            return false;
        // Of the player's, only the first best by moves and the first best by pushes stay.
        CStatement prune(m_pDb,
                         "DELETE FROM solution WHERE level_id = ?1 AND source = 'player' AND rowid NOT IN ("
                         "(SELECT rowid FROM solution WHERE level_id = ?1 AND source = 'player' "
                         "ORDER BY moves, pushes, rowid LIMIT 1),"
                         "(SELECT rowid FROM solution WHERE level_id = ?1 AND source = 'player' "
                         "ORDER BY pushes, moves, rowid LIMIT 1))");
        return prune.Bind(1, nLevel).Run();
    });
}

bool CProgressStore::MarkSolvedByPlayer(const std::string& key)
{
    return Write([&] {
        const long long nLevel = LevelId(m_pDb, key);
        CStatement mark(m_pDb, "UPDATE level SET player_solved = 1 WHERE id = ?");
        return nLevel != 0 && mark.Bind(1, nLevel).Run();
    });
}

bool CProgressStore::SaveUnfinished(const std::string& key, const std::string& lurd, int nCursor)
{
    return Write([&] {
        const long long nLevel = LevelId(m_pDb, key);
        CStatement update(m_pDb, std::string("UPDATE level SET unfinished_lurd = ?, unfinished_cursor = ?, "
                                             "unfinished_date = ") + NOW + " WHERE id = ?");
        return nLevel != 0 && update.Bind(1, lurd).Bind(2, nCursor).Bind(3, nLevel).Run();
    });
}
