#pragma once
// The window's side of the progress store: the database in the user's data folder, the level
// entered and what is kept of it. It notes a level solved in play and the solver's answers,
// keeps the unfinished line when the level is left, the window closes and every half minute
// of play, shows the level's best in the status bar and offers the line left unfinished.

#include <QObject>
#include <QString>

#include <set>
#include <string>

#include "LevelSolutions.h"
#include "ProgressStore.h"
#include "SolveMode.h"

class CPlatform;
class CQuovixDoc;
class QLabel;
class QStatusBar;
class QTimer;

class CProgressKeeper : public QObject
{
    Q_OBJECT

public:
    CProgressKeeper(CQuovixDoc& doc, CPlatform& platform, QStatusBar* pStatusBar, QObject* pParent);

    // Opens the database in the user's data folder; a problem with it is said in a message.
    void OpenStore();
    CProgressStore& Store() { return m_store; }

    // Looks at the document after any change: a level newly entered shows its best and offers
    // its unfinished line (or takes it up, when the player wants that always); a line that
    // solves the level is kept as the player's solution.
    void Notice();
    // Keeps the recorded line of the level entered, unless it is empty, solves the level or
    // was kept so already.
    void SaveLine();
    // Keeps the recorded line as the solver's solution in a mode, when it solves the level.
    void NoteSolverSolution(ESolveMode mode);

    // The record of the level entered.
    const CLevelRecord& Record() const { return m_record; }
    const std::string& Key() const { return m_strKey; }
    bool CanResume() const;
    void Resume();
    static bool ResumesAlways();
    static void SetResumesAlways(bool bAlways);
    // Makes a stored solution the recorded line and plays it from the start.
    bool LoadSolution(const CStoredSolution& solution);

    // Keeps the solutions a level file holds under the level shown, each checked by replay;
    // one that does not solve the level is refused with a message.
    void TakeFileSolutions(const std::vector<CFileSolution>& solutions);
    // The level's best solutions known, by moves and by pushes, that the file does not hold
    // yet, named as the file is to call them.
    std::vector<CFileSolution> SolutionsMissingFrom(const std::vector<CFileSolution>& inFile) const;

    // Marks the levels that the settings of old call solved, once; they name levels by file
    // and number, where the store knows them by their boards.
    void TakeOverSolvedMarks();

    // The level's best as the status bar shows it.
    QString BestText() const;

signals:
    // The record of the level entered changed, or another level was entered.
    void RecordChanged();

private:
    void EnterLevel(const std::string& key);
    void ReadRecord();
    // Says what the store could not do, once a session: the play goes on without it.
    void SayProblem();
    // Whether the player's line repeats a solution they did not find themselves.
    bool IsKnownOtherSolution(const std::string& lurd) const;

    CQuovixDoc& m_doc;
    CPlatform& m_platform;
    CProgressStore m_store;
    std::string m_strKey;
    CLevelRecord m_record;
    QStatusBar* m_pStatusBar;
    QLabel* m_pBestPane;
    QTimer* m_pSaveTimer;
    // The line last kept, and the solution last noted, so that nothing is written twice.
    std::string m_strSavedLine;
    int m_nSavedCursor = -1;
    std::string m_strNotedSolution;
    bool m_bProblemSaid = false;
    std::set<std::string> m_refusedSaid;   // levels and the file solutions refused on them
};
