#pragma once
// The list of a level's solutions kept in the progress store: the player's best, the solver's
// and those read from level files, each with its counts, who found it and when. The one chosen
// is played from the start.

#include <QDialog>

#include <vector>

#include "ProgressStore.h"

class QListWidget;

class CSolutionsDlg : public QDialog
{
    Q_OBJECT

public:
    CSolutionsDlg(const CLevelRecord& record, QWidget* pParent);

    QListWidget* List() const { return m_pList; }
    // The solution chosen, or null.
    const CStoredSolution* Chosen() const;

private:
    std::vector<CStoredSolution> m_solutions;
    QListWidget* m_pList;
};

// One line of the list: counts, who found the solution, and when.
QString SolutionLine(const CStoredSolution& solution);
