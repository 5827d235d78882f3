#include "LevelListDock.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>

CLevelListDock::CLevelListDock(QWidget* pParent)
    : QDockWidget(QStringLiteral("关卡列表"), pParent)
    , m_pList(new QListWidget(this))
{
    setObjectName(QStringLiteral("levelList"));
    setWidget(m_pList);
    connect(m_pList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* pItem) { emit LevelChosen(m_pList->row(pItem)); });
    m_pList->installEventFilter(this);
}

bool CLevelListDock::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched != m_pList || pEvent->type() != QEvent::KeyPress)
        return QDockWidget::eventFilter(pWatched, pEvent);
    const QKeyEvent* pKey = static_cast<const QKeyEvent*>(pEvent);
    if (pKey->key() == Qt::Key_Return || pKey->key() == Qt::Key_Enter)
    {
        if (m_pList->currentRow() >= 0)
            emit LevelChosen(m_pList->currentRow());
        return true;
    }
    // The keys of play belong to the board, wherever the focus went with a click.
    if (m_pBoard && !(pKey->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    {
        m_pBoard->setFocus();
        QCoreApplication::sendEvent(m_pBoard, pEvent);
        return true;
    }
    return QDockWidget::eventFilter(pWatched, pEvent);
}

void CLevelListDock::SetLevels(const std::vector<CLevelListEntry>& levels)
{
    m_pList->clear();
    for (size_t i = 0; i < levels.size(); ++i)
    {
        // A check mark for a level the player solved, a ring for one only the solver did, and
        // room for one before the others, so numbers align.
        const CLevelListEntry& level = levels[i];
        const QString mark = level.bSolved ? QStringLiteral("✔") : level.bSolverOnly ? QStringLiteral("◎") : QStringLiteral("　");
        QString line = QStringLiteral("%1 %2").arg(mark).arg(i + 1);
        if (!level.strTitle.isEmpty())
            line += QStringLiteral("  ") + level.strTitle;
        if (level.nBestMoves > 0)
            line += QStringLiteral("  （移动 %1,推动 %2）").arg(level.nBestMoves).arg(level.nBestPushes);
        m_pList->addItem(line);
    }
}

void CLevelListDock::SetCurrent(int nIndex)
{
    // Only a double-click is connected to LevelChosen, so moving the highlight here does not open
    // a level.
    m_pList->setCurrentRow(nIndex);
}

QStringList CLevelListDock::Lines() const
{
    QStringList lines;
    for (int row = 0; row < m_pList->count(); ++row)
        lines << m_pList->item(row)->text();
    return lines;
}
