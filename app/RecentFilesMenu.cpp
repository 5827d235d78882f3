#include "RecentFilesMenu.h"

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>

CRecentFilesMenu::CRecentFilesMenu(QMenu* pMenu, QAction* pBefore)
    : QObject(pMenu)
    , m_pMenu(pMenu)
    , m_pBefore(pBefore)
{
    Rebuild();
}

void CRecentFilesMenu::Add(const CRecentFile& file)
{
    CAppSettings::AddRecentFile(file);
    Rebuild();
}

void CRecentFilesMenu::Remove(const QString& strPath)
{
    CAppSettings::RemoveRecentFile(strPath);
    Rebuild();
}

void CRecentFilesMenu::Rebuild()
{
    for (QAction* pAction : m_actions)
        delete pAction;
    m_actions.clear();
    delete m_pSeparator;
    m_pSeparator = nullptr;

    const std::vector<CRecentFile> files = CAppSettings::RecentFiles();
    const QFontMetrics metrics(m_pMenu->font());
    for (size_t i = 0; i < files.size(); ++i)
    {
        const CRecentFile& file = files[i];
        // A long name keeps its start and its end; an "&" in it is no shortcut.
        QString name = metrics.elidedText(QFileInfo(file.strPath).fileName(), Qt::ElideMiddle,
                                          metrics.averageCharWidth() * NAME_WIDTH_CHARS);
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(name);
        if (file.nLevel > 1)
            text += QStringLiteral("  第%1关").arg(file.nLevel);
        QAction* pAction = new QAction(text, m_pMenu);
        pAction->setStatusTip(file.strPath);
        connect(pAction, &QAction::triggered, this, [this, file] { emit Chosen(file); });
        m_pMenu->insertAction(m_pBefore, pAction);
        m_actions.push_back(pAction);
    }
    // The list stands apart from the commands after it.
    if (!files.empty())
        m_pSeparator = m_pMenu->insertSeparator(m_pBefore);
}
