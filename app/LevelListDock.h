#pragma once
// The dock that lists the levels of the open file, each with its number, its title, a mark once
// the player (or only the solver) has solved it and the fewest moves and pushes known; a
// double-click, or Enter, opens the level highlighted. Other keys go to the board: the arrows
// are the man's, not the list's.

#include <QDockWidget>

#include <vector>

class QListWidget;

struct CLevelListEntry
{
    QString strTitle;
    bool bSolved = false;        // by the player
    bool bSolverOnly = false;    // only the solver's or a file's solutions are known
    int nBestMoves = 0;          // of the best solutions known; 0: none
    int nBestPushes = 0;
};

class CLevelListDock : public QDockWidget
{
    Q_OBJECT

public:
    explicit CLevelListDock(QWidget* pParent = nullptr);

    void SetLevels(const std::vector<CLevelListEntry>& levels);
    // Highlights the open level, counted from 0.
    void SetCurrent(int nIndex);
    // The lines as shown.
    QStringList Lines() const;
    QListWidget* List() const { return m_pList; }
    // The widget that gets the keys of play.
    void SetBoard(QWidget* pBoard) { m_pBoard = pBoard; }

signals:
    // A level chosen by a double-click, counted from 0.
    void LevelChosen(int nIndex);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    QListWidget* m_pList;
    QWidget* m_pBoard = nullptr;
};
