#pragma once
// The dock that lists the levels of the open file, each with its number, its title and a mark
// once it has been solved; a double-click opens a level.

#include <QDockWidget>

#include <vector>

class QListWidget;

struct CLevelListEntry
{
    QString strTitle;
    bool bSolved = false;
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

signals:
    // A level chosen by a double-click, counted from 0.
    void LevelChosen(int nIndex);

private:
    QListWidget* m_pList;
};
