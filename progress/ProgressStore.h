#pragma once
// One record per level in an SQLite database: the player's best solutions by moves and by
// pushes, the solver's and the level files' solutions, and the last unfinished line. A level is
// known by its key, the normalised text of its board (LevelProgress.h), so the same level read
// from two files is one record.
//
// Every write is one short transaction, and a busy database is waited for a while, so that two
// windows open at once share the file safely. A file that cannot be opened or is no sound
// database is set aside under another name and a new one is begun in its place.

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// Who found a solution.
enum class ESolutionSource { Player, Solver, File };

struct CStoredSolution
{
    std::string m_strLurd;
    int m_nMoves = 0;
    int m_nPushes = 0;
    ESolutionSource m_source = ESolutionSource::Player;
    // The solver's mode for its solutions, the name a level file gives one; else empty.
    std::string m_strLabel;
    std::string m_strDate;   // UTC, "YYYY-MM-DD HH:MM:SS"
};

// The recorded line as the player left it: every step, and how many of them were made.
struct CUnfinishedLine
{
    std::string m_strLurd;
    int m_nCursor = 0;
    std::string m_strDate;
};

struct CLevelRecord
{
    std::optional<CStoredSolution> m_bestByMoves;    // the player's, fewest moves then pushes
    std::optional<CStoredSolution> m_bestByPushes;   // the player's, fewest pushes then moves
    std::vector<CStoredSolution> m_others;           // the solver's and the files', oldest first
    std::optional<CUnfinishedLine> m_unfinished;
    // The player has solved the level, even where no solution of theirs was kept.
    bool m_bPlayerSolved = false;

    bool SolvedByPlayer() const { return m_bPlayerSolved; }
    bool IsSolved() const { return SolvedByPlayer() || !m_others.empty(); }
    // Whether a solution with these letters is kept, whoever found it.
    bool Holds(const std::string& lurd) const;
    // Of every solution known, the one with the fewest moves (then pushes) and the one with
    // the fewest pushes (then moves); null when there is none.
    const CStoredSolution* Best(bool bByPushes) const;
};

class CProgressStore
{
public:
    CProgressStore() = default;
    ~CProgressStore();
    CProgressStore(const CProgressStore&) = delete;
    CProgressStore& operator=(const CProgressStore&) = delete;

    // Opens the database at path, creating it and its folder's file when missing. A file that
    // is no sound database is renamed (path + ".broken", or ".broken2" and on when taken) and a
    // new one begun; Problem() then says so. False when no database could be had at all: the
    // store then keeps nothing, and Problem() says why.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_pDb != nullptr; }
    // What went wrong in the last Open or write, for the player; empty when nothing did.
    const std::string& Problem() const { return m_strProblem; }

    // The level's record; empty when nothing is kept for it (or the store is closed).
    CLevelRecord Record(const std::string& key);

    // Each returns whether the database took it. A player's solution is kept when it is better
    // by moves or by pushes than the best kept; one that is best in neither is dropped. Either
    // way it marks the level solved by the player and ends its unfinished line.
    bool AddSolution(const std::string& key, const CStoredSolution& solution);
    // Notes that the player solved the level without a solution to keep: marks of old.
    bool MarkSolvedByPlayer(const std::string& key);
    bool SaveUnfinished(const std::string& key, const std::string& lurd, int nCursor);

private:
    bool OpenSound(const std::string& path);
    void Close();
    // Runs body inside one transaction that takes the write lock at once, and commits it when
    // body returns true; notes the database's complaint otherwise.
    template <typename Body> bool Write(Body body);
    bool Fail();

    sqlite3* m_pDb = nullptr;
    std::string m_strProblem;
};

// The word a source is stored as, and back.
const char* SourceName(ESolutionSource source);
