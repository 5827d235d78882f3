#pragma once
// The File menu's list of files opened lately: numbered entries above Exit, newest first,
// kept in the settings so that the next run shows them too.

#include <QObject>

#include <vector>

#include "AppSettings.h"

class QAction;
class QMenu;

class CRecentFilesMenu : public QObject
{
    Q_OBJECT

public:
    // The entries go into pMenu in front of pBefore.
    CRecentFilesMenu(QMenu* pMenu, QAction* pBefore);

    // Puts a file opened or saved first.
    void Add(const CRecentFile& file);
    // Drops a file that could not be opened.
    void Remove(const QString& strPath);
    // The entries as the menu shows them, newest first.
    const std::vector<QAction*>& Actions() const { return m_actions; }

    // How wide a file's name may be in the menu, in characters of the menu's font.
    static constexpr int NAME_WIDTH_CHARS = 40;

signals:
    void Chosen(const CRecentFile& file);

private:
    void Rebuild();

    QMenu* m_pMenu;
    QAction* m_pBefore;
    std::vector<QAction*> m_actions;
    QAction* m_pSeparator = nullptr;
};
